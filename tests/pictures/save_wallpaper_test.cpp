// The viewer's save and wallpaper commands: the save dialog and the overwrite
// question, byte-for-byte copies, failures; the wallpaper bitmap at the picture's own
// size, the per-user desktop values, and each desktop's tool run with the arguments
// it gets (stub tools on a PATH of the test's own), none found, failing and hanging.
#include "picture_site.h"

#include "platform/settings.h"
#include "platform/wallpaper.h"
#include "support/test_helpers.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

using namespace picsite;

namespace {

const QString kSinger = QStringLiteral("王菲");
const QString kSaveTitle = QStringLiteral("保存图片");
const QString kWallpaperTitle = QStringLiteral("设置桌面壁纸");
// Flags of the information notes: an OK button only, the information icon, system modal. The
// success note of a save and the wallpaper messages are checked against them.
const int kNote = rt::vbOKOnly + rt::vbInformation + rt::vbSystemModal;

// A file that cannot be opened reads as an empty array, so a missing target never equals the
// picture's bytes or "old file".
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A fixture for the viewer's save and wallpaper commands. It builds on PictureSite with the
// picture singer set, and adds two temporary folders: one for stub tools (and the log they share),
// one for saved copies.
class PictureCommands : public PictureSite {
protected:
    void SetUp() override
    {
        PictureSite::SetUp();
        // Matches the set folder that Show writes its pictures into, SetFolder(kSinger).
        PictureSinger = kSinger;
        ASSERT_TRUE(tools.isValid());
        ASSERT_TRUE(elsewhere.isValid());
    }
    void TearDown() override
    {
        // Restores the tool timeout before the base teardown, because one test lowers it to 300
        // ms.
        rt::SetWallpaperToolTimeoutMs(10000);
        PictureSite::TearDown();
    }

    // The viewer showing the set folder's picture `name` (a JPEG of w x h pixels).
    void Show(const QString &name, int w = 120, int h = 90)
    {
        const QString path = SetFolder(kSinger) + name;
        WriteFile(path, PictureBytes("JPEG", w, h));
        // The open flag and the first set entry are given before the viewer is shown and its two
        // calls run. The ASSERT then checks that the viewer's current file is this path; inside
        // this void helper it ends only the helper, so the test goes on and later checks fail too.
        ViewerOpen = true;
        SetFiles[0] = path;
        ShowPic->Show();
        ShowPic->MyChongD_vkq();
        ShowPic->MyMwitch();
        ASSERT_EQ(ShowPic->CurrentPictureFile, path);
    }

