// Place and size in twips: the members that every window and control shares.
//
// The program sets places and sizes in twips (15 to a pixel) and reads them back
// exactly as set, so that equality tests on positions hold; what shows them (a
// window, a widget) follows, rounded to pixels. Forms, the standard controls, the
// media player and the grid take this base and say in placeTwips() what a new place
// or size does to them.
#pragma once

#include "platform/rterror.h"
#include "platform/units.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace rt {

class TwipsGeometry {
public:
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double left) { Move(left, top_, width_, height_); }
    void setTop(double top) { Move(left_, top, width_, height_); }
    void setWidth(double width) { Move(left_, top_, width, height_); }
    void setHeight(double height) { Move(left_, top_, width_, height); }
    // What is not given stays.
    void Move(double left) { Move(left, top_, width_, height_); }
    void Move(double left, double top) { Move(left, top, width_, height_); }
    void Move(double left, double top, double width) { Move(left, top, width, height_); }
    void Move(double left, double top, double width, double height) { placeTwips(left, top, width, height); }

protected:
    TwipsGeometry() = default;
    TwipsGeometry(double width, double height) : width_(width), height_(height) {}
    TwipsGeometry(const TwipsGeometry &) = default;
    TwipsGeometry &operator=(const TwipsGeometry &) = default;
    virtual ~TwipsGeometry() = default;

    // Every change of place or size arrives here, through Move and the setters: the
    // owner checks the values, keeps them (keepTwips) and shows them.
    virtual void placeTwips(double left, double top, double width, double height) = 0;

    void keepTwips(double left, double top, double width, double height)
    {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }
    // A place or size that came in pixels (from the window system, a layout, a
    // picture), kept as twips.
    void keepPixelPos(QPoint pixels)
    {
        left_ = PixelsToTwips(pixels.x());
        top_ = PixelsToTwips(pixels.y());
    }
    void keepPixelSize(QSize pixels)
    {
        width_ = PixelsToTwips(pixels.width());
        height_ = PixelsToTwips(pixels.height());
    }
    // The place and size in pixels, rounded.
    QRect pixelRect() const { return TwipsToPixels(left_, top_, width_, height_); }

    // Windows and the standard controls refuse a negative width or height.
    static void RefuseNegativeSize(double width, double height)
    {
        if (width < 0 || height < 0)
            Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    }

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

} // namespace rt
