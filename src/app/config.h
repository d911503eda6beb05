// The configuration file bin/config.ini: the user's options (check marks of the menu
// form's items), the lyrics colours, the volume, the current play list and the
// visibility of the lyrics and singer windows, kept between runs. The file is code
// page 936, or UTF-8 after its byte-order mark while the current list's name (taken
// from a list file's name) holds a letter code page 936 cannot (profile.h).
//
// LoadConfig applies the file once at start-up; SaveConfig writes every key back
// after each change of a stored option (never at exit). A file that cannot be
// applied is reported with one message box, deleted and rebuilt from the defaults;
// an error during that second run ends the operation silently.
#pragma once

#include "app/iniCLS.h"
#include "platform/units.h"

#include <QString>

// The INI object of the last load or save (each makes it anew).
extern iniCLS ConfigIni;

// The file's path: AppPath() + "bin/config.ini".
QString ConfigFilePath();

// Applies the file to the menu marks, windows and variables (writing a fresh file
// first when it is missing).
void LoadConfig();

// Writes every key from the current marks and states (a fresh file first when missing).
// The keys are composed in memory and the file is replaced once: a save that cannot
// be made whole (a full disk) leaves the old file as it was.
void SaveConfig();

// Writes the fresh file (27 lines, code page 936, CR LF) in one step when it is
// missing. Ignores run-time errors and goes on with the next statement.
void WriteDefaultConfig();

// "true" for True, "false" otherwise.
QString BoolText(bool value);

// True exactly when the text is "true" (case and blanks count).
bool IsTrue(const QString &text);

// Creates AppPath() + "playlist/default.lst" (one empty line) in one step when it is
// missing.
// Ignores run-time errors and goes on with the next statement.
void CreateDefaultPlayList();

// The lyrics display's default colours, shown while a colour kind's "默认配置" item
// bears the mark: 0 text RGB(76, 97, 143), 1 background RGB(241, 249, 252),
// 2 current line RGB(38, 100, 199). Other kinds give 0.
rt::WinColor DefaultLyricsColor(int kind);
