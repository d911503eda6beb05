// The main window's tray icon: its tip follows the playing song, a double click brings
// the window back and the right button opens the tray popup near the lower right
// corner of the screen.
#include "player/frmMain.h"

#include "app/globals.h"
#include "player/SysTray.h"
#include "platform/screen.h"
#include "platform/units.h"

#include <cmath>

namespace {

QString TipText()
{
    return CurrentTitle.isEmpty() ? QStringLiteral("Chartwave") : CurrentTitle;
}

} // namespace

void frmMain::cSysTray1_MouseMove(int ID)
{
    (void)ID;
    cSysTray1->setTrayTip(TipText());
}

void frmMain::cSysTray1_MouseDblClick(int Button, int ID)
{
    (void)Button, (void)ID;
    setWindowState(0);
    Show();
}

void frmMain::cSysTray1_MouseUp(int Button, int ID)
{
    (void)ID;
    if (Button != rt::vbRightButton)
        return;

    // The screen in whole pixels; the corner's margins are pixel counts taken as twips.
    const long twipsPerPixel = rt::TwipsPerPixel;
    const long widthPixels = std::lround(rt::ScreenWidthTwips()) / twipsPerPixel;
    const long heightPixels = std::lround(rt::ScreenHeightTwips()) / twipsPerPixel;
    class SysTray &popup = *::SysTray;
    const double top = rt::ScreenHeightTwips() - popup.Height() - std::floor(heightPixels * 0.599);
    const double left = rt::ScreenWidthTwips() - popup.Width() - std::floor(widthPixels * 0.244);
    popup.Move(left, top);

    popup.Show();
    // A window shown from the tray becomes the foreground window, which the popup's
    // timer watches.
    popup.SetForeground();
    popup.Timer1.setEnabled(true);
}

void frmMain::FollowTrayTip()
{
    if (!Loaded() || !cSysTray1)
        return;
    const QString tip = TipText();
    if (cSysTray1->TrayTip() != tip)
        cSysTray1->setTrayTip(tip);
}

void frmMain::StartTrayTipWatch()
{
    // The song changes in many places; a check once a second keeps the tip of trays
    // that only read it (and never report the pointer) after the playing song.
    auto *watch = new rt::Timer(widget());
    watch->OnTimer = [this] { FollowTrayTip(); };
    watch->setInterval(1000);
}
