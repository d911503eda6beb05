// A label: one text, plain (never markup), drawn left, right or centred.
#pragma once

#include "platform/controls/control.h"

#include <QPointer>
#include <optional>
#include <utility>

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
    // Shows every glyph of the caption whole, however low the label is: the part shown
    // reaches above and below the label's rectangle (and the box of ClipTo) as far as
    // the glyphs do, whichever font draws them, and a caption that would reach out of
    // the container is drawn that much further in. The text keeps its place in the
    // rectangle. The mouse over the part beyond the rectangle reaches what lies below
    // the label there; mouse positions over the label stay its own. Off unless set.
    bool WholeGlyphs() const { return wholeGlyphs_; }
    void setWholeGlyphs(bool on);

protected:
    void applyGeometry() override;
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fit();
    void fitSize();
    int textFlags() const;
    int drawFlags() const; // the flags the caption is drawn with now
    // The rows the caption's glyphs cover when drawn at the top of a rectangle of this
    // size: the first and one past the last, from the rectangle's top (equal: none).
    std::pair<int, int> inkRows(QSize own);
    // The mouse beyond the label's rectangle goes to what lies below (true: it went).
    bool passBelow(QMouseEvent *event);
    QWidget *widgetBelow(QPoint at) const;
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
    bool wholeGlyphs_ = false;
    int textShift_ = 0;   // how far down the text is drawn to stay in the container (pixels)
    QRect ownPart_;       // the part of the widget that is the label's rectangle
    bool pressedBelow_ = false; // the press went to what lies below, and so do the moves until the release
    QPointer<QWidget> below_;
    struct Ink {
        QString caption;
        QFont font;
        int flags = 0;
        int wrapWidth = 0;
        int dpi = 0;
        qreal ratio = 0;
        std::pair<int, int> rows;
    };
    std::optional<Ink> ink_; // the last caption measured
};

} // namespace rt
