// The lyrics window and the lyrics chooser: dragging the lyrics seeks the song, the
// display's width requests, the grip's minimum size, the notes, the two buttons, and
// the chooser's drop test.
#include "player/main_window_fixture.h"

#include "app/config.h"
#include "lyrics/lyrics_pages.h"
#include "platform/lrc.h"
#include "platform/menus.h"
#include "platform/units.h"

#include <optional>

namespace {

// Loads the main window with a scripted engine, shows the lyrics window and records popup menus
// instead of running them, so every test starts from the same window sizes and an empty popup
// record.
class LyricsWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        // The tests read seeks and set the cache through the engine, so any other engine behind MP
        // fails here.
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        frmLrc->Show();
        rt::ClearPopupRecords();
        // Answering every popup with no item records the menu and its position but runs no
        // command.
        rt::SetPopupResponder([](rt::MenuItem &, QPoint) -> rt::MenuItem * { return nullptr; });
    }
    void TearDown() override
    {
        // Restores the default responder, undoing the one set in SetUp.
        rt::SetPopupResponder({});
        ResetSharedState();
        MainWindowFixture::TearDown();
    }
    // A song from the network: downloaded is the share of it the cache holds.
    void Playing(double duration, double downloaded)
    {
        // Playing: a network address is needed for the seek to be limited by the cached share; the
        // scripted engine only plays it through.
        fm->MP->setURL(QStringLiteral("http://127.0.0.1:9/song.mp3"));
        engine->playThrough(duration);
        // Cached seconds are duration times share: 200 × 0.1 = 20 s, the limit the cases below run
        // against.
        engine->cached = duration * downloaded;
        // Cleared so each case sees only the seeks its own request makes.
        engine->seeks.clear();
    }

    // Both pointers are set by SetUp; the elaborated specifier is needed because frmMain is also
    // the name of the global window object used in the tests.
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(LyricsWindow, DraggingTheLyricsSeeksAsFarAsTheSongHasArrived)
{
    // The offset in milliseconds is subtracted from the requested time: 12 s with +500 seeks 11.5
    // s, with -500 seeks 12.5 s. With 20 s cached, 30 s is refused and exactly 20 s is allowed; a
    // paused song never seeks.
    const struct {
        const char *what;
        rt::Long offset;
        float seconds;
        double downloaded;
        bool paused;
        std::optional<double> seek;
    } cases[] = {
        {"offset +500", 500, 12.0f, 1.0, false, 11.5},
        {"offset -500", -500, 12.0f, 1.0, false, 12.5},
        {"past the downloaded 20 s", 0, 30.0f, 0.1, false, std::nullopt},
        {"all downloaded", 0, 30.0f, 1.0, false, 30.0},
        {"exactly at the limit", 0, 20.0f, 0.1, false, 20.0},
        {"paused", 0, 12.0f, 1.0, true, std::nullopt},
    };
    for (const auto &c : cases) {
        Playing(200, c.downloaded);
        if (c.paused)
            fm->MP->controls.pause();
        LrcOffset = c.offset;
        float seconds = c.seconds;
        frmLrc->LRC1_SeekRequest(seconds);
        if (c.seek) {
            // A case that seeks must seek exactly once.
            ASSERT_EQ(engine->seeks.size(), 1) << c.what;
            EXPECT_DOUBLE_EQ(engine->seeks[0], *c.seek) << c.what;
        } else {
            EXPECT_TRUE(engine->seeks.isEmpty()) << c.what;
        }
    }

    // The display's own event reaches the handler.
    Playing(200, 1.0);
    LrcOffset = 0;
    // The display's callback must be wired to the window's handler before it is called.
    ASSERT_TRUE(frmLrc->LRC1->SeekRequest);
    frmLrc->LRC1->SeekRequest(42.0);
    ASSERT_EQ(engine->seeks.size(), 1);
    EXPECT_DOUBLE_EQ(engine->seeks[0], 42.0);
}

