// A text box: one line, or several with MultiLine. Text() of a multi-line box ends its
// lines in CR LF. KeyPress gets the character typed (13 Enter, 8 Backspace, 27 Esc);
// setting KeyAscii to 0 drops it. A text that the program sets is shown cut at
// kLongestText characters, the cut marked by "…" (no real text comes near it, and a
// huge one would freeze the window while the box lays it out).
#pragma once

#include "platform/controls/control.h"

class QLineEdit;
class QPlainTextEdit;

namespace rt {

class TextBox : public Control {
public:
    static constexpr qsizetype kLongestText = 100000;
    // The text as a text box shows it: cut after kLongestText characters (never inside a
    // character of two UTF-16 units or a CR LF) with "…" after the cut.
    static QString ShownText(const QString &text);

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

} // namespace rt
