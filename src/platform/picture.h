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
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace rt {

class Picture {
public:
    Picture() = default;
    Picture(const QPixmap &pixmap) : pixmap_(pixmap) {} // NOLINT: a pixmap is a picture
    // A picture whose size is known before its pixels: `draw` makes them the first time
    // they or the picture's identity are asked for, once for the picture and all its
    // copies. Its size, a copy and a comparison with no picture draw nothing.
    Picture(QSize size, std::function<QPixmap()> draw);

    bool isNull() const { return deferred_ ? deferred_->size.isEmpty() : pixmap_.isNull(); }
    const QPixmap &pixmap() const;
    operator const QPixmap &() const { return pixmap(); } // NOLINT

    // The picture's identity; 0 for no picture.
    qint64 Handle() const { return isNull() ? 0 : pixmap().cacheKey(); }

    QSize SizePixels() const;
    int WidthPixels() const { return SizePixels().width(); }
    int HeightPixels() const { return SizePixels().height(); }
    double WidthTwips() const { return PixelsToTwips(WidthPixels()); }
    double HeightTwips() const { return PixelsToTwips(HeightPixels()); }

    friend bool operator==(const Picture &a, const Picture &b)
    {
        if (a.deferred_ && a.deferred_ == b.deferred_)
            return true;
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        // Pictures of different sizes are different pictures: telling them apart draws
        // neither.
        if (a.SizePixels() != b.SizePixels())
            return false;
        return a.Handle() == b.Handle();
    }
    friend bool operator!=(const Picture &a, const Picture &b) { return !(a == b); }

private:
    struct Deferred {
        QSize size;
        std::function<QPixmap()> draw;
        QPixmap pixmap;
    };

    QPixmap pixmap_;
    std::shared_ptr<Deferred> deferred_;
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
