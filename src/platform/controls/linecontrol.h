// A line between two points in twips of its container. It takes no mouse events.
#pragma once

#include "platform/controls/control.h"

namespace rt {

class LineControl : public Control {
public:
    explicit LineControl(QWidget *parent);
    explicit LineControl(Form *form);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void SetPoints(double x1, double y1, double x2, double y2);
    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyGeometry() override;
    void paintEvent(QPaintEvent *event) override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    WinColor borderColor_ = 0;
    int borderWidth_ = 1;
    bool placed_ = false; // SetPoints has run once
};

} // namespace rt
