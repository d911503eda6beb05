#include "platform/controls/label.h"

#include "platform/controls/support.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace rt {

namespace {

// A running caption moves a pixel a step and rests about a second at each end.
constexpr int kRunStepMs = 30;
constexpr int kRunRestSteps = 35;

} // namespace

// A write of the value a property already has changes nothing and paints nothing.
void Label::setCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    stopRunning();
    fit();
    update();
}

void Label::setAlignment(int alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
}

void Label::setBackStyle(int style)
{
    if (style == backStyle_)
        return;
    backStyle_ = style;
    update();
}

void Label::setAutoSize(bool on)
{
    if (on == autoSize_)
        return;
    autoSize_ = on;
    fit();
    update();
}

void Label::setWordWrap(bool on)
{
    if (on == wordWrap_)
        return;
    wordWrap_ = on;
    fit();
    update();
}

void Label::setUseMnemonic(bool on)
{
    if (on == useMnemonic_)
        return;
    useMnemonic_ = on;
    fit();
    update();
}

void Label::setBorderStyle(int style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    update();
}

void Label::applyLook()
{
    fit();
    update();
}

int Label::textFlags() const
{
    int flags = int(detail::HorizontalAlignment(alignment_)) | Qt::AlignTop;
    if (!autoSize_ || wordWrap_)
        flags |= Qt::TextWordWrap;
    flags |= useMnemonic_ ? Qt::TextShowMnemonic : 0;
    return flags;
}

void Label::fit()
{
    if (!autoSize_)
        return;
    const QFontMetrics fm(font());
    QString text = caption_;
    if (useMnemonic_) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    QRect r;
    if (wordWrap_)
        r = fm.boundingRect(QRect(0, 0, std::max(1, TwipsToPixels(width_)), 100000), Qt::TextWordWrap, text);
    else
        r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    sizeFromPixels(QSize(r.width(), std::max(r.height(), fm.height())));
}

void Label::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Label *>(&other)) {
        caption_ = o->caption_;
        alignment_ = o->alignment_;
        backStyle_ = o->backStyle_;
        borderStyle_ = o->borderStyle_;
        autoSize_ = o->autoSize_;
        wordWrap_ = o->wordWrap_;
        useMnemonic_ = o->useMnemonic_;
        fit();
        update();
    }
}

void Label::ClipTo(double left, double top, double width, double height)
{
    clipped_ = true;
    clip_ = QRectF(left, top, width, height);
    applyGeometry();
}

void Label::RunThrough()
{
    if (!runTimer_) {
        runTimer_ = new QTimer(this);
        runTimer_->setInterval(kRunStepMs);
        QObject::connect(runTimer_, &QTimer::timeout, this, [this] { runStep(); });
    }
    // A caption that already runs goes on where it is: whoever shows it again (a
    // status written anew on every try) does not hold it at its start.
    if (!running_) {
        running_ = true;
        runOffset_ = 0;
        runDirection_ = 1;
        runRest_ = kRunRestSteps;
        update();
    }
    // The clock starts only when the caption can move; showing the label or making it
    // narrower starts it then.
    if (isVisible() && runRoom() > 0) {
        if (!runTimer_->isActive())
            runTimer_->start();
    } else {
        runTimer_->stop();
    }
}

void Label::stopRunning()
{
    if (!running_)
        return;
    running_ = false;
    runTimer_->stop();
    runOffset_ = 0;
}

int Label::runRoom() const
{
    return QFontMetrics(font()).horizontalAdvance(caption_) - width();
}

void Label::showEvent(QShowEvent *event)
{
    Control::showEvent(event);
    if (running_ && !runTimer_->isActive() && runRoom() > 0)
        runTimer_->start();
}

void Label::runStep()
{
    // The clock stops while nothing can move; showing the label starts it again.
    const int over = runRoom();
    if (!isVisible() || over <= 0) {
        runTimer_->stop();
        if (runOffset_ != 0) {
            runOffset_ = 0;
            update();
        }
        return;
    }
    if (runRest_ > 0) {
        --runRest_;
        return;
    }
    runOffset_ = std::clamp(runOffset_ + runDirection_, 0, over);
    if (runOffset_ == 0 || runOffset_ == over) {
        runDirection_ = -runDirection_;
        runRest_ = kRunRestSteps;
    }
    update();
}

void Label::applyGeometry()
{
    const QRect own = pixelRect();
    QRect shown = own;
    if (clipped_) {
        shown = own & TwipsToPixels(clip_.left(), clip_.top(), clip_.width(), clip_.height());
        if (shown.isEmpty())
            shown = QRect(own.topLeft(), QSize(0, 0));
    }
    const QPoint shift = shown.topLeft() - own.topLeft();
    // A clipped label shows part of its own rectangle: the text moves when that
    // rectangle moves or changes size (a centred caption) even if the part shown stays.
    const bool moved = shift != contentShift_ || own.size() != ownSize_;
    contentShift_ = shift;
    ownSize_ = own.size();
    if (shown != geometry())
        setGeometry(shown);
    else if (moved)
        update();
    if (running_ && !runTimer_->isActive() && isVisible() && runRoom() > 0)
        runTimer_->start();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (backStyle_ == 1)
        setAttribute(Qt::WA_OpaquePaintEvent, true); // the label fills its rectangle
    else if (!detail::PaintBehind(p, this))
        return;
    // The label's own rectangle, of which the widget may show a part.
    const QRect box(-contentShift_, pixelRect().size());
    if (backStyle_ == 1)
        p.fillRect(rect(), ToQColor(backColor_));
    p.setPen(ToQColor(foreColor_));
    p.setFont(font());
    // A running caption is drawn on one line (a line break shows as a blank) in the part
    // shown, wherever the label's own rectangle lies: one wider than that part slides
    // along it from its left edge to its right edge.
    const QRect line(0, box.top(), width(), box.height());
    if (!running_)
        p.drawText(box, textFlags(), caption_);
    else if (runRoom() <= 0)
        p.drawText(line, int(detail::HorizontalAlignment(alignment_)) | Qt::AlignTop | Qt::TextSingleLine, caption_);
    else
        p.drawText(line.translated(-runOffset_, 0).adjusted(0, 0, runOffset_ + 100000, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

} // namespace rt
