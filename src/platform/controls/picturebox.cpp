/*
 * Keeps the drawing in a pixmap canvas that is the size of the control in pixels. ensureCanvas
 * builds the canvas on demand from the back colour and the picture, and Cls throws it away. Line,
 * PSet, PaintPicture, Point, Image and paintEvent each rebuild the canvas first when it is missing
 * or the wrong size. Drawing calls paint onto the canvas and then ask for a repaint, which copies
 * the canvas to the screen.
 */
#include "platform/controls/picturebox.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace rt {

void PictureBox::setPicture(const rt::Picture &picture)
{
    picture_ = picture;
    // With AutoSize on, the box takes the picture's pixel size before the canvas is dropped, so
    // the rebuilt canvas matches the picture.
    if (autoSize_ && !picture_.isNull())
        sizeFromPixels(picture_.SizePixels());
    Cls();
}

rt::Picture PictureBox::Image() const
{
    // Reading may have to build the canvas first, which is why the const_cast is needed.
    const_cast<PictureBox *>(this)->ensureCanvas();
    return rt::Picture(canvas_.copy());
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    if (autoSize_ && !picture_.isNull())
        sizeFromPixels(picture_.SizePixels());
}

void PictureBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void PictureBox::setScaleMode(int mode)
{
    if (mode != 1 && mode != 3)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    scaleMode_ = mode;
}

double PictureBox::ScaleWidth() const
{
    const double px = TwipsToPixels(width_);
    // TwipsToPixels yields whole pixels, so in twips mode the size is rounded to a whole number of
    // pixels.
    return scaleMode_ == 1 ? PixelsToTwips(px) : px;
}

double PictureBox::ScaleHeight() const
{
    const double px = TwipsToPixels(height_);
    return scaleMode_ == 1 ? PixelsToTwips(px) : px;
}

void PictureBox::ensureCanvas()
{
    // The canvas is never smaller than 1 by 1, so a zero-sized box still has one.
    const QSize size(std::max(1, TwipsToPixels(width_)), std::max(1, TwipsToPixels(height_)));
    if (canvas_.size() == size)
        return;
    // The new canvas: background and picture, then what the old canvas held (its own
    // background, picture and drawing) over its part, so a resize keeps the picture
    // whatever size the canvas had before.
    QPixmap grown(size);
    grown.fill(ToQColor(backColor_));
    QPainter p(&grown);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_.pixmap());
    if (!canvas_.isNull())
        p.drawPixmap(0, 0, canvas_);
    p.end();
    canvas_ = grown;
    canvasBack_ = backColor_;
}

void PictureBox::applyGeometry()
{
    Control::applyGeometry();
    // A canvas not made yet is made at the new size when it is first needed.
    if (!canvas_.isNull())
        ensureCanvas();
}

void PictureBox::applyLook()
{
    // A new background colour erases the drawing.
    if (!canvas_.isNull() && backColor_ != canvasBack_) {
        Cls();
        return;
    }
    update();
}

void PictureBox::Cls()
{
    // The background and picture are laid on when the canvas is first needed (painted,
    // drawn on or read): a hidden box's picture is not drawn before it shows.
    canvas_ = QPixmap();
    canvasBack_ = backColor_;
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, qint64 color, LineBox box)
{
    ensureCanvas();
    // A negative colour means ForeColor.
    const QColor c = ToQColor(color < 0 ? foreColor_ : WinColor(color));
    const QPointF a(toPixels(x1), toPixels(y1));
    const QPointF b(toPixels(x2), toPixels(y2));
    QPainter p(&canvas_);
    if (box == NoBox) {
        p.setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(a, b);
        if (drawWidth_ == 1) // both ends belong to the line
            p.drawPoint(b);
    } else {
        // Corners are rounded to pixels and normalized, so they may come in either order: (10, 20)
        // and (2, 5) give the box from (2, 5) to (10, 20).
        const QRect r = QRect(QPoint(int(std::lround(a.x())), int(std::lround(a.y()))),
                              QPoint(int(std::lround(b.x())), int(std::lround(b.y()))))
                            .normalized();
        if (box == BoxFilled) {
            p.fillRect(r, c);
        } else {
            // A solid FillStyle paints the inside in FillColor before the outline is drawn.
            if (fillStyle_ == 0)
                p.fillRect(r, ToQColor(fillColor_));
            p.setPen(QPen(c, drawWidth_));
            // drawRect covers one pixel past a QRect's right and bottom edges, so shrinking the
            // rectangle by one keeps the outline on the corners given.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    p.end();
    update();
}

void PictureBox::PSet(double x, double y, qint64 color)
{
    ensureCanvas();
    QPainter p(&canvas_);
    p.setPen(QPen(ToQColor(color < 0 ? foreColor_ : WinColor(color)), drawWidth_));
    p.drawPoint(QPointF(toPixels(x), toPixels(y)));
    p.end();
    update();
}

WinColor PictureBox::Point(double x, double y) const
{
    const_cast<PictureBox *>(this)->ensureCanvas();
    const QPoint at(int(std::lround(toPixels(x))), int(std::lround(toPixels(y))));
    const QImage img = canvas_.copy(QRect(at, QSize(1, 1))).toImage();
    // A point off the canvas reads as -1.
    if (!canvas_.rect().contains(at))
        return WinColor(-1);
    return FromQColor(img.pixelColor(0, 0));
}

void PictureBox::PaintPicture(const rt::Picture &picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        Raise(errInvalidPicture, QStringLiteral("Invalid picture"));
    ensureCanvas();
    QPainter p(&canvas_);
    const QPointF at(toPixels(x), toPixels(y));
    // A negative width or height draws the picture at its own size.
    if (width < 0 || height < 0)
        p.drawPixmap(at, picture.pixmap());
    else
        p.drawPixmap(QRectF(at, QSizeF(toPixels(width), toPixels(height))), picture.pixmap(),
                     QRectF(picture.pixmap().rect()));
    p.end();
    update();
}

void PictureBox::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const PictureBox *>(&other)) {
        autoSize_ = o->autoSize_;
        autoRedraw_ = o->autoRedraw_;
        borderStyle_ = o->borderStyle_;
        scaleMode_ = o->scaleMode_;
        drawWidth_ = o->drawWidth_;
        fillColor_ = o->fillColor_;
        fillStyle_ = o->fillStyle_;
        picture_ = o->picture_;
        // Cls drops the old canvas, so the next use rebuilds it with the copied picture and
        // colours.
        Cls();
    }
}

void PictureBox::paintEvent(QPaintEvent *)
{
    ensureCanvas();
    QPainter p(this);
    p.drawPixmap(0, 0, canvas_);
    // BorderStyle 1 draws a one-pixel grey frame over the canvas.
    if (borderStyle_ == 1) {
        p.setPen(QColor(100, 100, 100));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace rt
