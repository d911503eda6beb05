// An image: shows a picture, stretched to the control or at its own size. Without
// Stretch the control takes the picture's size when it gets a picture.
#pragma once

#include "platform/controls/control.h"

namespace rt {

class Image : public Control {
public:
    using Control::Control;
    rt::Picture Picture() const { return picture_; }
    void setPicture(const rt::Picture &picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;
    // Draws the picture and border as the control shows them, at (0, 0).
    void draw(QPainter &p) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    rt::Picture picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

} // namespace rt
