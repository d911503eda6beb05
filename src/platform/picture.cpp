/*
 * Draws deferred pictures on first use, and loads and saves pictures as files. The deferred state
 * is shared by every copy, so drawing happens only once. Loading checks that the file exists
 * before decoding it by content; saving encodes to BMP in memory and hands the bytes to
 * SaveWholeFile.
 */
#include "picture.h"

#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/savefile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QBuffer>

namespace rt {

Picture::Picture(QSize size, std::function<QPixmap()> draw)
    : deferred_(std::make_shared<Deferred>(Deferred{size, std::move(draw), QPixmap()}))
{
}

const QPixmap &Picture::pixmap() const
{
    // A Picture made from a pixmap has no deferred state and returns its own pixmap.
    if (!deferred_)
        return pixmap_;
    if (deferred_->draw) {
        // Taken out first: a drawing that asks for this picture again finds it drawn.
        const std::function<QPixmap()> draw = std::move(deferred_->draw);
        deferred_->draw = nullptr;
        deferred_->pixmap = draw();
    }
    return deferred_->pixmap;
}

QSize Picture::SizePixels() const
{
    // An undrawn picture reports the size it was given, without drawing.
    if (deferred_ && deferred_->draw)
        return deferred_->size;
    return pixmap().size();
}

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return Picture();
    const QString p = NativePath(path);
    const QFileInfo info(p);
    if (!info.exists() || info.isDir())
        Raise(errFileNotFound, QStringLiteral("File not found"));
    QImageReader reader(p);
    // The format is read from the content, so a file whose extension is wrong still loads.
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
    // The encoding happens in memory first, so a failed encoding never touches the file on disk.
    if (!picture.pixmap().save(&buffer, "BMP") || !SaveWholeFile(NativePath(path), bytes))
        Raise(errPathAccess, QStringLiteral("Path/File access error"));
}

} // namespace rt
