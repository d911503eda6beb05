// The tray icon and its popup: the tip, left clicks and double clicks, the popup's
// place, a row's command and its lasting highlight, and hiding on focus loss.
#include "main_window_fixture.h"

#include "player/SysTray.h"
#include "platform/screen.h"

#include <QTest>

namespace {

// Fixture for the tray icon and its popup. The title is cleared so the tip starts from its
// default. TearDown drops the foreground-window hook and unloads the popup form, so every test
// opens a fresh popup.
class Tray : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        CurrentTitle.clear();
    }
    void TearDown() override
    {
        rt::SetForegroundWindowHook({});
        SysTray.Unload();
        SysTray.Reset();
        ResetSharedState();
        MainWindowFixture::TearDown();
    }
    // Checks IsLoaded first, so a popup that was never loaded counts as not shown.
    bool PopupShown() { return SysTray.IsLoaded() && SysTray.peek().Visible(); }
    class frmMain *fm = nullptr;
};

TEST_F(Tray, TipFollowsThePlayingSong)
{
    // With no title, the tip is the program name.
    fm->cSysTray1->SimulateHover();
    EXPECT_EQ(fm->cSysTray1->TrayTip(), QStringLiteral("Chartwave"));
    CurrentTitle = QStringLiteral("月亮代表我的心");
    fm->cSysTray1->SimulateHover();
    EXPECT_EQ(fm->cSysTray1->TrayTip(), CurrentTitle);
    CurrentTitle = QStringLiteral("甜蜜蜜");
    fm->FollowTrayTip(); // without the pointer over the icon
    EXPECT_EQ(fm->cSysTray1->TrayTip(), CurrentTitle);
}

// A single left click leaves the hidden main window hidden. A double click shows it in window
// state 0, and neither click opens the popup.
TEST_F(Tray, LeftClicksNeverOpenThePopupAndADoubleClickRestores)
{
    fm->Hide();
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(fm->Visible());
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(fm->Visible());
    EXPECT_EQ(fm->WindowState(), 0);
}

TEST_F(Tray, RightButtonPlacesThePopupAndRowFourRaisesTheVolume)
{
    fm->MP->settings.setVolume(45);
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Context);
    ASSERT_TRUE(PopupShown());
    class SysTray &popup = SysTray.peek();
    EXPECT_DOUBLE_EQ(popup.Left(), 13296); // 1024 x 768 pixels
    EXPECT_DOUBLE_EQ(popup.Top(), 7820);
    // The popup's timer runs while it shows. Its ticks check the foreground window, as the next
    // test does.
    EXPECT_TRUE(popup.Timer1.Enabled());
    EXPECT_EQ(popup.Label2[4]->Caption(), QStringLiteral("增大音量"));

    // Hovering row 4 before clicking it makes it the highlighted row, and the click raises the
    // volume from 45 to 50.
    popup.Label1_MouseMove(4, 0, 0, 10, 10);
    popup.Label1_Click(4);
    EXPECT_EQ(fm->MP->settings.volume(), 50);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(popup.Timer1.Enabled());

    // Shown again, row 4 is still the highlighted one.
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Context);
    // Only the clicked row keeps an opaque highlight with white text. Rows 0 to 8 otherwise stay
    // transparent with black text.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(popup.Label1[i]->BackStyle(), i == 4 ? 1 : 0) << i;
        EXPECT_EQ(popup.Label2[i]->ForeColor(), i == 4 ? rt::RGB(255, 255, 255) : rt::RGB(0, 0, 0)) << i;
    }
    EXPECT_EQ(popup.Label1[4]->BackColor(), rt::RGB(33, 101, 198));
}

TEST_F(Tray, AnotherForegroundWindowHidesThePopup)
{
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Context);
    class SysTray &popup = SysTray.peek();
    // A tick keeps the popup while it is the foreground window. Once the main window is in the
    // foreground, a tick hides the popup and stops the timer.
    rt::SetForegroundWindowHook([&] { return popup.widget(); });
    popup.Timer1.Fire();
    EXPECT_TRUE(PopupShown());
    rt::SetForegroundWindowHook([&] { return fm->widget(); });
    popup.Timer1.Fire();
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(popup.Timer1.Enabled());
}

TEST_F(Tray, BackgroundClickHidesWithoutACommandAndACaptionRunsItsRow)
{
    fm->MP->settings.setVolume(45);
    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Context);
    class SysTray &popup = SysTray.peek();
    ASSERT_TRUE(PopupShown());
    // Left of the highlight rows (they begin 120 twips in).
    QTest::mouseClick(popup.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 100));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(popup.Timer1.Enabled());
    // The volume stays at 45, so the background click ran no row's command.
    EXPECT_EQ(fm->MP->settings.volume(), 45);

    fm->cSysTray1->SimulateActivation(QSystemTrayIcon::Context);
    // Clicking row 5's caption lowers the volume from 45 to 40 and hides the popup.
    popup.Label2_Click(5);
    EXPECT_EQ(fm->MP->settings.volume(), 40);
    EXPECT_FALSE(PopupShown());
}

} // namespace
