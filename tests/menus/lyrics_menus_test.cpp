// The lyrics menus: the timing steps, the three colours with their marks and the
// configuration, alignment, always on top, the transparent background, and the
// manual choice that opens the lyrics chooser.
#include "../player/main_window_fixture.h"

#include "app/config.h"
#include "platform/lrc.h"
#include "platform/vsflexgrid.h"

namespace {

// Each test starts from a loaded main window whose player runs on the scripted engine, with the
// lyrics window shown and the lyrics offset at zero.
class LyricsMenus : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        // The cast yields null when the player's engine is not a ScriptedEngine, and the assertion
        // then stops the test before any case drives playback through it.
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        frmLrc->Show();
        // LrcOffset is shared program state, so it is zeroed here and the timing test's counts
        // start from 0.
        LrcOffset = 0;
    }
    void TearDown() override
    {
        // Shared globals are reset before the base teardown drops the windows, so no test sees
        // another test's colours, offset or titles.
        ResetSharedState();
        MainWindowFixture::TearDown();
    }
    // Reads the raw bytes of the configuration file, so tests can look for a setting line and also
    // compare the whole file before and after a step.
    QByteArray Config() const { return ReadProgramFile(QStringLiteral("bin/config.ini")); }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

// Item 0 adds 500, so three steps give 1500. Item 2 returns the offset to 0, and item 1 subtracts
// 500, so two steps give -1000. Items 4 and 5 leave the offset alone and show no dialog.
TEST_F(LyricsMenus, TimingStepsHalfASecondAndSavesOnlyOnRequest)
{
    for (int i = 0; i < 3; ++i)
        Menu->Lrcp.Click(0); // as the menu runs it
    EXPECT_EQ(LrcOffset, 1500);
    Menu->Lrcp_Click(2);
    EXPECT_EQ(LrcOffset, 0);
    Menu->Lrcp_Click(1);
    Menu->Lrcp_Click(1);
    EXPECT_EQ(LrcOffset, -1000);
    Menu->Lrcp_Click(4);
    Menu->Lrcp_Click(5);
    EXPECT_EQ(LrcOffset, -1000);
    // No message box has been shown yet, so the single record below comes from the save alone.
    EXPECT_TRUE(dialogs->records().empty());

    // Saving with no lyrics loaded says why and writes nothing.
    dialogs->answerMsgBox(rt::vbOK);
    // Item 3 is the save; the OK answer is queued beforehand so the message box it raises already
    // has its reply.
    Menu->Lrcp_Click(3);
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].prompt, QStringLiteral("发生错误!可能原因:无媒体载入\\无匹配歌词\\空的文件路径"));
}

// For each colour, item 0 applies the design default and item 1 the user's stored colour. Item 2
// applies a colour picked in the dialog, which also becomes the stored one. Only items 0 and 1
// ever carry the mark, and selectmodN in the configuration records 0 or 1 to match.
TEST_F(LyricsMenus, ColoursTakeTheDefaultTheUsersOrANewOne)
{
    const rt::WinColor defaults[] = {rt::RGB(76, 97, 143), rt::RGB(241, 249, 252), rt::RGB(38, 100, 199)};
    // A different user colour for each kind makes any mix-up between the three colours visible.
    UserColors = {rt::RGB(1, 2, 3), rt::RGB(4, 5, 6), rt::RGB(7, 8, 9)};
    const auto colour = [](int kind) {
        LRC &lrc = *frmLrc->LRC1;
        return kind == 0 ? lrc.ForeColor() : kind == 1 ? lrc.BackColor() : lrc.ShowColor();
    };
    for (int kind = 0; kind < 3; ++kind) {
        rt::MenuArray &items = kind == 0 ? Menu->Setcolor1 : kind == 1 ? Menu->Setcolor2 : Menu->Setcolor3;
        const QByteArray mode = QStringLiteral("selectmod%1=").arg(kind + 1).toLatin1();
        // Builds a two-character string from the marks of items 0 and 1, so "01" means only the
        // user item is marked.
        const auto marks = [&] { return QString::number(items[0].Checked) + QString::number(items[1].Checked); };

        items.Click(1);
        EXPECT_EQ(colour(kind), UserColors[kind]) << kind;
        EXPECT_EQ(marks(), QStringLiteral("01"));
        EXPECT_TRUE(Config().contains(mode + "1")) << kind;

        items.Click(0);
        EXPECT_EQ(colour(kind), defaults[kind]) << kind;
        EXPECT_EQ(marks(), QStringLiteral("10"));
        EXPECT_TRUE(Config().contains(mode + "0")) << kind;

        dialogs->answerColor(rt::RGB(10, 20, 30 + kind));
        items.Click(2);
        EXPECT_EQ(colour(kind), rt::RGB(10, 20, 30 + kind)) << kind;
        EXPECT_EQ(UserColors[kind], rt::RGB(10, 20, 30 + kind));
        EXPECT_EQ(marks(), QStringLiteral("01"));
        EXPECT_FALSE(items[2].Checked);
        EXPECT_TRUE(Config().contains(mode + "1")) << kind;

        // Cancel changes nothing and writes nothing.
        items.Click(0);
        // Item 0 was clicked just before, so the default is what a cancelled dialog must leave in
        // place, while the stored user colour keeps the earlier pick.
        const QByteArray before = Config();
        dialogs->cancelColor();
        items.Click(2);
        EXPECT_EQ(colour(kind), defaults[kind]) << kind;
        EXPECT_EQ(UserColors[kind], rt::RGB(10, 20, 30 + kind));
        EXPECT_EQ(marks(), QStringLiteral("10"));
        EXPECT_EQ(Config(), before) << kind;
    }
    // Every dialog the colour steps raised was one the test had answered in advance.
    EXPECT_TRUE(dialogs->unexpected().empty());
}

