#include "platform/controls/image.h"

#include "platform/controls/support.h"

#include <QPainter>

namespace rt {

void Image::setPicture(const rt::Picture &picture)
{
    // The same picture again paints nothing (a size the program gave the control
    // since is still taken back to the picture's, as any write of a picture does).
    const bool same = picture == picture_;
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.SizePixels());
    if (!same)
        update();
}

void Image::setStretch(bool stretch)
{
    if (stretch == stretch_)
        return;
    stretch_ = stretch;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.SizePixels());
    update();
}

void Image::setBorderStyle(int style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    update();
}

void Image::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Image *>(&other)) {
        stretch_ = o->stretch_;
        borderStyle_ = o->borderStyle_;
        picture_ = o->picture_;
        update();
    }
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (detail::PaintBehind(p, this))
        draw(p);
}

void Image::draw(QPainter &p) const
{
    if (!picture_.isNull()) {
        if (stretch_)
            p.drawPixmap(rect(), picture_.pixmap());
        else
            p.drawPixmap(0, 0, picture_.pixmap());
    }
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace rt
