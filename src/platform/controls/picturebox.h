// A picture box: a container that shows a picture at its top left corner and that the
// program draws on. Drawing goes into a kept picture (the drawing stays until Cls or a
// new BackColor), in the box's scale: ScaleMode 3 pixels or 1 twips.
#pragma once

#include "platform/controls/control.h"

#include <QPixmap>

namespace rt {

class PictureBox : public Control {
public:
    using Control::Control;

    rt::Picture Picture() const { return picture_; }
    void setPicture(const rt::Picture &picture);
    // The drawing as it stands (background, picture and what was drawn).
    rt::Picture Image() const;
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    int ScaleMode() const { return scaleMode_; } // 1 twips, 3 pixels
    void setScaleMode(int mode);
    double ScaleWidth() const;
    double ScaleHeight() const;
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int width) { drawWidth_ = width < 1 ? 1 : width; }
    WinColor FillColor() const { return fillColor_; }
    void setFillColor(WinColor color) { fillColor_ = color; }
    int FillStyle() const { return fillStyle_; } // 0 solid, 1 transparent
    void setFillStyle(int style) { fillStyle_ = style; }

    // Clears the drawing back to the background and picture.
    void Cls();
    enum LineBox { NoBox, Box, BoxFilled };
    // A line from (x1, y1) to (x2, y2), both ends drawn, or a box with these corners
    // (filled in the line's colour with BoxFilled). color -1: ForeColor.
    void Line(double x1, double y1, double x2, double y2, qint64 color = -1, LineBox box = NoBox);
    void PSet(double x, double y, qint64 color = -1);
    WinColor Point(double x, double y) const;
    // Draws a picture at (x, y), at its own size or stretched to width x height.
    void PaintPicture(const rt::Picture &picture, double x, double y, double width = -1, double height = -1);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyGeometry() override;
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;

private:
    double toPixels(double v) const { return scaleMode_ == 1 ? v / TwipsPerPixel : v; }
    void ensureCanvas();
    rt::Picture picture_;
    QPixmap canvas_;
    WinColor canvasBack_ = 0; // the background the canvas was filled with
    bool autoSize_ = false;
    bool autoRedraw_ = false;
    int borderStyle_ = 1;
    int scaleMode_ = 1;
    int drawWidth_ = 1;
    WinColor fillColor_ = 0;
    int fillStyle_ = 1;
};

} // namespace rt
