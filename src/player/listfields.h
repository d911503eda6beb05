// The fields of a play-list file line as the file keeps them, each between double
// quotes: a double quote inside a field is kept as "＂". The file is code page 936
// text where the code page holds every character of it, else UTF-8 (rt::TextCharsets::
// CP936OrUtf8), so every field comes back as it was written; older files are code
// page 936 throughout, with "?" for each character the code page could not hold.
//
// So that a song's file comes back whole, and lists stay readable as they always
// were, a local file's path that code page 936 cannot hold as it stands (Korean,
// emoji, accented Greek, a double quote) is written as its "file://" URL (plain
// ASCII), in either character set, and read back as its path; a title that was taken
// from such a file's name (and came back with "＂" for a double quote, or in a code
// page 936 file with "?") is taken from the name again. Every other field is written
// and read back as it always was.
#pragma once

#include "platform/filecharsets.h"

#include <QString>

// The field between its double quotes, a double quote inside it written as "＂".
QString QuotedListField(QString field);

// The text of the path field for a play-list row's path.
QString ListFilePathField(const QString &path);

// The path a path field of the list file names: a "file://" URL exactly as
// ListFilePathField writes it is that path; any other field is the path as it stands.
QString PathOfListFileField(const QString &field);

// The title of a row read from a list file in the given character set: when its path
// field is such a URL and the title is what that file made of the title that the
// file's name gives, that title; otherwise the title as read.
QString TitleOfListFileRow(const QString &title, const QString &pathField, rt::TextEncoding fileEncoding);
