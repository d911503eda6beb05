/*
 * Tests the dialog layer through DialogScript, which queues answers per dialog kind and records
 * every dialog shown. A dialog that doesn't match the next queued answer, or meets an empty queue,
 * is recorded as unexpected and closed like a cancel, and the queued answer stays waiting. While
 * scripts nest, the innermost live one takes the dialogs. With no script on the headless platform,
 * each dialog returns its cancel value and logs one message. The shell and desktop-language tests
 * check the open hook's filtering and rerun this binary as a child under chosen locale variables.
 */
#include "platform/dialogs.h"
#include "platform/rterror.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <cstdio>
#include <gtest/gtest.h>

using rt::DialogKind;
using rt::DialogScript;

TEST(DialogScript, MessageBoxesAreAnsweredAndRecorded)
{
    DialogScript script;
    // Answers are taken in queue order: the first box gets vbOK, the second vbCancel.
    script.answerMsgBox(rt::vbOK).answerMsgBox(rt::vbCancel);
    EXPECT_EQ(rt::MsgBox("确认删除当前列表?", rt::vbOKCancel | rt::vbInformation | rt::vbSystemModal, "确认对话框"),
              rt::vbOK);
    EXPECT_EQ(rt::MsgBox("媒体文件已存在,确认覆盖?", rt::vbOKCancel + rt::vbInformation, "提示"), rt::vbCancel);

    // Each shown dialog appends one record, whether answered or unexpected.
    ASSERT_EQ(script.records().size(), 2u);
    const rt::DialogRecord &r = script.records()[0];
    EXPECT_EQ(r.kind, DialogKind::MsgBox);
    EXPECT_EQ(r.title, "确认对话框");
    EXPECT_EQ(r.prompt, "确认删除当前列表?");
    EXPECT_EQ(r.buttonsPart(), rt::vbOKCancel);
    EXPECT_EQ(r.iconPart(), rt::vbInformation);
    EXPECT_TRUE(r.flags & rt::vbSystemModal);
    EXPECT_EQ(r.button, rt::vbOK);
    EXPECT_EQ(script.records()[1].button, rt::vbCancel);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(script.pending(), 0);
}

TEST(DialogScript, UnexpectedDialogsAreClosedLikeACancelAndReported)
{
    DialogScript script;
    script.answerInput("abc"); // waits for an input box; the boxes below don't take it
    // An unexpected close returns the cancel-like button of the set: vbOK for vbOKOnly, vbCancel
    // for vbOKCancel and vbYesNoCancel, vbNo for vbYesNo, and "" for the folder picker.
    EXPECT_EQ(rt::MsgBox("考虑兼容性问题", rt::vbOKOnly | rt::vbExclamation, "Error"), rt::vbOK);
    EXPECT_EQ(rt::MsgBox("?", rt::vbOKCancel), rt::vbCancel);
    EXPECT_EQ(rt::MsgBox("?", rt::vbYesNo), rt::vbNo);
    EXPECT_EQ(rt::MsgBox("?", rt::vbYesNoCancel), rt::vbCancel);
    EXPECT_EQ(rt::BrowseForFolder("添加目录"), "");
    // None of the five unexpected dialogs consumed the queued input answer.
    EXPECT_EQ(script.pending(), 1);
    EXPECT_EQ(rt::InputBox("请输入列表名称", "新建列表"), "abc");
    EXPECT_EQ(rt::InputBox("again"), "");

    const auto unexpected = script.unexpected();
    // Six unexpected records: four message boxes, the folder picker and the second input box. The
    // answered input box makes the seventh record.
    ASSERT_EQ(unexpected.size(), 6u);
    EXPECT_EQ(unexpected[0].prompt, "考虑兼容性问题");
    EXPECT_EQ(unexpected[4].kind, DialogKind::Folder);
    EXPECT_EQ(unexpected[4].title, "添加目录");
    EXPECT_EQ(unexpected[5].prompt, "again");
    EXPECT_EQ(script.records().size(), 7u);
}

