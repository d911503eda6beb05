/*
 * Draws a straight line between two ends given in twips. Every end setter goes through SetPoints,
 * which stores the ends and calls applyGeometry. applyGeometry lays the widget out as the pixel
 * box around the ends, widened by the pen. paintEvent then draws the line in that box's
 * coordinates, and the mouse passes through to whatever lies beneath it.
 */
#include "platform/controls/linecontrol.h"

#include "platform/controls/support.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt {

LineControl::LineControl(QWidget *parent) : Control(parent)
{
    // Mouse events go through to the widgets below the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mouseClicks_ = false;
}

LineControl::LineControl(Form *form) : LineControl(detail::FormParent(form)) {}

void LineControl::setX1(double v)
{
    SetPoints(v, y1_, x2_, y2_);
}
void LineControl::setY1(double v)
{
    SetPoints(x1_, v, x2_, y2_);
}
void LineControl::setX2(double v)
{
    SetPoints(x1_, y1_, v, y2_);
}
void LineControl::setY2(double v)
{
    SetPoints(x1_, y1_, x2_, v);
}

void LineControl::SetPoints(double x1, double y1, double x2, double y2)
{
    // The same ends again move and paint nothing.
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_ && placed_)
        return;
    // placed_ lets the first call through even when the ends equal the initial values, so the
    // widget gets its first geometry.
    placed_ = true;
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    applyGeometry();
}

void LineControl::setBorderColor(WinColor color)
{
    if (color == borderColor_)
        return;
    borderColor_ = color;
    update();
}

void LineControl::setBorderWidth(int width)
{
    if (width < 1)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    borderWidth_ = width;
    applyGeometry();
}

void LineControl::applyGeometry()
{
    // The widget is the box around the line, widened by the pen.
    left_ = std::min(x1_, x2_);
    top_ = std::min(y1_, y2_);
    // The extent kept in twips is never negative: ends at x 100 and x 40 give a left of 40 and a
    // width of 60.
    width_ = std::abs(x2_ - x1_);
    height_ = std::abs(y2_ - y1_);
    const QPoint a = TwipsToPixels(x1_, y1_);
    const QPoint b = TwipsToPixels(x2_, y2_);
    const int pad = borderWidth_;
    // The box is padded by a full pen width on every side. For example, pixel ends (10,10) and
    // (2,5) with width 3 give a box from (-1,2) to (13,13).
    const QRect box = QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad);
    // A new box repaints what it covers and uncovers; within the same box the line
    // may still have turned.
    if (box != geometry())
        setGeometry(box);
    else
        update();
}

void LineControl::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const LineControl *>(&other)) {
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        SetPoints(o->x1_, o->y1_, o->x2_, o->y2_);
    }
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The ends are turned into pixels in the container and shifted by the widget's top-left, so
    // they fall inside the widget.
    const QPoint origin = geometry().topLeft();
    const QPoint a = TwipsToPixels(x1_, y1_) - origin;
    const QPoint b = TwipsToPixels(x2_, y2_) - origin;
    // A flat cap ends the stroke exactly at each end point.
    p.setPen(QPen(ToQColor(borderColor_), borderWidth_, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

} // namespace rt
