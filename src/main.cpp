#include "app/Start.h"
#include "app/sites.h"
#include "app/skins.h"
#include "lists/frmList.h"
#include "lyrics/frmLrc.h"
#include "player/frmMain.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/signals.h"
#include "platform/stdfiles.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <clocale>

namespace {

// The main window is loaded and its status line says the start-up is done; the check
// never loads the window itself.
bool StartUpFinished()
{
    if (!frmMain.IsLoaded())
        return false;
    rt::Label *echo = frmMain.peek().Echo1;
    return echo && echo->Caption() == QStringLiteral("准备就绪");
}

} // namespace

int main(int argc, char **argv)
{
    // Before the X server connection or any other file takes a standard file's number.
    rt::KeepStandardFilesOpen();
    // Windows are placed and docked by the program: under a Wayland session run
    // through XWayland unless the platform was chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the media engine needs the C number format
    QApplication::setApplicationName(QStringLiteral("Chartwave"));
    // The standard dialogs' buttons and labels in the desktop's language.
    rt::LoadDesktopLanguage();
    // The program's own windows end the program (the main window's unload), not the
    // closing of the last visible one.
    QApplication::setQuitOnLastWindowClosed(false);
    // A logout or kill asks the program to end: held from here on, answered once the
    // start-up is over (below).
    rt::HoldTerminationSignals();

    rt::SeedProgramFolder();
    LoadSites();
    QApplication::setWindowIcon(QIcon(SkinPicture(QStringLiteral("app.icon")).pixmap()));

    Main();
    // A later copy has asked the running one to come forward and ended inside the
    // main window's load.
    if (ProgramEnded())
        return 0;
    // SIGTERM and SIGINT end the program as its exit command does: the main window's
    // unload saves the play list, removes the picture cache and the activation socket,
    // and ends the program.
    rt::HandleTerminationSignals([] {
        if (frmMain.IsLoaded())
            frmMain.Unload();
        if (!ProgramEnded())
            EndProgram();
    });
    // CHARTWAVE_QUIT_WHEN_READY=1 ends the program as soon as the main window's load
    // has finished and its first events have run (whole-process start-up benchmark):
    // status 0 when the start-up really finished (the main window loaded, its status
    // line at "准备就绪"), otherwise 3.
    if (qEnvironmentVariable("CHARTWAVE_QUIT_WHEN_READY") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(StartUpFinished() ? 0 : 3); });
    // ---- CPU benchmark seam ----
    // CHARTWAVE_PLAY_FIRST=1 (bench/cpu_usage.sh): once the start-up has finished,
    // plays row 1 of the play list with the call a double-click on that row makes,
    // and opens the lyrics window by its tab when it is not shown.
    if (qEnvironmentVariable("CHARTWAVE_PLAY_FIRST") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [] {
            if (!StartUpFinished())
                return;
            frmList->MSF->setRow(1);
            frmList->MSF_DblClick();
            if (!frmLrc->Visible())
                frmMain->Menus_Click(0);
        });
    return app.exec();
}
