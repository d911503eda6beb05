// The desktop wallpaper: a picture file made the wallpaper through the running
// desktop's own tool, found from XDG_CURRENT_DESKTOP.
//
// Tools run as processes with an argument list (never through a shell), are looked up
// on PATH, get no input and end within the tool time-out; a run that outlives it is
// killed and counts as failed.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rt {

// The desktops whose wallpaper the program can set.
enum class DesktopKind {
    None,     // none known: the wallpaper is not set
    Gnome,    // GNOME and the desktops that use its background keys
    Cinnamon,
    Mate,
    Plasma,
    Xfce,
};

// The desktop named by XDG_CURRENT_DESKTOP: a ":"-separated list of names, of which the
// first one known here decides (case does not matter).
DesktopKind DesktopFromName(const QString &xdgCurrentDesktop);

// One run of a tool.
struct ToolRun {
    QString program;
    QStringList arguments;
    bool required = true; // false: its exit status does not count (a key an older desktop lacks)
    friend bool operator==(const ToolRun &, const ToolRun &) = default;
};

// The runs that make imagePath (an absolute path) the wallpaper on the desktop. Xfce
// sets every monitor's "last-image" property that the listing of its desktop
// channel names (xfceProperties: that listing, one property a line); without one
// there is no run.
QList<ToolRun> WallpaperRuns(DesktopKind desktop, const QString &imagePath,
                             const QStringList &xfceProperties = QStringList());

enum class WallpaperOutcome {
    Set,      // every required run ended with exit status 0
    Failed,   // a tool failed, timed out or could not be started
    NoTool,   // no known desktop, or its tool is not installed
};

// Makes imagePath the wallpaper of the desktop in XDG_CURRENT_DESKTOP.
WallpaperOutcome SetDesktopWallpaper(const QString &imagePath);

// The longest a tool may run, in milliseconds (default 10000).
int WallpaperToolTimeoutMs();
void SetWallpaperToolTimeoutMs(int ms);

} // namespace rt
