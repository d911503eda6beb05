// Every modal dialog of the program goes through this module: message boxes, input
// boxes, the common dialog (open, save, colour) and the folder picker.
//
// Tests install a DialogScript: each dialog shown while it is installed is recorded
// and answered from the script's queue instead of opening. A dialog the queue has no
// answer for is answered like a cancel and recorded as unexpected. Without a script on
// a headless platform (offscreen, minimal) no dialog ever opens either: a warning is
// logged and the dialog is answered like a cancel.
#pragma once

#include "platform/units.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

namespace rt {

// Buttons, icon, default button and modality of a message box, added up.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

// The button a message box was closed with.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Shows prompt; returns the button pressed. An empty title shows the program's name.
// System modal boxes stay on top of every window of the program.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());

// Asks for one line of text; Cancel gives "".
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());

// The folder picker (folders only): the chosen folder's path, or "" when nothing
// was chosen.
QString BrowseForFolder(QWidget *owner, const QString &title);
QString BrowseForFolder(const QString &title);

// The texts Qt itself puts in the standard dialogs (the buttons OK and Cancel, the
// file dialog's labels) in the desktop's language: installs Qt's own translations for
// the system locale (LC_ALL, LC_MESSAGES, LANG, LANGUAGE), when there are any. Call
// once, after the application object is made. True when a translation was installed.
bool LoadDesktopLanguage();

// Flags of the common dialog that change what it does.
enum CommonDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,     // ask before a save replaces a file
    cdlOFNHideReadOnly = 0x4,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlCCRGBInit = 0x1,              // (colour) start from Color
};

// The common dialog control. Filter is "text|*.a;*.b|text2|*.c"; FilterIndex counts
// from 1 (0 means 1) and tells the chosen filter afterwards. A dialog cancelled while
// CancelError is false leaves FileName and Color as they were; with CancelError true
// a cancel raises RuntimeError(errCancel).
class CommonDialog {
public:
    explicit CommonDialog(QWidget *owner = nullptr) : owner_(owner) {}

    QString DialogTitle;
    QString FileName;     // in: proposed name or path; out: the chosen path
    QString FileTitle;    // out: the chosen file's name without its folder
    QString Filter;
    int FilterIndex = 0;
    int Flags = 0;
    WinColor Color = 0;
    bool CancelError = false;
    QString InitDir;
    QString DefaultExt;   // added to a saved name without an extension

    void ShowOpen();
    void ShowSave();
    void ShowColor();

    // The window the dialogs belong to (the active window when none is set or it
    // has been destroyed).
    void setOwner(QWidget *owner) { owner_ = owner; }

private:
    void ShowFile(bool save);
    QPointer<QWidget> owner_;
};

// "text|*.a;*.b|text2|*.c" in the file dialog's form: "text (*.a *.b);;text2 (*.c)".
QString FileDialogFilter(const QString &filter);

// ---- Scripted answers ----

enum class DialogKind { MsgBox, InputBox, Open, Save, Color, Folder };

struct DialogRecord {
    DialogKind kind = DialogKind::MsgBox;
    QString title;        // as the program passed it (DialogTitle for the common dialog)
    QString prompt;       // message or input prompt
    int flags = 0;        // message box buttons/icon/modality, or the common dialog's Flags
    QString defaultText;  // input box default; the common dialog's FileName going in
    QString filter;       // the common dialog's Filter as set
    int filterIndex = 0;
    QString initDir;
    WinColor color = 0;   // colour dialog: the colour going in
    bool unexpected = false;  // no fitting answer was queued
    // How it was answered.
    bool cancelled = false;
    int button = 0;       // message box result
    QString text;         // input text, file path or folder

    int buttonsPart() const { return flags & 0x0F; }
    int iconPart() const { return flags & 0x70; }
};

// A test's queue of answers, installed while the object lives (scripts nest; the
// innermost answers).
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    DialogScript &answerMsgBox(int result);
    DialogScript &answerInput(const QString &text);
    DialogScript &cancelInput();
    DialogScript &answerFile(const QString &path, int filterIndex = 0);  // open or save
    DialogScript &cancelFile();
    DialogScript &answerColor(WinColor color);
    DialogScript &cancelColor();
    DialogScript &answerFolder(const QString &path);
    DialogScript &cancelFolder();

    // Runs for every dialog, before it is answered (to look at the program's state
    // while the dialog "is open").
    void onShow(std::function<void(const DialogRecord &)> observer) { observer_ = std::move(observer); }

    const std::vector<DialogRecord> &records() const { return records_; }
    std::vector<DialogRecord> unexpected() const;
    int pending() const { return int(queue_.size()); }
    void clear() { records_.clear(); }

    // Used by the dialogs: answers one dialog and records it.
    struct Answer {
        enum Kind { MsgBox, Input, File, Color, Folder } kind = MsgBox;
        bool cancel = false;
        int button = 0;
        QString text;
        int filterIndex = 0;
        WinColor color = 0;
    };
    static DialogScript *Current();
    bool Take(DialogRecord &record, Answer &answer);

private:
    DialogScript &Queue(Answer a);
    std::deque<Answer> queue_;
    std::vector<DialogRecord> records_;
    std::function<void(const DialogRecord &)> observer_;
    DialogScript *previous_ = nullptr;
};

// True on a platform where no window can be seen and no modal dialog may wait.
bool HeadlessPlatform();

} // namespace rt
