// The lyrics files of the playing song: their validity check, their tags, and loading
// them into the lyrics display. Files live in the folder AppPath + "Lrc/", named after
// the song's title; a title that cannot be a file name has no lyrics file.
#pragma once

#include <QString>

// The lyrics file of a title ("" when the title cannot name a file).
QString LyricsFilePath(const QString &title);

// Whether the lyrics file at path (a LyricsFilePath) exists. The playing song asks ten
// times a second; the answer for a path is kept until something in its folder is
// created, removed, renamed or written (the folder is watched), so a steady answer
// costs no look at the disk. Without a watch on the folder every call looks.
bool LyricsFileExists(const QString &path);

// Whether the lyrics display, showing LoadedFile, must be loaded again for the song
// Title: it shows another file than the title's lyrics file, or the title names no
// file at all (the loader then refuses the name and says what becomes of the lyrics).
bool NeedsLyricsReload(const QString &Title, const QString &LoadedFile);

// Every reader and writer here takes a lyrics file's text by one rule (a byte-order
// mark names UTF-8 or UTF-16, else code page 936: rt::DecodeLrcFile), as the display
// does.

// True when the file is a usable lyrics file (enough time-tag lines, long enough, no
// web-page markup); False on any failure to read it, and for a file too large to be
// lyrics. Lines may end in CR LF, CR or LF.
bool CheckLrcFile(const QString &FilePath);

// True when the loader would keep the file: it passes CheckLrcFile and its lyrics last
// a minute or more. Changes nothing (an offset tag is not taken up).
bool KeepsLrcFile(const QString &FilePath);

// The time of a tag body in seconds (0 when it is no valid time; minutes of any number
// of digits, seconds 0 to 60); an offset body with a non-zero value sets LrcOffset.
float ParseLrcTag(const QString &Body);

// Loads the current song's lyrics into the lyrics display, deleting unusable files of
// its names, or shows what happens instead. A title whose file it deleted as too short
// is not searched again automatically until another song starts. A song started while
// it lets the windows work ends it there: the file it was loading is not marked as
// loaded (that song's own load follows).
void LoadLrc();

// Writes LrcOffset into the loaded lyrics file LrcFilePath as its first offset tag (or
// a new one before the first time tag of minute 0x) and says how that went in a
// message box; with no lyrics loaded it writes nothing. The file is replaced whole or
// not at all, in the encoding it was read in; a file whose text would not come back
// byte for byte is refused.
void SaveOffsetToLrc();
