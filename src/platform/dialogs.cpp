/*
 * Routes every modal dialog through one path: each entry point fills a DialogRecord, lets
 * AnswerWithoutShowing answer it from the innermost installed DialogScript or as a cancel on a
 * headless platform, and only otherwise builds and runs the Qt dialog. MsgBox turns the added-up
 * style bits into an icon, a set of buttons and a default button, and maps the pressed button back
 * to a result code. CommonDialog reads its public fields going in and writes the chosen path,
 * filter or colour back into them, raising errCancel on a cancel when CancelError is set. Scripts
 * form a stack through g_script and each script's previous_.
 */
#include "platform/dialogs.h"

#include "platform/paths.h"
#include "platform/rterror.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtDebug>

namespace rt {

namespace {

// The innermost live DialogScript, or null when none is installed; the DialogScript constructor
// and destructor push and pop it.
DialogScript *g_script = nullptr;

QWidget *DefaultParent(QWidget *owner)
{
    // With neither an owner nor an active window this is null and the dialog opens without a
    // parent.
    return owner ? owner : QApplication::activeWindow();
}

QString EffectiveTitle(const QString &title)
{
    if (!title.isEmpty())
        return title;
    const QString name = QGuiApplication::applicationDisplayName();
    // Falls back to a fixed name when the application sets no display name either.
    return name.isEmpty() ? QStringLiteral("Chartwave") : name;
}

// Line ends of the program's texts (CR LF) as the widgets expect them.
QString ForDisplay(const QString &text)
{
    QString t = text;
    // CR LF must become LF before lone CRs are replaced; in the other order "a\r\nb" would turn
    // into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The answer of a box closed without a choice: Cancel where the box has one,
// otherwise OK, No or Abort.
int CancelButton(int buttons)
{
    // The low four bits pick the button set: 4 + 32 (Yes/No with a question icon) gives 4, so the
    // answer is vbNo; OK/Cancel, Yes/No/Cancel and Retry/Cancel all reach the default and give
    // vbCancel.
    switch (buttons & 0x0F) {
    case vbOKOnly:
        return vbOK;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNo:
        return vbNo;
    default:
        return vbCancel;
    }
}

DialogScript::Answer::Kind AnswerKindOf(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MsgBox:
        return DialogScript::Answer::MsgBox;
    case DialogKind::InputBox:
        return DialogScript::Answer::Input;
    case DialogKind::Open:
    case DialogKind::Save:
        return DialogScript::Answer::File;
    case DialogKind::Color:
        return DialogScript::Answer::Color;
    case DialogKind::Folder:
        return DialogScript::Answer::Folder;
    }
    // Reached only for a value outside the enumeration.
    return DialogScript::Answer::MsgBox;
}

// An answer of one kind that carries nothing yet.
DialogScript::Answer AnswerOf(DialogScript::Answer::Kind kind, bool cancel = false)
{
    DialogScript::Answer a;
    a.kind = kind;
    a.cancel = cancel;
    return a;
}

const char *KindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MsgBox:
        return "message box";
    case DialogKind::InputBox:
        return "input box";
    case DialogKind::Open:
        return "open dialog";
    case DialogKind::Save:
        return "save dialog";
    case DialogKind::Color:
        return "colour dialog";
    case DialogKind::Folder:
        return "folder picker";
    }
    return "dialog";
}

// Answers the dialog without showing it when a script is installed or the platform is
// headless; false means the real dialog is to be shown.
bool AnswerWithoutShowing(DialogRecord &record, DialogScript::Answer &answer)
{
    // A script takes precedence over the headless check; Take's result is ignored because an
    // unqueued dialog still gets a cancel-like answer.
    if (DialogScript *script = DialogScript::Current()) {
        script->Take(record, answer);
        return true;
    }
    if (HeadlessPlatform()) {
        qWarning("%s \"%s\" answered as cancelled: no dialog can wait on this platform", KindName(record.kind),
                 qUtf8Printable(record.title));
        // Kinds other than the message box read the cancel flag; the message box reads the button.
        answer = AnswerOf(AnswerKindOf(record.kind), true);
        answer.button = CancelButton(record.flags);
        return true;
    }
    return false;
}

} // namespace

