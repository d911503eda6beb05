// The skinned chrome (drag, drop test and snap, close button pictures) on the About
// window and the lyrics chooser, and the About window's size and lifecycle.
#include "app/About.h"
#include "app/docking.h"
#include "app/globals.h"
#include "lyrics/LrcDown.h"
#include "lists/frmstate.h"
#include "lyrics/frmLrc.h"
#include "player/frmMain.h"
#include "platform/mouse.h"

#include <gtest/gtest.h>

namespace {

// Short names for the button masks; L | R stands for both buttons held at once.
constexpr int L = rt::vbLeftButton;
constexpr int R = rt::vbRightButton;

// Every test starts with no window docked and the main window at left 3000, top 2000, width 4500,
// height 1920, so its docking spot on the right is left 7501 and its minimum child height is 1920
// + 2500 = 4420.
class Chrome : public ::testing::Test {
protected:
    void SetUp() override
    {
        DockedWindows.fill(false);
        ::frmMain.peek().Move(3000, 2000, 4500, 1920);
    }
    // Unloads each window a test may have used, then resets the references and the shared state,
    // so the next test loads fresh windows.
    void TearDown() override
    {
        ::About.Unload();
        ::LrcDown.Unload();
        ::frmLrc.Unload();
        ::frmstate.Unload();
        ::frmstate.Reset();
        ::About.Reset();
        ::LrcDown.Reset();
        ::frmLrc.Reset();
        ResetSharedState();
    }
};

// The drop test snaps only when both offsets from the docking spot are under 300 in size; 300 on
// either axis, as in {299, 300}, leaves the window where it was dropped.
TEST_F(Chrome, DropSnapsStrictlyWithin300Twips)
{
    struct Case {
        double dLeft, dTop;
        bool snaps;
    };
    const Case cases[] = {
        {299, 299, true}, {-299, -299, true}, {0, 0, true},     {300, 0, false},
        {0, 300, false},  {-300, 0, false},   {0, -300, false}, {299, 300, false},
    };
    class About &about = *::About;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dLeft << "," << c.dTop);
        // The flag is preset to the opposite of the expected result, so each case shows the drop
        // setting it either way.
        DockedWindows[dockAbout] = !c.snaps;
        about.Move(7500 + c.dLeft, 2000 + c.dTop);
        // A right-button release on a piece that does not drag still runs the test.
        about.skins_MouseUp(5, R, 0, 10, 10);
        EXPECT_EQ(DockedWindows[dockAbout], c.snaps);
        // A snapped window sits at 7501, the main window's 3000 + 4500 + 1, not at the 7500 the
        // offsets were taken from.
        EXPECT_EQ(about.Left(), c.snaps ? 7501 : 7500 + c.dLeft);
        EXPECT_EQ(about.Top(), c.snaps ? 2000 : 2000 + c.dTop);
    }
}

// Only a left drag on pieces 0 to 2 moves the window, by the pointer's travel from the kept
// origin: from (120, 50) to (420, 250) is 300 across and 200 down.
TEST_F(Chrome, LeftDragByTitlePiecesOnly)
{
    class About &about = *::About;
    about.Move(1000, 1000);
    // 50.5 rounds to 50, the even neighbour, not up to 51.
    about.skins_MouseDown(1, L, 0, 120, 50.5); // rounded half to even
    EXPECT_EQ(DragX, 120);
    EXPECT_EQ(DragY, 50);
    for (int piece : {0, 1, 2}) {
        about.Move(1000, 1000);
        about.skins_MouseMove(piece, L, 0, 420, 250);
        EXPECT_EQ(about.Top(), 1200) << piece;
        EXPECT_EQ(about.Left(), 1300) << piece;
    }
    for (int piece : {3, 4, 5, 6, 7}) {
        about.Move(1000, 1000);
        about.skins_MouseMove(piece, L, 0, 420, 250);
        EXPECT_EQ(about.Left(), 1000) << piece;
        EXPECT_EQ(about.Top(), 1000) << piece;
    }
    // The right button neither keeps an origin nor drags; left and right together
    // is no drag either.
    about.skins_MouseDown(0, R, 0, 900, 900);
    // The right-button press left the earlier origin of (120, 50) in place.
    EXPECT_EQ(DragX, 120);
    EXPECT_EQ(DragY, 50);
    about.skins_MouseMove(0, R, 0, 900, 900);
    about.skins_MouseMove(0, L | R, 0, 900, 900);
    EXPECT_EQ(about.Left(), 1000);
    EXPECT_EQ(about.Top(), 1000);
    // Dragging leaves the docking flag alone.
    DockedWindows[dockAbout] = true;
    about.skins_MouseMove(0, L, 0, 0, 0);
    EXPECT_TRUE(DockedWindows[dockAbout]);
}

