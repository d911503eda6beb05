#include "filecopy.h"

#include "platform/paths.h"
#include "platform/rterror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rt {

void FileCopy(const QString &source, const QString &destination)
{
    if (source.isEmpty() || destination.isEmpty())
        Raise(errBadFileName, QStringLiteral("Bad file name or number"));
    const QString from = NativePath(source);
    if (!QFileInfo(from).isFile())
        Raise(errFileNotFound, QStringLiteral("File not found"));
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
    QSaveFile out(NativePath(destination));
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
    QByteArray chunk;
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            Raise(errPathAccess, QStringLiteral("Path/File access error"));
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
    }
    if (!out.commit())
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
}

} // namespace rt
