// The play-list files as the play-list menu keeps them: one file "<name>.lst" per
// list in the folder "playlist" of the program folder. New lists and new names are
// checked here, and the files are created and renamed without ever replacing one.
#pragma once

#include <QString>
#include <QStringList>

// The play-list folder, without a final "/".
QString PlayListFolder();

// The file of the list name in the play-list folder; "" when the name cannot be a
// file name.
QString PlayListFile(const QString &name);

// What keeps a typed (trimmed) name from becoming a new list name.
enum class ListNameProblem {
    None,
    Empty,        // nothing typed: the command ends silently
    BadCharacter, // anything but the letters a to z, A to Z and the digits
    TooLong,      // no file can have that name
    Taken,        // an item's caption or a file of the folder, letter case aside
};
// captions: the play-list menu's captions; files: the names in the play-list folder;
// own: on a rename, the list's present name, whose caption and file do not take the
// name (so a list may change the letter case of its own name).
ListNameProblem CheckListName(const QString &name, const QStringList &captions, const QStringList &files,
                              const QString &own = QString());

// The names in the play-list folder (every kind of entry, hidden ones included).
QStringList PlayListFolderNames();

enum class FileStep {
    Done,
    Exists, // a file of the new name is there; it stays as it was
    Failed, // the file system refused; nothing changed
};
// Creates the file of a new, empty list: two empty lines (CR LF CR LF). An existing
// file is never replaced.
FileStep CreateEmptyListFile(const QString &path);
// Gives the file its new name in the same folder. An existing file of the new name is
// never replaced.
FileStep RenameListFile(const QString &from, const QString &to);
