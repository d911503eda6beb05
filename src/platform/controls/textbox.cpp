/*
 * Puts either a QLineEdit or a QPlainTextEdit inside the control, chosen by MultiLine, and routes
 * Text, the Sel properties and the other properties to whichever editor exists. makeEditor
 * rebuilds the editor and reapplies every stored setting, so the fields hold the lasting state and
 * the editor follows them. An event filter on the editor turns key and focus events into KeyDown,
 * KeyPress, KeyUp, GotFocus and LostFocus, and text edits raise Change. The program sees line
 * breaks as CR LF, while the multi-line editor holds LF.
 */
#include "platform/controls/textbox.h"

#include "platform/controls/support.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace rt {

TextBox::TextBox(QWidget *parent) : Control(parent)
{
    // Text boxes start with a white background.
    backColor_ = RGB(255, 255, 255);
    mouseClicks_ = true;
    makeEditor(QString());
}

TextBox::TextBox(Form *form) : TextBox(detail::FormParent(form)) {}

void TextBox::makeEditor(const QString &text)
{
    // The old editor is hidden now and deleted later, and it stops feeding events to this box.
    if (editor_) {
        editor_->removeEventFilter(this);
        editor_->deleteLater();
        editor_->hide();
    }
    line_ = nullptr;
    multi_ = nullptr;
    if (multiLine_) {
        multi_ = new QPlainTextEdit(this);
        // The editor keeps LF line breaks; Text turns them back into CR LF.
        multi_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
    // Reapplying the stored settings gives the new editor the old one's look, size, lock, scroll
    // bars and length limit.
    applyGeometry();
    setLocked(locked_);
    setScrollBars(scrollBars_);
    setMaxLength(maxLength_);
}

QString TextBox::Text() const
{
    if (line_)
        return line_->text();
    return multi_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString TextBox::ShownText(const QString &text)
{
    // Text longer than kLongestText is cut and ends in an ellipsis.
    if (text.size() <= kLongestText)
        return text;
    qsizetype cut = kLongestText;
    // The cut moves back one place so that neither a surrogate pair nor a CR LF pair is split.
    if (text.at(cut - 1).isHighSurrogate() || (text.at(cut - 1) == u'\r' && text.at(cut) == u'\n'))
        --cut;
    return text.left(cut) + QStringLiteral("…");
}

void TextBox::setText(const QString &whole)
{
    const QString text = ShownText(whole);
    // Text that has not changed is not set again, so it raises no Change.
    if (text == Text())
        return;
    ProgramCall([&] {
        if (line_) {
            // When MaxLength is above 0, a one-line box keeps only that many characters; it then
            // shows the start of the text.
            line_->setText(maxLength_ > 0 ? text.left(maxLength_) : text);
            line_->setCursorPosition(0);
        } else {
            multi_->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    });
}

int TextBox::SelStart() const
{
    // selectionStart is -1 when nothing is selected, so the cursor position is used instead.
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
        // characterCount includes the document's closing paragraph separator, so the last valid
        // position is one less.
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

void TextBox::setSelLength(int length)
{
    if (length < 0)
        Raise(errInvalidProperty, QStringLiteral("Invalid property value"));
    const int start = SelStart();
    if (line_) {
        // The length is capped at the end of the text: in "hello", starting at 2, a length of 10
        // selects 3 characters.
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
    // QTextCursor gives line breaks as paragraph separators, and these become CR LF.
    return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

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
    if (multiLine == multiLine_)
        return;
    const QString text = Text();
    multiLine_ = multiLine;
    makeEditor(text);
}

void TextBox::setScrollBars(int bars)
{
    scrollBars_ = bars;
    // A one-line box only stores the value; it is applied when makeEditor builds a multi-line
    // editor.
    if (!multi_)
        return;
    // Bit 1 shows the horizontal bar and turns off wrapping, bit 2 shows the vertical bar, and 3
    // gives both.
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
        line_->setAlignment(detail::HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TextBox::setMaxLength(int length)
{
    // Negative lengths become 0, meaning no limit; the line editor is then given 32767.
    maxLength_ = length < 0 ? 0 : length;
    if (line_)
        ProgramCall([this] { line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767); });
}

void TextBox::applyLook()
{
    if (!editor_)
        return;
    editor_->setPalette(detail::ColouredPalette(editor_->palette(), foreColor_, backColor_));
    editor_->setAutoFillBackground(true);
    editor_->setFont(font());
    if (line_) {
        line_->setFrame(borderStyle_ != 0);
        line_->setAlignment(detail::HorizontalAlignment(alignment_) | Qt::AlignVCenter);
    } else {
        multi_->setFrameShape(borderStyle_ != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    }
}

void TextBox::applyGeometry()
{
    Control::applyGeometry();
    if (editor_)
        editor_->setGeometry(rect());
}

void TextBox::CopyPropertiesFrom(const Control &other)
{
    Control::CopyPropertiesFrom(other);
    if (const auto *o = dynamic_cast<const TextBox *>(&other)) {
        borderStyle_ = o->borderStyle_;
        alignment_ = o->alignment_;
        scrollBars_ = o->scrollBars_;
        maxLength_ = o->maxLength_;
        locked_ = o->locked_;
        // A different MultiLine needs a new editor, which makeEditor builds with the other box's
        // text and the copied settings.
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

bool TextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor_) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *e = static_cast<QKeyEvent *>(event);
            int keyCode = e->key();
            if (KeyDown) {
                Deliver(KeyDown, keyCode, ShiftValueOf(e->modifiers()));
                // If the key code is 0 after the handler runs, the key is swallowed.
                if (keyCode == 0)
                    return true;
            }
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
                // Other keys give their first character, except when Ctrl is held.
                if (!e->text().isEmpty() && !(e->modifiers() & Qt::ControlModifier))
                    ascii = e->text().at(0).unicode();
                break;
            }
            if (ascii != 0 && KeyPress) {
                const int typed = ascii;
                Deliver(KeyPress, ascii);
                if (ascii == 0)
                    return true;
                // Returning true keeps the original key from the editor; a replacement character
                // below 32 is dropped.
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
                // As with KeyDown, a code of 0 after the handler swallows the release.
                if (keyCode == 0)
                    return true;
            }
            break;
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
    // Events not swallowed above also go on to Control's filter.
    return Control::eventFilter(watched, event);
}

} // namespace rt
