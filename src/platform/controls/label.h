// A label: one text, plain (never markup), drawn left, right or centred.
#pragma once

#include "platform/controls/control.h"

class QTimer;

namespace rt {

class Label : public Control {
public:
    using Control::Control;
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);
    int BackStyle() const { return backStyle_; } // 0 transparent, 1 opaque
    void setBackStyle(int style);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool UseMnemonic() const { return useMnemonic_; } // "&" marks an access key
    void setUseMnemonic(bool on);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;
    // Shows the label only inside a box of its container (twips): a label that
    // scrolls through a strip repaints the strip and nothing beyond it. Its place,
    // size and mouse positions stay its own.
    void ClipTo(double left, double top, double width, double height);
    // Shows the caption on one line (a line break as a blank) until the caption changes,
    // and runs it through the part of the label shown (the box of ClipTo, for a label
    // clipped to one) while it is wider than that part: it rests, slides left until its
    // end shows at the part's right edge, rests, slides back, and so on. A caption that
    // fits stays still, aligned as the label says. A caption already running goes on.
    void RunThrough();
    // How far the running caption has slid (pixels; 0 when it does not run).
    int RunOffset() const { return runOffset_; }

protected:
    void applyGeometry() override;
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fit();
    int textFlags() const;
    void runStep();
    void stopRunning();
    int runRoom() const; // how much wider than the part shown (the widget) the caption is
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool useMnemonic_ = true;
    bool clipped_ = false;
    QRectF clip_; // twips in the container
    QSize ownSize_; // the size of the rectangle last laid out
    QTimer *runTimer_ = nullptr; // ticks while the running caption is wider and shown
    bool running_ = false;
    int runOffset_ = 0;
    int runDirection_ = 1;
    int runRest_ = 0; // steps still to rest at an end
};

} // namespace rt
