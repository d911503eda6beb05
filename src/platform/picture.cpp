#include "picture.h"

#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/savefile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QBuffer>

namespace rt {

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return Picture();
    const QString p = NativePath(path);
    const QFileInfo info(p);
    if (!info.exists() || info.isDir())
        Raise(errFileNotFound, QStringLiteral("File not found"));
    QImageReader reader(p);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        Raise(errInvalidPicture, QStringLiteral("Invalid picture"));
    return Picture(QPixmap::fromImage(image));
}

void SavePicture(const Picture &picture, const QString &path)
{
    if (picture.isNull())
        Raise(errInvalidPicture, QStringLiteral("Invalid picture"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.pixmap().save(&buffer, "BMP") || !SaveWholeFile(NativePath(path), bytes))
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
}

} // namespace rt
