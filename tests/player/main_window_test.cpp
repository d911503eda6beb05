// The main window's load, resize and unload.
#include "main_window_fixture.h"

#include "platform/screen.h"
#include "platform/vsflexgrid.h"

#include "platform/cp936.h"
#include "support/shown_ink.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace {

using MainWindowLoad = MainWindowFixture;

TEST_F(MainWindowLoad, PlayListMenuFollowsTheFolderAndIgnoresWhatIsNotAList)
{
    WriteProgramFile(QStringLiteral("playlist/rock.lst"), {});
    WriteProgramFile(QStringLiteral("playlist/a.lst.lst"), {});
    WriteProgramFile(QStringLiteral("playlist/notes.txt"), {QStringLiteral("not a list")});
    QDir().mkpath(rt::AppPath() + QStringLiteral("playlist/subfolder.lst"));

    LoadMain();

    auto &lists = Menu->LList;
    QStringList captions;
    for (int i : lists.Indexes()) {
        captions << lists[i].Caption;
        EXPECT_TRUE(lists[i].Visible) << i;
        EXPECT_TRUE(lists[i].Enabled) << i;
    }
    // Every file of the folder, in the file list's order, without ".lst"; no folders.
    EXPECT_EQ(captions, (QStringList{"a", "default", "notes.txt", "rock"}));
    // The configuration marks the stored list only.
    for (int i : lists.Indexes())
        EXPECT_EQ(lists[i].Checked, lists[i].Caption == QLatin1String("default")) << i;
    EXPECT_EQ(frmMain->Echo1->Caption(), QStringLiteral("准备就绪"));
}

TEST_F(MainWindowLoad, PlacesMainWindowLeftOfCentreAndDocksListWindowUnderIt)
{
    ASSERT_DOUBLE_EQ(rt::ScreenWidthTwips(), 15360);
    class frmMain &main = LoadMain();

    // The right edge on the centre line: the main window and the list window under it
    // fit there, and the hidden side windows (the picture list would pass the screen's
    // right edge) move nothing.
    EXPECT_DOUBLE_EQ(main.Left(), 15360 / 2 - 4500);
    EXPECT_DOUBLE_EQ(main.Width(), 4500);
    EXPECT_DOUBLE_EQ(main.Top(), 1020);
    EXPECT_DOUBLE_EQ(main.Height(), 1920);
    EXPECT_TRUE(main.Visible());

    class frmList &list = frmList.peek();
    EXPECT_TRUE(list.Visible());
    EXPECT_DOUBLE_EQ(list.Left(), main.Left());
    EXPECT_DOUBLE_EQ(list.Top(), 1020 + 1920);
    EXPECT_DOUBLE_EQ(list.Width(), 4500);
    EXPECT_DOUBLE_EQ(list.Height(), 4530);
    EXPECT_TRUE(DockedWindows[dockList]);

    // The satellites are loaded and hidden; the player idles at volume 40.
    EXPECT_TRUE(frmstate.IsLoaded());
    EXPECT_FALSE(frmstate.peek().Visible());
    EXPECT_TRUE(MTV.IsLoaded());
    EXPECT_FALSE(MTV.peek().Visible());
    EXPECT_EQ(main.MP->settings.volume(), 40);
    for (rt::Timer *t : {&main.Timer1, &main.Timer2, &main.Timer3, &main.Timer4, &main.Timer5, &main.Timer6})
        EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(PlayMode, 3); // "列表循环" bears the mark by default
    EXPECT_EQ(LastChartIndex, 46);
    EXPECT_TRUE(main.cSysTray1->InTray());
    EXPECT_EQ(main.txtKey->Text(), QStringLiteral("输入歌名、歌手..."));
    EXPECT_EQ(frmLrc->LRC1->MessageLines(), QStringList{QStringLiteral("Chartwave歌词秀")});
}

TEST_F(MainWindowLoad, RadioListIsReadWithItsSeparators)
{
    WriteProgramFile(QStringLiteral("bin/radiolist.ini"), {QStringLiteral("[电台]"), QStringLiteral("a=http://x")});
    LoadMain();
    EXPECT_TRUE(RadioListExists);
    EXPECT_TRUE(RadioListLoaded);
    EXPECT_EQ(RadioListText, QStringLiteral("[电台]**a=http://x**"));
}

