#include "platform/controls/label.h"

#include "platform/controls/support.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

namespace {

// A running caption moves a pixel a step and rests about a second at each end.
constexpr int kRunStepMs = 30;
constexpr int kRunRestSteps = 35;

// The rows a text's glyphs cover when drawn with these flags at the top of a rectangle
// `wrapWidth` pixels wide (for flags that wrap), on a device of this resolution: the
// first and one past the last, from the rectangle's top. The text is drawn and its
// pixels looked at, so every font that draws a character counts (a fallback font for
// Chinese too) and the rows are those painted, antialiasing included.
std::pair<int, int> InkRows(const QString &text, const QFont &font, int flags, int wrapWidth, int dpi, qreal ratio)
{
    if (text.isEmpty())
        return {0, 0};
    QImage canvas(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    const QFontMetrics fm(font, &canvas);
    // Alignment changes no row; every glyph is drawn in the canvas from its left.
    flags = (flags & ~int(Qt::AlignHorizontal_Mask) & ~int(Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop;
    const int width = wrapWidth > 0 ? wrapWidth : 1 << 20;
    const QRect laid = fm.boundingRect(QRect(0, 0, width, 1 << 20), flags, text);
    const int margin = 2 * fm.height(); // room for glyphs beyond the line on every side
    const QSize size(std::max(laid.right() + 1, wrapWidth) + 2 * margin, laid.height() + 2 * margin);
    canvas = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(margin, margin, wrapWidth > 0 ? wrapWidth : size.width() - 2 * margin, laid.height()),
               flags | Qt::TextDontClip, text);
    p.end();
    int first = -1;
    int last = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        if (std::any_of(row, row + canvas.width(), [](QRgb px) { return qAlpha(px) != 0; })) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    if (first < 0)
        return {0, 0};
    return {int(std::floor(first / ratio)) - margin, int(std::ceil((last + 1) / ratio)) - margin};
}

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

void Label::setWholeGlyphs(bool on)
{
    if (on == wholeGlyphs_)
        return;
    wholeGlyphs_ = on;
    applyGeometry();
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

int Label::drawFlags() const
{
    if (running_)
        return int(detail::HorizontalAlignment(alignment_)) | Qt::AlignTop | Qt::TextSingleLine;
    return textFlags();
}

std::pair<int, int> Label::inkRows(QSize own)
{
    const int flags = drawFlags();
    const int wrapWidth = (flags & Qt::TextWordWrap) ? std::max(1, own.width()) : 0;
    const int dpi = logicalDpiY();
    const qreal ratio = devicePixelRatioF();
    if (!ink_ || ink_->caption != caption_ || ink_->font != font() || ink_->flags != flags ||
        ink_->wrapWidth != wrapWidth || ink_->dpi != dpi || ink_->ratio != ratio)
        ink_ = Ink{
            caption_, font(), flags, wrapWidth, dpi, ratio, InkRows(caption_, font(), flags, wrapWidth, dpi, ratio)};
    return ink_->rows;
}

// Sizes an AutoSize label to its caption; a label that shows its glyphs whole reaches
// as far as the caption's glyphs now do.
void Label::fit()
{
    if (autoSize_)
        fitSize();
    if (wholeGlyphs_)
        applyGeometry();
}

void Label::fitSize()
{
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
        wholeGlyphs_ = o->wholeGlyphs_;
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
        if (wholeGlyphs_)
            applyGeometry(); // drawn on one line now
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
    if (wholeGlyphs_)
        applyGeometry();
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
    QRect part = own; // the part of its own rectangle the label shows
    if (clipped_) {
        part = own & TwipsToPixels(clip_.left(), clip_.top(), clip_.width(), clip_.height());
        if (part.isEmpty())
            part = QRect(own.topLeft(), QSize(0, 0));
    }
    QRect shown = part;
    int textShift = 0;
    if (wholeGlyphs_ && !part.isEmpty() && parentWidget()) {
        const auto [top, bottom] = inkRows(own.size());
        if (bottom > top) {
            // The rows of the glyphs along the part shown; glyphs that would reach out
            // of the container are drawn that much further in.
            QRect ink(part.left(), own.top() + top, part.width(), bottom - top);
            const QRect room = parentWidget()->rect();
            if (ink.bottom() > room.bottom())
                textShift = room.bottom() - ink.bottom();
            if (ink.top() + textShift < room.top())
                textShift = room.top() - ink.top();
            shown = part | ink.translated(0, textShift);
        }
    }
    const QPoint shift = shown.topLeft() - own.topLeft();
    // A clipped label shows part of its own rectangle: the text moves when that
    // rectangle moves or changes size (a centred caption) even if the part shown stays.
    const bool moved = shift != contentShift_ || own.size() != ownSize_ || textShift != textShift_;
    contentShift_ = shift;
    ownSize_ = own.size();
    textShift_ = textShift;
    ownPart_ = part.translated(-shown.topLeft());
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
    // The label's own rectangle, of which the widget may show a part (and, for whole
    // glyphs, the rows above and below it that the glyphs reach).
    const QRect box(-contentShift_ + QPoint(0, textShift_), pixelRect().size());
    if (backStyle_ == 1)
        p.fillRect(rect(), ToQColor(backColor_));
    p.setPen(ToQColor(foreColor_));
    p.setFont(font());
    const int whole = wholeGlyphs_ ? int(Qt::TextDontClip) : 0;
    // A running caption is drawn on one line (a line break shows as a blank) in the part
    // shown, wherever the label's own rectangle lies: one wider than that part slides
    // along it from its left edge to its right edge.
    const QRect line(0, box.top(), width(), box.height());
    if (!running_)
        p.drawText(box, drawFlags() | whole, caption_);
    else if (runRoom() <= 0)
        p.drawText(line, drawFlags() | whole, caption_);
    else
        p.drawText(line.translated(-runOffset_, 0).adjusted(0, 0, runOffset_ + 100000, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | whole, caption_);
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

// The rows a label that shows its glyphs whole reaches beyond its rectangle belong to
// what lies below it there: the mouse there reaches that. A press decides where the
// moves go until the release.
bool Label::passBelow(QMouseEvent *event)
{
    if (!wholeGlyphs_)
        return false;
    const QPoint at = event->position().toPoint();
    QWidget *target = nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressedBelow_ = !ownPart_.contains(at);
        below_ = pressedBelow_ ? widgetBelow(at) : nullptr;
        if (!pressedBelow_)
            return false;
        target = below_;
        break;
    case QEvent::MouseButtonRelease:
        if (!std::exchange(pressedBelow_, false))
            return false;
        target = below_;
        break;
    default: // a move
        if (event->buttons() != Qt::NoButton) {
            if (!pressedBelow_)
                return false;
            target = below_;
        } else {
            if (ownPart_.contains(at))
                return false;
            target = widgetBelow(at);
        }
        break;
    }
    if (target) {
        QMouseEvent passed(event->type(), target->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                           event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                           event->pointingDevice());
        QCoreApplication::sendEvent(target, &passed);
    }
    return true;
}

bool Label::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (passBelow(static_cast<QMouseEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return Control::event(event);
}

QWidget *Label::widgetBelow(QPoint at) const
{
    QWidget *container = parentWidget();
    const QPoint inContainer = mapToParent(at);
    const QObjectList &siblings = container->children();
    for (qsizetype i = siblings.indexOf(const_cast<Label *>(this)) - 1; i >= 0; --i) {
        auto *w = qobject_cast<QWidget *>(siblings[i]);
        if (!w || w->isWindow() || w->isHidden() || w->testAttribute(Qt::WA_TransparentForMouseEvents) ||
            !w->geometry().contains(inContainer))
            continue;
        QWidget *inner = w->childAt(w->mapFromParent(inContainer));
        return inner ? inner : w;
    }
    return container;
}

} // namespace rt