TEST_F(LyricsWindow, WidthRequestsWidenAndNarrowTheWindow)
{
    // Sizes are in twips; the window is always 180 wider than the display, and 4815 is its
    // narrowest width.
    ASSERT_EQ(frmLrc->Width(), 4815);
    ASSERT_EQ(frmLrc->LRC1->Width(), 4635);
    const struct {
        const char *what;
        rt::Long request;
        double window;
    } steps[] = {
        {"larger than the display", 6000, 6180}, {"smaller again, above the minimum", 5000, 4815},
        {"equal to the display", 4635, 4815},    {"below the minimum", 3000, 4815},
        {"larger once more", 7000, 7180},
    };
    for (const auto &s : steps) {
        rt::Long request = s.request;
        frmLrc->LRC1_WidthRequest(request);
        EXPECT_EQ(frmLrc->Width(), s.window) << s.what;
        EXPECT_EQ(frmLrc->LRC1->Width(), s.window - 180) << s.what;
    }
    // The next song's file fits: the display asks again and the window narrows.
    WriteProgramFile(QStringLiteral("Lrc/next.lrc"), LyricsLines(16, 120));
    ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(rt::AppPath() + QStringLiteral("Lrc/next.lrc")));
    EXPECT_EQ(frmLrc->Width(), 4815);
}

TEST_F(LyricsWindow, TheGripKeepsTheMinimumSize)
{
    // The lowest the grip may make the window: the main window's height plus 2500 twips.
    const double minHeight = fm->Height() + 2500;
    frmLrc->Move(frmLrc->Left(), frmLrc->Top(), 6000, minHeight + 1000);
    // Piece 7 is the grip. Dragging by (-500, -400) takes 6000 × (min + 1000) to 5500 × (min +
    // 600); the drag of -3000 stops at 4815 and the minimum height.
    frmLrc->skins_MouseMove(7, rt::vbLeftButton, 0, -500, -400);
    EXPECT_EQ(frmLrc->Width(), 5500);
    EXPECT_EQ(frmLrc->Height(), minHeight + 600);
    frmLrc->skins_MouseMove(7, rt::vbLeftButton, 0, -3000, -3000);
    EXPECT_EQ(frmLrc->Width(), 4815);
    EXPECT_EQ(frmLrc->Height(), minHeight);
    // Without the left button, or on another piece, the grip does nothing.
    frmLrc->skins_MouseMove(7, 0, 0, 800, 800);
    frmLrc->skins_MouseMove(6, rt::vbLeftButton, 0, 800, 800);
    EXPECT_EQ(frmLrc->Width(), 4815);
    EXPECT_EQ(frmLrc->Height(), minHeight);
}

TEST_F(LyricsWindow, TheMismatchNotesTurnTheCheckOff)
{
    // SaveConfig first, so config.ini exists before the notes rewrite it.
    Menu->Sets[7].Checked = true;
    SaveConfig();
    frmLrc->CheckLabel_Click(2); // the offset note does nothing
    EXPECT_TRUE(Menu->Sets[7].Checked);
    for (int note : {0, 1}) {
        Menu->Sets[7].Checked = true;
        // Notes 0 and 1 each clear the check and save it as lrcformatcheck=false.
        frmLrc->CheckLabel_Click(note);
        EXPECT_FALSE(Menu->Sets[7].Checked) << note;
        EXPECT_TRUE(ReadProgramFile(QStringLiteral("bin/config.ini")).contains("lrcformatcheck=false")) << note;
    }
}

TEST_F(LyricsWindow, TheButtonsOpenTheMenuAndTheChooserOnALeftRelease)
{
    // A button counts as normal while its picture equals the matching Image5 picture.
    const auto normal = [&](int i) { return frmLrc->Image3[i]->Picture() == frmLrc->Image5[i]->Picture(); };
    for (int i : {0, 1}) {
        // Hovering changes the picture; a right release restores both buttons and opens nothing.
        frmLrc->Image3_MouseMove(i, 0, 0, 10, 10);
        EXPECT_FALSE(normal(i));
        frmLrc->Image3_MouseUp(i, rt::vbRightButton, 0, 10, 10);
        EXPECT_TRUE(normal(0) && normal(1)) << i;
    }
    EXPECT_TRUE(rt::PopupRecords().empty());
    EXPECT_FALSE(LrcDown->Visible());

    // A left release on button 0 pops the tiaoz menu at the button's left plus the release x (300)
    // and at its bottom edge, converted from twips to pixels and mapped to the screen.
    frmLrc->Image3_MouseUp(0, rt::vbLeftButton, 0, 300, 100);
    ASSERT_EQ(rt::PopupRecords().size(), 1u);
    const rt::PopupRecord &popup = rt::PopupRecords()[0];
    EXPECT_EQ(popup.menu, &Menu->tiaoz);
    const QWidget *w = frmLrc->widget();
    EXPECT_EQ(popup.globalPx,
              w->mapToGlobal(rt::TwipsToPixels(frmLrc->Image3[0]->Left() + 300,
                                               frmLrc->Image3[0]->Top() + frmLrc->Image3[0]->Height())));

    // Button 1 opens the chooser, kept above other windows.
    frmLrc->Image3_MouseUp(1, rt::vbLeftButton, 0, 10, 10);
    EXPECT_TRUE(LrcDown->Visible());
    EXPECT_TRUE(LrcDown->Topmost());
}