// The pictures are checked to differ first, so each equality below can show only one picture
// state: T4 on hover, T2 after a hover reset, T3 when pressed.
TEST_F(Chrome, CloseButtonPictures)
{
    class About &about = *::About;
    SkinChrome &c = about.chrome;
    ASSERT_NE(c.T2->Picture(), c.T3->Picture());
    ASSERT_NE(c.T2->Picture(), c.T4->Picture());
    about.T1_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(c.T1->Picture(), c.T4->Picture());
    about.skins_MouseMove(6, 0, 0, 10, 10); // any piece, no button: hover reset
    EXPECT_EQ(c.T1->Picture(), c.T2->Picture());
    // A right-button press shows the pressed picture too.
    about.T1_MouseDown(R, 0, 10, 10);
    EXPECT_EQ(c.T1->Picture(), c.T3->Picture());
}

// The width stays at the design width of 4815 on any resize; the height can shrink only to 4420,
// and the skin pieces, text and bottom bar are laid out from those two values.
TEST_F(Chrome, AboutSizeAndLayout)
{
    class About &about = *::About;
    about.Show();
    EXPECT_EQ(about.Width(), 4815);
    EXPECT_EQ(about.Height(), 6450); // the design size stays
    // Asking for 3000 by 3000 leaves the width at 4815 and raises the height to 4420.
    about.Move(about.Left(), about.Top(), 3000, 3000);
    EXPECT_EQ(about.Width(), 4815);
    EXPECT_EQ(about.Height(), 1920 + 2500);
    SkinChrome &c = about.chrome;
    EXPECT_EQ(c.skins[2]->Left() + c.skins[2]->Width(), 4815);
    EXPECT_EQ(c.skins[1]->Width(), 4815 - 810 - 600);
    EXPECT_EQ(c.skins[7]->Top() + c.skins[7]->Height(), 4420);
    EXPECT_EQ(c.skins[4]->Height(), 4420 - 375 - 300);
    EXPECT_EQ(c.T1->Left(), c.skins[2]->Left() + 350);
    EXPECT_EQ(c.I1->Left(), c.skins[2]->Left() + 100);
    // With the height at 4420 the text box gets 3425 and the image below it starts at 345 + 3425.
    EXPECT_EQ(about.Text1->Height(), 4420 - 995);
    EXPECT_EQ(about.Image1->Top(), 345 + 4420 - 995);
    EXPECT_EQ(about.Image2->Top(), about.menuBg->Top() + about.menuBg->Height() - 20);
    EXPECT_TRUE(about.Topmost());
    EXPECT_TRUE(about.NoTaskbarButton());
}

TEST_F(Chrome, AboutCloseUnloadsAndReopensDocked)
{
    ::About->Show();
    ::About->Move(100, 100);
    ::About->skins_MouseUp(0, L, 0, 0, 0);
    EXPECT_FALSE(DockedWindows[dockAbout]);
    ::About->T1_Click();
    EXPECT_FALSE(::About.IsLoaded());
    EXPECT_FALSE(DockedWindows[dockAbout]); // closing leaves the flag
    ::frmMain.peek().Move(2000, 1000);
    ::About->Show();
    // Opened again, the window docks anew beside the moved main window: 2000 + 4500 + 1.
    EXPECT_EQ(::About->Left(), 6501);
    EXPECT_EQ(::About->Top(), 1000);
    EXPECT_TRUE(DockedWindows[dockAbout]);
    EXPECT_TRUE(::About->Topmost());
}

