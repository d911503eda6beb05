/*
 * Paints a frame's background, an optional grey border and its caption, while the setters and
 * CopyPropertiesFrom store values and repaint.
 */
#include "platform/controls/frame.h"

#include <QFontMetrics>
#include <QPainter>

namespace rt {

void Frame::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void Frame::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Frame::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Frame *>(&other)) {
        caption_ = o->caption_;
        borderStyle_ = o->borderStyle_;
        update();
    }
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(backColor_));
    const QFontMetrics fm(font());
    // With a caption, the border starts half a text line down so the caption sits across its top
    // edge: a font height of 16 puts the top at 8.
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    // Border style 0 draws no border, and any other value draws the one-pixel line.
    if (borderStyle_ != 0) {
        p.setPen(QColor(160, 160, 160));
        p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
    }
    if (!caption_.isEmpty()) {
        // The caption's strip starts 8 pixels in, with 2 pixels of room on each side, and is
        // filled first so the border behind it is blanked.
        const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(textRect, ToQColor(backColor_));
        p.setPen(ToQColor(foreColor_));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
    }
}

} // namespace rt
