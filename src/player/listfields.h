// The fields of a play-list file line as the file keeps them. The file is code page
// 936 text with each field between double quotes: a double quote inside a field is
// kept as "＂", and a character the code page cannot hold comes back as "?".
//
// So that a song's file comes back whole, a local file's path that the file cannot
// hold as it stands (Korean, emoji, accented Greek, a double quote) is written as its
// "file://" URL (plain ASCII) and read back as its path, and a title that was taken
// from such a file's name (and came back with "?") is taken from the name again.
// Every other field is written and read back as it always was.
#pragma once

#include <QString>

// The field between its double quotes, a double quote inside it written as "＂".
QString QuotedListField(QString field);

// The text of the path field for a play-list row's path.
QString ListFilePathField(const QString &path);

// The path a path field of the list file names: a "file://" URL exactly as
// ListFilePathField writes it is that path; any other field is the path as it stands.
QString PathOfListFileField(const QString &field);

// The title of a row read from the list file: when its path field is such a URL and
// the title is what the file made of the title that the file's name gives, that title;
// otherwise the title as read.
QString TitleOfListFileRow(const QString &title, const QString &pathField);
