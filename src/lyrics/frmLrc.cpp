/*
 * Builds and runs the lyrics window. CreateControls lays out the lyrics display, the bottom strip
 * with its two buttons, and three hidden notes. It also wires the display's seek and width
 * requests and the buttons' mouse events to the handlers below. Form_Load docks the window at the
 * main window's edge; Form_Resize keeps a minimum size, fits the display and restacks the strip
 * under it. Button 0 pops up the lyrics menu and button 1 calls the menu form's download handler.
 * A drag on the lyrics seeks the main player, but only within the part already downloaded.
 */
#include "lyrics/frmLrc.h"

#include "app/skins.h"
#include "app/config.h"
#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "menus/Menu.h"
#include "player/frmMain.h"
#include "platform/menus.h"

#include <cmath>

using design::MakeImage;

void frmLrc::CreateControls()
{
    setCaption(QStringLiteral("歌词秀"));
    QWidget *w = chrome.DesignWindow(skin_titles::frmLrc, 4815, 6450, true);

    LRC1 = new LRC(w);
    LRC1->Move(90, 345, 4635, 5455);

    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 5160, 5370, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 5190, 5550, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 5595, 5370, 30);
    // Each button has three pictures in the same place: Image3 is the one shown, and Image4 and
    // Image5 are hidden holders of the hover and normal pictures that get copied into it.
    for (int i = 0; i < 2; ++i) {
        const double left = i == 0 ? 90 : 1320;
        Image3.Add(i, MakeImage(w, QStringLiteral("frmLrc.Image3.%1").arg(i), left, 5280, 1035, 225));
        Image4.Add(i, MakeImage(w, QStringLiteral("frmLrc.Image4.%1").arg(i), left, 5280, 1035, 225))->hide();
        Image5.Add(i, MakeImage(w, QStringLiteral("frmLrc.Image5.%1").arg(i), left, 5280, 1035, 225))->hide();
    }

    // Each row of places gives left, top, width and height for the note of the same index; only
    // note 0 passes 2 as the last argument.
    static const char *const notes[] = {"点此关闭此类提醒", "歌词可能有误,请手动更换!", "offset=500"};
    static constexpr double places[3][4] = {{90, 6200, 4815, 180}, {2560, 5910, 2070, 180}, {1800, 90, 750, 180}};
    for (int i = 0; i < 3; ++i) {
        auto *note = design::MakeLabel(w, QString::fromUtf8(notes[i]), places[i][0], places[i][1], places[i][2],
                                       places[i][3], i == 0 ? 2 : 0);
        // This colour is replaced for all three notes in Form_Load.
        note->setForeColor(255);
        note->hide();
        // Raised so the notes stay above the display and strip created before them.
        note->raise();
        CheckLabel.Add(i, note);
    }

    chrome.Connect(this);
    // The display hands over a double and an int, but the handlers take a float and an rt::Long by
    // reference, so locals of those types are made to bind to.
    LRC1->SeekRequest = [this](double seconds) {
        float s = float(seconds);
        LRC1_SeekRequest(s);
    };
    LRC1->WidthRequest = [this](int width) {
        rt::Long w = width;
        LRC1_WidthRequest(w);
    };
    CheckLabel.Click = [this](int i) { CheckLabel_Click(i); };
    Image3.MouseMove = [this](int i, int b, int s, double x, double y) { Image3_MouseMove(i, b, s, x, y); };
    Image3.MouseUp = [this](int i, int b, int s, double x, double y) { Image3_MouseUp(i, b, s, x, y); };
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };
}

void frmLrc::Form_Load()
{
    chrome.DockAtMainEdge();
    CheckLabel[0]->setForeColor(rt::RGB(41, 115, 189));
    CheckLabel[1]->setForeColor(rt::RGB(41, 115, 189));
    CheckLabel[2]->setForeColor(rt::RGB(77, 163, 12));
}

