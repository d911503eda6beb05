/*
 * The base of every control: it keeps the place in twips and turns it into pixel geometry, maps
 * pointer settings to Qt cursors, and calls applyLook after each colour or font change so that
 * subclasses can restyle their inner widget. Mouse events reach press, move, release and
 * doubleClick either directly or through the filter on watched inner widgets. These deliver
 * MouseDown, MouseMove, MouseUp, Click and DblClick with positions in twips. The release that ends
 * a double-click is flagged so that it gives no Click.
 */
#include "platform/controls/control.h"

#include "platform/controls/support.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace rt {

Control::Control(QWidget *parent) : QWidget(parent)
{
    // Tracking lets MouseMove arrive while no button is held.
    setMouseTracking(true);
    show();
}

Control::Control(Form *form) : Control(detail::FormParent(form)) {}

void Control::placeTwips(double left, double top, double width, double height)
{
    RefuseNegativeSize(width, height);
    keepTwips(left, top, width, height);
    applyGeometry();
}

void Control::applyGeometry()
{
    // A position in twips that rounds to the pixels the control has moves nothing
    // (the seek knob is set ten times a second and moves a pixel every few seconds).
    const QRect r = pixelRect();
    // The skip applies only once Qt has recorded an explicit move and resize. This way the first
    // placing always reaches setGeometry, even when the default geometry already equals r.
    if (r == geometry() && testAttribute(Qt::WA_Moved) && testAttribute(Qt::WA_Resized))
        return;
    setGeometry(r);
}

void Control::sizeFromPixels(QSize pixels)
{
    keepPixelSize(pixels);
    applyGeometry();
}

void Control::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    applyPointer();
}

void Control::setMouseIcon(const rt::Picture &icon)
{
    mouseIcon_ = icon;
    applyPointer();
}

void Control::applyPointer()
{
    // vbArrow and any value not listed fall to the arrow.
    switch (mousePointer_) {
    case vbDefault:
        unsetCursor();
        return;
    case vbCustom:
        if (mouseIcon_.isNull())
            setCursor(Qt::PointingHandCursor);
        else
            setCursor(QCursor(mouseIcon_.pixmap(), 0, 0));
        return;
    case vbCrosshair:
        setCursor(Qt::CrossCursor);
        return;
    case vbIbeam:
        setCursor(Qt::IBeamCursor);
        return;
    case vbSizeAll:
    case vbSizePointer:
        setCursor(Qt::SizeAllCursor);
        return;
    case vbSizeNS:
        setCursor(Qt::SizeVerCursor);
        return;
    case vbSizeWE:
        setCursor(Qt::SizeHorCursor);
        return;
    case vbHourglass:
        setCursor(Qt::WaitCursor);
        return;
    case vbNoDrop:
        setCursor(Qt::ForbiddenCursor);
        return;
    default:
        setCursor(Qt::ArrowCursor);
        return;
    }
}

void Control::setForeColor(WinColor color)
{
    foreColor_ = color;
    applyLook();
}

void Control::setBackColor(WinColor color)
{
    backColor_ = color;
    applyLook();
}

QString Control::FontName() const
{
    return font().family();
}

void Control::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    // setFont changes this widget only; applyLook passes the font on to a subclass's inner widget.
    applyLook();
}

double Control::FontSize() const
{
    return font().pointSizeF();
}

void Control::setFontSize(double points)
{
    // Zero or negative sizes raise errInvalidProperty and leave the font unchanged.
    if (points <= 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    applyLook();
}

bool Control::FontBold() const
{
    return font().bold();
}

void Control::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    applyLook();
}

void Control::ZOrder(int position)
{
    // Only 0 raises the control; any other value, such as 1, lowers it.
    if (position == 0)
        raise();
    else
        lower();
}

void Control::Refresh()
{
    repaint();
}