TEST_F(LyricsWindow, TheChooserSnapsBackWithin300Twips)
{
    // class is needed because LrcDown also names the global chooser object.
    class LrcDown &chooser = *LrcDown;
    const float top = chooser.PlaceTop();
    const float left = chooser.PlaceLeft();
    EXPECT_EQ(chooser.Top(), top);
    EXPECT_EQ(chooser.Left(), left);
    EXPECT_TRUE(DockedWindows[dockLrcDown]);
    // Moves under 300 twips on both axes snap back and dock again, whatever piece or button is
    // released (the right button on piece 4 too); 300 on either axis leaves the chooser where it
    // was dropped.
    const struct {
        double dx, dy;
        int piece, button;
        bool snaps;
    } drops[] = {
        {299, 299, 0, rt::vbLeftButton, true},  {-299, -299, 6, rt::vbLeftButton, true},
        {300, 0, 1, rt::vbLeftButton, false},   {0, -300, 3, rt::vbRightButton, false},
        {100, 100, 4, rt::vbRightButton, true},
    };
    for (const auto &d : drops) {
        chooser.Move(left + d.dx, top + d.dy);
        chooser.skins_MouseUp(d.piece, d.button, 0, 0, 0);
        EXPECT_EQ(DockedWindows[dockLrcDown], d.snaps) << d.dx << "," << d.dy;
        EXPECT_EQ(chooser.Left(), d.snaps ? double(left) : left + d.dx) << d.dx;
        EXPECT_EQ(chooser.Top(), d.snaps ? double(top) : top + d.dy) << d.dy;
    }
}

TEST_F(LyricsWindow, TheChooserButtonWithoutATitleOrLinkDownloadsNothing)
{
    class LrcDown &chooser = *LrcDown;
    VSFlexGrid &grid = *chooser.MSF;
    // Row 1 has a title but no link; row 2 has a title of only spaces and a link padded with
    // spaces and holding & and <>.
    grid.setTextMatrix(1, 1, QStringLiteral("晴天"));
    grid.setTextMatrix(1, 3, QString());
    grid.setTextMatrix(2, 1, QStringLiteral("  "));
    grid.setTextMatrix(2, 3, QStringLiteral(" http://127.0.0.1:9/x.lrc?a=1&b=<2> "));
    chooser.Show();

    // The link line shows a double-clicked row's link as plain text.
    grid.setRow(2);
    // The link is shown trimmed; with mnemonics off the & is not taken as a shortcut marker.
    chooser.MSF_DblClick();
    EXPECT_FALSE(chooser.Label1->isHidden());
    EXPECT_EQ(chooser.Label1->Caption(), QStringLiteral("http://127.0.0.1:9/x.lrc?a=1&b=<2>"));
    EXPECT_FALSE(chooser.Label1->UseMnemonic());

    // The heading row and a row without a title leave everything as it is.
    for (int row : {0, 2}) {
        grid.setRow(row);
        chooser.Image3_Click(0);
        EXPECT_TRUE(chooser.Visible()) << row;
    }
    // A title without a link: the chooser closes and the display says so.
    LrcLoaded = true;
    LrcOffset = 500;
    grid.setRow(1);
    // Row 1 has a title and no link, so the pick closes the chooser, empties the link line and
    // clears the loaded lyrics and their offset.
    chooser.Image3_Click(0);
    EXPECT_FALSE(chooser.Visible());
    EXPECT_TRUE(chooser.Label1->isHidden());
    EXPECT_EQ(chooser.Label1->Caption(), QString());
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(LrcOffset, 0);
    EXPECT_EQ(frmLrc->LRC1->MessageLines(), QStringList{QStringLiteral("歌词下载失败!")});
}

} // namespace