void frmLrc::Form_Resize()
{
    // The minimum height follows the main window: with the main window 4000 high, this window is
    // kept at least 6500 high and at least 4815 wide.
    chrome.KeepMinimumSize(4815, MainWindow().Height() + 2500);
    const double W = Width();
    const double H = Height();

    chrome.Layout();

    LRC1->setTop(345);
    LRC1->setLeft(90);
    // The display keeps 345 above it and 650 below it for the strip (995 in all), and 90 on each
    // side.
    LRC1->setHeight(H - 995);
    LRC1->setWidth(W - 180);

    menuBg->setWidth(LRC1->Width());
    Image1->setWidth(menuBg->Width());
    Image1->setTop(LRC1->Top() + LRC1->Height());
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->setTop(menuBg->Top() + menuBg->Height() - 20);
    Image2->setLeft(90);
    Image1->setLeft(90);
    Image2->setWidth(menuBg->Width());

    // Both buttons share one top, centred in the strip; their lefts stay at the design's 90 and
    // 1320.
    Image3[0]->setTop(menuBg->Top() + (menuBg->Height() - Image3[0]->Height()) / 2);
    Image3[1]->setTop(Image3[0]->Top());

    // Notes 0 and 1 are pinned to the bottom edge, 250 and 540 above it.
    CheckLabel[0]->setTop(H - 250);
    CheckLabel[1]->setTop(H - 540);

    RoundWindow(*this);

    if (Visible())
        GiveWayAtRightEdge(*this);
}

void frmLrc::T1_Click()
{
    Hide();
    ::frmMain->Menus[0]->setPicture(::frmMain->Menus2[0]->Picture());
    SaveConfig();
}

// Only the two mismatch notes react; a click on the offset note (2) does nothing. The option
// change is written at once.
void frmLrc::CheckLabel_Click(int Index)
{
    if (Index != 0 && Index != 1)
        return;
    SetCheckLyricsFormat(false);
    SaveConfig();
}

void frmLrc::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    chrome.Drag(Index, Button, X, Y);
    // The minimum passed to the grip matches the one Form_Resize keeps.
    chrome.GripResize(Index, Button, X, Y, 4815, MainWindow().Height() + 2500);
    // Any run-time error while resetting the close button is passed over, so the drag handling
    // still ends normally.
    rt::ResumeNext([&] { chrome.ResetCloseButton(); });
}

void frmLrc::Image3_MouseMove(int Index, int, int, double, double)
{
    Image3[Index]->setPicture(Image4[Index]->Picture());
}

void frmLrc::menuBg_MouseMove(int, int, double, double)
{
    Image3[0]->setPicture(Image5[0]->Picture());
    Image3[1]->setPicture(Image5[1]->Picture());
}

// Both pictures go back to normal on any release, before the button test, so a right click also
// clears the hover look.
void frmLrc::Image3_MouseUp(int Index, int Button, int, double X, double)
{
    Image3[0]->setPicture(Image5[0]->Picture());
    Image3[1]->setPicture(Image5[1]->Picture());
    if (Button != rt::vbLeftButton)
        return;
    if (Index == 0) {
        // The lyrics menu, just below the button where it was released.
        rt::PopupMenu(widget(), ::Menu->tiaoz, rt::vbPopupMenuLeftAlign, Image3[0]->Left() + X,
                      Image3[0]->Top() + Image3[0]->Height());
    } else if (Index == 1) {
        ::Menu->xiazai_Click(0);
    }
}

// Position is in milliseconds and the player takes seconds: 83500 becomes 83.5.
bool frmLrc::SetMusicPos(rt::Long &Position)
{
    ::frmMain->MP->controls.setCurrentPosition(double(Position) / 1000.0);
    return true;
}

void frmLrc::LRC1_SeekRequest(float &Seconds)
{
    // Only while playing, and only as far as the song has been downloaded.
    int state = 0;
    rt::ResumeNext([&] { state = ::frmMain->MP->playState(); });
    if (state != rt::mpsPlaying)
        return;
    // downloadProgress is a percentage, so progress × duration × 10 is the downloaded part in
    // milliseconds: 50 percent of a 240-second song gives 50 × 240 × 10 = 120000.
    double limit = 0;
    rt::ResumeNext([&] {
        limit = std::floor(double(::frmMain->MP->network.downloadProgress()) * ::frmMain->MP->currentMedia.duration() *
                           10.0);
    });
    double target = 0;
    // The lyrics time includes the offset, so it is taken out: a line at 30.5 s with an offset of
    // 500 seeks to 30000 ms.
    rt::ResumeNext([&] { target = double(Seconds) * 1000.0 - double(LrcOffset); });
    // A target past the downloaded part is dropped, not moved back to the limit.
    rt::ResumeNext([&] {
        if (limit >= target) {
            rt::Long position = rt::CLng(target);
            SetMusicPos(position);
        }
    });
}

// When the display is narrower than it asks, the window gets the request plus 180; Form_Resize
// then gives the display W - 180, exactly the width asked. Otherwise the window goes back to 4815.
void frmLrc::LRC1_WidthRequest(rt::Long &Width)
{
    if (LRC1->Width() < Width)
        setWidth(double(Width) + 180);
    else
        setWidth(4815);
}
