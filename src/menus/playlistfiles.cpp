/*
 * Maps list names to "<name>.lst" files in the play-list folder through rt::SafePath, checks a
 * typed name in a fixed order so the first problem found is the one reported, and creates or
 * renames files without replacing an existing one, answering Exists instead.
 */
#include "playlistfiles.h"

#include "platform/paths.h"
#include "platform/safety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kListExtension = QStringLiteral(".lst");

// Only ASCII letters and digits pass; any other character, accented letters included, is refused.
bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

} // namespace

QString PlayListFolder()
{
    return rt::AppPath() + QStringLiteral("playlist");
}

QString PlayListFile(const QString &name)
{
    return rt::SafePath(PlayListFolder(), name + kListExtension).value_or(QString());
}

ListNameProblem CheckListName(const QString &name, const QStringList &captions, const QStringList &files,
                              const QString &own)
{
    if (name.isEmpty())
        return ListNameProblem::Empty;
    for (QChar c : name)
        if (!IsNameCharacter(c))
            return ListNameProblem::BadCharacter;
    // By this point the name holds only letters and digits, so an empty path here is taken as a
    // name no file can carry.
    if (PlayListFile(name).isEmpty())
        return ListNameProblem::TooLong;
    for (const QString &caption : captions)
        if (caption.compare(name, Qt::CaseInsensitive) == 0 && (own.isEmpty() || caption != own))
            return ListNameProblem::Taken;
    const QString file = name + kListExtension;
    const QString ownFile = own.isEmpty() ? QString() : own + kListExtension;
    for (const QString &existing : files)
        if (existing.compare(file, Qt::CaseInsensitive) == 0 && existing != ownFile)
            return ListNameProblem::Taken;
    return ListNameProblem::None;
}

QStringList PlayListFolderNames()
{
    return QDir(PlayListFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

FileStep CreateEmptyListFile(const QString &path)
{
    if (path.isEmpty())
        return FileStep::Failed;
    QFile file(path);
    // NewOnly makes the open fail when the name exists; QFileInfo::exists follows links and says
    // false for a dangling one, so isSymLink is checked too and that case also answers Exists.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? FileStep::Exists : FileStep::Failed;
    static const QByteArray kTwoEmptyLines("\r\n\r\n");
    const bool written = file.write(kTwoEmptyLines) == kTwoEmptyLines.size() && file.flush();
    file.close();
    // The error is read after close, so a failure while closing also counts as a failed write.
    if (written && file.error() == QFileDevice::NoError)
        return FileStep::Done;
    // Our own half-written file goes again: the list was not created.
    QFile::remove(path);
    return FileStep::Failed;
}

FileStep RenameListFile(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return FileStep::Failed;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when the target exists, with no gap
    // between a check and the rename.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return FileStep::Done;
    if (errno == EEXIST)
        return FileStep::Exists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return FileStep::Failed;
    // A file system without the exclusive rename: a second name, then the old one
    // goes; the link fails when the new name is taken.
    if (::link(source.constData(), target.constData()) == 0) {
        // When the old name cannot be removed, the new link goes again so the file keeps only its
        // old name.
        if (::unlink(source.constData()) == 0)
            return FileStep::Done;
        ::unlink(target.constData());
        return FileStep::Failed;
    }
    if (errno == EEXIST)
        return FileStep::Exists;
    return FileStep::Failed;
}
