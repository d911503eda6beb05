// Forms: the program's windows.
//
// A window is a class derived from rt::Form and named as the program names it
// (frmMain, frmList, ...). The Form object lives for the whole run and keeps the
// window's own variables; its widgets exist only while it is loaded:
//
//   Load()    creates the borderless top-level widget hidden, calls CreateControls()
//             (the window's design: controls, places, pictures, handlers) and then
//             Form_Load();
//   Unload()  calls Form_Unload(Cancel); unless Cancel is set, the window disappears
//             and its widgets and controls go (control pointers read as nothing);
//   Show()    loads the window first when needed.
//
// Geometry is kept in twips exactly as the program sets it (15 twips a pixel) and the
// widget follows, rounded to pixels. A move or resize that comes from the window
// system (a window manager, the user) updates the twips from the pixels.
//
// Each window has one global instance of the same name, created on first use:
//
//   class frmMain;                               // the class ...
//   inline rt::FormRef<class frmMain> frmMain;   // ... and its instance
//   frmMain->I1_Click(2);                        // creates and loads it when needed
//
// Touching an unloaded window through its instance loads it again.
#pragma once

#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/twipsgeometry.h"
#include "platform/units.h"

#include <QCoreApplication>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>

namespace rt {

class Form;

// The top-level widget of a loaded form. Program code reaches it through
// Form::widget(); it forwards the window's events to its form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form *form);
    Form *form() const { return form_; }
    // Set when the form has been unloaded; the widget goes at the next turn of the
    // event loop, and its controls already count as gone.
    bool unloaded() const { return unloaded_; }
    // The window's own background: its colour and picture (what its paint draws).
    void drawBackground(QPainter &p) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class Form;
    Form *form_;
    bool unloaded_ = false;
    bool doubleClickRelease_ = false;
};

// True when the widget belongs to a form that has been unloaded.
bool IsUnloaded(const QWidget *widget);

// The form whose window holds the widget, or nullptr.
Form *FormOf(const QWidget *widget);

class Form : public QObject, public TwipsGeometry {
public:
    explicit Form(QObject *parent = nullptr);
    ~Form() override;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // Lifecycle.
    void Load();
    bool Unload(); // false when Form_Unload set Cancel
    bool Loaded() const { return widget_ != nullptr; }
    void Show();
    void Hide();
    bool Visible() const;
    void setVisible(bool visible);

    // The window's widget, the parent of its controls (loads the form when needed).
    QWidget *widget();

    // Geometry (TwipsGeometry): Left, Top, Width, Height and Move, in twips on the
    // screen. A change of size runs Form_Resize.
    // The inner size in twips; a borderless window is all inside.
    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    // 0 normal, 1 minimised, 2 maximised. A change of state runs Form_Resize; what the
    // window system reports of a hidden window's state changes nothing and runs none.
    int WindowState() const;
    void setWindowState(int state);

    // Background: a colour and a picture drawn at the top left corner.
    WinColor BackColor() const { return backColor_; }
    void setBackColor(WinColor color);
    rt::Picture Picture() const { return picture_; }
    void setPicture(const rt::Picture &picture);

    // Window-manager services.
    void setTopmost(bool topmost);          // keeps place and size
    bool Topmost() const { return topmost_; }
    void setNoTaskbarButton(bool none);     // a window the task bar does not list
    bool NoTaskbarButton() const { return noTaskbar_; }
    void SetRoundRegion(int ellipseWidth, int ellipseHeight); // pixels, over the current size
    void SetForeground();                   // raise and activate
    void Restore();                         // from minimised or hidden to normal and shown
    void Alert();                           // flash the task bar button
    qintptr hWnd();                         // the native window id (loads the form)

