/*
 * Connects each form's program object to its top-level Qt window. FormWindow receives the window's
 * events and hands each to the form's handlers through Deliver. Form keeps geometry in twips and
 * drives the widget through ProgramCall. Every handler call from a window event first checks
 * unloaded_, because an unloaded window stays alive, hidden, until the event loop deletes it.
 * Positions and sizes that the program asked for are remembered. A geometry report that matches
 * one of them is treated as an echo of the program's own request, not as a change by the user.
 */
#include "forms.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <exception>
#include <utility>

namespace rt {

// ---------------------------------------------------------------------------
// FormWindow

FormWindow::FormWindow(Form *form) : QWidget(nullptr), form_(form)
{
    // Mouse tracking lets moves with no button held reach Form_MouseMove. Closing a form window
    // never counts toward Qt quitting on the last closed window.
    setMouseTracking(true);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void FormWindow::drawBackground(QPainter &p) const
{
    // Fills the colour first, then draws the picture unscaled at the top left, over the colour.
    p.fillRect(rect(), ToQColor(form_->backColor_));
    if (!form_->picture_.isNull())
        p.drawPixmap(0, 0, form_->picture_.pixmap());
}

void FormWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawBackground(p);
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A move reported after Unload must not reach a form whose window is already gone.
    if (!unloaded_)
        Deliver([this] { form_->geometryFromSystem(); });
}

void FormWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!unloaded_)
        Deliver([this] { form_->geometryFromSystem(); });
}

void FormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Form_Resize runs once, on the first program-made show after each Load (Load clears
    // resizedSinceLoad_). Shows that the window system makes, such as a restore, do not count.
    if (!unloaded_ && !form_->resizedSinceLoad_ && !event->spontaneous()) {
        form_->resizedSinceLoad_ = true;
        Deliver([this] { form_->fireResize(); });
    }
}

void FormWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !unloaded_ && isActiveWindow())
        Deliver([this] { form_->Form_Activate(); });
    if (event->type() == QEvent::WindowStateChange && !unloaded_) {
        const auto *e = static_cast<QWindowStateChangeEvent *>(event);
        // A state the system reports for a hidden window is ignored. keepingState_ stops the state
        // change made by ignoreHiddenStateAndReminimise itself from firing a resize.
        if (e->spontaneous() && !isVisible())
            form_->ignoreHiddenStateAndReminimise();
        else if (e->oldState() != windowState() && !form_->keepingState_)
            Deliver([this] { form_->fireResize(); });
    }
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    // A close asked by the window system runs the form's unload.
    event->ignore();
    // The event is ignored, so Qt never closes the window itself. Unload decides, and a Cancel
    // from Form_Unload keeps the window as it is.
    if (!unloaded_)
        Deliver([this] { form_->Unload(); });
}

void FormWindow::mousePressEvent(QMouseEvent *event)
{
    // Qt sends press, release, double-click, release. The flag set on the double-click lets the
    // release that follows it skip Form_Click.
    doubleClickRelease_ = false;
    const QPointF p = event->position();
    Deliver([&] {
        form_->Form_MouseDown(ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(p.x()),
                              PixelsToTwips(p.y()));
    });
}

void FormWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    Deliver([&] {
        form_->Form_MouseMove(ButtonValue(event->buttons()), ShiftValueOf(event->modifiers()), PixelsToTwips(p.x()),
                              PixelsToTwips(p.y()));
    });
}

void FormWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // The handler may destroy this window (for example by deleting its form). self is checked
    // before any member is touched.
    QPointer<FormWindow> self(this);
    Deliver([&] {
        form_->Form_MouseUp(ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(p.x()),
                            PixelsToTwips(p.y()));
    });
    if (!self || unloaded_)
        return;
    if (doubleClickRelease_) {
        doubleClickRelease_ = false;
        return;
    }
    // A release outside the window, after a drag, gives no Click.
    if (rect().contains(event->position().toPoint()))
        Deliver([this] { form_->Form_Click(); });
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    doubleClickRelease_ = true;
    Deliver([this] { form_->Form_DblClick(); });
}

void FormWindow::keyPressEvent(QKeyEvent *event)
{
    int keyCode = event->key();
    // Esc and Enter are mapped to 27 and 13, the codes Form_KeyDown expects. Other Qt key codes
    // pass through unchanged.
    if (keyCode == Qt::Key_Escape)
        keyCode = 27;
    else if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter)
        keyCode = 13;
    QPointer<FormWindow> self(this);
    Deliver([&] { form_->Form_KeyDown(keyCode, ShiftValueOf(event->modifiers())); });
    if (!self || unloaded_)
        return;
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        // KeyPress gets the first UTF-16 unit typed, so "q" gives 113.
        int keyAscii = typed.at(0).unicode();
        Deliver([&] { form_->Form_KeyPress(keyAscii); });
        if (!self || unloaded_)
            return;
    }
    // KeyCode set to 0 by the handler marks the key as handled, so it is accepted. Otherwise
    // QWidget's default handling applies.
    if (keyCode == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool IsUnloaded(const QWidget *widget)
{
    if (!widget)
        return true;
    // A widget outside any FormWindow does not read as unloaded. A null widget does.
    const auto *w = dynamic_cast<const FormWindow *>(widget->window());
    return w && w->unloaded();
}

Form *FormOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const auto *w = dynamic_cast<const FormWindow *>(widget->window());
    return (w && !w->unloaded()) ? w->form() : nullptr;
}

