// Pictures with identity, and loading and saving them.
//
// A Picture is the picture object that controls show and that the program hands
// from one control to another (an image button takes the picture of its hidden
// holder). Copying a Picture gives the same picture: two Pictures compare equal
// when they are the same picture object, not when their pixels match. Loading the
// same file twice gives two different pictures.
#pragma once

#include "platform/rterror.h"
#include "platform/units.h"

#include <QPixmap>
#include <QString>

namespace rt {

class Picture {
public:
    Picture() = default;
    Picture(const QPixmap &pixmap) : pixmap_(pixmap) {} // NOLINT: a pixmap is a picture

    bool isNull() const { return pixmap_.isNull(); }
    const QPixmap &pixmap() const { return pixmap_; }
    operator const QPixmap &() const { return pixmap_; } // NOLINT

    // The picture's identity; 0 for no picture.
    qint64 Handle() const { return isNull() ? 0 : pixmap_.cacheKey(); }

    int WidthPixels() const { return pixmap_.width(); }
    int HeightPixels() const { return pixmap_.height(); }
    double WidthTwips() const { return PixelsToTwips(pixmap_.width()); }
    double HeightTwips() const { return PixelsToTwips(pixmap_.height()); }

    friend bool operator==(const Picture &a, const Picture &b) { return a.Handle() == b.Handle(); }
    friend bool operator!=(const Picture &a, const Picture &b) { return !(a == b); }

private:
    QPixmap pixmap_;
};

// Loads a picture file (BMP, JPEG, GIF, PNG, ICO ...). An empty path gives no picture.
// Raises errFileNotFound when the file is missing and errInvalidPicture when it holds
// no picture. "\" in the path is taken as "/".
Picture LoadPicture(const QString &path = QString());

// Writes the picture as a Windows bitmap, whatever the file's extension says.
// Raises errInvalidPicture for no picture and errPathAccess when the file cannot be
// written whole (the old file then stays as it was).
void SavePicture(const Picture &picture, const QString &path);

} // namespace rt
