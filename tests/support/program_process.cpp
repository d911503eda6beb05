/*
 * Makes a folder the program's home and starts the built program there as a child process, with
 * its environment pointed at that folder. MakeProgramHome goes first: StartProgram makes only the
 * data folder and points at the runtime and config folders made before.
 */
#include "program_process.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

bool MakeProgramHome(const QString &root)
{
    const QDir dir(root);
    if (!dir.mkpath(QStringLiteral("runtime")) || !dir.mkpath(QStringLiteral("config/Chartwave")))
        return false;
    // The XDG base directory rules want the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile marker(root + "/config/Chartwave/firstrun.jc");
    // True only when the marker opens and at least one byte of its fixed line is written.
    return marker.open(QIODevice::WriteOnly) && marker.write("Chartwave\r\n") > 0;
}

bool StartProgram(QProcess &p, const QString &root, const QString &data, const char *platform, bool quitWhenReady)
{
    if (!QDir(root).mkpath(data))
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.insert("XDG_RUNTIME_DIR", root + "/runtime");
    env.insert("XDG_CONFIG_HOME", root + "/config");
    env.insert("XDG_DATA_HOME", root + "/" + data);
    env.insert("CHARTWAVE_MPV_AO", "null");
    env.insert("CHARTWAVE_MPV_VO", "null");
    // Removing the variable keeps one inherited from the test's own environment from ending the
    // program early.
    if (quitWhenReady)
        env.insert("CHARTWAVE_QUIT_WHEN_READY", "1");
    else
        env.remove("CHARTWAVE_QUIT_WHEN_READY");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(CW_BUILD_DIR "/src/chartwave"), {});
    // Waits up to ten seconds for the process to start, not for the program to finish loading.
    return p.waitForStarted(10000);
}
