// The main window has no title bar: it is dragged by its skin background, and it can
// hide behind the top screen edge. Timer3 slides it up until a 50-twip strip shows,
// Timer4 slides it back down to Top 20 when the pointer touches the strip, and Timer5
// watches the pointer while it is docked there and starts the slide up when the pointer
// leaves. The list window slides with it.
#include "player/slides.h"

#include "player/frmMain.h"

#include "app/docking.h"
#include "app/globals.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/screen.h"
#include "platform/units.h"

namespace {

constexpr double kSlideStep = 400;    // twips per tick of a slide
constexpr double kStrip = 50;         // what stays on the screen after a slide up
constexpr double kDockedTop = 20;     // the Top while docked at the top edge
constexpr double kWatchMargin = 20;   // the pointer watch's margin around the windows

// A window that is loaded and shown; looking does not load it.
template <class F>
bool Shown(rt::FormRef<F> &ref)
{
    return ref.IsLoaded() && ref.peek().Visible();
}

// Hides a window that is loaded; one that is not has nothing to hide.
template <class F>
void HideIfLoaded(rt::FormRef<F> &ref)
{
    if (ref.IsLoaded())
        ref.peek().Hide();
}

// A bound of the pointer watch: twips rounded, divided by the twips per pixel, cut.
rt::Long PixelBound(double twips)
{
    return rt::IntDiv(twips, rt::TwipsPerPixel);
}

} // namespace

bool PointerLeftDockedWindows(QPoint pointer, double left, double width, double below)
{
    const rt::Long leftBound = PixelBound(left - kWatchMargin);
    const rt::Long rightBound = PixelBound(left + width + kWatchMargin);
    const rt::Long lowerBound = PixelBound(below + kWatchMargin);
    return pointer.x() < leftBound || pointer.x() > rightBound || pointer.y() > lowerBound;
}

bool MainWindowAtTopEdge()
{
    if (DockedAtTop)
        return true;
    if (!::frmMain.IsLoaded())
        return false;
    const class frmMain &m = ::frmMain.peek();
    return m.Timer3.Enabled() || m.Timer4.Enabled() || m.Top() + m.Height() <= kStrip;
}

void frmMain::StartSlideUp()
{
    Timer4.setEnabled(false);
    Timer3.setEnabled(true);
}

void frmMain::StartSlideDown()
{
    Timer3.setEnabled(false);
    Timer4.setEnabled(true);
}

void frmMain::Image1_Drag(int Event, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    switch (Event) {
    case 0: // down: the drag origin, x as a single, y rounded to a whole twip
        if (Button == rt::vbLeftButton) {
            DragX = static_cast<float>(X);
            DragY = rt::CInt(Y);
        }
        break;

    case 1: { // move
        // The window follows the pointer while the left button alone is held.
        if (Button == rt::vbLeftButton) {
            setTop(Top() + Y - DragY);
            setLeft(Left() + X - DragX);
        }

        // The buttons back to their normal looks.
        RestoreButtonLooks();
        P2[0]->setPicture(P2[1]->Picture());
        MTV1[0]->setPicture(MTV1[1]->Picture());
        list->setPicture(Shown(::frmList) ? listHide[0]->Picture() : listShow[0]->Picture());
        down[0]->setPicture(down[2]->Picture());
        ID3TAG[0]->setPicture(ID3TAG[1]->Picture());

        DockChildWindows();

        // Hidden at the top edge with the list window hidden: the pointer on the strip
        // brings the window down, unless it is still sliding up.
        if (Top() == kStrip - Height() && !Timer3.Enabled())
            StartSlideDown();

        if (!(Shown(::frmLrc) || Shown(::frmNet) || Shown(::PicList)) || !Timer1.Enabled()) {
            for (int i = 0; i <= 3; ++i)
                Menus[i]->setPicture(Menus2[i]->Picture());
        }
        break;
    }

    case 2: // up: a drag released near the top edge hides the window there
        rt::ResumeNext([&] {
            if (Button == rt::vbLeftButton && Top() < kDockedTop)
                StartSlideUp();
        });
        break;

    default:
        break;
    }
}

