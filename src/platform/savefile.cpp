/*
 * Saves files through a QSaveFile that is renamed over the target only on Commit; Open, then any
 * number of Writes, then Commit is the order the class needs. A failed step cancels and sets
 * failed_, after which every further Write and Commit answers False. SaveWholeFile and
 * CopyFileSafely run that sequence, and RemoveInterruptedSaves deletes temporary files left by
 * saves that never finished.
 */
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace rt {

SafeSave::SafeSave(const QString &path) : path_(path) {}

SafeSave::~SafeSave()
{
    Cancel();
}

bool SafeSave::Open()
{
    // A second Open makes no new file; it only reports whether the save is still good.
    if (open_)
        return !failed_;
    file_ = std::make_unique<QSaveFile>(path_);
    // Without this, a folder where no temporary file can be made would have the target written in
    // place, losing the old file on a shortfall.
    file_->setDirectWriteFallback(false);
    // Unbuffered: every write reaches the system now and reports what it did.
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        file_.reset();
        failed_ = true;
        return false;
    }
    open_ = true;
    return true;
}

bool SafeSave::Write(QByteArrayView bytes)
{
    if (!open_ || failed_)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        // An unbuffered write may move fewer bytes than asked, so the loop carries on from done; a
        // write of nothing or an error cancels.
        const qint64 n = file_->write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            Cancel();
            failed_ = true;
            return false;
        }
        done += n;
    }
    return true;
}

bool SafeSave::Commit()
{
    if (!open_ || failed_) {
        Cancel();
        return false;
    }
    // Nothing should be buffered, but a flush failure or any earlier device error still cancels
    // before the rename.
    const bool whole = file_->flush() && file_->error() == QFileDevice::NoError;
    if (!whole) {
        Cancel();
        failed_ = true;
        return false;
    }
    // Cleared first, so the destructor's Cancel finds no open save whether the rename succeeds or
    // fails.
    open_ = false;
    const bool ok = file_->commit();
    file_.reset();
    return ok;
}

void SafeSave::Cancel()
{
    if (file_) {
        file_->cancelWriting();
        file_.reset(); // an uncommitted save file takes its temporary file with it
    }
    open_ = false;
}

bool SaveWholeFile(const QString &path, QByteArrayView bytes)
{
    SafeSave file(path);
    return file.Open() && file.Write(bytes) && file.Commit();
}

bool CopyFileSafely(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // A file copied onto itself is there already.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return true;
    SafeSave target(to);
    if (!target.Open())
        return false;
    constexpr qint64 kPiece = 1 << 20;
    QByteArray piece;
    for (;;) {
        piece = source.read(kPiece);
        // An empty piece means either the end or a read error; the test after the loop tells the
        // two apart.
        if (piece.isEmpty())
            break;
        if (!target.Write(piece))
            return false;
    }
    if (source.error() != QFileDevice::NoError || !source.atEnd())
        return false;
    return target.Commit();
}

int RemoveInterruptedSaves(const QString &folder)
{
    // Matches, for example, "songs.ini.Ab3x9Z", the target name plus a six-character suffix.
    static const QRegularExpression leftover(QStringLiteral("^.+\\.(ini|lst|lrc|jc|html)\\.[A-Za-z0-9]{6}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    if (!dir.exists())
        return 0;
    int removed = 0;
    // Symbolic links are left out, so a link is never removed in place of a leftover file.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &info : entries) {
        if (info.isFile() && leftover.match(info.fileName()).hasMatch() && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace rt
