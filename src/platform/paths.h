// Where the program keeps its files: the program folder (AppPath) and the private
// per-user system folder (temporary page files, the first-run mark).
#pragma once

#include <QString>

namespace rt {

// The program folder, ending in "/": $XDG_DATA_HOME/Chartwave/ (by default
// ~/.local/share/Chartwave/). Read from the environment on every call.
QString AppPath();

// The private system folder, ending in "/": $XDG_CONFIG_HOME/Chartwave/ (by default
// ~/.config/Chartwave/). Created on demand with mode 0700; an existing folder is
// brought to 0700. Holds the temporary page files, firstrun.jc and the like.
QString SystemDir();

// A path written with backslash separators made usable: every "\" becomes "/".
QString NativePath(const QString &path);

// Copies into AppPath every folder and file of the program's skeleton (the ":/data/"
// resources) that is missing there. Existing files are never overwritten; copied
// files are made readable and writable by the user.
void SeedProgramFolder();

} // namespace rt
