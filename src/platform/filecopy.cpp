#include "filecopy.h"

#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/savefile.h"

#include <QFileInfo>

namespace rt {

void FileCopy(const QString &source, const QString &destination)
{
    if (source.isEmpty() || destination.isEmpty())
        Raise(errBadFileName, QStringLiteral("Bad file name or number"));
    const QString from = NativePath(source);
    if (!QFileInfo(from).isFile())
        Raise(errFileNotFound, QStringLiteral("File not found"));
    // The checked save: every write reaches the disk and is checked before the copy
    // takes the destination's name.
    if (!CopyFileSafely(from, NativePath(destination)))
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
}

} // namespace rt