TEST(DialogScript, InputBoxesAndFolderPicker)
{
    DialogScript script;
    // Answers chain. A cancelled input box returns "" even when it has a default, and a cancelled
    // folder picker returns "".
    script.answerInput("  Abc09 ").cancelInput().answerFolder("/music").cancelFolder();
    const QString prompt = "请输入列表名称,中文输入将不被接受.\r\n可用字符为:大小写英文字母以及数字.";
    EXPECT_EQ(rt::InputBox(prompt, "新建列表"), "  Abc09 ");
    EXPECT_EQ(rt::InputBox("请输入歌曲名,不清楚请直接点击确定.", "信息-歌曲名", "未知"), "");
    EXPECT_EQ(rt::BrowseForFolder("添加目录"), "/music");
    EXPECT_EQ(rt::BrowseForFolder("添加目录"), "");

    const auto &r = script.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].prompt, prompt);
    EXPECT_EQ(r[0].title, "新建列表");
    EXPECT_TRUE(r[1].cancelled);
    EXPECT_EQ(r[1].defaultText, "未知");
    EXPECT_EQ(r[2].text, "/music");
    EXPECT_TRUE(r[3].cancelled);
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(CommonDialog, SaveOpenAndColourKeepTheirValuesOnCancel)
{
    DialogScript script;
    rt::CommonDialog c;
    c.Filter = "媒体文件|*.mid;*.wma;*.mp3";
    c.DialogTitle = "下载歌曲文件";
    c.FileName = "歌名.mp3";

    // Show* copies FileName, DialogTitle and Filter into the record. FileName, FileTitle and
    // FilterIndex are written back only when the dialog is answered.
    script.cancelFile();
    c.ShowSave();
    EXPECT_EQ(c.FileName, "歌名.mp3");

    // The second argument is the filter index. FileTitle comes out as the answered path without
    // its directory.
    script.answerFile("/home/u/歌名.mp3", 1);
    c.ShowSave();
    EXPECT_EQ(c.FileName, "/home/u/歌名.mp3");
    EXPECT_EQ(c.FileTitle, "歌名.mp3");
    EXPECT_EQ(c.FilterIndex, 1);

    c.DialogTitle = "打开列表";
    script.answerFile("/home/u/a.lst");
    c.ShowOpen();
    EXPECT_EQ(c.FileName, "/home/u/a.lst");

    // The record keeps the colour the dialog opened with, so r[3].color is RGB(1, 2, 3) even
    // though that dialog was cancelled.
    c.Color = rt::RGB(1, 2, 3);
    script.cancelColor().answerColor(rt::RGB(9, 62, 154));
    c.ShowColor();
    EXPECT_EQ(c.Color, rt::RGB(1, 2, 3));
    c.ShowColor();
    EXPECT_EQ(c.Color, rt::RGB(9, 62, 154));

    const auto &r = script.records();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, DialogKind::Save);
    EXPECT_EQ(r[0].title, "下载歌曲文件");
    EXPECT_EQ(r[0].defaultText, "歌名.mp3");
    EXPECT_EQ(r[0].filter, "媒体文件|*.mid;*.wma;*.mp3");
    EXPECT_TRUE(r[0].cancelled);
    EXPECT_EQ(r[2].kind, DialogKind::Open);
    EXPECT_EQ(r[2].title, "打开列表");
    EXPECT_EQ(r[3].kind, DialogKind::Color);
    EXPECT_EQ(r[3].color, rt::RGB(1, 2, 3));
    EXPECT_TRUE(script.unexpected().empty());
}

