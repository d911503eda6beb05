// Small helpers shared by the tests: the number of the run-time error a call raises,
// and an environment variable set for a scope.
#pragma once

#include "platform/rterror.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <csignal>
#include <functional>
#include <sys/resource.h>

// The number of the run-time error the call raises; 0 when it raises none.
inline int ErrorNumberOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const rt::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

// The bytes of a file; "<missing>" when it cannot be read.
inline QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes a file with exactly these bytes; false when it cannot be written.
inline bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Sets (a null value: removes) an environment variable for the scope and puts the old
// value back.
class EnvGuard {
public:
    EnvGuard(const char *name, const QByteArray &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

// A full disk, without root: the process may write no file beyond `bytes` bytes for
// the scope (RLIMIT_FSIZE, with SIGXFSZ ignored so that a write past the limit fails
// instead of ending the process). Only the soft limit changes, so it can go back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};
