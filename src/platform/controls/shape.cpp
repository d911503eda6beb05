/*
 * Draws the shape in layers at each paint: first the back colour when BackStyle is 1, then
 * FillColor when FillStyle is 0, then the border unless BorderStyle is 0. Each setter stores its
 * value and asks for a repaint.
 */
#include "platform/controls/shape.h"

#include "platform/controls/support.h"

#include <QPainter>
#include <algorithm>

namespace rt {

Shape::Shape(QWidget *parent) : Control(parent)
{
    // Mouse events pass through to whatever lies below the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mouseClicks_ = false;
}

// FormParent raises errObjectMissing when form is null.
Shape::Shape(Form *form) : Shape(detail::FormParent(form)) {}

void Shape::setShape(int shape)
{
    shape_ = shape;
    update();
}
void Shape::setFillStyle(int style)
{
    fillStyle_ = style;
    update();
}
void Shape::setFillColor(WinColor color)
{
    fillColor_ = color;
    update();
}
void Shape::setBackStyle(int style)
{
    backStyle_ = style;
    update();
}
void Shape::setBorderColor(WinColor color)
{
    borderColor_ = color;
    update();
}
void Shape::setBorderWidth(int width)
{
    borderWidth_ = width < 1 ? 1 : width;
    update();
}
void Shape::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Shape::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Shape *>(&other)) {
        shape_ = o->shape_;
        fillStyle_ = o->fillStyle_;
        fillColor_ = o->fillColor_;
        backStyle_ = o->backStyle_;
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        borderStyle_ = o->borderStyle_;
        update();
    }
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Moving each edge in by half the border width keeps a thick pen inside the control; a width
    // of 4 moves each side in by 2.
    QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2.0, borderWidth_ / 2.0, -borderWidth_ / 2.0,
                                       -borderWidth_ / 2.0);
    // The square, the circle and the rounded square use the largest centred square; a 100 x 60
    // area gives a 60 x 60 square that starts 20 in from the left.
    if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    auto draw = [&](QPainter &painter) {
        if (shape_ == 2 || shape_ == 3)
            painter.drawEllipse(r);
        else if (shape_ == 4 || shape_ == 5) {
            // Corners are rounded by a sixth of the shorter side.
            const double radius = std::min(r.width(), r.height()) / 6.0;
            painter.drawRoundedRect(r, radius, radius);
        } else
            painter.drawRect(r);
    };
    // Only the curved kinds are antialiased, so straight edges stay sharp on the pixel grid.
    p.setRenderHint(QPainter::Antialiasing, shape_ >= 2);
    p.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
        p.setBrush(ToQColor(backColor_));
        draw(p);
    }
    if (fillStyle_ == 0) {
        p.setBrush(ToQColor(fillColor_));
        draw(p);
    }
    if (borderStyle_ != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(borderColor_), borderWidth_));
        draw(p);
    }
}

} // namespace rt