TEST(CommonDialog, CancelErrorRaisesCancelAndLeavesTheValues)
{
    DialogScript script;
    rt::CommonDialog c;
    // With CancelError set, a cancel raises RuntimeError with number errCancel instead of
    // returning, and the fields stay as they were.
    c.CancelError = true;
    c.FileName = "keep.mp3";
    c.Color = rt::RGB(5, 5, 5);
    script.cancelFile().cancelColor();
    // Member-function pointers let both Show methods run through the same try block.
    for (auto show : {&rt::CommonDialog::ShowSave, &rt::CommonDialog::ShowColor}) {
        try {
            (c.*show)();
            ADD_FAILURE() << "no error raised";
        } catch (const rt::RuntimeError &e) {
            EXPECT_EQ(e.number(), rt::errCancel);
        }
    }
    EXPECT_EQ(c.FileName, "keep.mp3");
    EXPECT_EQ(c.Color, rt::RGB(5, 5, 5));
    // An unexpected dialog counts as cancelled too.
    EXPECT_THROW(c.ShowOpen(), rt::RuntimeError);
    EXPECT_EQ(script.unexpected().size(), 1u);
}

TEST(CommonDialog, FilterTextBecomesTheFileDialogsFilter)
{
    // The filter text alternates description and pattern around "|". Each pair becomes
    // "description (patterns)" with ";" turned into spaces, pairs are joined by ";;", and a
    // trailing description without a pattern is dropped.
    struct Case {
        QString in, out;
    } cases[] = {
        {"", ""},
        {"媒体文件|*.mid;*.wma;*.mp3", "媒体文件 (*.mid *.wma *.mp3)"},
        {"JPG图片(*.jpg)|*.jpg|BMP图片|*.bmp", "JPG图片(*.jpg) (*.jpg);;BMP图片 (*.bmp)"},
        {"All|*.*|dangling", "All (*.*)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rt::FileDialogFilter(c.in), c.out) << c.in.toStdString();
}

TEST(DialogScript, ScriptsNestAndTheObserverSeesEachDialogBeforeItsAnswer)
{
    // While the inner script lives it takes the dialog. The outer vbYes answer waits until the
    // inner script is destroyed.
    DialogScript outer;
    outer.answerMsgBox(rt::vbYes);
    {
        DialogScript inner;
        QStringList seen;
        inner.onShow([&](const rt::DialogRecord &r) { seen << r.prompt; });
        inner.answerMsgBox(rt::vbNo);
        EXPECT_EQ(rt::MsgBox("inner", rt::vbYesNo), rt::vbNo);
        EXPECT_EQ(seen, QStringList{"inner"});
    }
    EXPECT_EQ(rt::MsgBox("outer", rt::vbYesNo), rt::vbYes);
    ASSERT_EQ(outer.records().size(), 1u);
    EXPECT_EQ(outer.records()[0].prompt, "outer");
}

namespace {
// Collects Qt log messages so the headless test can count what the unscripted dialogs reported.
QStringList g_messages;
void Capture(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_messages << msg;
}
} // namespace

TEST(Dialogs, WithoutAScriptNothingWaitsOnTheHeadlessScreen)
{
    // The expectations below hold only where no real dialog could block waiting for a user.
    ASSERT_TRUE(rt::HeadlessPlatform());
    g_messages.clear();
    auto previous = qInstallMessageHandler(Capture);
    const int box = rt::MsgBox("?", rt::vbOKCancel);
    const QString text = rt::InputBox("?", "t", "default");
    rt::CommonDialog c;
    c.FileName = "keep";
    c.ShowSave();
    const QString folder = rt::BrowseForFolder("添加目录");
    qInstallMessageHandler(previous);

    EXPECT_EQ(box, rt::vbCancel);
    EXPECT_EQ(text, "");
    EXPECT_EQ(c.FileName, "keep");
    EXPECT_EQ(folder, "");
    // Four messages, one for each unscripted dialog.
    EXPECT_EQ(g_messages.size(), 4);
}

// ---- Shell ----

TEST(ShellOpen, OnlyWebAddressesReachTheDesktop)
{
    QStringList opened;
    // Only targets with an http or https scheme reach the hook and return true; the scheme check
    // ignores case, as "HTTPS" shows.
    rt::SetShellOpenHook([&](const QString &t) { opened << t; });
    struct Case {
        QString target;
        bool ok;
    } cases[] = {
        {"http://a.example/download.html", true},
        {"HTTPS://a.example/bbs?id=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mms://a.example/live", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rt::ShellOpen(c.target), c.ok) << c.target.toStdString();
    // An empty function removes the hook, after which even a web address opens nothing.
    rt::SetShellOpenHook({});
    EXPECT_EQ(opened, QStringList({"http://a.example/download.html", "HTTPS://a.example/bbs?id=1"}));
    // Without the hook a headless run opens nothing.
    EXPECT_FALSE(rt::ShellOpen("http://a.example/"));
}

// ---- The desktop's language ----------------------------------------------------

namespace {
// Set in the child's environment so the child test runs instead of skipping.
constexpr char kLanguageChildVariable[] = "CW_DESKTOP_LANGUAGE_CHILD";
}

// Run by the test below in a child process with the locale of one case: Qt's own
// button texts after the start-up's translation loading.
TEST(DesktopLanguageChild, PrintsTheStandardButtons)
{
    // In an ordinary run of the suite this test does nothing, because the parent test launches it
    // with its own locale.
    if (qEnvironmentVariableIsEmpty(kLanguageChildVariable))
        GTEST_SKIP() << "run by DesktopLanguage in a child process";
    // The loaded translations decide the standard button texts read below.
    rt::LoadDesktopLanguage();
    QMessageBox box;
    const QString ok = box.addButton(QMessageBox::Ok)->text();
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const QString line = QStringLiteral("buttons: %1|%2|%3\n")
                             .arg(ok, buttons.button(QDialogButtonBox::Ok)->text(),
                                  buttons.button(QDialogButtonBox::Cancel)->text());
    // The parent searches the merged output for this line. Flushing makes sure it reaches the pipe
    // before the process exits.
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// On a Chinese desktop the message boxes' and button boxes' standard buttons read
// 确定 and 取消; elsewhere they stay as Qt has them.
TEST(DesktopLanguage, TheStandardButtonsSpeakTheDesktopsLanguage)
{
    const struct {
        const char *name;
        std::vector<std::pair<const char *, const char *>> variables;
        const char *buttons;
    } cases[] = {
        {"LANG=zh_CN.UTF-8", {{"LANG", "zh_CN.UTF-8"}}, "确定|确定|取消"},
        {"LC_ALL=zh_CN.UTF-8", {{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "C.UTF-8"}}, "确定|确定|取消"},
        {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}, "OK|OK|Cancel"},
        {"LANG=en_US.UTF-8", {{"LANG", "en_US.UTF-8"}}, "OK|OK|Cancel"},
        {"LC_ALL=C.UTF-8 over LANG=zh_CN.UTF-8", {{"LC_ALL", "C.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "OK|OK|Cancel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All locale variables are cleared so only the case's own variables decide the language,
        // with LC_ALL taking precedence over LANG as the cases expect.
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.remove(QLatin1String(name));
        for (const auto &[name, value] : c.variables)
            env.insert(QLatin1String(name), QLatin1String(value));
        env.insert(QLatin1String(kLanguageChildVariable), QStringLiteral("1"));
        // The offscreen platform lets the child create widgets without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Reruns this same test executable, filtered to the child test.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DesktopLanguageChild.*")});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(60000);
        // On a timeout the child is killed and still waited for, so its output can be read for the
        // failure message.
        if (!finished) {
            child.kill();
            child.waitForFinished(10000);
        }
        const QString output = QString::fromUtf8(child.readAll());
        // Asserted only after reading, so a hang still shows what the child printed.
        ASSERT_TRUE(finished) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // Requiring the trailing newline makes the whole button line match, not just a prefix of
        // it.
        EXPECT_TRUE(output.contains(QStringLiteral("buttons: ") + QString::fromUtf8(c.buttons) + QLatin1Char('\n')))
            << output.toStdString();
    }
}
