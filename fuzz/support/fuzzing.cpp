#include "support/fuzzing.h"

#include "app/Start.h"
#include "platform/paths.h"
#include "player/frmMain.h"
#include "support/headless.h"
#include "support/scripted_engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

namespace {

QTemporaryDir *Root = nullptr;

void EndBeforeTheWindows(int status, void *)
{
    std::fflush(nullptr);
    if (status == 0)
        __lsan_do_leak_check();
    Root->remove();
    _exit(status);
}

// Qt's warnings (a dialog answered like a cancel, a file not found) are expected on
// hostile inputs; only fatal messages end the run.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every input is written as a file: in memory when the system offers a place.
    const bool shm = QFileInfo(QStringLiteral("/dev/shm")).isWritable();
    Root = shm ? new QTemporaryDir(QStringLiteral("/dev/shm/chartwave-fuzz-XXXXXX")) : new QTemporaryDir;
    if (!Root->isValid() || !PrepareHeadlessEnvironment(Root->path())) {
        std::fprintf(stderr, "cannot make the temporary folders\n");
        std::exit(2);
    }
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // The program's windows are global objects: destroyed at exit, they would reach
    // into Qt after Qt's own globals made during the run are gone. The run ends
    // before them, with libFuzzer's status, once those globals are gone.
    on_exit(EndBeforeTheWindows, nullptr);
    // A finding ends the run at once: the folders go first.
    __sanitizer_set_death_callback([] { Root->remove(); });
    qInstallMessageHandler(QuietMessages);
    KeepNetworkOnLoopback();
    std::setlocale(LC_NUMERIC, "C");
    rt::SeedProgramFolder();
    QDir().mkpath(Root->path() + "/scratch");
    return 0;
}

void StartProgram()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetEndProgramHook([] {});
    frmMain::SetEngineFactory([] { return std::make_unique<ScriptedEngine>(); });
    frmMain.peek().Load();
}

QByteArray InputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString ScratchPath(const QString &name)
{
    return Root->path() + "/scratch/" + name;
}

void WriteInputFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

void FuzzFailure(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    Root->remove();
    std::abort();
}
