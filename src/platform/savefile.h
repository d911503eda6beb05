// Files replaced in one step that never claim a save they did not make.
//
// A save writes a temporary file beside the target and renames it over the target
// only when every byte is on disk. Writes go straight to the system (no buffer that
// could fail to flush unnoticed at the end), each write is checked, and any shortfall
// (a full disk, a file-size limit, an I/O error) cancels the save: the old file stays
// as it was, byte for byte, and the caller hears False.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class QSaveFile;

namespace rt {

class SafeSave {
public:
    explicit SafeSave(const QString &path);
    ~SafeSave(); // cancels a save that was not committed
    SafeSave(const SafeSave &) = delete;
    SafeSave &operator=(const SafeSave &) = delete;

    // Creates the temporary file; False when it cannot be made (a missing or
    // unwritable folder, a path that is a folder).
    bool Open();
    // Writes the bytes whole; False, and the save cancelled, on any shortfall.
    bool Write(QByteArrayView bytes);
    // Replaces the file; False (the old file left whole) when any write fell short,
    // the file reports an error, or the rename fails.
    bool Commit();
    // Drops the temporary file; the old file stays.
    void Cancel();

    // True once a write fell short or the temporary file could not be made.
    bool Failed() const { return failed_; }
    QString FileName() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    bool open_ = false;
    bool failed_ = false;
};

// Writes the bytes as the whole new content of the file. False when anything fell
// short; the old file then stays.
bool SaveWholeFile(const QString &path, QByteArrayView bytes);

// Copies a file's bytes into another file, replaced in one step; read in pieces, so
// a large file is never held whole. False when the source cannot be read whole or
// the save falls short (the old target then stays). A file copied onto itself is
// left alone and counts as copied.
bool CopyFileSafely(const QString &from, const QString &to);

// Removes the temporary files that a save killed half-way left in a folder of the
// program: "<name>.<ext>.XXXXXX" (six letters or digits) where <ext> is one of the
// extensions of the program's own files (ini, lst, lrc, jc, html). Answers how many
// were removed.
int RemoveInterruptedSaves(const QString &folder);

} // namespace rt
