#include "platform/controls/image.h"

#include <QPainter>

namespace rt {

void Image::setPicture(const rt::Picture &picture)
{
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
    update();
}

void Image::setStretch(bool stretch)
{
    stretch_ = stretch;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
    update();
}

void Image::setBorderStyle(int style)
{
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