    // A stub of a desktop tool: logs its name and arguments, prints `output`, ends
    // with `status` (or never, with status -1).
    void Tool(const QString &name, int status, const QString &output = QString(), const QString &extra = QString())
    {
        QFile f(tools.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each run appends the tool's name, then each argument on its own line prefixed by a
        // blank, to the log. `extra` runs next, before any output or exit.
        QString script = QStringLiteral("#!/bin/sh\n{ printf '%s\\n' '") + name +
                         QStringLiteral("'; for a in \"$@\"; do printf ' %s\\n' \"$a\"; done; } >> '") + Log() +
                         QStringLiteral("'\n") + extra;
        // `output` is pasted unquoted after printf, so each blank-separated word prints on its own
        // line. It is printed only when the third argument is "-l": for "xfconf-query -c
        // xfce4-desktop -l", $1 is -c, $2 is xfce4-desktop and $3 is -l.
        if (!output.isEmpty())
            script += QStringLiteral("if [ \"$3\" = \"-l\" ]; then printf '%s\\n' ") + output +
                      QStringLiteral("; fi\n");
        // A negative status gives a busy loop that never exits, for the timeout cases; otherwise
        // the script exits with that status.
        script += status < 0 ? QStringLiteral("while :; do :; done\n") : QStringLiteral("exit %1\n").arg(status);
        f.write(script.toUtf8());
        f.close();
        // Owner read, write and execute: runnable through PATH, and rewritable by a later Tool
        // call.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The log lives in the tools folder, so clearing that folder between cases also clears the
    // log.
    QString Log() const { return tools.filePath(QStringLiteral("runs.log")); }
    // The logged runs, one line per run: the tool and its arguments.
    QStringList Runs() const
    {
        // Joins each blank-led argument line onto the run before it. For example, "gsettings", "
        // set", " org.mate.background" becomes "gsettings set org.mate.background".
        QStringList runs;
        for (const QString &line : QString::fromUtf8(ReadAll(Log())).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(' '))
                runs.last() += QStringLiteral(" ") + line.mid(1);
            else
                runs << line;
        }
        return runs;
    }
    // The bitmap the wallpaper command writes, whether or not a tool then sets it.
    QString Bitmap() const { return rt::SystemDir() + QStringLiteral("MyDesktop.bmp"); }
    QString Desktop(const QString &key) const
    {
        // "(none)" marks a missing value, so a test can tell an unwritten key from an empty one.
        return rt::GetSetting(QStringLiteral("Chartwave"), QStringLiteral("desktop"), key, QStringLiteral("(none)"));
    }
    const rt::DialogRecord &OnlyMessage() const
    {
        // When nothing was recorded, a static empty record is returned instead of calling back()
        // on an empty list. Each use also checks that exactly one dialog was recorded.
        static rt::DialogRecord none;
        EXPECT_EQ(dialogs->records().size(), 1u);
        return dialogs->records().empty() ? none : dialogs->records().back();
    }

    QTemporaryDir tools;     // the stub tools, and the test's PATH
    QTemporaryDir elsewhere; // where pictures are saved
};

// ---- Save ------------------------------------------------------------------------

TEST_F(PictureCommands, CancelledSaveShowsAndCopiesNothing)
{
    Show(QStringLiteral("a.jpg"));
    // With the file dialog cancelled, the only record is the save dialog itself; no message
    // follows.
    dialogs->cancelFile();
    ShowPic->SavePic();
    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &d = dialogs->records()[0];
    EXPECT_EQ(d.kind, rt::DialogKind::Save);
    EXPECT_EQ(d.title, kSaveTitle);
    EXPECT_EQ(d.defaultText, QStringLiteral("a.jpg"));
    // Pairs of a description and a pattern, separated by bars.
    EXPECT_EQ(d.filter, QStringLiteral("JPG|*.jpg|BMP|*.bmp|GIF|*.gif|所有文件|*.*"));
    // The shared dialog keeps the save's settings.
    EXPECT_EQ(frmMain->C.DialogTitle, kSaveTitle);
    EXPECT_EQ(frmMain->C.Filter, d.filter);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(PictureCommands, OverwriteIsAskedAndOnlyOkReplaces)
{
    Show(QStringLiteral("a.jpg"));
    const QByteArray picture = ReadAll(ShowPic->CurrentPictureFile);
    const QString target = elsewhere.filePath(QStringLiteral("mine.jpg"));
    for (int answer : {rt::vbCancel, rt::vbOK}) {
        // The target is rewritten each round, so the OK round replaces "old file" again rather
        // than an earlier copy.
        WriteFile(target, "old file");
        dialogs->clear();
        dialogs->answerFile(target).answerMsgBox(answer);
        ShowPic->SavePic();
        // Records run: save dialog, overwrite question, then the success note only when OK was
        // answered.
        ASSERT_EQ(dialogs->records().size(), answer == rt::vbOK ? 3u : 2u);
        const rt::DialogRecord &ask = dialogs->records()[1];
        EXPECT_EQ(ask.prompt, QStringLiteral("该目录下存在同名文件,确认覆盖?"));
        EXPECT_EQ(ask.title, QStringLiteral("提示"));
        EXPECT_EQ(ask.flags, rt::vbOKCancel + rt::vbInformation + rt::vbSystemModal);
        EXPECT_EQ(ReadAll(target), answer == rt::vbOK ? picture : QByteArray("old file"));
    }
    // After the loop the records are those of the OK round, whose third entry is the success note.
    const rt::DialogRecord &done = dialogs->records()[2];
    EXPECT_EQ(done.prompt, QStringLiteral("图片已成功保存到:") + target);
    EXPECT_EQ(done.title, kSaveTitle);
    EXPECT_EQ(done.flags, kNote);
}

TEST_F(PictureCommands, SavedFileKeepsItsBytesWhateverItsNameAndPlace)
{
    Show(QStringLiteral("a.jpg"));
    const QString source = ShowPic->CurrentPictureFile;
    const QByteArray picture = ReadAll(source);
    struct Case {
        QString target;
        bool ok;
    } cases[] = {
        {elsewhere.filePath(QStringLiteral("as-bitmap.bmp")), true},
        {elsewhere.filePath(QStringLiteral("no/such/folder/x.jpg")), false},
        {elsewhere.path(), false}, // a folder
        {source, true},            // onto its own file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        dialogs->clear();
        dialogs->answerFile(c.target);
        // An existing target (the folder, or the source itself) brings the overwrite question,
        // answered OK here. The folder still fails at the copy.
        if (QFileInfo::exists(c.target))
            dialogs->answerMsgBox(rt::vbOK);
        ShowPic->SavePic();
        const rt::DialogRecord &last = dialogs->records().back();
        EXPECT_EQ(last.prompt, c.ok ? QStringLiteral("图片已成功保存到:") + c.target : QStringLiteral("存储失败!"));
        EXPECT_EQ(last.title, kSaveTitle);
        if (c.ok) {
            EXPECT_EQ(ReadAll(c.target), picture);
        }
    }
    // Saving the picture onto its own file left its bytes unchanged.
    EXPECT_EQ(ReadAll(source), picture);
    // Only the saved copy was written there: no leftovers of the copying.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList({QStringLiteral("as-bitmap.bmp")}));

    // Without a shown file the copy fails.
    ShowPic->CurrentPictureFile.clear();
    dialogs->clear();
    dialogs->answerFile(elsewhere.filePath(QStringLiteral("none.jpg")));
    ShowPic->SavePic();
    EXPECT_EQ(dialogs->records().front().kind, rt::DialogKind::Save);
    EXPECT_EQ(dialogs->records().back().prompt, QStringLiteral("存储失败!"));
}

TEST_F(PictureCommands, SaveOntoAFileOfAFullDiskKeepsThatFileAndSaysItFailed)
{
    Show(QStringLiteral("a.jpg"));
    const QString target = elsewhere.filePath(QStringLiteral("mine.jpg"));
    WriteFile(target, "old file");
    // The picture must exceed the 512 given to the limit, so the copy cannot fit within it.
    ASSERT_GT(ReadAll(ShowPic->CurrentPictureFile).size(), 512);
    dialogs->answerFile(target).answerMsgBox(rt::vbOK);
    {
        // The limit is scoped to the save alone; the reads and listing afterwards run without it.
        const FileSizeLimit disk(512);
        ShowPic->SavePic();
    }
    EXPECT_EQ(dialogs->records().back().prompt, QStringLiteral("存储失败!"));
    EXPECT_EQ(dialogs->records().back().title, kSaveTitle);
    EXPECT_EQ(ReadAll(target), QByteArray("old file"));
    // Hidden files are listed too, so a dot-named leftover of the copy would show here.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("mine.jpg")}));
}

// ---- Wallpaper ---------------------------------------------------------------------

TEST(WallpaperTools, DesktopNamesAndTheirRuns)
{
    using rt::DesktopKind;
    // Names may be colon-separated lists and are matched without regard to case: "LXQt:KDE" gives
    // Plasma, and "Unity" counts as GNOME. An empty or unknown name gives None.
    const struct {
        const char *name;
        DesktopKind kind;
    } names[] = {
        {"GNOME", DesktopKind::Gnome}, {"ubuntu:GNOME", DesktopKind::Gnome},  {"Budgie:GNOME", DesktopKind::Gnome},
        {"Unity", DesktopKind::Gnome}, {"X-Cinnamon", DesktopKind::Cinnamon}, {"MATE", DesktopKind::Mate},
        {"KDE", DesktopKind::Plasma},  {"XFCE", DesktopKind::Xfce},           {"xfce", DesktopKind::Xfce},
        {"", DesktopKind::None},       {"sway", DesktopKind::None},           {"LXQt:KDE", DesktopKind::Plasma},
    };
    for (const auto &n : names)
        EXPECT_EQ(rt::DesktopFromName(QString::fromLatin1(n.name)), n.kind) << n.name;

    const QString path = QStringLiteral("/home/u/.config/Chartwave/My Desktop.bmp");
    // The space in the path becomes %20 in the URI. Cinnamon's run takes the URI; Plasma's takes
    // the plain path.
    const QString uri = QStringLiteral("file:///home/u/.config/Chartwave/My%20Desktop.bmp");
    EXPECT_EQ(rt::WallpaperRuns(DesktopKind::Plasma, path),
              QList<rt::ToolRun>({{"plasma-apply-wallpaperimage", {path}, true}}));
    EXPECT_EQ(
        rt::WallpaperRuns(DesktopKind::Cinnamon, path),
        QList<rt::ToolRun>({{"gsettings", {"set", "org.cinnamon.desktop.background", "picture-uri", uri}, true}}));
    // Xfce: only the properties that are an image of a monitor.
    EXPECT_EQ(rt::WallpaperRuns(DesktopKind::Xfce, path, {"/backdrop/a/last-image", "/backdrop/a/image-style", "junk"}),
              QList<rt::ToolRun>(
                  {{"xfconf-query", {"-c", "xfce4-desktop", "-p", "/backdrop/a/last-image", "-s", path}, true}}));
    // Without any listed property Xfce gets no runs, so nothing would be set.
    EXPECT_TRUE(rt::WallpaperRuns(DesktopKind::Xfce, path, {}).isEmpty());
    EXPECT_TRUE(rt::WallpaperRuns(DesktopKind::None, path).isEmpty());
}

TEST_F(PictureCommands, EachDesktopSetsThePictureThroughItsOwnTool)
{
    Show(QStringLiteral("a.jpg"));
    const QString bmp = Bitmap();
    const QString uri = QUrl::fromLocalFile(bmp).toString(QUrl::FullyEncoded);
    // The stub's answer to the Xfce listing: two last-image properties, and an image-style
    // property that must not be set.
    const QString props = QStringLiteral("/backdrop/screen0/monitorVGA-1/workspace0/last-image "
                                         "/backdrop/screen0/monitorVGA-1/workspace0/image-style "
                                         "/backdrop/screen0/monitorHDMI-1/workspace0/last-image");
    struct Case {
        const char *desktop;
        QStringList runs;
    } cases[] = {
        {"ubuntu:GNOME",
         {"gsettings set org.gnome.desktop.background picture-uri " + uri,
          "gsettings set org.gnome.desktop.background picture-uri-dark " + uri}},
        {"X-Cinnamon", {"gsettings set org.cinnamon.desktop.background picture-uri " + uri}},
        {"MATE", {"gsettings set org.mate.background picture-filename " + bmp}},
        {"KDE", {"plasma-apply-wallpaperimage " + bmp}},
        {"XFCE",
         {"xfconf-query -c xfce4-desktop -l",
          "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorVGA-1/workspace0/last-image -s " + bmp,
          "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-1/workspace0/last-image -s " + bmp}},
    };
    Tool(QStringLiteral("gsettings"), 0);
    Tool(QStringLiteral("plasma-apply-wallpaperimage"), 0);
    Tool(QStringLiteral("xfconf-query"), 0, props);
    // PATH holds only the stub folder, so no tool of the machine can be run.
    EnvGuard path("PATH", QFile::encodeName(tools.path()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desktop);
        // Removed per case, so Runs() holds only this desktop's runs.
        QFile::remove(Log());
        dialogs->clear();
        // Declared inside the loop, so each case sets its own desktop and the guard puts the old
        // value back at the end of the case.
        EnvGuard desktop("XDG_CURRENT_DESKTOP", c.desktop);
        ::Menu->Switch_Click(3);
        EXPECT_EQ(Runs(), c.runs);
        EXPECT_EQ(OnlyMessage().prompt, QStringLiteral("设置成功!"));
        EXPECT_EQ(OnlyMessage().title, kWallpaperTitle);
        EXPECT_EQ(OnlyMessage().flags, kNote);
    }
}

TEST_F(PictureCommands, WithoutAWorkingToolTheUserLearnsWhereThePictureIs)
{
    Show(QStringLiteral("a.jpg"));
    const QString notSet = QStringLiteral("未能自动设为桌面壁纸,图片已保存到:") + Bitmap();
    // Lets the never-ending stub be given up within 300 ms.
    rt::SetWallpaperToolTimeoutMs(300);
    EnvGuard path("PATH", QFile::encodeName(tools.path()));
    struct Case {
        const char *desktop;
        std::function<void()> tools;
        QString message;
    } cases[] = {
        {"", [] {}, notSet},
        {"sway", [] {}, notSet},
        {"KDE", [] {}, notSet}, // its tool is not installed
        {"KDE", [&] { Tool(QStringLiteral("plasma-apply-wallpaperimage"), 1); }, notSet},
        {"KDE", [&] { Tool(QStringLiteral("plasma-apply-wallpaperimage"), -1); }, notSet}, // never ends
        {"XFCE", [&] { Tool(QStringLiteral("xfconf-query"), 3); }, notSet},
        // An older GNOME without the dark style's key still takes the picture.
        {"GNOME",
         [&] {
             Tool(QStringLiteral("gsettings"), 0, QString(),
                  QStringLiteral("[ \"$3\" = picture-uri-dark ] && exit 1\n"));
         },
         QStringLiteral("设置成功!")},
        {"GNOME",
         [&] {
             Tool(QStringLiteral("gsettings"), 0, QString(), QStringLiteral("[ \"$3\" = picture-uri ] && exit 1\n"));
         },
         notSet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.desktop);
        // Each case starts with an empty tool folder, so stubs from an earlier case cannot be
        // found.
        QDir(tools.path()).removeRecursively();
        QDir().mkpath(tools.path());
        c.tools();
        dialogs->clear();
        EnvGuard desktop("XDG_CURRENT_DESKTOP", c.desktop);
        ShowPic->DesktopPic();
        EXPECT_EQ(OnlyMessage().prompt, c.message);
        EXPECT_EQ(OnlyMessage().title, kWallpaperTitle);
        // The bitmap is written even when no tool sets it, which is why the message names its
        // path.
        EXPECT_TRUE(QFileInfo::exists(Bitmap()));
    }
}

TEST_F(PictureCommands, WallpaperIsThePicturesOwnPixelsKeptInTheDesktopValues)
{
    // With no desktop no tool runs, so only the bitmap and the stored values are checked.
    EnvGuard desktop("XDG_CURRENT_DESKTOP", "");
    WriteFile(Bitmap(), "an older wallpaper");
    // Larger than the screen: shown stretched, saved at its own size.
    Show(QStringLiteral("big.jpg"), 1600, 1200);
    // A 1600 x 1200 picture is shown stretched, yet the bitmap below keeps its own size.
    ASSERT_TRUE(ShowPic->Pd->Stretch());
    ShowPic->DesktopPic();
    QImageReader reader(Bitmap());
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(1600, 1200));
    EXPECT_EQ(Desktop(QStringLiteral("TileWallpaper")), QStringLiteral("0"));
    EXPECT_EQ(Desktop(QStringLiteral("Wallpaper")), Bitmap());
    // Only MyDesktop.bmp matches: the older content was replaced in place and no other file
    // beginning with MyDesktop was left beside it.
    EXPECT_EQ(QDir(rt::SystemDir()).entryList({QStringLiteral("MyDesktop*")}, QDir::Files),
              QStringList({QStringLiteral("MyDesktop.bmp")}));
}

TEST_F(PictureCommands, WallpaperWithoutAPictureEndsQuietly)
{
    // Wrapped in ErrorNumberOf so that any error raised by the delete, for example when there is
    // no such section, does not fail the test.
    ErrorNumberOf([] { rt::DeleteSetting(QStringLiteral("Chartwave"), QStringLiteral("desktop")); });
    QFile::remove(Bitmap());
    ViewerOpen = true;
    // Shown without the Show helper, so the viewer has no current picture.
    ShowPic->Show();
    ::Menu->Switch_Click(3);
    EXPECT_TRUE(dialogs->records().empty());
    EXPECT_FALSE(QFileInfo::exists(Bitmap()));
    EXPECT_EQ(Desktop(QStringLiteral("TileWallpaper")), QStringLiteral("(none)"));
}
