// Small helpers shared by the tests: the number of the run-time error a call raises,
// and an environment variable set for a scope.
#pragma once

#include "platform/rterror.h"

#include <QByteArray>
#include <QtGlobal>
#include <functional>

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
