// Songs of the play list: which files of a folder count as songs, the title a file
// gets, the path of a file of a chosen folder, and where the playing row goes when
// rows are removed.
#pragma once

#include "platform/numbers.h"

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

// The playing row after row `removed` of its grid went: one up when the removed row
// was above it, 0 (no row) when it was the playing row itself, unchanged otherwise.
rt::Long PlayingRowAfterRemoving(rt::Long playingRow, int removed);
