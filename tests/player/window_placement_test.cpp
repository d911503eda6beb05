// Where the windows really are after the slide up: the display server's own answer
// (a round trip on X11), not the program's record of the place. The main window and
// the docked list window park above the top screen edge at negative tops. Run on the
// offscreen platform and, by its own test entry, on Xvfb.
#include "main_window_fixture.h"

#include "platform/events.h"
#include "platform/units.h"

#include <QWidget>

namespace {

class WindowPlacement : public MainWindowFixture {};

QPoint ScreenPlace(rt::Form &form)
{
    rt::DoEvents();
    return form.widget()->mapToGlobal(QPoint(0, 0));
}

TEST_F(WindowPlacement, SlideUpParksTheWindowsAtNegativeTops)
{
    class frmMain &fm = LoadMain();
    DockedAtTop = false;
    fm.setLeft(1500);
    frmList->setHeight(4530);
    frmList->Show();
    fm.setTop(1020);
    fm.StartSlideUp();
    for (int i = 0; i < 100 && fm.Timer3.Enabled(); ++i)
        fm.Timer3_Timer();
    ASSERT_EQ(fm.Top(), -6400);
    ASSERT_EQ(frmList->Top(), -4480);

    EXPECT_EQ(ScreenPlace(fm), QPoint(rt::TwipsToPixels(1500), rt::TwipsToPixels(-6400)));
    EXPECT_EQ(ScreenPlace(*frmList), QPoint(rt::TwipsToPixels(frmList->Left()), rt::TwipsToPixels(-4480)));
    DockedAtTop = false;
}

} // namespace
