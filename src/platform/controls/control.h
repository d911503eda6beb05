// The base of the standard controls: place and size in twips, visibility, pointer,
// colours and font, z-order, the control-array index and the mouse events.
#pragma once

#include "platform/forms.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/twipsgeometry.h"
#include "platform/units.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace rt {

// Pointer settings.
enum MousePointerValue {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizeAll = 5,
    vbSizeNS = 7,
    vbSizeWE = 9,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbSizePointer = 15,
    vbCustom = 99, // the control's MouseIcon (a hand when it has none)
};

class Control : public QWidget, public TwipsGeometry {
public:
    explicit Control(QWidget *parent);
    explicit Control(Form *form);

    // Place and size in twips within the container (TwipsGeometry): Left, Top, Width,
    // Height and Move.

    // The control's own visibility and enabled state (not its container's).
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &text) { setToolTip(text); }
    QString Tag() const { return tag_; }
    void setTag(const QString &tag) { tag_ = tag; }

    // The pointer over the control; the program also reads it back as state.
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    rt::Picture MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const rt::Picture &icon);

    WinColor ForeColor() const { return foreColor_; }
    void setForeColor(WinColor color);
    WinColor BackColor() const { return backColor_; }
    void setBackColor(WinColor color);
    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool bold);

    // 0 to the front of its container, 1 to the back.
    void ZOrder(int position = 0);
    void Refresh();
    void SetFocus();

    // The element's index in its control array; -1 for a control on its own.
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    std::function<void()> Click;
    std::function<void()> DblClick;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

    // Takes the properties of another control of the same kind (a control array's new
    // element takes those of its first element). Handlers and visibility stay.
    virtual void CopyPropertiesFrom(const Control &other);

protected:
    void placeTwips(double left, double top, double width, double height) override;
    // Places the widget from the twips; the line control computes its own box.
    virtual void applyGeometry();
    // Colours or font changed.
    virtual void applyLook() { update(); }
    // AutoSize: the control takes a size in pixels, kept in twips.
    void sizeFromPixels(QSize pixels);
    // Mouse events of a Qt widget inside the control come to the control's handlers.
    void watch(QWidget *inner);
    // Whether a mouse release over the control is a Click (list and combo boxes and
    // buttons click by their own rules).
    bool mouseClicks_ = true;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    WinColor foreColor_ = 0;
    WinColor backColor_ = RGB(240, 240, 240);
    // Where the widget's top left lies in the control's own rectangle (pixels): not
    // (0, 0) when the widget shows a part of the control.
    QPoint contentShift_;

private:
    void press(QMouseEvent *event, QPointF at);
    void move(QMouseEvent *event, QPointF at);
    void release(QMouseEvent *event, QPointF at);
    void doubleClick();
    void applyPointer();

    QString tag_;
    int mousePointer_ = 0;
    rt::Picture mouseIcon_;
    int index_ = -1;
    bool doubleClickRelease_ = false;
};

} // namespace rt
