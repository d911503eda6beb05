#include "windowshape.h"

#include "forms.h"

#include <QChildEvent>
#include <QEvent>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace rt {

QRegion RegionWithoutColor(const QImage &image, QRgb key)
{
    const QImage img = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const QRgb want = key & 0x00FFFFFFu;
    const int w = img.width();
    const int h = img.height();

    // One band per run of rows with the same spans; QRegion takes the bands as they
    // are when they follow its rules (sorted, equal heights per top, no touching).
    std::vector<QRect> rects;
    std::vector<int> spans, previous; // begin, end pairs of the current and last row
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        for (size_t i = 0; i + 1 < previous.size(); i += 2)
            rects.emplace_back(previous[i], bandTop, previous[i + 1] - previous[i], bottom - bandTop);
    };
    for (int y = 0; y < h; ++y) {
        spans.clear();
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        int x = 0;
        while (x < w) {
            while (x < w && (line[x] & 0x00FFFFFFu) == want)
                ++x;
            if (x == w)
                break;
            const int begin = x;
            while (x < w && (line[x] & 0x00FFFFFFu) != want)
                ++x;
            spans.push_back(begin);
            spans.push_back(x);
        }
        if (y == 0 || spans != previous) {
            if (y > 0)
                closeBand(y);
            previous.swap(spans);
            bandTop = y;
        }
    }
    if (h > 0)
        closeBand(h);
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

namespace {

// Watches a window and every widget in it; after a repaint it has the form compute
// its shape again, once per turn of the event loop.
class ShapeWatch : public QObject {
public:
    ShapeWatch(Form *form, QWidget *window) : QObject(window), form_(form) { watch(window); }

    // Set while the form grabs its picture: the paints of that grab are not repaints.
    bool grabbing = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                watch(w);
            break;
        case QEvent::Paint:
        case QEvent::Resize:
            if (!grabbing && !pending_) {
                pending_ = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        pending_ = false;
                        form_->UpdateShape();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *child : w->findChildren<QWidget *>())
            child->installEventFilter(this);
    }

    Form *form_;
    bool pending_ = false;
};

} // namespace

void Form::applyShape(const QRegion &shape)
{
    shape_ = shape;
    if (!widget_)
        return;
    if (shape.isEmpty())
        widget_->clearMask();
    else if (widget_->mask() != shape)
        widget_->setMask(shape);
}

void Form::setColorKey(WinColor key)
{
    if (!widget_)
        Load();
    if (!widget_)
        return;
    colorKeyed_ = true;
    colorKey_ = key;
    if (!shapeWatch_ || shapeWatch_->parent() != widget_)
        shapeWatch_ = new ShapeWatch(this, widget_);
    UpdateShape();
}

void Form::UpdateShape()
{
    if (!widget_)
        return;
    if (!colorKeyed_) {
        applyShape(round_);
        return;
    }
    auto *watch = static_cast<ShapeWatch *>(shapeWatch_.data());
    if (watch)
        watch->grabbing = true;
    QImage picture = widget_->grab().toImage();
    if (watch)
        watch->grabbing = false;
    if (picture.size() != widget_->size())
        picture = picture.scaled(widget_->size());
    const QRegion whole = round_.isEmpty() ? QRegion(widget_->rect()) : round_;
    const QRegion shape = RegionWithoutColor(picture, ToQColor(colorKey_).rgb()) & whole;
    // A window with no pixel left keeps its last shape: an empty mask would show it
    // whole.
    if (!shape.isEmpty())
        applyShape(shape);
}

} // namespace rt
