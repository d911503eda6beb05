// A shape: rectangle (0), square (1), oval (2), circle (3), rounded rectangle (4),
// rounded square (5). It takes no mouse events.
#pragma once

#include "platform/controls/control.h"

namespace rt {

// Every setter repaints at once, and the shape is drawn only from these fields at paint time.
class Shape : public Control {
public:
    explicit Shape(QWidget *parent);
    explicit Shape(Form *form);
    int ShapeKind() const { return shape_; }
    // There is no range check: a kind outside 1 to 5 is drawn as a rectangle.
    void setShape(int shape);
    int FillStyle() const { return fillStyle_; } // 0 solid, 1 transparent
    void setFillStyle(int style);
    WinColor FillColor() const { return fillColor_; }
    void setFillColor(WinColor color);
    int BackStyle() const { return backStyle_; } // 0 transparent, 1 opaque
    void setBackStyle(int style);
    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return borderWidth_; }
    // Widths below 1 become 1.
    void setBorderWidth(int width);
    int BorderStyle() const { return borderStyle_; } // 0 none, 1 solid
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int shape_ = 0;
    // With the default transparent fill and transparent back, only the border is drawn.
    int fillStyle_ = 1;
    WinColor fillColor_ = 0;
    int backStyle_ = 0;
    WinColor borderColor_ = 0;
    int borderWidth_ = 1;
    // 0 hides the border; any other value draws it.
    int borderStyle_ = 1;
};

} // namespace rt
