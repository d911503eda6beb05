#include "platform/controls/label.h"

#include "platform/controls/support.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace rt {

void Label::setCaption(const QString &caption)
{
    caption_ = caption;
    fit();
    update();
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    update();
}

void Label::setBackStyle(int style)
{
    backStyle_ = style;
    update();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
    update();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    fit();
    update();
}

void Label::setUseMnemonic(bool on)
{
    useMnemonic_ = on;
    fit();
    update();
}

void Label::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Label::applyLook()
{
    fit();
    update();
}

int Label::textFlags() const
{
    int flags = int(detail::HorizontalAlignment(alignment_)) | Qt::AlignTop;
    if (!autoSize_ || wordWrap_)
        flags |= Qt::TextWordWrap;
    flags |= useMnemonic_ ? Qt::TextShowMnemonic : 0;
    return flags;
}

void Label::fit()
{
    if (!autoSize_)
        return;
    const QFontMetrics fm(font());
    QString text = caption_;
    if (useMnemonic_) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    QRect r;
    if (wordWrap_)
        r = fm.boundingRect(QRect(0, 0, std::max(1, TwipsToPixels(width_)), 100000), Qt::TextWordWrap, text);
    else
        r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    sizeFromPixels(QSize(r.width(), std::max(r.height(), fm.height())));
}

void Label::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Label *>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        backStyle_ = o->backStyle_;
        borderStyle_ = o->borderStyle_;
        autoSize_ = o->autoSize_;
        wordWrap_ = o->wordWrap_;
        useMnemonic_ = o->useMnemonic_;
        fit();
        update();
    }
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (backStyle_ == 1)
        p.fillRect(rect(), ToQColor(backColor_));
    p.setPen(ToQColor(foreColor_));
    p.setFont(font());
    p.drawText(rect(), textFlags(), caption_);
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace rt
