/*
 * Keeps Min below Max and Value between them, raising errInvalidProperty before any field changes,
 * and repaints after each accepted change; painting fills the part of the bar's inner width that
 * matches Value's place between Min and Max.
 */
#include "progressbar.h"

#include <QPainter>

namespace rt {

namespace {

[[noreturn]] void InvalidValue()
{
    Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
}

} // namespace

ProgressBar::ProgressBar(QWidget *parent) : Control(parent) {}
ProgressBar::ProgressBar(Form *form) : Control(form) {}

void ProgressBar::setMin(double min)
{
    if (min >= max_)
        InvalidValue();
    min_ = min;
    if (value_ < min_)
        value_ = min_;
    update();
}

void ProgressBar::setMax(double max)
{
    if (max <= min_)
        InvalidValue();
    max_ = max;
    if (value_ > max_)
        value_ = max_;
    update();
}

void ProgressBar::setValue(double value)
{
    if (value < min_ || value > max_)
        InvalidValue();
    value_ = value;
    update();
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, ToQColor(backColor_));
    // Max always stays above Min, so the divisor is never zero; a widget 101 pixels wide gives r
    // 100 wide, and Value 50 of 0 .. 100 fills int(0.5 * 99) = 49 pixels inside the border.
    const double share = (value_ - min_) / (max_ - min_);
    const int filled = int(share * (r.width() - 1));
    if (filled > 0)
        p.fillRect(QRect(r.left() + 1, r.top() + 1, filled, r.height() - 1), ToQColor(RGB(9, 62, 154)));
    p.setPen(ToQColor(RGB(76, 97, 143)));
    p.drawRect(r);
}

} // namespace rt
