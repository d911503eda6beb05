// Docking of the satellite windows and the rounded window outline.
#include "app/About.h"
#include "app/docking.h"
#include "app/globals.h"
#include "platform/screen.h"
#include "player/frmMain.h"

#include <QBitmap>
#include <QRegion>
#include <gtest/gtest.h>
#include <vector>

namespace {

class PlainForm : public rt::Form {};

class Docking : public ::testing::Test {
protected:
    void SetUp() override
    {
        DockedWindows.fill(false);
        ::frmMain.peek().Move(3000, 2000, 4500, 1920);
        for (int slot = 0; slot < 9; ++slot) {
            forms[slot].Move(100 + slot, 200 + slot, 4815, slot == dockLrcDown ? 4350 : 6450);
            if (slot == dockLrcDown)
                forms[slot].setWidth(4200);
            forms[slot].Load();
            SetDockedWindowForTest(slot, &forms[slot]);
        }
    }
    void TearDown() override
    {
        for (int slot = 0; slot < 9; ++slot) {
            SetDockedWindowForTest(slot, nullptr);
            forms[slot].Unload();
        }
        ResetSharedState();
    }
    PlainForm forms[9];
};

TEST_F(Docking, PlacesEveryFlaggedWindowAtItsPlace)
{
    DockedWindows.fill(true);
    DockChildWindows();
    EXPECT_EQ(forms[dockList].Left(), 3000);
    EXPECT_EQ(forms[dockList].Top(), 3920); // exactly at the main window's bottom edge
    for (int slot : {1, 2, 3, 4, 6, 7, 8}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(forms[slot].Left(), 7501); // one twip right of the right edge
        EXPECT_EQ(forms[slot].Top(), 2000);
    }
    // The chooser is centred over the lyrics window's new place, not rounded.
    EXPECT_DOUBLE_EQ(forms[dockLrcDown].Left(), 7501 + (4815 - 4200) / 2.0);
    EXPECT_DOUBLE_EQ(forms[dockLrcDown].Top(), 2000 + (6450 - 4350) / 2.0);
    // Sizes are left alone.
    EXPECT_EQ(forms[dockLrc].Width(), 4815);
    EXPECT_EQ(forms[dockLrc].Height(), 6450);
}

TEST_F(Docking, HiddenWindowsMoveAndStayHidden_ClearedFlagsStay)
{
    DockedWindows[dockLrc] = true;
    DockedWindows[dockState] = true;
    forms[dockState].Show();
    ASSERT_FALSE(forms[dockLrc].Visible());
    DockChildWindows();
    EXPECT_EQ(forms[dockLrc].Left(), 7501);
    EXPECT_FALSE(forms[dockLrc].Visible());
    EXPECT_TRUE(forms[dockState].Visible());
    // A window dropped elsewhere (flag cleared) stays where it is.
    for (int slot : {0, 2, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(forms[slot].Left(), 100 + slot);
        EXPECT_EQ(forms[slot].Top(), 200 + slot);
    }
    // Docked again, it follows the main window once more.
    ::frmMain.peek().Move(1000, 500);
    DockedWindows[dockNet] = true;
    DockChildWindows();
    EXPECT_EQ(forms[dockNet].Left(), 5501);
    EXPECT_EQ(forms[dockNet].Top(), 500);
}

// Keeping the group on the screen (1024 x 768) counts the docked windows that show and
// the window of the slot being shown, nothing hidden: the main window moves only as
// far as they need; a hidden window stays at its docking place, partly outside.
TEST_F(Docking, TheGroupOnTheScreenIsTheWindowsThatShow)
{
    ASSERT_EQ(rt::AvailableAreaTwips(QRectF(3000, 2000, 4500, 1920)), QRectF(0, 0, 15360, 11520));
    forms[dockPicList].setWidth(9105); // the widest
    forms[dockQQPai].setHeight(9600);  // the tallest
    const struct {
        const char *name;
        double left, top;
        std::vector<int> shown;
        int shownSlot;
        double keptLeft, keptTop;
    } cases[] = {
        {"nothing shows beside the main window", 10560, 9300, {}, -1, 10560, 9300},
        {"the lyrics window shows", 10560, 9300, {dockLrc}, -1, 15360 - 4501 - 4815, 11520 - 6450},
        {"the lyrics window is being shown", 10560, 9300, {}, dockLrc, 15360 - 4501 - 4815, 11520 - 6450},
        {"the picture list shows", 10560, 1020, {dockPicList}, -1, 15360 - 4501 - 9105, 1020},
        {"the album window is being shown", 1000, 9300, {dockLrc}, dockQQPai, 1000, 11520 - 9600},
        {"the list window shows under the main window", 1000, 9300, {dockList}, -1, 1000, 11520 - 1920 - 6450},
        {"the list window is hidden", 1000, 9300, {}, -1, 1000, 9300},
        {"a window docked elsewhere shows", 10560, 9300, {dockAbout}, -1, 10560, 9300},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DockedWindows.fill(true);
        DockedWindows[dockAbout] = false;
        for (PlainForm &f : forms)
            f.Hide();
        for (int slot : c.shown)
            forms[slot].Show();
        ::frmMain.peek().Move(c.left, c.top);
        DockChildWindows();
        KeepWindowsOnScreen(c.shownSlot);
        EXPECT_EQ(::frmMain.peek().Left(), c.keptLeft);
        EXPECT_EQ(::frmMain.peek().Top(), c.keptTop);
        // The hidden picture list stays beside the main window, past the right edge
        // when the main window is near it.
        if (!forms[dockPicList].Visible()) {
            EXPECT_EQ(forms[dockPicList].Left(), c.keptLeft + 4501);
            EXPECT_EQ(forms[dockPicList].Top(), c.keptTop);
        }
    }
    for (PlainForm &f : forms)
        f.Hide();
}

TEST(DockingAbout, UnloadedAboutIsSkippedAndNotLoaded)
{
    ::About.Reset();
    DockedWindows.fill(false);
    DockedWindows[dockAbout] = true;
    DockChildWindows();
    EXPECT_FALSE(::About.IsLoaded());
    DockedWindows.fill(false);
}

TEST(RoundWindow, RegionFollowsTheWindowSizeInPixels)
{
    PlainForm w;
    w.Move(0, 0, 4500, 1920);
    w.Load();
    RoundWindow(w);
    const QRegion mask = w.widget()->mask();
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 300, 128));
    // The corners are cut by the 5 x 5 ellipses; the edges' middles are inside.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(299, 127)));
    EXPECT_TRUE(mask.contains(QPoint(150, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, 64)));
    // Sizes between pixels round to the nearest pixel.
    w.Move(0, 0, 4507, 1928);
    RoundWindow(w);
    EXPECT_EQ(w.widget()->mask().boundingRect().size(), QSize(300, 129));
    w.Unload();
}

TEST(AppPathWrapper, EndsInOneSlash)
{
    const QString path = AppPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
    EXPECT_FALSE(path.endsWith(QLatin1String("//")));
}

} // namespace
