// The standard controls of the forms: image, label, text box, frame, picture box,
// line, shape, list box, file list box, combo box and command button, and control
// arrays.
//
// Every control keeps its place and size in twips exactly as the program sets them
// (relative to its container) and shows itself rounded to pixels. Handlers are
// std::function members named as the events: Click, DblClick, MouseDown, MouseMove,
// MouseUp (button 1 left, 2 right, 4 middle; on a move the buttons held; X and Y in
// twips relative to the control). Colours are Windows colour values (0x00BBGGRR).
//
// Controls are created in a form's CreateControls() with the form (or a container
// control) as parent and held in rt::Ctl<> pointers, which read as nothing once the
// form is unloaded.
#pragma once

#include "platform/forms.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/units.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QComboBox;
class QPushButton;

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

class Control : public QWidget {
public:
    explicit Control(QWidget *parent);
    explicit Control(Form *form);

    // Place and size in twips within the container.
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double left) { Move(left, top_, width_, height_); }
    void setTop(double top) { Move(left_, top, width_, height_); }
    void setWidth(double width) { Move(left_, top_, width, height_); }
    void setHeight(double height) { Move(left_, top_, width_, height); }
    void Move(double left, double top) { Move(left, top, width_, height_); }
    void Move(double left, double top, double width) { Move(left, top, width, height_); }
    void Move(double left, double top, double width, double height);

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

    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    WinColor foreColor_ = 0;
    WinColor backColor_ = RGB(240, 240, 240);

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