// The slide up: closes the side windows, then moves the window (and the list window
// under it) up until only the bottom strip of the lowest one shows.
void frmMain::Timer3_Timer()
{
    rt::ResumeNext([&] { Timer4.setEnabled(false); }); // never against a slide down
    rt::ResumeNext([&] {
        if (Shown(::frmLrc))
            ::frmLrc->T1_Click();
    });
    rt::ResumeNext([&] {
        if (Shown(::frmNet))
            ::frmNet->T1_Click();
    });
    rt::ResumeNext([&] {
        if (Shown(::LrcDown)) {
            ::LrcDown->setTopmost(false);
            ::LrcDown->Hide();
        }
    });
    rt::ResumeNext([&] { HideIfLoaded(::frmstate); });
    rt::ResumeNext([&] { HideIfLoaded(::PicList); });
    rt::ResumeNext([&] { HideIfLoaded(::QQPai); });
    rt::ResumeNext([&] { HideIfLoaded(::Detail); });
    rt::ResumeNext([&] { Timer5.setEnabled(false); });

    rt::Form &lst = ::frmList.peek();
    if (Shown(::frmList)) {
        bool moving = false;
        rt::ResumeNext([&] { moving = Top() > -(Height() + lst.Height()); });
        if (moving) {
            rt::ResumeNext([&] { setTop(Top() - kSlideStep); });
            rt::ResumeNext([&] { lst.setTop(Top() + Height()); });
        } else {
            rt::ResumeNext([&] { setTop(kStrip - Height() - lst.Height()); });
            rt::ResumeNext([&] { lst.setTop(Top() + Height()); });
            rt::ResumeNext([&] { Timer3.setEnabled(false); });
        }
    } else {
        if (Top() > -Height()) {
            rt::ResumeNext([&] { setTop(Top() - kSlideStep); });
        } else {
            rt::ResumeNext([&] { setTop(kStrip - Height()); });
            rt::ResumeNext([&] { Timer3.setEnabled(false); });
        }
    }
}

// The slide down: back to Top 20 with the list window under it, then docked there
// with the pointer watched.
void frmMain::Timer4_Timer()
{
    // A slide up started while this one ran wins: only the slide up is started without
    // looking at the other timer.
    if (Timer3.Enabled()) {
        rt::ResumeNext([&] { Timer4.setEnabled(false); });
        return;
    }
    rt::ResumeNext([&] { Timer5.setEnabled(false); });
    rt::Form &lst = ::frmList.peek();
    if (Top() < 0) {
        rt::ResumeNext([&] { setTop(Top() + kSlideStep); });
        rt::ResumeNext([&] { lst.setTop(Top() + Height()); });
    } else {
        rt::ResumeNext([&] { setTop(kDockedTop); });
        rt::ResumeNext([&] { lst.setTop(kDockedTop + Height()); });
        DockedAtTop = true;
        rt::ResumeNext([&] { Timer5.setEnabled(true); });
        rt::ResumeNext([&] { Timer4.setEnabled(false); });
    }
}

// The pointer watch while docked at the top edge: the slide up starts when the pointer
// leaves the windows' column or goes below them; above them is no bound.
void frmMain::Timer5_Timer()
{
    if (Top() != kDockedTop || !DockedAtTop) {
        rt::ResumeNext([&] { Timer3.setEnabled(false); });
        rt::ResumeNext([&] { Timer4.setEnabled(false); });
        rt::ResumeNext([&] { Timer5.setEnabled(false); });
        DockedAtTop = false;
        return;
    }
    rt::ResumeNext([&] { CursorPos = rt::GetCursorPos(); });
    bool left = false;
    rt::ResumeNext([&] {
        const double below = Shown(::frmList) ? Height() + ::frmList.peek().Height() : Height();
        left = PointerLeftDockedWindows(CursorPos, Left(), Width(), below);
    });
    if (left) {
        rt::ResumeNext([&] { StartSlideUp(); });
        rt::ResumeNext([&] { Timer5.setEnabled(false); });
    }
}
