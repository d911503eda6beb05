/*
 * Implements the program's form controls as Qt widgets. Control holds the shared state (position
 * and size in twips, colours, font, mouse pointer, tag) and turns Qt mouse events into the
 * MouseDown, MouseMove, MouseUp, Click and DblClick events, both its own and those of the inner Qt
 * widgets it watches with an event filter. Image, Label, Frame, PictureBox, LineControl and Shape
 * paint themselves. TextBox, the list controls, ComboBox and CommandButton wrap a Qt widget and
 * override applyLook and applyGeometry to pass colours, font and size on to it. Setters store the
 * value first and then call applyLook, applyGeometry or update; CopyPropertiesFrom copies the base
 * state before each subclass copies its own fields.
 */
#include "controls.h"

#include "platform/paths.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <exception>
#include <utility>

namespace rt {

namespace {

// A control built for a form hangs under the form's widget; a null form raises errObjectMissing.
QWidget *FormParent(Form *form)
{
    if (!form)
        Raise(errObjectMissing, QStringLiteral("Object variable not set"));
    return form->widget();
}

// Works on a copy of the palette. The fore colour goes to the three text roles and the back colour
// to the three background roles, so every other role of the widget's palette is kept.
QPalette ColouredPalette(QPalette pal, WinColor fore, WinColor back)
{
    const QColor f = ToQColor(fore);
    const QColor b = ToQColor(back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, f);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, b);
    return pal;
}

// Maps the program's alignment numbers to Qt: 1 is right, 2 is centre, and any other value (0
// included) is left.
Qt::Alignment HorizontalAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Control

Control::Control(QWidget *parent) : QWidget(parent)
{
    // Tracking lets MouseMove arrive while no button is held.
    setMouseTracking(true);
    // A child widget created after its parent is already visible stays hidden until shown, so the
    // control shows itself.
    show();
}

Control::Control(Form *form) : Control(FormParent(form)) {}

// Values are in twips. They are stored before the pixel geometry is derived, and a negative width
// or height raises errInvalidProperty before any field changes.
void Control::Move(double left, double top, double width, double height)
{
    if (width < 0 || height < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

// Recomputes the pixel rectangle from the stored twips. Subclasses that override this call it
// first and then size their inner widget to rect().
void Control::applyGeometry() { setGeometry(TwipsToPixels(left_, top_, width_, height_)); }

// Used when a control fits itself to a picture or text: left and top are kept, and the pixel size
// is turned back into twips and reapplied.
void Control::sizeFromPixels(QSize pixels)
{
    width_ = PixelsToTwips(pixels.width());
    height_ = PixelsToTwips(pixels.height());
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

// vbCustom uses the mouse icon with its hot spot at the top-left corner, or a pointing hand when
// there is no icon. Any value not listed gets the plain arrow.
void Control::applyPointer()
{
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
    // applyLook is virtual, so each subclass decides how the new colour reaches the screen.
    applyLook();
}

void Control::setBackColor(WinColor color)
{
    backColor_ = color;
    applyLook();
}

// The QWidget font is the only store for the font properties; the getters read it back.
QString Control::FontName() const { return font().family(); }

void Control::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    applyLook();
}

double Control::FontSize() const { return font().pointSizeF(); }

void Control::setFontSize(double points)
{
    // A size of zero or less raises errInvalidProperty and leaves the font unchanged.
    if (points <= 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    applyLook();
}

bool Control::FontBold() const { return font().bold(); }

void Control::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    applyLook();
}

// Position 0 brings the control to the front of its siblings; any other value sends it to the
// back.
void Control::ZOrder(int position)
{
    if (position == 0)
        raise();
    else
        lower();
}

void Control::Refresh() { repaint(); }

void Control::SetFocus()
{
    // Focus can go only to a visible, enabled control; otherwise errInvalidCall is raised.
    if (!isVisible() || !isEnabled())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    setFocus(Qt::OtherFocusReason);
}

// Copies the base state, position included, so a copy covers its original until it is moved.
// Pointer, geometry and look are applied only after every field is set, because the virtual apply
// methods read those fields.
void Control::CopyPropertiesFrom(const Control &other)
{
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    foreColor_ = other.foreColor_;
    backColor_ = other.backColor_;
    setFont(other.font());
    setEnabled(other.Enabled());
    setToolTip(other.toolTip());
    tag_ = other.tag_;
    mousePointer_ = other.mousePointer_;
    mouseIcon_ = other.mouseIcon_;
    applyPointer();
    applyGeometry();
    applyLook();
}

// Routes an inner widget's mouse events through this control's eventFilter. A scroll area gets its
// mouse events on its viewport, so the viewport is watched as well.
void Control::watch(QWidget *inner)
{
    inner->setMouseTracking(true);
    inner->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(inner)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

// Events of the control itself go to the base filter. Mouse events of watched inner widgets are
// handled as if they had hit the control.
bool Control::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w == this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        // mapTo works only with whole pixels, so the fractional part is added back. For example,
        // (10.25, 4.75) in an inner widget placed at (3, 2) rounds to (10, 5), maps to (13, 7),
        // and with (0.25, -0.25) added gives (13.25, 6.75).
        const QPointF at = QPointF(w->mapTo(this, e->position().toPoint())) +
                           (e->position() - QPointF(e->position().toPoint()));
        // Tracks whether w survives the handler. The filter returns true only when w was
        // destroyed, which ends the event there.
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

// The control's own events already carry positions in its own coordinates.
void Control::mousePressEvent(QMouseEvent *event) { press(event, event->position()); }
void Control::mouseMoveEvent(QMouseEvent *event) { move(event, event->position()); }
void Control::mouseReleaseEvent(QMouseEvent *event) { release(event, event->position()); }
void Control::mouseDoubleClickEvent(QMouseEvent *) { doubleClick(); }

// Clearing the flag makes each new press start a normal click cycle.
void Control::press(QMouseEvent *event, QPointF at)
{
    doubleClickRelease_ = false;
    Deliver(MouseDown, ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(at.x()),
            PixelsToTwips(at.y()));
}

// A move has no single button, so all buttons held are reported.
void Control::move(QMouseEvent *event, QPointF at)
{
    Deliver(MouseMove, ButtonValue(event->buttons()), ShiftValueOf(event->modifiers()), PixelsToTwips(at.x()),
            PixelsToTwips(at.y()));
}

void Control::release(QMouseEvent *event, QPointF at)
{
    // The MouseUp handler may delete or unload the control, so both are checked before any Click
    // is delivered.
    QPointer<Control> self(this);
    Deliver(MouseUp, ButtonValue(event->button()), ShiftValueOf(event->modifiers()), PixelsToTwips(at.x()),
            PixelsToTwips(at.y()));
    if (!self || IsUnloaded(this))
        return;
    if (doubleClickRelease_) {
        // The release that ends a double-click makes no second Click.
        doubleClickRelease_ = false;
        return;
    }
    // Click comes only when mouseClicks_ is set and the release lies inside the control. A press
    // dragged outside and released there gives no Click.
    if (mouseClicks_ && rect().contains(at.toPoint()))
        Deliver(Click);
}

// Qt sends press, release, double-click and release. The first release gives Click, and the flag
// set here keeps the last release from giving a second one.
void Control::doubleClick()
{
    doubleClickRelease_ = true;
    Deliver(DblClick);
}

// ---------------------------------------------------------------------------
// Image

void Image::setPicture(const rt::Picture &picture)
{
    // Without Stretch the control takes the picture's pixel size. With Stretch the size stays and
    // paintEvent scales the picture to fill it. An empty picture never changes the size.
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
    update();
}

void Image::setStretch(bool stretch)
{
    // Turning Stretch off snaps the control back to the picture's size; turning it on keeps the
    // current size.
    stretch_ = stretch;
    if (!stretch_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
    update();
}

void Image::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Image::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    // When the source is also an Image its own fields are copied; from any other control only the
    // base state is.
    if (const auto *o = dynamic_cast<const Image *>(&other)) {
        stretch_ = o->stretch_;
        borderStyle_ = o->borderStyle_;
        picture_ = o->picture_;
        update();
    }
}

void Image::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_)
            p.drawPixmap(rect(), picture_.pixmap());
        else
            p.drawPixmap(0, 0, picture_.pixmap());
    }
    // The rectangle is shrunk by one pixel because drawRect with a one-pixel pen covers one pixel
    // more than its width and height.
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// Label

Label::Label(QWidget *parent) : Control(parent) {}
Label::Label(Form *form) : Control(form) {}

// With AutoSize on, fit resizes the control to the new caption before the repaint.
void Label::setCaption(const QString &caption)
{
    caption_ = caption;
    fit();
    update();
}

void Label::setAlignment(int alignment)
{
    alignment_ = alignment;
    update();
}

void Label::setBackStyle(int style)
{
    backStyle_ = style;
    update();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    fit();
    update();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    fit();
    update();
}

void Label::setUseMnemonic(bool on)
{
    useMnemonic_ = on;
    fit();
    update();
}

void Label::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Label::applyLook()
{
    fit();
    update();
}

// Text wraps unless AutoSize is on without WordWrap. In that case fit widens the control to the
// whole text, so wrapping is not needed.
int Label::textFlags() const
{
    int flags = int(HorizontalAlignment(alignment_)) | Qt::AlignTop;
    if (!autoSize_ || wordWrap_)
        flags |= Qt::TextWordWrap;
    flags |= useMnemonic_ ? Qt::TextShowMnemonic : 0;
    return flags;
}

// Does nothing unless AutoSize is on. The caption is measured as it shows: with mnemonics, "Save
// && E&xit" becomes "Save \x01 E&xit", then "Save \x01 Exit", then "Save & Exit".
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
    // With WordWrap the width is kept (at least one pixel) and only the height follows the text.
    // Without it, both sides fit the text on an area too large to bind it.
    if (wordWrap_)
        r = fm.boundingRect(QRect(0, 0, std::max(1, TwipsToPixels(width_)), 100000), Qt::TextWordWrap, text);
    else
        r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    // The height is at least one line, so an empty caption still leaves a label one line high.
    sizeFromPixels(QSize(r.width(), std::max(r.height(), fm.height())));
}

void Label::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    // Only a Label source adds its text settings; fit then applies AutoSize with the copied font
    // and caption.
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

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // BackStyle 1 fills the background. Any other value paints nothing there, so the parent shows
    // through behind the text.
    if (backStyle_ == 1)
        p.fillRect(rect(), ToQColor(backColor_));
    p.setPen(ToQColor(foreColor_));
    p.setFont(font());
    p.drawText(rect(), textFlags(), caption_);
    if (borderStyle_ == 1) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// TextBox

TextBox::TextBox(QWidget *parent) : Control(parent)
{
    // A text box starts white, and its Click comes from the release handling in Control.
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = true;
    makeEditor(QString());
}

TextBox::TextBox(Form *form) : TextBox(FormParent(form)) {}

// Builds the inner editor: a QPlainTextEdit when multiLine_ is set, otherwise a QLineEdit. An old
// editor is hidden now and deleted later, because this may run inside one of its own events. The
// stored properties are then applied again, so the new editor matches the old one.
void TextBox::makeEditor(const QString &text)
{
    if (editor_) {
        editor_->removeEventFilter(this);
        editor_->deleteLater();
        editor_->hide();
    }
    line_ = nullptr;
    multi_ = nullptr;
    if (multiLine_) {
        multi_ = new QPlainTextEdit(this);
        // QPlainTextEdit uses bare line feeds, so CR LF pairs from the program are turned into LF.
        multi_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Every edit, by the user or by the program, delivers Change.
        QObject::connect(multi_, &QPlainTextEdit::textChanged, this, [this] { Deliver(Change); });
        editor_ = multi_;
    } else {
        line_ = new QLineEdit(this);
        line_->setText(text);
        QObject::connect(line_, &QLineEdit::textChanged, this, [this] { Deliver(Change); });
        editor_ = line_;
    }
    editor_->installEventFilter(this);
    watch(editor_);
    setFocusProxy(editor_);
    editor_->show();
    applyLook();
    applyGeometry();
    setLocked(locked_);
    setScrollBars(scrollBars_);
    setMaxLength(maxLength_);
}

QString TextBox::Text() const
{
    // A one-line box returns its text as is. A multi-line box turns its line feeds back into CR
    // LF, matching what setText accepts.
    if (line_)
        return line_->text();
    return multi_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void TextBox::setText(const QString &text)
{
    // Setting the same text does nothing, so no Change is delivered for it.
    if (text == Text())
        return;
    ProgramCall([&] {
        if (line_) {
            // MaxLength cuts the text when it is above 0, and the cursor goes to the start so the
            // text shows from its first character.
            line_->setText(maxLength_ > 0 ? text.left(maxLength_) : text);
            line_->setCursorPosition(0);
        } else {
            multi_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
}

int TextBox::SelStart() const
{
    // Without a selection the cursor position is the start.
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    return multi_->textCursor().selectionStart();
}

void TextBox::setSelStart(int start)
{
    if (start < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    if (line_) {
        line_->setCursorPosition(std::min<int>(start, line_->text().size()));
    } else {
        QTextCursor c = multi_->textCursor();
        // The document's character count includes its final paragraph separator, so count minus 1
        // is the end of the text. A larger start is clamped there.
        c.setPosition(std::min(start, multi_->document()->characterCount() - 1));
        multi_->setTextCursor(c);
    }
}

int TextBox::SelLength() const
{
    if (line_)
        return line_->hasSelectedText() ? line_->selectedText().size() : 0;
    const QTextCursor c = multi_->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// The selection starts at SelStart and is clamped to the end of the text. For example, with
// "hello", SelStart 2 and length 10, the selection covers positions 2 to 5, that is three
// characters.
void TextBox::setSelLength(int length)
{
    if (length < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    const int start = SelStart();
    if (line_) {
        line_->setSelection(start, std::min<int>(length, line_->text().size() - start));
    } else {
        QTextCursor c = multi_->textCursor();
        c.setPosition(start);
        c.setPosition(std::min(start + length, multi_->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    }
}

QString TextBox::SelText() const
{
    if (line_)
        return line_->selectedText();
    // QTextCursor reports line breaks as U+2029, which are turned into CR LF here.
    return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

// Replaces the selection, or inserts at the cursor when nothing is selected.
void TextBox::setSelText(const QString &text)
{
    ProgramCall([&] {
        if (line_)
            line_->insert(text);
        else
            multi_->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
}

void TextBox::setLocked(bool locked)
{
    locked_ = locked;
    if (line_)
        line_->setReadOnly(locked);
    else
        multi_->setReadOnly(locked);
}

void TextBox::setMultiLine(bool multiLine)
{
    // Switching between one line and many rebuilds the editor with the current text, so the text
    // survives the change.
    if (multiLine == multiLine_)
        return;
    const QString text = Text();
    multiLine_ = multiLine;
    makeEditor(text);
}

// Bit 1 turns the horizontal bar on and bit 2 the vertical one (3 gives both); a horizontal bar
// also turns wrapping off. On a one-line box the value is only stored, and makeEditor applies it
// once the box becomes multi-line.
void TextBox::setScrollBars(int bars)
{
    scrollBars_ = bars;
    if (!multi_)
        return;
    multi_->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    multi_->setLineWrapMode((bars & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    applyLook();
}

void TextBox::setAlignment(int alignment)
{
    alignment_ = alignment;
    if (line_)
        line_->setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TextBox::setMaxLength(int length)
{
    // A negative MaxLength is taken as 0, which means no limit; the line edit then gets 32767. A
    // multi-line box is not limited here.
    maxLength_ = length < 0 ? 0 : length;
    if (line_)
        ProgramCall([this] { line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767); });
}

void TextBox::applyLook()
{
    // Before makeEditor has created an editor there is nothing to style.
    if (!editor_)
        return;
    editor_->setPalette(ColouredPalette(editor_->palette(), foreColor_, backColor_));
    editor_->setAutoFillBackground(true);
    editor_->setFont(font());
    if (line_) {
        line_->setFrame(borderStyle_ != 0);
        line_->setAlignment(HorizontalAlignment(alignment_) | Qt::AlignVCenter);
    } else {
        multi_->setFrameShape(borderStyle_ != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    }
}

void TextBox::applyGeometry()
{
    Control::applyGeometry();
    // The editor fills the whole control.
    if (editor_)
        editor_->setGeometry(rect());
}

void TextBox::CopyPropertiesFrom(const Control &other)
{
    // The base copy already restyles the current editor. When the source's MultiLine differs, the
    // editor is rebuilt with the copied text and settings; otherwise each setting is applied to
    // the editor in place.
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const TextBox *>(&other)) {
        borderStyle_ = o->borderStyle_;
        alignment_ = o->alignment_;
        scrollBars_ = o->scrollBars_;
        maxLength_ = o->maxLength_;
        locked_ = o->locked_;
        if (multiLine_ != o->multiLine_) {
            multiLine_ = o->multiLine_;
            makeEditor(o->Text());
        } else {
            setText(o->Text());
            applyLook();
            setLocked(locked_);
            setScrollBars(scrollBars_);
            setMaxLength(maxLength_);
        }
    }
}

// For the editor's keys, KeyDown comes first, with the Qt key code. A handler that sets the code
// to 0 swallows the key.
bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *e = static_cast<QKeyEvent *>(event);
            int keyCode = e->key();
            if (KeyDown) {
                Deliver(KeyDown, keyCode, ShiftValueOf(e->modifiers()));
                if (keyCode == 0)
                    return true;
            }
            // Return, Backspace, Escape and Tab get their control codes; other keys use the first
            // character they type. Ctrl combinations, such as Ctrl+C, give no KeyPress.
            int ascii = 0;
            switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                ascii = 13;
                break;
            case Qt::Key_Backspace:
                ascii = 8;
                break;
            case Qt::Key_Escape:
                ascii = 27;
                break;
            case Qt::Key_Tab:
                ascii = 9;
                break;
            default:
                if (!e->text().isEmpty() && !(e->modifiers() & Qt::ControlModifier))
                    ascii = e->text().at(0).unicode();
                break;
            }
            // A handler may set the character to 0 to swallow it, or change it. For example, 'a'
            // (97) changed to 'A' (65) drops the key and inserts "A" in its place; a changed
            // character below 32 is only dropped.
            if (ascii != 0 && KeyPress) {
                const int typed = ascii;
                Deliver(KeyPress, ascii);
                if (ascii == 0)
                    return true;
                if (ascii != typed) {
                    // The handler changed the character: type that one instead.
                    if (ascii >= 32)
                        Deliver([&] { setSelText(QString(QChar(ascii))); });
                    return true;
                }
            }
            // A one-line box takes no line breaks.
            if (line_ && ascii == 13)
                return true;
            break;
        }
        case QEvent::KeyRelease:
            if (KeyUp) {
                auto *e = static_cast<QKeyEvent *>(event);
                int keyCode = e->key();
                Deliver(KeyUp, keyCode, ShiftValueOf(e->modifiers()));
                if (keyCode == 0)
                    return true;
            }
            break;
        // Focus changes of the editor become the control's GotFocus and LostFocus. The event then
        // goes on to Control's filter, which handles the mouse.
        case QEvent::FocusIn:
            Deliver(GotFocus);
            break;
        case QEvent::FocusOut:
            Deliver(LostFocus);
            break;
        default:
            break;
        }
    }
    return Control::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Frame

Frame::Frame(QWidget *parent) : Control(parent) {}
Frame::Frame(Form *form) : Control(form) {}

void Frame::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void Frame::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Frame::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Frame *>(&other)) {
        caption_ = o->caption_;
        borderStyle_ = o->borderStyle_;
        update();
    }
}

// With a caption, the border starts half a line down, so the caption sits across its top edge. The
// caption's own area, 8 pixels in from the left and 4 pixels wider than the text, is refilled so
// the line does not run through it.
void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(backColor_));
    const QFontMetrics fm(font());
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    if (borderStyle_ != 0) {
        p.setPen(QColor(160, 160, 160));
        p.drawRect(QRect(0, top, width() - 1, height() - top - 1));
    }
    if (!caption_.isEmpty()) {
        const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(textRect, ToQColor(backColor_));
        p.setPen(ToQColor(foreColor_));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
    }
}

// ---------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox(QWidget *parent) : Control(parent) {}
PictureBox::PictureBox(Form *form) : Control(form) {}

void PictureBox::setPicture(const rt::Picture &picture)
{
    // AutoSize fits the control to the picture. Cls then rebuilds the canvas from background and
    // picture, which erases any drawing.
    picture_ = picture;
    if (autoSize_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
    Cls();
}

rt::Picture PictureBox::Image() const
{
    // Brings the canvas to the current size first and returns a copy of it: background, picture
    // and drawing, without the border.
    const_cast<PictureBox *>(this)->ensureCanvas();
    return rt::Picture(canvas_.copy());
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    if (autoSize_ && !picture_.isNull())
        sizeFromPixels(picture_.pixmap().size());
}

void PictureBox::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void PictureBox::setScaleMode(int mode)
{
    // Only 1 (twips) and 3 (pixels) are accepted; any other value raises errInvalidProperty.
    if (mode != 1 && mode != 3)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    scaleMode_ = mode;
}

double PictureBox::ScaleWidth() const
{
    // The width is first rounded to whole pixels. Mode 1 turns it back into twips, and mode 3
    // gives it in pixels.
    const double px = TwipsToPixels(width_);
    return scaleMode_ == 1 ? PixelsToTwips(px) : px;
}

double PictureBox::ScaleHeight() const
{
    const double px = TwipsToPixels(height_);
    return scaleMode_ == 1 ? PixelsToTwips(px) : px;
}

// Keeps canvas_ at the control's pixel size, at least 1 by 1, and rebuilds it only when that size
// changes.
void PictureBox::ensureCanvas()
{
    const QSize size(std::max(1, TwipsToPixels(width_)), std::max(1, TwipsToPixels(height_)));
    if (canvas_.size() == size)
        return;
    // The new canvas: background and picture, then what the old canvas held (its own
    // background, picture and drawing) over its part, so a resize keeps the picture
    // whatever size the canvas had before.
    QPixmap grown(size);
    grown.fill(ToQColor(backColor_));
    QPainter p(&grown);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_.pixmap());
    if (!canvas_.isNull())
        p.drawPixmap(0, 0, canvas_);
    p.end();
    canvas_ = grown;
    // Records the colour the canvas was filled with, so applyLook can tell when BackColor has
    // changed.
    canvasBack_ = backColor_;
}

// Every resize brings the canvas to the new size and keeps its drawing.
void PictureBox::applyGeometry()
{
    Control::applyGeometry();
    ensureCanvas();
}

void PictureBox::applyLook()
{
    // A new background colour erases the drawing.
    if (!canvas_.isNull() && backColor_ != canvasBack_) {
        Cls();
        return;
    }
    update();
}

void PictureBox::Cls()
{
    // Dropping the canvas makes ensureCanvas rebuild it from background and picture alone.
    canvas_ = QPixmap();
    ensureCanvas(); // background and picture
    update();
}

// A negative colour means ForeColor, and coordinates follow the scale mode. NoBox draws a line
// DrawWidth thick. With a box, the two points are opposite corners: BoxFilled fills with the line
// colour, and Box draws an outline, first filled with FillColor when FillStyle is 0.
void PictureBox::Line(double x1, double y1, double x2, double y2, qint64 color, LineBox box)
{
    ensureCanvas();
    const QColor c = ToQColor(color < 0 ? foreColor_ : WinColor(color));
    const QPointF a(toPixels(x1), toPixels(y1));
    const QPointF b(toPixels(x2), toPixels(y2));
    QPainter p(&canvas_);
    if (box == NoBox) {
        p.setPen(QPen(c, drawWidth_, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(a, b);
        if (drawWidth_ == 1) // both ends belong to the line
            p.drawPoint(b);
    } else {
        // Corners are rounded to whole pixels and normalized, so the two points may come in any
        // order.
        const QRect r = QRect(QPoint(int(std::lround(a.x())), int(std::lround(a.y()))),
                              QPoint(int(std::lround(b.x())), int(std::lround(b.y()))))
                            .normalized();
        if (box == BoxFilled) {
            p.fillRect(r, c);
        } else {
            if (fillStyle_ == 0)
                p.fillRect(r, ToQColor(fillColor_));
            p.setPen(QPen(c, drawWidth_));
            // Shrinking by one pixel keeps a thin outline inside r.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    p.end();
    update();
}

void PictureBox::PSet(double x, double y, qint64 color)
{
    ensureCanvas();
    QPainter p(&canvas_);
    // The point takes the pen width, so DrawWidth also sets the size of a PSet dot.
    p.setPen(QPen(ToQColor(color < 0 ? foreColor_ : WinColor(color)), drawWidth_));
    p.drawPoint(QPointF(toPixels(x), toPixels(y)));
    p.end();
    update();
}

// The position is rounded to the nearest pixel. A point outside the canvas answers -1.
WinColor PictureBox::Point(double x, double y) const
{
    const_cast<PictureBox *>(this)->ensureCanvas();
    const QPoint at(int(std::lround(toPixels(x))), int(std::lround(toPixels(y))));
    const QImage img = canvas_.copy(QRect(at, QSize(1, 1))).toImage();
    if (!canvas_.rect().contains(at))
        return WinColor(-1);
    return FromQColor(img.pixelColor(0, 0));
}

// A null picture raises errInvalidPicture. A negative width or height draws the picture at its own
// size; otherwise it is scaled into that width and height.
void PictureBox::PaintPicture(const rt::Picture &picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        Raise(errInvalidPicture, QStringLiteral("Invalid picture"));
    ensureCanvas();
    QPainter p(&canvas_);
    const QPointF at(toPixels(x), toPixels(y));
    if (width < 0 || height < 0)
        p.drawPixmap(at, picture.pixmap());
    else
        p.drawPixmap(QRectF(at, QSizeF(toPixels(width), toPixels(height))), picture.pixmap(),
                     QRectF(picture.pixmap().rect()));
    p.end();
    update();
}

void PictureBox::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const PictureBox *>(&other)) {
        autoSize_ = o->autoSize_;
        autoRedraw_ = o->autoRedraw_;
        borderStyle_ = o->borderStyle_;
        scaleMode_ = o->scaleMode_;
        drawWidth_ = o->drawWidth_;
        fillColor_ = o->fillColor_;
        fillStyle_ = o->fillStyle_;
        picture_ = o->picture_;
        // Cls rebuilds the canvas with the copied picture on the copied background; the source's
        // drawing is not copied.
        Cls();
    }
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // The canvas is drawn first and the border over it, so the border never enters the canvas.
    ensureCanvas();
    QPainter p(this);
    p.drawPixmap(0, 0, canvas_);
    if (borderStyle_ == 1) {
        p.setPen(QColor(100, 100, 100));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------------------
// LineControl

LineControl::LineControl(QWidget *parent) : Control(parent)
{
    // The line lets mouse events pass to whatever lies beneath, so it delivers no Click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mouseClicks_ = false;
}

LineControl::LineControl(Form *form) : LineControl(FormParent(form)) {}

// Each end point setter passes the other three values unchanged to SetPoints.
void LineControl::setX1(double v) { SetPoints(v, y1_, x2_, y2_); }
void LineControl::setY1(double v) { SetPoints(x1_, v, x2_, y2_); }
void LineControl::setX2(double v) { SetPoints(x1_, y1_, v, y2_); }
void LineControl::setY2(double v) { SetPoints(x1_, y1_, x2_, v); }

// The end points are in twips and decide the widget's place and size.
void LineControl::SetPoints(double x1, double y1, double x2, double y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    applyGeometry();
}

void LineControl::setBorderColor(WinColor color)
{
    borderColor_ = color;
    update();
}

void LineControl::setBorderWidth(int width)
{
    // A border width below 1 raises errInvalidProperty.
    if (width < 1)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    borderWidth_ = width;
    applyGeometry();
}

void LineControl::applyGeometry()
{
    // The widget is the box around the line, widened by the pen.
    left_ = std::min(x1_, x2_);
    top_ = std::min(y1_, y2_);
    width_ = std::abs(x2_ - x1_);
    height_ = std::abs(y2_ - y1_);
    const QPoint a = TwipsToPixels(x1_, y1_);
    const QPoint b = TwipsToPixels(x2_, y2_);
    const int pad = borderWidth_;
    // Padding by the pen width on each side keeps a thick pen from being clipped. For example,
    // points (0, 0) and (100, 0) in pixels with width 3 give the rectangle from (-3, -3) to (103,
    // 3).
    setGeometry(QRect(a, b).normalized().adjusted(-pad, -pad, pad, pad));
    update();
}

void LineControl::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const LineControl *>(&other)) {
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        SetPoints(o->x1_, o->y1_, o->x2_, o->y2_);
    }
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The end points are moved into widget coordinates by subtracting the widget's position on its
    // parent.
    const QPoint origin = geometry().topLeft();
    const QPoint a = TwipsToPixels(x1_, y1_) - origin;
    const QPoint b = TwipsToPixels(x2_, y2_) - origin;
    p.setPen(QPen(ToQColor(borderColor_), borderWidth_, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

// ---------------------------------------------------------------------------
// Shape

Shape::Shape(QWidget *parent) : Control(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mouseClicks_ = false;
}

Shape::Shape(Form *form) : Shape(FormParent(form)) {}

void Shape::setShape(int shape)
{
    shape_ = shape;
    update();
}
void Shape::setFillStyle(int style)
{
    fillStyle_ = style;
    update();
}
void Shape::setFillColor(WinColor color)
{
    fillColor_ = color;
    update();
}
void Shape::setBackStyle(int style)
{
    backStyle_ = style;
    update();
}
void Shape::setBorderColor(WinColor color)
{
    borderColor_ = color;
    update();
}
void Shape::setBorderWidth(int width)
{
    // A border width below 1 is taken as 1, not raised as an error.
    borderWidth_ = width < 1 ? 1 : width;
    update();
}
void Shape::setBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void Shape::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const Shape *>(&other)) {
        shape_ = o->shape_;
        fillStyle_ = o->fillStyle_;
        fillColor_ = o->fillColor_;
        backStyle_ = o->backStyle_;
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        borderStyle_ = o->borderStyle_;
        update();
    }
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The rectangle is inset by half the border width, so the border stroke stays inside the
    // widget.
    QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2.0, borderWidth_ / 2.0, -borderWidth_ / 2.0,
                                       -borderWidth_ / 2.0);
    // Shapes 1, 3 and 5 use the largest square centred in r. For example, a 120 by 80 widget with
    // border 2 gives r = (1, 1, 118, 78), which becomes the square (21, 1, 78, 78).
    if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    // Shapes 2 and 3 are ellipses, and 4 and 5 are rounded rectangles whose corner radius is a
    // sixth of the shorter side. Any other value draws a rectangle.
    auto draw = [&](QPainter &painter) {
        if (shape_ == 2 || shape_ == 3)
            painter.drawEllipse(r);
        else if (shape_ == 4 || shape_ == 5) {
            const double radius = std::min(r.width(), r.height()) / 6.0;
            painter.drawRoundedRect(r, radius, radius);
        } else
            painter.drawRect(r);
    };
    // Drawn in up to three layers: BackStyle 1 fills the back colour, FillStyle 0 fills the fill
    // colour, and a non-zero BorderStyle strokes the border.
    p.setRenderHint(QPainter::Antialiasing, shape_ >= 2);
    p.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
        p.setBrush(ToQColor(backColor_));
        draw(p);
    }
    if (fillStyle_ == 0) {
        p.setBrush(ToQColor(fillColor_));
        draw(p);
    }
    if (borderStyle_ != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ToQColor(borderColor_), borderWidth_));
        draw(p);
    }
}

// ---------------------------------------------------------------------------
// ListControl, ListBox, FileListBox

ListControl::ListControl(QWidget *parent) : Control(parent) { init(); }
ListControl::ListControl(Form *form) : Control(form) { init(); }

// Click comes from changes of the current row, not from mouse releases, so mouseClicks_ is off.
void ListControl::init()
{
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = false;
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->show();
    watch(list_);
    setFocusProxy(list_);
    // Any change of the current row delivers Click, whether made by the user or by setting
    // ListIndex.
    QObject::connect(list_, &QListWidget::currentRowChanged, this, [this](int) { Deliver(Click); });
    applyLook();
}

int ListControl::ListCount() const { return list_->count(); }

QString ListControl::List(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    // An index out of range answers "".
    return item ? item->text() : QString();
}

int ListControl::ListIndex() const { return list_->currentRow(); }

void ListControl::setListIndex(int index)
{
    // The range is -1 to count - 1; -1 leaves no row current.
    if (index < -1 || index >= list_->count())
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { list_->setCurrentRow(index); });
}

QString ListControl::Text() const { return List(list_->currentRow()); }

int ListControl::TopIndex() const
{
    // The item at the top-left corner of the viewport; 0 when that corner holds no item.
    const QListWidgetItem *item = list_->itemAt(0, 0);
    return item ? list_->row(item) : 0;
}

void ListControl::setTopIndex(int index)
{
    // An index with no item is ignored.
    if (QListWidgetItem *item = list_->item(index))
        list_->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ListControl::applyLook()
{
    list_->setPalette(ColouredPalette(list_->palette(), foreColor_, backColor_));
    list_->setFont(font());
}

void ListControl::applyGeometry()
{
    Control::applyGeometry();
    list_->setGeometry(rect());
}

// Index -1 appends. Other indexes from 0 up to count insert before that position, and count also
// appends.
void ListBox::AddItem(const QString &item, int index)
{
    if (index < -1 || index > list_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] {
        if (index == -1)
            list_->addItem(item);
        else
            list_->insertItem(index, item);
    });
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= list_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    // takeItem gives up ownership of the item, so it is deleted here.
    ProgramCall([&] { delete list_->takeItem(index); });
}

void ListBox::setList(int index, const QString &item)
{
    // An index with no item raises errInvalidCall.
    if (QListWidgetItem *it = list_->item(index))
        it->setText(item);
    else
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

void ListBox::Clear()
{
    // Emptying the list is no click, as for the combo box.
    const QSignalBlocker quiet(list_);
    list_->clear();
}

// The path is converted with NativePath. A path that is not a directory raises errPathNotFound and
// keeps the old path.
void FileListBox::setPath(const QString &path)
{
    const QString p = NativePath(path);
    if (!QFileInfo(p).isDir())
        Raise(errPathNotFound, QStringLiteral("Path not found"));
    path_ = p;
    Refresh();
}

void FileListBox::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    Refresh();
}

// Refreshing, like Clear, delivers no Click because signals are blocked. With no path the list
// stays empty.
void FileListBox::Refresh()
{
    const QSignalBlocker quiet(list_);
    list_->clear();
    if (path_.isEmpty())
        return;
    QStringList filters;
    // Patterns are split at ';' and trimmed, and an empty pattern means "*". For example, "*.txt;
    // *.*" gives the filters "*.txt" and "*".
    for (QString f : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        f = f.trimmed();
        // "*.*" names every file, with or without an extension.
        if (f == QLatin1String("*.*"))
            f = QStringLiteral("*");
        filters << f;
    }
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    const QDir dir(path_);
    // Lists files only, no folders, sorted by name regardless of letter case.
    const QStringList names = dir.entryList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    list_->addItems(names);
}

// ---------------------------------------------------------------------------
// ComboBox

ComboBox::ComboBox(QWidget *parent) : Control(parent) { init(); }
ComboBox::ComboBox(Form *form) : Control(form) { init(); }

// The combo starts editable (style 0), and NoInsert keeps Enter from adding the typed text as an
// item. Click comes from index changes, so mouseClicks_ is off.
void ComboBox::init()
{
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = false;
    combo_ = new QComboBox(this);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->show();
    watch(combo_);
    setFocusProxy(combo_);
    QObject::connect(combo_, &QComboBox::currentIndexChanged, this, [this](int) { Deliver(Click); });
    // Change follows edits of the text only for style 0.
    QObject::connect(combo_, &QComboBox::editTextChanged, this, [this](const QString &) {
        if (style_ == 0)
            Deliver(Change);
    });
    applyLook();
}

// Style 2 is a fixed drop-down list; any other style is editable. For style 0 the line edit is
// watched as well, so its mouse events reach the control.
void ComboBox::setStyle(int style)
{
    style_ = style;
    combo_->setEditable(style != 2);
    if (style == 0) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        watch(combo_->lineEdit());
    }
}

void ComboBox::AddItem(const QString &item, int index)
{
    if (index < -1 || index > combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    const QString keep = combo_->currentText();
    const QSignalBlocker quiet(combo_);
    // Qt makes the first item added to an empty combo current. With signals blocked, the index is
    // reset to -1 and the edited text restored: an editable combo showing "abc" still shows "abc"
    // after AddItem("x").
    const bool wasEmpty = combo_->count() == 0;
    if (index == -1)
        combo_->addItem(item);
    else
        combo_->insertItem(index, item);
    // Adding an item selects nothing and keeps the edited text.
    if (wasEmpty) {
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable())
            combo_->setEditText(keep);
    }
}

void ComboBox::RemoveItem(int index)
{
    if (index < 0 || index >= combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] { combo_->removeItem(index); });
}

void ComboBox::Clear()
{
    const QSignalBlocker quiet(combo_);
    // Blocking signals keeps the clear from delivering Click or Change.
    combo_->clear();
}

int ComboBox::ListCount() const { return combo_->count(); }

QString ComboBox::List(int index) const
{
    // An index out of range answers "".
    return (index >= 0 && index < combo_->count()) ? combo_->itemText(index) : QString();
}

void ComboBox::setList(int index, const QString &item)
{
    if (index < 0 || index >= combo_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] { combo_->setItemText(index, item); });
}

int ComboBox::ListIndex() const { return combo_->currentIndex(); }

void ComboBox::setListIndex(int index)
{
    // The range is -1 to count - 1; -1 selects no item.
    if (index < -1 || index >= combo_->count())
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { combo_->setCurrentIndex(index); });
}

QString ComboBox::Text() const { return combo_->currentText(); }

void ComboBox::setText(const QString &text)
{
    // An editable combo takes any text. A fixed list must hold an item with exactly that text,
    // compared case-sensitively, or errInvalidProperty is raised.
    if (combo_->isEditable()) {
        ProgramCall([&] { combo_->setEditText(text); });
        return;
    }
    const int i = combo_->findText(text);
    if (i < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    ProgramCall([&] { combo_->setCurrentIndex(i); });
}

void ComboBox::applyLook()
{
    combo_->setPalette(ColouredPalette(combo_->palette(), foreColor_, backColor_));
    combo_->setFont(font());
}

void ComboBox::applyGeometry()
{
    Control::applyGeometry();
    combo_->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton(QWidget *parent) : Control(parent) { init(); }
CommandButton::CommandButton(Form *form) : Control(form) { init(); }

// Click comes from QPushButton::clicked, which also fires when the button is pressed with the
// keyboard, so mouseClicks_ is off.
void CommandButton::init()
{
    mouseClicks_ = false;
    button_ = new QPushButton(this);
    button_->show();
    watch(button_);
    setFocusProxy(button_);
    QObject::connect(button_, &QPushButton::clicked, this, [this] { Deliver(Click); });
}

// The caption is stored only in the inner button.
QString CommandButton::Caption() const { return button_->text(); }
void CommandButton::setCaption(const QString &caption) { button_->setText(caption); }

void CommandButton::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    // Only a CommandButton source adds its caption.
    if (const auto *o = dynamic_cast<const CommandButton *>(&other))
        setCaption(o->Caption());
}

void CommandButton::applyLook()
{
    // Colours and font reach the button through its own palette and font.
    button_->setPalette(ColouredPalette(button_->palette(), foreColor_, backColor_));
    button_->setFont(font());
}

void CommandButton::applyGeometry()
{
    Control::applyGeometry();
    // The button fills the whole control.
    button_->setGeometry(rect());
}

} // namespace rt