void Control::SetFocus()
{
    // isVisible also checks the ancestors, so a control inside a hidden container raises here too.
    if (!isVisible() || !isEnabled())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    setFocus(Qt::OtherFocusReason);
}

void Control::CopyPropertiesFrom(const Control &other)
{
    // The twips are kept without placing the widget, since applyGeometry runs once at the end.
    // Index, handlers and visibility are not copied.
    keepTwips(other.Left(), other.Top(), other.Width(), other.Height());
    foreColor_ = other.foreColor_;
    backColor_ = other.backColor_;
    setFont(other.font());
    setEnabled(other.Enabled());
    setToolTip(other.toolTip());
    tag_ = other.tag_;
    mousePointer_ = other.mousePointer_;
    mouseIcon_ = other.mouseIcon_;
    // The fields were assigned directly, bypassing the setters, so the cursor has to be applied
    // here.
    applyPointer();
    applyGeometry();
    applyLook();
}

void Control::watch(QWidget *inner)
{
    inner->setMouseTracking(true);
    inner->installEventFilter(this);
    // A scroll area receives mouse events on its viewport, so the viewport is watched as well.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(inner)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The control's own events go to its mouse event overrides, not through the filter.
    if (!w || w == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The whole-pixel point is mapped into control coordinates and then the fractional part is
        // added back. For example, (10.5, 3.25) in a child at (20, 5) becomes (30.5, 8.25).
        const QPointF at = QPointF(w->mapTo(this, e->position().toPoint())) +
                           (e->position() - QPointF(e->position().toPoint()));
        // The guard tells whether a handler destroyed the inner widget.
        QPointer<QWidget> guard(w);
        if (event->type() == QEvent::MouseButtonPress)
            press(e, at);
        else if (event->type() == QEvent::MouseMove)
            move(e, at);
        else if (event->type() == QEvent::MouseButtonRelease)
            release(e, at);
        else
            doubleClick();
        // A handler that unloaded the form leaves the widget to go; the inner widget
        // still gets its event, which is harmless.
        return !guard;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Control::mousePressEvent(QMouseEvent *event)
{
    press(event, event->position());
}
void Control::mouseMoveEvent(QMouseEvent *event)
{
    move(event, event->position());
}
void Control::mouseReleaseEvent(QMouseEvent *event)
{
    release(event, event->position());
}
void Control::mouseDoubleClickEvent(QMouseEvent *)
{
    doubleClick();
}

void Control::press(QMouseEvent *event, QPointF at)
{
    doubleClickRelease_ = false;
    // The shift moves the point from the widget's pixels into the control's own rectangle before
    // it is converted to twips.
    at += contentShift_;
    Deliver(MouseDown, ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(at.x()),
            PixelsToTwips(at.y()));
}

void Control::move(QMouseEvent *event, QPointF at)
{
    at += contentShift_;
    Deliver(MouseMove, ButtonValue(event->buttons()), ShiftValueOf(event->modifiers()), PixelsToTwips(at.x()),
            PixelsToTwips(at.y()));
}

void Control::release(QMouseEvent *event, QPointF at)
{
    // A MouseUp handler may unload the form or delete this control, so nothing further is done
    // when that happens.
    QPointer<Control> self(this);
    const QPointF own = at + contentShift_;
    Deliver(MouseUp, ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(own.x()),
            PixelsToTwips(own.y()));
    if (!self || IsUnloaded(this))
        return;
    if (doubleClickRelease_) {
        // The release that ends a double-click makes no second Click.
        doubleClickRelease_ = false;
        return;
    }
    // The test uses the unshifted point against the widget's rectangle. A press that is dragged
    // off and released outside gives MouseUp but no Click.
    if (mouseClicks_ && rect().contains(at.toPoint()))
        Deliver(Click);
}

void Control::doubleClick()
{
    // The flag is set before DblClick runs, so the release that follows skips Click.
    doubleClickRelease_ = true;
    Deliver(DblClick);
}

} // namespace rt