    // Colour-key transparency. Once a key is set, the pixels of exactly that colour
    // are cut out of the window's shape after every repaint (within its rounded
    // region): the desktop shows through and clicks fall through the holes. On X the
    // shape goes to the server's shape extension, so no compositor is needed. A key
    // stays until the window is unloaded; setting another one replaces it.
    // (Defined in windowshape.cpp.)
    void setColorKey(WinColor key);
    bool ColorKeyed() const { return colorKeyed_; }
    WinColor ColorKey() const { return colorKey_; }
    // The shape last given to the window, in pixels of the window (empty: none, the
    // whole rectangle shows). Kept on every platform, offscreen too.
    QRegion Shape() const { return shape_; }
    // Computes the shape now from what the window shows (normally done after a
    // repaint).
    void UpdateShape();

protected:
    // The window's design, run by Load() before Form_Load(): create the controls on
    // widget(), place them, set pictures and connect handlers.
    virtual void CreateControls() {}
    virtual void Form_Load() {}
    virtual void Form_Unload(int &Cancel) { (void)Cancel; }
    // The size or window state changed, or the window is shown for the first time
    // after its load.
    virtual void Form_Resize() {}
    virtual void Form_MouseDown(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseMove(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseUp(int Button, int Shift, double X, double Y)
    {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    // A key the focused control did not take; KeyCode 0 marks it handled.
    virtual void Form_KeyDown(int &KeyCode, int Shift) { (void)KeyCode, (void)Shift; }
    // The character such a key typed (27 Esc, 13 Enter, "q" 113), after its KeyDown;
    // keys that type nothing (F4, Alt+F4) give no KeyPress.
    virtual void Form_KeyPress(int &KeyAscii) { (void)KeyAscii; }
    // The window has become the active window.
    virtual void Form_Activate() {}

private:
    friend class FormWindow;
    void placeTwips(double left, double top, double width, double height) override;
    void applyGeometry();
    void applyFlags();
    void fireResize();
    void geometryFromSystem();
    void ignoreHiddenStateAndReminimise();
    bool requested(const QPoint &pos) const;
    bool requested(const QSize &size) const;

    QPointer<FormWindow> widget_;
    QPointer<FormWindow> dying_; // the last unloaded window until the event loop deletes it
    QString caption_;
    int windowState_ = 0;   // the state the program gave the window last
    bool keepingState_ = false;
    WinColor backColor_ = RGB(240, 240, 240);
    rt::Picture picture_;
    bool topmost_ = false;
    bool noTaskbar_ = false;
    bool creating_ = false;
    bool unloading_ = false;
    bool resizedSinceLoad_ = false;
    // The window's shape: the rounded region (pixels; empty for none), the colour key
    // and the shape applied; shapeWatch_ recomputes it after repaints.
    QRegion round_;
    QRegion shape_;
    bool colorKeyed_ = false;
    WinColor colorKey_ = 0;
    QPointer<QObject> shapeWatch_;
    void applyShape(const QRegion &shape);
    // Pixel places and sizes asked of the window system lately; a move or resize
    // reported back with one of them is our own, not the user's.
    std::array<QPoint, 8> askedPos_{};
    std::array<QSize, 8> askedSize_{};
    unsigned askedPosNext_ = 0, askedSizeNext_ = 0;
};

// The one global instance of a form class, created on first use. "->" loads the form
// when it is not loaded; peek() gives the object without loading it.
template <class T>
class FormRef {
public:
    FormRef() = default;
    FormRef(const FormRef &) = delete;
    FormRef &operator=(const FormRef &) = delete;
    ~FormRef()
    {
        // At program exit the widgets may already be gone with the application.
        if (QCoreApplication::instance())
            delete obj_;
    }

    T *operator->()
    {
        T &form = peek();
        if (!form.Loaded())
            form.Load();
        return &form;
    }
    T &operator*() { return *operator->(); }

    T &peek()
    {
        if (!obj_)
            obj_ = new T();
        return *obj_;
    }
    bool Exists() const { return obj_ != nullptr; }
    bool IsLoaded() const { return obj_ && obj_->Loaded(); }
    // Unloads the form when it is loaded; never loads it.
    bool Unload() { return obj_ ? obj_->Unload() : true; }
    // Drops the object and its variables; the next touch makes a fresh one.
    void Reset()
    {
        delete obj_;
        obj_ = nullptr;
    }

private:
    T *obj_ = nullptr;
};

// A control of a form: reads as nothing once the control is gone or its form unloaded.
// "->" on nothing raises errObjectMissing.
template <class T>
class Ctl {
public:
    Ctl() = default;
    Ctl(T *control) : ptr_(control) {} // NOLINT
    Ctl &operator=(T *control)
    {
        ptr_ = control;
        return *this;
    }
    T *get() const
    {
        T *p = ptr_.data();
        return (p && !IsUnloaded(p)) ? p : nullptr;
    }
    T *operator->() const
    {
        T *p = get();
        if (!p)
            Raise(errObjectMissing, QStringLiteral("Object variable not set"));
        return p;
    }
    T &operator*() const { return *operator->(); }
    operator T *() const { return get(); } // NOLINT

private:
    QPointer<T> ptr_;
};

} // namespace rt