// The list is the user's own file: a lone LF (a file written by hand on this system)
// ends a line as CR LF and CR do.
TEST_F(MainWindowLoad, RadioListLinesEndAtLineFeedsToo)
{
    const struct {
        const char *text;
        const char *read;
    } cases[] = {
        {"[电台]\na=http://x\n\nb=mms://y\n[end]\n", "[电台]**a=http://x****b=mms://y**[end]**"},
        {"[电台]\r\na=http://x\rb=mms://y\n[end]", "[电台]**a=http://x**b=mms://y**[end]**"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = rt::AppPath() + QStringLiteral("bin/radiolist.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(rt::ToCP936(QString::fromUtf8(c.text)));
        f.close();
        LoadMain();
        EXPECT_EQ(RadioListText, QString::fromUtf8(c.read));
        UnloadEverything();
        ReleaseInstanceSemaphore();
    }
}

TEST_F(MainWindowLoad, StillReadyWithoutOrWithAnUnreadableRadioList)
{
    struct Case {
        const char *name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"missing", [] {}},
        {"a folder in its place", [] { QDir().mkpath(rt::AppPath() + QStringLiteral("bin/radiolist.ini")); }},
        {"unreadable",
         [] {
             WriteProgramFile(QStringLiteral("bin/radiolist.ini"), {QStringLiteral("x")});
             QFile::setPermissions(rt::AppPath() + QStringLiteral("bin/radiolist.ini"), QFileDevice::Permissions());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(rt::AppPath()).removeRecursively();
        rt::SeedProgramFolder();
        c.prepare();
        LoadMain();
        EXPECT_EQ(frmMain->Echo1->Caption(), QStringLiteral("准备就绪"));
        EXPECT_EQ(RadioListText.contains(QStringLiteral("**")), RadioListLoaded && RadioListText != QString());
        if (!RadioListExists) {
            EXPECT_FALSE(RadioListLoaded);
        }
        UnloadEverything();
        ReleaseInstanceSemaphore();
    }
}

TEST_F(MainWindowLoad, ResizeMatchesListWindowToTheListButtonsPicture)
{
    class frmMain &main = LoadMain();
    class frmList &list = frmList.peek();

    struct Case {
        const char *name;
        rt::Picture picture;
        bool listVisibleBefore;
        bool listVisibleAfter;
    };
    const Case cases[] = {
        {"listShow(0) hides", main.listShow[0]->Picture(), true, false},
        {"listHide(0) shows", main.listHide[0]->Picture(), false, true},
        {"listShow(1) leaves it hidden", main.listShow[1]->Picture(), false, false},
        {"listHide(2) leaves it shown", main.listHide[2]->Picture(), true, true},
        {"design picture leaves it hidden", main.list->Picture(), false, false},
        // Same pixels as listHide(0) but another picture object: no match.
        {"a copy of listHide(0)'s pixels", rt::Picture(main.listHide[0]->Picture().pixmap().copy()), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        list.setVisible(c.listVisibleBefore);
        main.list->setPicture(c.picture);
        main.Form_Resize();
        EXPECT_EQ(list.Visible(), c.listVisibleAfter);
    }

    // A real size change runs the same rule.
    main.list->setPicture(main.listHide[0]->Picture());
    list.Hide();
    main.setWindowState(1);
    main.setWindowState(0);
    EXPECT_TRUE(list.Visible());
}

TEST_F(MainWindowLoad, ShutdownSavesTheListAndRemovesThePictureCache)
{
    class frmMain &main = LoadMain();
    const QString cache = rt::AppPath() + QStringLiteral("bin/PicTmp");
    ASSERT_TRUE(QFileInfo(cache + QStringLiteral("/Album")).isDir());
    WriteProgramFile(QStringLiteral("bin/PicTmp/Album/cover.jpg"), {QStringLiteral("x")});
    ASSERT_TRUE(QFile::remove(rt::AppPath() + QStringLiteral("playlist/default.lst")));

    VSFlexGrid &grid = *frmList->MSF;
    grid.setTextMatrix(1, 1, QStringLiteral("歌"));
    grid.setTextMatrix(1, 2, QStringLiteral("人"));
    grid.setTextMatrix(1, 3, QStringLiteral("03:10"));
    grid.setTextMatrix(1, 4, QStringLiteral("/music/a.mp3"));

    EXPECT_TRUE(frmMain.Unload());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_FALSE(main.cSysTray1->InTray());
    EXPECT_FALSE(frmList.IsLoaded());
    EXPECT_FALSE(frmLrc.IsLoaded());
    EXPECT_EQ(ReadProgramFile(QStringLiteral("playlist/default.lst")),
              rt::ToCP936(QStringLiteral("\"歌\",\"人\",\"03:10\",\"/music/a.mp3\"\r\n")));
}

TEST_F(MainWindowLoad, CreatesThePlayListFolderWhenItIsMissing)
{
    QDir(rt::AppPath() + QStringLiteral("playlist")).removeRecursively();
    LoadMain();
    EXPECT_TRUE(QFileInfo::exists(rt::AppPath() + QStringLiteral("playlist/default.lst")));
    EXPECT_EQ(Menu->LList[0].Caption, QStringLiteral("default"));
    for (const char *folder : {"Download", "Lrc", "bin/PicTmp", "bin/PicTmp/Album"})
        EXPECT_TRUE(QFileInfo(rt::AppPath() + QString::fromLatin1(folder)).isDir()) << folder;
}

// The status line shows every row of its glyphs where it shows (its strip of the
// display): the tail of g, p and y below its 13-pixel strip, of a Chinese fallback
// font's glyphs too, at rest and slid left through the strip as the heartbeat slides
// it. The screen (the display server's pixels on X11) shows the caption exactly as
// drawn uncut, over what it showed without it.
using StatusLine = MainWindowFixture;

TEST_F(StatusLine, ShowsEveryRowOfItsGlyphs)
{
    class frmMain &fm = LoadMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fm.widget()));
    rt::Label &echo = *fm.Echo1;
    const QRect strip = rt::TwipsToPixels(frmMain::kStatusLeft, 860, 3945 - frmMain::kStatusLeft, 195);
    const auto settle = [&] {
        QCoreApplication::processEvents();
        fm.widget()->repaint();
    };
    for (double left : {frmMain::kStatusLeft, frmMain::kStatusLeft - 300}) {
        for (const QString &text : {QStringLiteral("sogou"), QStringLiteral("晴天 gpy 周杰伦")}) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(left));
            echo.setCaption(QString());
            echo.setLeft(left);
            settle();
            const ShownInk shown(echo, strip.adjusted(0, -8, 0, 8));
            echo.setCaption(text);
            settle();
            EXPECT_EQ(shown.WholeAt(), 0) << "rows not shown: " << ::testing::PrintToString(shown.RowsNotShown());
        }
    }
}

} // namespace