// Items 0 to 2 set the alignment to their index minus one (-1, 0, 1) and mark only themselves; the
// order 0, 2, 1 ends on item 1, the design's mark. Item 4 toggles always-on-top together with its
// own mark.
TEST_F(LyricsMenus, AlignmentAndAlwaysOnTop)
{
    EXPECT_TRUE(Menu->showtype[1].Checked);
    for (int i : {0, 2, 1}) {
        Menu->showtype.Click(i);
        EXPECT_EQ(frmLrc->LRC1->Alignment(), i - 1);
        for (int j = 0; j <= 2; ++j)
            EXPECT_EQ(Menu->showtype[j].Checked, i == j) << i << j;
    }
    Menu->showtype_Click(4);
    EXPECT_TRUE(frmLrc->Topmost());
    EXPECT_TRUE(Menu->showtype[4].Checked);
    Menu->showtype_Click(4);
    EXPECT_FALSE(frmLrc->Topmost());
    EXPECT_FALSE(Menu->showtype[4].Checked);
}

// Item 5 turns the display's background colour into the window's colour key, so those pixels are
// cut out of the window shape while the close button stays and the rounded corners stay cut.
TEST_F(LyricsMenus, TheTransparentBackgroundCutsTheBackgroundColourOut)
{
    LRC &lrc = *frmLrc->LRC1;
    QWidget *window = frmLrc->widget();
    // A point of the display's background, one of the close button, one outside the
    // rounded corner.
    const QPoint background = lrc.geometry().topLeft() + QPoint(4, 4);
    const QPoint button = frmLrc->chrome.T1->geometry().center();
    const QPoint corner(0, 0);
    // Recomputes the shape before each look; an empty shape means no mask, so every point then
    // counts as shown.
    const auto shown = [&](QPoint p) {
        frmLrc->UpdateShape();
        return frmLrc->Shape().isEmpty() || frmLrc->Shape().contains(p);
    };
    // The background must be inside the shape before the option is on, or the later checks would
    // prove nothing.
    ASSERT_TRUE(shown(background));
    const rt::WinColor first = lrc.BackColor();

    Menu->showtype_Click(5);
    EXPECT_TRUE(Menu->showtype[5].Checked);
    EXPECT_EQ(frmLrc->ColorKey(), first);
    EXPECT_EQ(frmLrc->BackColor(), first);
    EXPECT_FALSE(shown(background));
    EXPECT_TRUE(shown(button));
    EXPECT_FALSE(shown(corner));
    // The computed shape is the mask actually applied to the window widget.
    EXPECT_EQ(window->mask(), frmLrc->Shape());

    // Another background while transparent: the old colour stays the key.
    lrc.setBackColor(rt::RGB(250, 240, 230));
    EXPECT_EQ(frmLrc->ColorKey(), first);
    EXPECT_TRUE(shown(background));

    Menu->showtype_Click(5);
    EXPECT_FALSE(Menu->showtype[5].Checked);
    // Turning the option off sets the key to grey RGB(199, 199, 199) instead of the background, so
    // the background shows again.
    EXPECT_EQ(frmLrc->ColorKey(), rt::RGB(199, 199, 199));
    EXPECT_TRUE(shown(background));
    EXPECT_FALSE(shown(corner)); // the rounded region stays

    Menu->showtype_Click(5); // the new background becomes the key
    EXPECT_EQ(frmLrc->ColorKey(), rt::RGB(250, 240, 230));
    EXPECT_FALSE(shown(background));
}

// The chooser always opens topmost. It clears its grid for a new search only when the song is
// playing, a list is set, the source is not the radio case's and the title is not blank.
TEST_F(LyricsMenus, ManualChoiceSearchesOnlyForAPlayingListSong)
{
    // A song is set and run through the engine once, so every case shares the same media and
    // differs only in its play state, list, source and title.
    fm->MP->setURL(QStringLiteral("/tmp/song.mp3"));
    engine->playThrough(240);
    const struct {
        const char *what;
        bool paused;
        int list;
        int source;
        const char *title;
        bool searches;
    } cases[] = {
        {"paused", true, 2, 2, "晴天", false},      {"radio", false, 2, 11, "晴天", false},
        {"no list", false, 0, 0, "晴天", false},    {"no title", false, 1, 0, "  ", false},
        {"a list song", false, 1, 0, "晴天", true},
    };
    VSFlexGrid &grid = *LrcDown->MSF;
    for (const auto &c : cases) {
        if (c.paused)
            fm->MP->controls.pause();
        else
            fm->MP->controls.play();
        PlayingList = c.list;
        SongSource = c.source;
        CurrentTitle = QString::fromUtf8(c.title);
        // Hiding the chooser first makes each case's visibility check show that this click opened
        // it.
        LrcDown->Hide();
        // Cell (1,1) is seeded every time, so an emptied cell proves that this click started a
        // search.
        grid.setTextMatrix(1, 1, QStringLiteral("last search"));
        Menu->xiazai.Click(0);
        EXPECT_TRUE(LrcDown->Visible()) << c.what;
        EXPECT_TRUE(LrcDown->Topmost()) << c.what;
        EXPECT_EQ(grid.TextMatrix(1, 1).isEmpty(), c.searches) << c.what;
    }
    LrcDown->Hide();
    Menu->xiazai_Click(1); // "手动编辑": nothing
    EXPECT_FALSE(LrcDown->Visible());
}

} // namespace
