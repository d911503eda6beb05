// A song's path as the play-list file keeps it. The file is code page 936 text with
// each field between double quotes, so a file name with a character the code page
// cannot hold (Korean, emoji, accented Greek) or with a double quote would come back
// naming another file. Such a local file is written as its "file://" URL (plain
// ASCII) and read back as its path; every other path is written as it stands, and
// every field that is not such a URL reads back as it always did.
#pragma once

#include <QString>

// The text of the path field for a play-list row's path.
QString ListFilePathField(const QString &path);

// The path a path field of the list file names: a "file://" URL exactly as
// ListFilePathField writes it is that path; any other field is the path as it stands.
QString PathOfListFileField(const QString &field);
