// The program started as its own process, as a user starts it, with a home of its own
// in a folder: its XDG folders there (runtime, config, and a data folder by name), the
// first-run marker in place so that no first-run wait shows, and the media engine's
// audio and video outputs null.
#pragma once

#include <QProcess>
#include <QString>

// Makes the runtime folder (the owner's alone) and the private folder with the
// first-run marker under root; false when they cannot be made.
bool MakeProgramHome(const QString &root);

// Starts the built program in p with root's folders, root/data as its data folder,
// the Qt platform given, and its output on the test's error output; with quitWhenReady
// it ends by itself once its load is done. False when it does not start.
bool StartProgram(QProcess &p, const QString &root, const QString &data, const char *platform,
                  bool quitWhenReady = false);