bool HeadlessPlatform()
{
    // A core application without a GUI object counts as headless too.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// ---- Desktop language ----

bool LoadDesktopLanguage()
{
    // Parented to the application so that an installed translator lives as long as it; a failed
    // load deletes it at once.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

// ---- Message box ----

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    DialogRecord record;
    record.kind = DialogKind::MsgBox;
    record.title = title;
    record.prompt = prompt;
    record.flags = buttons;
    DialogScript::Answer answer;
    if (AnswerWithoutShowing(record, answer))
        return answer.cancel ? CancelButton(buttons) : answer.button;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Bits 0x70 hold the icon: 48 gives the warning icon, and any value not listed shows none.
    switch (buttons & 0x70) {
    case vbCritical:
        icon = QMessageBox::Critical;
        break;
    case vbQuestion:
        icon = QMessageBox::Question;
        break;
    case vbExclamation:
        icon = QMessageBox::Warning;
        break;
    case vbInformation:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, EffectiveTitle(title), ForDisplay(prompt), QMessageBox::NoButton, DefaultParent(nullptr));
    // Plain text keeps a prompt containing "<" from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons & vbSystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);

    struct Choice {
        QMessageBox::StandardButton button;
        int result;
    };
    std::vector<Choice> choices;
    switch (buttons & 0x0F) {
    case vbOKCancel:
        choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, vbOK}};
        break;
    }
    for (const Choice &c : choices)
        box.addButton(c.button);
    // Bits 8 and 9 number the default button from 0: vbYesNo + vbDefaultButton3 (4 + 512) gives
    // index 2, which the two Yes/No buttons do not reach, so no default is set.
    const int defaultIndex = (buttons >> 8) & 0x03;
    if (defaultIndex < int(choices.size()))
        box.setDefaultButton(choices[size_t(defaultIndex)].button);
    box.exec();
    // A box closed without a button (Escape or the title bar) matches no choice and falls through
    // to CancelButton.
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice &c : choices) {
        if (c.button == pressed)
            return c.result;
    }
    return CancelButton(buttons);
}

// ---- Input box ----

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    DialogRecord record;
    record.kind = DialogKind::InputBox;
    record.title = title;
    record.prompt = prompt;
    record.defaultText = defaultText;
    DialogScript::Answer answer;
    if (AnswerWithoutShowing(record, answer))
        return answer.cancel ? QString() : answer.text;

    QInputDialog dialog(DefaultParent(nullptr));
    dialog.setWindowTitle(EffectiveTitle(title));
    dialog.setLabelText(ForDisplay(prompt));
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    // The prompt is shown as it stands, never read as markup.
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A cancel and an accepted empty entry both give an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

// ---- Folder picker ----

QString BrowseForFolder(QWidget *owner, const QString &title)
{
    DialogRecord record;
    record.kind = DialogKind::Folder;
    record.title = title;
    DialogScript::Answer answer;
    if (AnswerWithoutShowing(record, answer))
        return answer.cancel ? QString() : answer.text;

    return QFileDialog::getExistingDirectory(DefaultParent(owner), title, QString(), QFileDialog::ShowDirsOnly);
}

QString BrowseForFolder(const QString &title)
{
    // A null owner lets DefaultParent fall back to the active window.
    return BrowseForFolder(nullptr, title);
}

// ---- Common dialog ----

QString FileDialogFilter(const QString &filter)
{
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Descriptions and patterns alternate, so "Text|*.txt; *.log|All|*.*" gives "Text (*.txt
    // *.log);;All (*.*)"; a trailing description with no patterns after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return out.join(QLatin1String(";;"));
}

namespace {

[[noreturn]] void RaiseCancel()
{
    // Declared noreturn, so Raise is expected to leave the function by throwing.
    Raise(errCancel, QStringLiteral("Cancel was selected."));
}

} // namespace

void CommonDialog::ShowOpen()
{
    ShowFile(false);
}

void CommonDialog::ShowSave()
{
    ShowFile(true);
}

void CommonDialog::ShowFile(bool save)
{
    DialogRecord record;
    record.kind = save ? DialogKind::Save : DialogKind::Open;
    record.title = DialogTitle;
    record.flags = Flags;
    record.defaultText = FileName;
    record.filter = Filter;
    record.filterIndex = FilterIndex;
    record.initDir = InitDir;
    DialogScript::Answer answer;
    if (AnswerWithoutShowing(record, answer)) {
        if (answer.cancel) {
            if (CancelError)
                RaiseCancel();
            return;
        }
        FileName = answer.text;
        FileTitle = QFileInfo(answer.text).fileName();
        // A scripted index of 0 leaves FilterIndex as the program set it.
        if (answer.filterIndex > 0)
            FilterIndex = answer.filterIndex;
        return;
    }

    QFileDialog dialog(DefaultParent(owner_), DialogTitle);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting by default, so the question is switched off unless
    // cdlOFNOverwritePrompt is set.
    if (save && !(Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!DefaultExt.isEmpty())
        dialog.setDefaultSuffix(DefaultExt);
    const QString filters = FileDialogFilter(Filter);
    QStringList nameFilters;
    if (!filters.isEmpty()) {
        nameFilters = filters.split(QLatin1String(";;"));
        dialog.setNameFilters(nameFilters);
        // FilterIndex is clamped into range: 0 selects the first filter, and 7 with three filters
        // selects the third.
        const int index = qBound(1, FilterIndex, int(nameFilters.size()));
        dialog.selectNameFilter(nameFilters[index - 1]);
    }
    const QString proposed = NativePath(FileName);
    // A proposed name with a slash is split into the folder to open and the name to select;
    // otherwise InitDir, when set, picks the folder.
    if (proposed.contains(QLatin1Char('/'))) {
        const QFileInfo fi(proposed);
        dialog.setDirectory(fi.absolutePath());
        dialog.selectFile(fi.fileName());
    } else {
        if (!InitDir.isEmpty())
            dialog.setDirectory(InitDir);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
    }

    // An accepted dialog with no selected file is handled like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        if (CancelError)
            RaiseCancel();
        return;
    }
    FileName = dialog.selectedFiles().first();
    FileTitle = QFileInfo(FileName).fileName();
    if (!nameFilters.isEmpty()) {
        // A selected filter not found among the list gives -1 and leaves FilterIndex unchanged.
        const int chosen = int(nameFilters.indexOf(dialog.selectedNameFilter()));
        if (chosen >= 0)
            FilterIndex = chosen + 1;
    }
}

