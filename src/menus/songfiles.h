// Songs taken from files for the play list: which files of a folder count as songs,
// the title a file gets, and the path of a file of a chosen folder.
#pragma once

#include <QString>

// A name ending in one of the media kinds ".mp3", ".wma", ".mid", ".asf", ".wav",
// ".wmv", in any letter case.
bool IsFolderMediaFile(const QString &name);

// The title of a song file: the name after the last "/" without its last four
// characters (the extension with its dot when it has three letters). A name of four
// characters or fewer is its own title.
QString SongTitleOfFile(const QString &path);

// The folder and the name joined with one "/".
QString JoinFolder(const QString &folder, const QString &name);
