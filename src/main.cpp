#include "app/Start.h"
#include "app/sites.h"
#include "app/skins.h"
#include "platform/paths.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <clocale>

int main(int argc, char **argv)
{
    // Windows are placed and docked by the program: under a Wayland session run
    // through XWayland unless the platform was chosen explicitly.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland")
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the media engine needs the C number format
    QApplication::setApplicationName(QStringLiteral("Chartwave"));
    // The program's own windows end the program (the main window's unload), not the
    // closing of the last visible one.
    QApplication::setQuitOnLastWindowClosed(false);

    rt::SeedProgramFolder();
    LoadSites();
    QApplication::setWindowIcon(QIcon(SkinPicture(QStringLiteral("app.icon")).pixmap()));

    Main();
    // A later copy has asked the running one to come forward and ended inside the
    // main window's load.
    if (ProgramEnded())
        return 0;
    // CHARTWAVE_QUIT_WHEN_READY=1 ends the program as soon as the main window's load
    // has finished and its first events have run (whole-process start-up benchmark).
    if (qEnvironmentVariable("CHARTWAVE_QUIT_WHEN_READY") == QLatin1String("1"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