void CommonDialog::ShowColor()
{
    DialogRecord record;
    record.kind = DialogKind::Color;
    record.title = DialogTitle;
    record.flags = Flags;
    record.color = Color;
    DialogScript::Answer answer;
    if (AnswerWithoutShowing(record, answer)) {
        if (answer.cancel) {
            if (CancelError)
                RaiseCancel();
            return;
        }
        Color = answer.color;
        return;
    }

    const QColor chosen = QColorDialog::getColor(ToQColor(Color), DefaultParent(owner_), DialogTitle);
    // QColorDialog returns an invalid colour when cancelled.
    if (!chosen.isValid()) {
        if (CancelError)
            RaiseCancel();
        return;
    }
    Color = FromQColor(chosen);
}

// ---- Script ----

DialogScript::DialogScript() : previous_(g_script)
{
    // The script that was current before is kept in previous_ so that the destructor can restore
    // it.
    g_script = this;
}

DialogScript::~DialogScript()
{
    // Only the current script restores its predecessor; one destroyed out of nesting order leaves
    // g_script alone.
    if (g_script == this)
        g_script = previous_;
}

DialogScript *DialogScript::Current()
{
    return g_script;
}

DialogScript &DialogScript::Queue(Answer a)
{
    // Answers are served in the order they were queued.
    queue_.push_back(std::move(a));
    return *this;
}

DialogScript &DialogScript::answerMsgBox(int result)
{
    Answer a = AnswerOf(Answer::MsgBox);
    a.button = result;
    return Queue(a);
}

DialogScript &DialogScript::answerInput(const QString &text)
{
    Answer a = AnswerOf(Answer::Input);
    a.text = text;
    return Queue(a);
}

DialogScript &DialogScript::answerFile(const QString &path, int filterIndex)
{
    Answer a = AnswerOf(Answer::File);
    a.text = path;
    a.filterIndex = filterIndex;
    return Queue(a);
}

DialogScript &DialogScript::answerColor(WinColor color)
{
    Answer a = AnswerOf(Answer::Color);
    a.color = color;
    return Queue(a);
}

DialogScript &DialogScript::answerFolder(const QString &path)
{
    Answer a = AnswerOf(Answer::Folder);
    a.text = path;
    return Queue(a);
}

DialogScript &DialogScript::cancelInput()
{
    return Queue(AnswerOf(Answer::Input, true));
}
DialogScript &DialogScript::cancelFile()
{
    return Queue(AnswerOf(Answer::File, true));
}
DialogScript &DialogScript::cancelColor()
{
    return Queue(AnswerOf(Answer::Color, true));
}
DialogScript &DialogScript::cancelFolder()
{
    return Queue(AnswerOf(Answer::Folder, true));
}

std::vector<DialogRecord> DialogScript::unexpected() const
{
    std::vector<DialogRecord> out;
    for (const DialogRecord &r : records_) {
        if (r.unexpected)
            out.push_back(r);
    }
    return out;
}

bool DialogScript::Take(DialogRecord &record, Answer &answer)
{
    const Answer::Kind wanted = AnswerKindOf(record.kind);
    // Only the front of the queue is checked: a front answer of another kind is neither skipped
    // nor consumed, so later dialogs can still use it.
    const bool fits = !queue_.empty() && queue_.front().kind == wanted;
    if (fits) {
        answer = queue_.front();
        queue_.pop_front();
    } else {
        // Nothing queued for this dialog: it is closed like a cancel and the queue
        // stays as it is for the dialogs the test does expect.
        answer = AnswerOf(wanted, true);
        record.unexpected = true;
    }
    // A message box record keeps no cancelled flag; a cancel is turned into the box's cancel
    // button, vbNo for Yes/No.
    if (record.kind == DialogKind::MsgBox) {
        if (answer.cancel) {
            answer.cancel = false;
            answer.button = CancelButton(record.flags);
        }
        record.button = answer.button;
    } else {
        record.cancelled = answer.cancel;
        // A cancelled record carries no text even if the queued answer had some.
        record.text = answer.cancel ? QString() : answer.text;
    }
    if (observer_) {
        // The observer is copied before the call so that an observer calling onShow replaces
        // observer_ without destroying the function still running.
        auto observer = observer_;
        observer(record);
    }
    // The record is stored after the observer runs, so records() seen from inside the observer
    // does not yet include this dialog.
    records_.push_back(record);
    // False marks an unexpected dialog, answered as a cancel.
    return fits;
}

} // namespace rt
