/*
 * Sets the desktop wallpaper by running the desktop's own command-line tool. SetDesktopWallpaper
 * picks the desktop from XDG_CURRENT_DESKTOP, builds the commands with WallpaperRuns, and passes
 * each one to Run. Run looks the tool up on PATH and waits for it to start and to finish under one
 * shared timeout. For Xfce, it first lists the xfce4-desktop channel's properties. The outcome
 * tells a missing tool, a failed run and success apart.
 */
#include "wallpaper.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace rt {

namespace {

int &ToolTimeout()
{
    // One value serves the whole process and covers both the start wait and the finish wait, so a
    // run can last about twice this, plus 1000 ms after a kill.
    static int ms = 10000;
    return ms;
}

const QString kGsettings = QStringLiteral("gsettings");
const QString kPlasmaTool = QStringLiteral("plasma-apply-wallpaperimage");
const QString kXfconf = QStringLiteral("xfconf-query");
const QString kXfceChannel = QStringLiteral("xfce4-desktop");
const QString kXfceImageKey = QStringLiteral("/last-image");

struct RunResult {
    // started is false when the tool is not on PATH or did not start, and ok is set only after
    // started.
    bool started = false;
    bool ok = false; // ended by itself with exit status 0
    QByteArray output;
};

RunResult Run(const QString &program, const QStringList &arguments)
{
    RunResult result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return result;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // Standard input is the null device, so a tool that reads it gets end of file instead of
    // waiting out the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    // Standard error is kept apart, so output holds only standard output, which is parsed for the
    // Xfce property list.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted(ToolTimeout())) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.started = true;
    if (!process.waitForFinished(ToolTimeout())) {
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.output = process.readAllStandardOutput();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

} // namespace

int WallpaperToolTimeoutMs()
{
    return ToolTimeout();
}

void SetWallpaperToolTimeoutMs(int ms)
{
    // Values below 1 become 1, so 0 or -5 gives 1 ms.
    ToolTimeout() = ms < 1 ? 1 : ms;
}

DesktopKind DesktopFromName(const QString &xdgCurrentDesktop)
{
    // The names are split at colons, trimmed and upper-cased, and the first recognised one wins:
    // "ubuntu:GNOME" gives Gnome.
    const QStringList names = xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed().toUpper();
        if (name == QLatin1String("GNOME") || name == QLatin1String("GNOME-CLASSIC") ||
            name == QLatin1String("GNOME-FLASHBACK") || name == QLatin1String("UNITY") ||
            name == QLatin1String("BUDGIE") || name == QLatin1String("PANTHEON"))
            return DesktopKind::Gnome;
        if (name == QLatin1String("X-CINNAMON") || name == QLatin1String("CINNAMON"))
            return DesktopKind::Cinnamon;
        if (name == QLatin1String("MATE"))
            return DesktopKind::Mate;
        if (name == QLatin1String("KDE"))
            return DesktopKind::Plasma;
        if (name == QLatin1String("XFCE"))
            return DesktopKind::Xfce;
    }
    return DesktopKind::None;
}

QList<ToolRun> WallpaperRuns(DesktopKind desktop, const QString &imagePath, const QStringList &xfceProperties)
{
    // The GNOME and Cinnamon keys take this file URI, while MATE, Plasma and Xfce get the plain
    // path.
    const QString uri = QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded);
    const QString set = QStringLiteral("set");
    switch (desktop) {
    case DesktopKind::Gnome: {
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        // The third field marks a run as required, and SetDesktopWallpaper ignores a failure of a
        // run that is not required.
        return {{kGsettings, {set, schema, QStringLiteral("picture-uri"), uri}, true},
                // The dark style's picture; older GNOME has no such key.
                {kGsettings, {set, schema, QStringLiteral("picture-uri-dark"), uri}, false}};
    }
    case DesktopKind::Cinnamon:
        return {{kGsettings,
                 {set, QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri"), uri},
                 true}};
    case DesktopKind::Mate:
        return {{kGsettings,
                 {set, QStringLiteral("org.mate.background"), QStringLiteral("picture-filename"), imagePath},
                 true}};
    case DesktopKind::Plasma:
        return {{kPlasmaTool, {imagePath}, true}};
    case DesktopKind::Xfce: {
        QList<ToolRun> runs;
        for (const QString &line : xfceProperties) {
            const QString property = line.trimmed();
            // Each listed property that starts with / and ends with /last-image gets one run. A
            // listing with none gives no runs.
            if (property.startsWith(QLatin1Char('/')) && property.endsWith(kXfceImageKey))
                runs.append({kXfconf,
                             {QStringLiteral("-c"), kXfceChannel, QStringLiteral("-p"), property, QStringLiteral("-s"),
                              imagePath},
                             true});
        }
        return runs;
    }
    case DesktopKind::None:
        break;
    }
    return {};
}

WallpaperOutcome SetDesktopWallpaper(const QString &imagePath)
{
    const DesktopKind desktop = DesktopFromName(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (desktop == DesktopKind::None)
        return WallpaperOutcome::NoTool;

    QStringList xfceProperties;
    if (desktop == DesktopKind::Xfce) {
        const RunResult listing = Run(kXfconf, {QStringLiteral("-c"), kXfceChannel, QStringLiteral("-l")});
        // A listing that did not start means NoTool when xfconf-query is not on PATH, and Failed
        // when it is on PATH but did not start in time.
        if (!listing.started)
            return QStandardPaths::findExecutable(kXfconf).isEmpty() ? WallpaperOutcome::NoTool
                                                                     : WallpaperOutcome::Failed;
        if (!listing.ok)
            return WallpaperOutcome::Failed;
        xfceProperties = QString::fromLocal8Bit(listing.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    const QList<ToolRun> runs = WallpaperRuns(desktop, imagePath, xfceProperties);
    // An empty run list, as for Xfce with no matching property, counts as a failure.
    if (runs.isEmpty())
        return WallpaperOutcome::Failed;
    // Only the first run's program is looked up, since each desktop's runs all use one program.
    if (QStandardPaths::findExecutable(runs.first().program).isEmpty())
        return WallpaperOutcome::NoTool;
    // Runs go in order and stop at the first required run that fails; earlier runs are not undone.
    for (const ToolRun &run : runs) {
        const RunResult r = Run(run.program, run.arguments);
        if (run.required && !r.ok)
            return WallpaperOutcome::Failed;
    }
    return WallpaperOutcome::Set;
}

} // namespace rt