// An image: shows a picture, stretched to the control or at its own size. Without
// Stretch the control takes the picture's size when it gets a picture.
class Image : public Control {
public:
    using Control::Control;
    rt::Picture Picture() const { return picture_; }
    void setPicture(const rt::Picture &picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    rt::Picture picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

// A label: one text, plain (never markup), drawn left, right or centred.
class Label : public Control {
public:
    explicit Label(QWidget *parent);
    explicit Label(Form *form);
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

protected:
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();
    int textFlags() const;
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool useMnemonic_ = true;
};

// A text box: one line, or several with MultiLine. Text() of a multi-line box ends its
// lines in CR LF. KeyPress gets the character typed (13 Enter, 8 Backspace, 27 Esc);
// setting KeyAscii to 0 drops it.
class TextBox : public Control {
public:
    explicit TextBox(QWidget *parent);
    explicit TextBox(Form *form);
    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    bool MultiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    int ScrollBars() const { return scrollBars_; } // 0 none, 1 horizontal, 2 vertical, 3 both
    void setScrollBars(int bars);
    int BorderStyle() const { return borderStyle_; } // 0 none, 1 fixed single
    void setBorderStyle(int style);
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    int MaxLength() const { return maxLength_; } // 0: no limit
    void setMaxLength(int length);
    void CopyPropertiesFrom(const Control &other) override;

    std::function<void()> Change;
    std::function<void(int &KeyAscii)> KeyPress;
    std::function<void(int &KeyCode, int Shift)> KeyDown;
    std::function<void(int &KeyCode, int Shift)> KeyUp;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;

    QWidget *editor() const { return editor_; }

protected:
    void applyLook() override;
    void applyGeometry() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeEditor(const QString &text);
    QWidget *editor_ = nullptr;
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *multi_ = nullptr;
    bool locked_ = false;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    int borderStyle_ = 1;
    int alignment_ = 0;
    int maxLength_ = 0;
};

// A frame: a container with an optional caption and border.
class Frame : public Control {
public:
    explicit Frame(QWidget *parent);
    explicit Frame(Form *form);
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    int borderStyle_ = 1;
};

// A picture box: a container that shows a picture at its top left corner and that the
// program draws on. Drawing goes into a kept picture (the drawing stays until Cls or a
// new BackColor), in the box's scale: ScaleMode 3 pixels or 1 twips.
class PictureBox : public Control {
public:
    explicit PictureBox(QWidget *parent);
    explicit PictureBox(Form *form);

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

// A line between two points in twips of its container. It takes no mouse events.
class LineControl : public Control {
public:
    explicit LineControl(QWidget *parent);
    explicit LineControl(Form *form);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void SetPoints(double x1, double y1, double x2, double y2);
    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyGeometry() override;
    void paintEvent(QPaintEvent *event) override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    WinColor borderColor_ = 0;
    int borderWidth_ = 1;
};

// A shape: rectangle (0), square (1), oval (2), circle (3), rounded rectangle (4),
// rounded square (5). It takes no mouse events.
class Shape : public Control {
public:
    explicit Shape(QWidget *parent);
    explicit Shape(Form *form);
    int ShapeKind() const { return shape_; }
    void setShape(int shape);
    int FillStyle() const { return fillStyle_; } // 0 solid, 1 transparent
    void setFillStyle(int style);
    WinColor FillColor() const { return fillColor_; }
    void setFillColor(WinColor color);
    int BackStyle() const { return backStyle_; } // 0 transparent, 1 opaque
    void setBackStyle(int style);
    WinColor BorderColor() const { return borderColor_; }
    void setBorderColor(WinColor color);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    int BorderStyle() const { return borderStyle_; } // 0 none, 1 solid
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int shape_ = 0;
    int fillStyle_ = 1;
    WinColor fillColor_ = 0;
    int backStyle_ = 0;
    WinColor borderColor_ = 0;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

// The list shared by the list box and the file list box. ListIndex -1: no item
// selected. Click runs when ListIndex changes, by the user or by the program.
class ListControl : public Control {
public:
    int ListCount() const;
    QString List(int index) const; // "" outside the list
    int ListIndex() const;
    void setListIndex(int index); // raises errInvalidProperty outside -1 .. ListCount-1
    QString Text() const;         // the selected item's text
    int TopIndex() const;
    void setTopIndex(int index);

    QListWidget *listWidget() const { return list_; }

protected:
    explicit ListControl(QWidget *parent);
    explicit ListControl(Form *form);
    void applyLook() override;
    void applyGeometry() override;
    QListWidget *list_ = nullptr;

private:
    void init();
};

class ListBox : public ListControl {
public:
    explicit ListBox(QWidget *parent) : ListControl(parent) {}
    explicit ListBox(Form *form) : ListControl(form) {}
    // Adds at the end, or before index.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index); // raises errInvalidCall outside the list
    void setList(int index, const QString &item);
    void Clear();

    // How items are chosen: 0 one at a time, 1 several (a click toggles an item), 2
    // several with Shift and Ctrl. Defined in listbox_select.cpp.
    int MultiSelect() const;
    void setMultiSelect(int mode);
    // Whether the item is chosen; an index outside the list raises errInvalidCall.
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
};

// The files of one folder that match the pattern ("*.*" every file; several patterns
// separated by ";"), sorted by name; folders and hidden files are not listed.
class FileListBox : public ListControl {
public:
    explicit FileListBox(QWidget *parent) : ListControl(parent) {}
    explicit FileListBox(Form *form) : ListControl(form) {}
    QString Path() const { return path_; }
    void setPath(const QString &path); // raises errPathNotFound for a missing folder
    QString Pattern() const { return pattern_; }
    void setPattern(const QString &pattern);
    QString FileName() const { return Text(); }
    void Refresh();

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// A combo box: Style 0 editable, 2 a list to choose from. Click runs when ListIndex
// changes; Change when the edited text changes.
class ComboBox : public Control {
public:
    explicit ComboBox(QWidget *parent);
    explicit ComboBox(Form *form);
    int Style() const { return style_; }
    void setStyle(int style);
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &item);
    int ListIndex() const;
    void setListIndex(int index);
    QString Text() const;
    void setText(const QString &text);
    std::function<void()> Change;

    QComboBox *comboWidget() const { return combo_; }

protected:
    void applyLook() override;
    void applyGeometry() override;

private:
    QComboBox *combo_ = nullptr;
    int style_ = 0;
    void init();
};

// A push button: Click on a left-button click or the space key.
class CommandButton : public Control {
public:
    explicit CommandButton(QWidget *parent);
    explicit CommandButton(Form *form);
    QString Caption() const;
    void setCaption(const QString &caption);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyLook() override;
    void applyGeometry() override;

private:
    QPushButton *button_ = nullptr;
    void init();
};

// A control array: elements by index, handlers that get the element's index.
// Elements placed by the window's design (Add) stay until the form is unloaded;
// Load(index) makes a hidden copy of the lowest element at run time, Unload(index)
// removes one of those. An element of an unloaded form counts as gone.
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(const ControlArray &) = delete;
    ControlArray &operator=(const ControlArray &) = delete;

    std::function<void(int Index)> Click;
    std::function<void(int Index)> DblClick;
    IndexedMouseHandler MouseDown;
    IndexedMouseHandler MouseMove;
    IndexedMouseHandler MouseUp;

    // Puts a control of the window's design in place as element index.
    T *Add(int index, T *control)
    {
        prune();
        elements_[index] = Entry{QPointer<T>(control), true};
        wire(index, control);
        return control;
    }

    // The element; raises errNoSuchElement when there is none.
    T *operator[](int index) const
    {
        T *c = find(index);
        if (!c)
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return c;
    }
    bool Exists(int index) const { return find(index) != nullptr; }

    // A new element at index: same kind, container and properties as the lowest
    // element, hidden.
    T *Load(int index)
    {
        prune();
        if (find(index))
            Raise(errElementLoaded, QStringLiteral("Object already loaded"));
        if (elements_.empty())
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        T *first = elements_.begin()->second.control.data();
        T *c = new T(first->parentWidget());
        c->CopyPropertiesFrom(*first);
        c->hide();
        elements_[index] = Entry{QPointer<T>(c), false};
        wire(index, c);
        return c;
    }

    void Unload(int index)
    {
        T *c = find(index);
        if (!c)
            Raise(errNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        if (elements_[index].design)
            Raise(errCannotUnloadDesign, QStringLiteral("Can't unload controls created at design time"));
        elements_.erase(index);
        c->hide();
        c->deleteLater(); // the element may be running one of its own handlers
    }

    int LBound() const
    {
        for (const auto &[i, e] : elements_)
            if (alive(e))
                return i;
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    }
    int UBound() const
    {
        for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
            if (alive(it->second))
                return it->first;
        Raise(errNoSuchElement, QStringLiteral("Control array element doesn't exist"));
    }
    int Count() const
    {
        int n = 0;
        for (const auto &[i, e] : elements_)
            n += alive(e) ? 1 : 0;
        return n;
    }
    // The indexes of the elements, ascending.
    std::vector<int> Indexes() const
    {
        std::vector<int> out;
        for (const auto &[i, e] : elements_)
            if (alive(e))
                out.push_back(i);
        return out;
    }

private:
    struct Entry {
        QPointer<T> control;
        bool design = false;
    };
    static bool alive(const Entry &e) { return e.control && !IsUnloaded(e.control.data()); }
    T *find(int index) const
    {
        auto it = elements_.find(index);
        return (it != elements_.end() && alive(it->second)) ? it->second.control.data() : nullptr;
    }
    void prune()
    {
        for (auto it = elements_.begin(); it != elements_.end();)
            it = alive(it->second) ? std::next(it) : elements_.erase(it);
    }
    void wire(int index, T *c)
    {
        c->setIndex(index);
        c->Click = [this, index] {
            if (Click)
                Click(index);
        };
        c->DblClick = [this, index] {
            if (DblClick)
                DblClick(index);
        };
        c->MouseDown = [this, index](int b, int s, double x, double y) {
            if (MouseDown)
                MouseDown(index, b, s, x, y);
        };
        c->MouseMove = [this, index](int b, int s, double x, double y) {
            if (MouseMove)
                MouseMove(index, b, s, x, y);
        };
        c->MouseUp = [this, index](int b, int s, double x, double y) {
            if (MouseUp)
                MouseUp(index, b, s, x, y);
        };
    }

    std::map<int, Entry> elements_;
};

} // namespace rt