// A loaded chooser that is not shown is centred over the lyrics window and keeps half twips; it
// snaps back to that centre and undocks like any other window.
TEST_F(Chrome, ChooserIsCentredOverTheLyricsWindowAndSnapsThere)
{
    ::frmLrc.peek().Load();
    ::LrcDown.peek().Load();
    class LrcDown &chooser = ::LrcDown.peek();
    const class frmLrc &lrc = ::frmLrc.peek();
    EXPECT_TRUE(DockedWindows[dockLrcDown]);
    const double cLeft = lrc.Left() + (lrc.Width() - chooser.Width()) / 2;
    const double cTop = lrc.Top() + (lrc.Height() - chooser.Height()) / 2;
    EXPECT_DOUBLE_EQ(chooser.Left(), cLeft);
    EXPECT_DOUBLE_EQ(chooser.Top(), cTop);
    EXPECT_NE(cLeft, std::floor(cLeft)); // a half twip: not rounded
    EXPECT_FALSE(chooser.Visible());

    chooser.Move(cLeft + 299, cTop - 299);
    chooser.skins_MouseUp(6, R, 0, 0, 0);
    EXPECT_DOUBLE_EQ(chooser.Left(), cLeft);
    EXPECT_DOUBLE_EQ(chooser.Top(), cTop);
    EXPECT_TRUE(DockedWindows[dockLrcDown]);

    chooser.Move(cLeft, cTop + 300);
    chooser.skins_MouseUp(0, L, 0, 0, 0);
    EXPECT_DOUBLE_EQ(chooser.Top(), cTop + 300);
    EXPECT_FALSE(DockedWindows[dockLrcDown]);

    // Docked again, it follows the lyrics window when the docked windows are placed.
    chooser.skins_MouseUp(0, L, 0, 0, 0);
    // The drop before this one still lay 300 below, so it stayed undocked; this drop, 100 to the
    // side, snaps back and docks it.
    chooser.Move(cLeft + 100, cTop);
    chooser.skins_MouseUp(0, L, 0, 0, 0);
    ::frmMain.peek().Move(0, 0);
    // With the main window at (0, 0), the lyrics window goes to 4501 and the docked chooser is
    // centred over it again.
    DockChildWindows();
    EXPECT_EQ(lrc.Left(), 4501);
    EXPECT_DOUBLE_EQ(chooser.Left(), 4501 + (lrc.Width() - chooser.Width()) / 2);
    EXPECT_DOUBLE_EQ(chooser.Top(), (lrc.Height() - chooser.Height()) / 2);
}

// Piece 7 is the resize grip: a left drag of (300, 150) adds to the width and height, while a drag
// far the other way stops at width 4815 and height 4420.
TEST_F(Chrome, LyricsWindowGripKeepsItsMinimum)
{
    class frmLrc &lrc = *::frmLrc;
    lrc.Show();
    ASSERT_EQ(lrc.Width(), 4815);
    lrc.skins_MouseMove(7, L, 0, 300, 150);
    EXPECT_EQ(lrc.Width(), 5115);
    EXPECT_EQ(lrc.Height(), 6600);
    EXPECT_EQ(lrc.LRC1->Width(), 5115 - 180);
    lrc.skins_MouseMove(7, L, 0, -3000, -5000);
    EXPECT_EQ(lrc.Width(), 4815);
    EXPECT_EQ(lrc.Height(), 1920 + 2500);
    lrc.skins_MouseMove(7, R, 0, 300, 300); // the right button resizes nothing
    EXPECT_EQ(lrc.Width(), 4815);
}

// The monitor window starts docked at 7501 but hidden, and it shares its place with the lyrics
// window; closing it hides it and keeps it loaded.
TEST_F(Chrome, MonitorWindowLayoutGripAndSharedPlace)
{
    class frmLrc &lrc = *::frmLrc;
    lrc.Show();
    class frmstate &monitor = *::frmstate;
    EXPECT_FALSE(monitor.Visible());
    EXPECT_TRUE(DockedWindows[dockState]);
    EXPECT_EQ(monitor.Left(), 7501);
    monitor.Show();
    EXPECT_FALSE(lrc.Visible()); // showing the monitor window takes the shared place
    EXPECT_EQ(monitor.Width(), 8145);
    EXPECT_EQ(monitor.MSF->Width(), 8145 - 185);
    // Column 2 takes whatever width the grid has left after 1710, and it follows the grid when the
    // grip resizes the window.
    EXPECT_EQ(monitor.MSF->ColWidth(2), 8145 - 185 - 1710);
    // The grip never goes below the main window's width or its height + 2500.
    monitor.skins_MouseMove(7, L, 0, -6000, -6000);
    EXPECT_EQ(monitor.Width(), 4500);
    EXPECT_EQ(monitor.Height(), 4420);
    EXPECT_EQ(monitor.MSF->ColWidth(2), 4500 - 185 - 1710);
    monitor.T1_Click();
    EXPECT_FALSE(monitor.Visible());
    EXPECT_TRUE(::frmstate.IsLoaded());
}

} // namespace