// ---------------------------------------------------------------------------
// Form

Form::Form(QObject *parent) : QObject(parent), TwipsGeometry(4800, 3600) {}

Form::~Form()
{
    // When no application instance remains, as for a global FormRef destroyed at exit, the widgets
    // are left alone.
    if (!QCoreApplication::instance())
        return;
    delete widget_.data();
    // If the event loop has not yet run deleteLater, the dying window would keep a form_ pointer
    // to this deleted form.
    delete dying_.data(); // it must not outlive the form it points to
}

void Form::Load()
{
    if (widget_)
        return;
    widget_ = new FormWindow(this);
    // The shape and topmost state belong to the old widget and start fresh. The caption,
    // noTaskbar_ and geometry persist and are applied again.
    resizedSinceLoad_ = false;
    topmost_ = false;
    round_ = shape_ = QRegion();
    colorKeyed_ = false;
    applyFlags();
    widget_->setWindowTitle(caption_);
    applyGeometry();
    // While creating_ is set, placements made in CreateControls fire no Form_Resize. The catch
    // clears the flag before rethrowing.
    creating_ = true;
    try {
        CreateControls();
    } catch (...) {
        creating_ = false;
        throw;
    }
    creating_ = false;
    Form_Load();
}

bool Form::Unload()
{
    // A nested Unload from inside Form_Unload returns true at once, without a second Form_Unload.
    if (!widget_ || unloading_)
        return true;
    int cancel = 0;
    unloading_ = true;
    try {
        Form_Unload(cancel);
    } catch (...) {
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    if (cancel != 0)
        return false;
    if (!widget_) // the unload handler unloaded the form itself
        return true;
    // Unload is mostly called from one of the window's own handlers, so the widgets
    // cannot go at once: the window is hidden now and deleted at the next turn of the
    // event loop, and from now on its controls count as gone.
    FormWindow *w = widget_.data();
    widget_ = nullptr;
    w->unloaded_ = true;
    w->hide();
    w->deleteLater();
    dying_ = w;
    topmost_ = false;
    // An unloaded form then reads as WindowState 0.
    windowState_ = 0;
    return true;
}

QWidget *Form::widget()
{
    if (!widget_)
        Load();
    return widget_.data();
}

void Form::Show()
{
    if (!widget_)
        Load();
    // Form_Load can unload the form again, so widget_ is checked after Load.
    if (!widget_)
        return;
    ProgramCall([this] { widget_->show(); });
}

void Form::Hide()
{
    if (!widget_)
        Load();
    if (widget_)
        widget_->hide();
}

bool Form::Visible() const
{
    return widget_ && widget_->isVisible();
}

void Form::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void Form::placeTwips(double left, double top, double width, double height)
{
    RefuseNegativeSize(width, height);
    // The comparison is made before keepTwips stores the new values. A Move to the same size only
    // moves and fires no resize.
    const bool resized = width != width_ || height != height_;
    keepTwips(left, top, width, height);
    applyGeometry();
    if (resized && widget_ && !creating_)
        fireResize();
}

void Form::applyGeometry()
{
    if (!widget_)
        return;
    const QRect r = pixelRect();
    // Eight-slot rings of recent requests, so a ninth request overwrites slot 0. The unsigned
    // counters wrap at a multiple of 8, so the slots stay in turn.
    askedPos_[askedPosNext_++ % askedPos_.size()] = r.topLeft();
    askedSize_[askedSizeNext_++ % askedSize_.size()] = r.size();
    ProgramCall([this, r] {
        widget_->move(r.topLeft());
        widget_->resize(r.size());
    });
}

bool Form::requested(const QPoint &pos) const
{
    for (const QPoint &p : askedPos_)
        if (p == pos)
            return true;
    return false;
}

bool Form::requested(const QSize &size) const
{
    for (const QSize &s : askedSize_)
        if (s == size)
            return true;
    return false;
}

void Form::geometryFromSystem()
{
    if (!widget_ || !widget_->isWindow())
        return;
    const QRect r = widget_->geometry();
    const QRect mine = pixelRect();
    if (r.topLeft() != mine.topLeft() && !requested(r.topLeft()))
        keepPixelPos(r.topLeft());
    // A minimised window's geometry is not the form's size, so it is not kept and fires nothing.
    if (r.size() != mine.size() && !requested(r.size()) && widget_->windowState() != Qt::WindowMinimized) {
        keepPixelSize(r.size());
        fireResize();
    }
}

void Form::fireResize()
{
    if (!widget_ || creating_)
        return;
    Form_Resize();
}

void Form::setCaption(const QString &caption)
{
    caption_ = caption;
    if (widget_)
        widget_->setWindowTitle(caption);
}

int Form::WindowState() const
{
    if (!widget_)
        return windowState_;
    // If both flags are set, minimised wins.
    const Qt::WindowStates s = widget_->windowState();
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Form::setWindowState(int state)
{
    windowState_ = state;
    if (!widget_)
        Load();
    if (!widget_)
        return;
    // Keeps the other state bits, such as full screen or active, and replaces only minimised and
    // maximised.
    Qt::WindowStates s = widget_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        s |= Qt::WindowMinimized;
    else if (state == 2)
        s |= Qt::WindowMaximized;
    ProgramCall([this, s] { widget_->setWindowState(s); });
}

void Form::ignoreHiddenStateAndReminimise()
{
    // What the window system says of a hidden window's state is read after it has let
    // the window go, and a window it has withdrawn reads as normal. That is no change of
    // the window, so no resize runs; and a window the program minimised stays
    // minimised, so that its next change to normal brings it back in the normal state
    // (shown as it is, it would come back minimised).
    if (windowState_ != 1 || (widget_->windowState() & Qt::WindowMinimized))
        return;
    keepingState_ = true;
    const auto done = qScopeGuard([this] { keepingState_ = false; });
    widget_->setWindowState(widget_->windowState() | Qt::WindowMinimized);
}

void Form::setBackColor(WinColor color)
{
    backColor_ = color;
    if (widget_)
        widget_->update();
}

void Form::setPicture(const rt::Picture &picture)
{
    // Setting an equal picture causes no repaint.
    if (picture == picture_)
        return;
    picture_ = picture;
    if (widget_)
        widget_->update();
}

void Form::applyFlags()
{
    if (!widget_)
        return;
    // Forms are always frameless. Qt::Tool keeps the window off the task bar.
    Qt::WindowFlags f = Qt::FramelessWindowHint;
    f |= noTaskbar_ ? Qt::Tool : Qt::Window;
    if (topmost_)
        f |= Qt::WindowStaysOnTopHint;
    // Equal flags return early, avoiding the hide that setWindowFlags causes on a shown window.
    if (widget_->windowFlags() == f)
        return;
    // Changing the flags of a shown window hides it: show it again in its place,
    // without taking the focus.
    const bool shown = widget_->isVisible();
    ProgramCall([this, f] { widget_->setWindowFlags(f); });
    applyGeometry();
    if (shown) {
        const bool quiet = widget_->testAttribute(Qt::WA_ShowWithoutActivating);
        widget_->setAttribute(Qt::WA_ShowWithoutActivating, true);
        ProgramCall([this, quiet] {
            widget_->show();
            // Showing can run handlers that unload the form, so widget_ is checked again.
            if (widget_)
                widget_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        });
    }
}

void Form::setTopmost(bool topmost)
{
    // A call before Load is dropped, since Load resets topmost_ to false.
    if (!widget_)
        return;
    topmost_ = topmost;
    applyFlags();
}

void Form::setNoTaskbarButton(bool none)
{
    noTaskbar_ = none;
    applyFlags();
}

void Form::SetRoundRegion(int ellipseWidth, int ellipseHeight)
{
    if (!widget_)
        Load();
    if (!widget_)
        return;
    // With 15 twips to a pixel, the default 4800×3600 twips gives a 320×240 bitmap.
    const int w = TwipsToPixels(width_);
    const int h = TwipsToPixels(height_);
    if (w <= 0 || h <= 0) {
        round_ = QRegion();
        // With a colour key set, UpdateShape joins round_ with the key's holes instead of applying
        // round_ alone.
        if (colorKeyed_)
            UpdateShape();
        else
            applyShape(QRegion());
        return;
    }
    QBitmap bits(w, h);
    bits.fill(Qt::color0);
    {
        QPainter p(&bits);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::color1);
        // drawRoundedRect takes radii, so SetRoundRegion(20, 20) gives corners of radius 10.
        p.drawRoundedRect(QRectF(0, 0, w, h), ellipseWidth / 2.0, ellipseHeight / 2.0);
    }
    round_ = QRegion(bits);
    if (colorKeyed_)
        UpdateShape();
    else
        applyShape(round_);
}

void Form::SetForeground()
{
    if (!widget_)
        return;
    widget_->raise();
    widget_->activateWindow();
}

void Form::Restore()
{
    if (!widget_)
        Load();
    if (!widget_)
        return;
    // Only a minimised or maximised window goes through setWindowState(0), which also records
    // state 0.
    if (widget_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        setWindowState(0);
    ProgramCall([this] { widget_->show(); });
}

void Form::Alert()
{
    if (widget_)
        QApplication::alert(widget_);
}

qintptr Form::hWnd()
{
    QWidget *w = widget();
    // Asking winId makes Qt create the native window if it has none. The result is 0 only when no
    // widget remains after loading.
    return w ? static_cast<qintptr>(w->winId()) : 0;
}

} // namespace rt
