/*
 * Runs the video window. The search box and button hand a keyword to VideoSearch, and the grid MSF
 * lists the results. A double click on a row records the status text and the playing row and hands
 * the row's address to ResolveVideo. The player's state events set the status label, pause the
 * main window's song and switch Timer3 for buffering progress. A double click on the picture goes
 * full screen, and Timer1 brings the player's controls back once full screen ends. Most handlers
 * wrap each step in rt::ResumeNext, so one failing call does not stop the steps after it.
 */
#include "video/MTV.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/grids.h"
#include "app/skins.h"
#include "menus/Menu.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "player/frmMain.h"
#include "video/videosearch.h"

using design::MakeImage;

namespace {

// The hint shown in the search box while it has no focus. Image99_Click hands it to
// design::HoldsSearch with the box.
const QString &kPlaceholder = design::kVideoSearchHint;

// The window's labels are centred.
rt::Label *MakeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    return design::MakeLabel(parent, caption, left, top, width, height, 2);
}

} // namespace

MTV::MTV()
{
    setCaption(QStringLiteral("MTV"));
    // All three timers start disabled. Image4_DblClick enables Timer1 and WMP_PlayStateChange
    // switches Timer3; Timer2 steps the loading animation at each tick.
    Timer1.setInterval(50);
    Timer1.setEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.setInterval(100);
    Timer2.setEnabled(false);
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer3.setInterval(100);
    Timer3.setEnabled(false);
    Timer3.OnTimer = [this] { Timer3_Timer(); };
}

void MTV::CreateControls()
{
    QWidget *w = chrome.DesignWindow(skin_titles::MTV, 4605, 6450);

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);

    // Image4 sits at the same corner as the player and is lowered later, serving as the target for
    // double and right clicks on the video.
    Image4 = MakeImage(w, QString(), 90, 345, 4575, 3615);
    Image4->DblClick = [this] { Image4_DblClick(); };
    Image4->MouseUp = [this](int b, int s, double x, double y) { Image4_MouseUp(b, s, x, y); };
    WMP = new WindowsMediaPlayer(w);
    WMP->setShowsVideo(true);
    WMP->setUiMode(QStringLiteral("full"));
    WMP->Move(90, 345, 4500, 4270);
    // Both events go to one handler, which ignores the value passed and reads playState itself. An
    // open-state value is therefore never taken for a play state.
    WMP->OpenStateChange = [this](int state) { WMP_PlayStateChange(state); };
    WMP->PlayStateChange = [this](int state) { WMP_PlayStateChange(state); };
    // The engine takes no mouse input: a double-click or a right click on the shown
    // video reaches the overlay's handlers, at the overlay's coordinates.
    WMP->DoubleClick = [this](int, int, double, double) { Image4_DblClick(); };
    WMP->Click = [this](int b, int s, double x, double y) {
        // The coordinates are shifted from the player to the overlay. With both at left 90 and top
        // 345 the shift is zero, but it keeps the menu position right if either control moves.
        Image4_MouseUp(b, s, x + WMP->Left() - Image4->Left(), y + WMP->Top() - Image4->Top());
    };

    // Frame1 must exist before the picture height is set, since that height is its top minus the
    // player's: 3660 − 345 = 3315.
    Frame1 = new rt::Frame(w);
    Frame1->setBorderStyle(0);
    Frame1->setBackColor(rt::RGB(0, 0, 0));
    Frame1->Move(90, 3660, 4455, 280);
    // The video shows above the status bar: the player's lower part lies under the
    // status bar, the decorations and the grid, and the native video surface must
    // not cover them (it would take the clicks on the grid's first rows).
    WMP->setPictureHeight(Frame1->Top() - WMP->Top());
    // Label1 is the status line that WMP_PlayStateChange, MSF_DblClick and Timer3 write to.
    // Double-clicking it acts like double-clicking the video.
    Label1 = MakeLabel(Frame1.get(), QStringLiteral("Chartwave网络音乐播放器"), 0, 40, 4455, 205);
    Label1->DblClick = [this] { Image4_DblClick(); };

    for (int i = 0; i <= 1; ++i) {
        auto *p = Picture2.Add(i, new rt::PictureBox(w));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(9, 62, 154));
        // Two small blocks at the left (90) and right (4460) ends, above the grid.
        p->Move(i == 0 ? 90 : 4460, 3980, 60, 150);
    }
    Picture1 = new rt::PictureBox(w);
    Picture1->setBorderStyle(0);
    Picture1->setBackColor(rt::RGB(9, 62, 154));
    Picture1->Move(90, 4130, 4200, 240);

    MSF = new VSFlexGrid(w);
    MSF->Move(90, 4125, 4625, 1680);
    MSF->DblClick = [this] { MSF_DblClick(); };
    MSF->MouseDown = [this](int b, int s, double x, double y) { MSF_MouseDown(b, s, x, y); };
    MSF->MouseUp = [this](int b, int s, double x, double y) { MSF_MouseUp(b, s, x, y); };

    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 5800, 4425, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 5830, 4425, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 6155, 4425, 30);
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };

    Image100 = MakeImage(w, QStringLiteral("search.frame"), 120, 5860, 2295, 270);
    Image100->setToolTipText(QStringLiteral("搜索"));
    Text2 = design::MakeSearchBox(w, kPlaceholder, 285, 5890, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->KeyPress = [this](int &KeyAscii) { Text2_KeyPress(KeyAscii); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    // Look 0 is the one shown; 1, 2 and 3 supply its normal, hover and pressed pictures for the
    // mouse handlers below.
    design::MakeLooks(Image99, w, {"search.design", "search.normal", "search.hover", "search.pressed"}, 2100, 5875, 315,
                      240);
    Image99[0]->setToolTipText(QStringLiteral("搜索MTV"));
    Image99.Click = [this](int Index) {
        // Image99_Click takes an rt::Integer by reference, so the index is copied into a local
        // first.
        rt::Integer i = static_cast<rt::Integer>(Index);
        Image99_Click(i);
    };
    Image99.MouseDown = [this](int i, int b, int s, double x, double y) { Image99_MouseDown(i, b, s, x, y); };
    Image99.MouseMove = [this](int i, int b, int s, double x, double y) { Image99_MouseMove(i, b, s, x, y); };
    Image99.MouseUp = [this](int i, int b, int s, double x, double y) { Image99_MouseUp(i, b, s, x, y); };

    Label2 = MakeLabel(w, QString(), 2520, 5910, 1920, 195);
    for (int i = 0; i <= 2; ++i)
        Image3.Add(i, MakeImage(w, QString(), 0, 0, 1035, 225))->setVisible(false);

    // The loading panel, over the video area and the grid.
    Frame3 = design::MakePanel(w, 90, 345, 4455, 360);
    // The loading frames go inside Frame3, so hiding the panel hides the animation with it.
    design::MakeLoadingFrames(Pic2, Frame3.get(), 1560, 3120);
    Label10 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 4560, 4425, 195);
    Frame3->hide();

    // Lowering these keeps the grid, search box and buttons above the bar and overlay images.
    for (rt::Image *i : {Image1.get(), menuBg.get(), Image2.get(), Image4.get()})
        i->lower();

    chrome.Connect(this);
}

void MTV::Form_Load()
{
    chrome.DockAtMainEdge();
    Text2->setBackColor(rt::RGB(191, 221, 245));
    Text2->setForeColor(rt::RGB(76, 97, 143));
    Label10->setForeColor(rt::RGB(76, 97, 143));
    Label2->setForeColor(rt::RGB(76, 97, 143));
    Label1->setForeColor(rt::RGB(33, 219, 255));
    // The box starts with the placeholder; Text2_Click clears it and Text2_LostFocus restores it.
    Text2->setText(kPlaceholder);
    SetupVideoGrid();
}

void MTV::Form_Resize()
{
    const double W = Width();
    const double H = Height();
    chrome.Layout();
    menuBg->setWidth(W - 180);
    Image1->setWidth(menuBg->Width());
    // This is H − 650, as in the tag window. For the design height 6450 it gives 5800, Image1's
    // top in CreateControls.
    Image1->setTop(H - 995 + 345);
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->setTop(menuBg->Top() + menuBg->Height() - 20);
    Image2->setLeft(90);
    Image1->setLeft(90);
    Image2->setWidth(menuBg->Width());
    WMP->setWidth(W - 180);
    MSF->setWidth(W - 180);
    Frame1->setWidth(W - 180);
    // Image4 is one unit wider than the other W − 180 controls.
    Image4->setWidth(W - 180 + 1);
    Frame3->setWidth(W - 180);
    Frame3->setHeight(H - 995);
    // The first loading frame is centred in the panel's width.
    Pic2[0]->setLeft(Frame3->Width() / 2 - Pic2[0]->Width() / 2);
    RoundWindow(*this);
}

void MTV::Image99_Click(rt::Integer &Index)
{
    (void)Index;
    // Returns unless design::HoldsSearch accepts the box's text against the placeholder.
    if (!design::HoldsSearch(*Text2, kPlaceholder))
        return;
    // The playing video is stopped first, and DoEvents lets the pending events run before the
    // search starts.
    WMP->controls.stop();
    rt::DoEvents();
    QString keyword = rt::Trim(Text2->Text());
    VideoSearch(keyword);
}

void MTV::MSF_DblClick()
{
    // The grid's handlers ignore run-time errors and go on.
    bool act = false;
    // Only a row from 1 on with a non-blank title in column 1 starts a video.
    rt::ResumeNext([&] { act = MSF->Row() >= 1 && !rt::Trim(MSF->TextMatrix(MSF->Row(), 1)).isEmpty(); });
    if (!act)
        return;
    rt::ResumeNext([&] { Label1->setCaption(QStringLiteral("信息获取中,请稍候...")); });
    rt::ResumeNext([&] {
        // The status reads column 2, then " --- ", then the title from column 1.
        // WMP_PlayStateChange shows it once playback begins.
        VideoStatusText = QStringLiteral("正在播放: ") + MSF->TextMatrix(MSF->Row(), 2) + QStringLiteral(" --- ") +
                          MSF->TextMatrix(MSF->Row(), 1);
    });
    // MSF_MouseUp compares against this row to enable MTV002.
    rt::ResumeNext([&] { PlayingVideoRow = static_cast<rt::Integer>(MSF->Row()); });
    rt::ResumeNext([&] { MTVNames = rt::Trim(MSF->TextMatrix(MSF->Row(), 1)); });
    rt::ResumeNext([&] {
        QString address = MSF->TextMatrix(MSF->Row(), 3);
        // Column 3 holds the row's address, which ResolveVideo takes.
        ResolveVideo(address);
    });
}

void MTV::MSF_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    // Selecting the row under the pointer on press means MSF_MouseUp's right-click menu acts on
    // the row that was clicked.
    rt::ResumeNext([&] { MSF->setRow(MSF->MouseRow()); });
}

void MTV::MSF_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbRightButton)
        return;
    bool titled = false;
    rt::ResumeNext([&] { titled = !rt::Trim(MSF->TextMatrix(MSF->Row(), 1)).isEmpty(); });
    if (!titled)
        return;
    // MTV002 is enabled only while the clicked row is the playing one.
    rt::ResumeNext([&] { ::Menu->MTV002.Enabled = MSF->Row() == PlayingVideoRow; });
    // The grid coordinates are turned into window coordinates by adding the grid's position.
    rt::ResumeNext([&] { rt::PopupMenu(widget(), ::Menu->MTV001, 0, MSF->Left() + X, MSF->Top() + Y); });
}

void MTV::WMP_PlayStateChange(int NewState)
{
    (void)NewState;
    // Acts on the player's state as it is now; errors are ignored.
    int state = 0;
    // If reading the state fails, state stays 0 and no case below runs.
    rt::ResumeNext([&] { state = WMP->playState(); });
    auto status = [this](const QString &text) { rt::ResumeNext([&] { Label1->setCaption(text); }); };
    switch (state) {
    case rt::mpsStopped:
        status(QStringLiteral("播放已停止"));
        Timer3.setEnabled(false);
        break;
    case rt::mpsPaused:
        status(QStringLiteral("播放已暂停"));
        Timer3.setEnabled(false);
        break;
    case rt::mpsPlaying:
        // Timer3 runs only in the buffering state. Every other state listed here turns it off, and
        // other states leave it as it was.
        Timer3.setEnabled(false);
        status(VideoStatusText);
        rt::ResumeNext([] {
            // A playing song pauses while the video plays.
            if (::frmMain.IsLoaded() && ::frmMain->MP->playState() == rt::mpsPlaying)
                ::frmMain->I1_Click(2);
        });
        break;
    case rt::mpsBuffering:
        Timer3.setEnabled(true);
        break;
    case rt::mpsTransitioning:
        status(QStringLiteral("连接媒体..."));
        Timer3.setEnabled(false);
        break;
    case rt::mpsMediaError:
        status(QStringLiteral("媒体错误"));
        Timer3.setEnabled(false);
        break;
    default:
        break;
    }
}

void MTV::Image4_DblClick()
{
    bool playing = false;
    rt::ResumeNext([&] { playing = WMP->playState() == rt::mpsPlaying; });
    if (!playing)
        return;
    // Only a playing video goes full screen. The controls are hidden first, and Timer1 watches for
    // the end of full screen.
    rt::ResumeNext([&] { WMP->setUiMode(QStringLiteral("none")); });
    rt::ResumeNext([&] { WMP->setFullScreen(true); });
    Timer1.setEnabled(true);
}

void MTV::Image4_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbRightButton)
        return;
    rt::PopupMenu(widget(), ::Menu->WMV1, 0, Image4->Left() + X, Image4->Top() + Y);
}

void MTV::Timer1_Timer()
{
    rt::ResumeNext([&] {
        // Once full screen ends, the full controls come back and the timer stops itself, so it
        // polls only while full screen lasts.
        if (!WMP->fullScreen()) {
            WMP->setUiMode(QStringLiteral("full"));
            Timer1.setEnabled(false);
        }
    });
}

void MTV::Timer3_Timer()
{
    // Shows the player's buffering progress as a percentage, every 100 ms while Timer3 is on.
    Label1->setCaption(QStringLiteral("缓冲处理: ") + QString::number(WMP->network.bufferingProgress()) +
                       QStringLiteral("%"));
}

void MTV::Image99_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    // Pressed look from image 3; Image99_MouseUp and menuBg_MouseMove restore the normal image 1.
    Image99[0]->setPicture(Image99[3]->Picture());
}

void MTV::Image99_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    // Hover look from image 2.
    Image99[0]->setPicture(Image99[2]->Picture());
}

void MTV::Image99_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    Image99[0]->setPicture(Image99[1]->Picture());
}

void MTV::menuBg_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    // Leaving the button for the bar restores the normal look.
    Image99[0]->setPicture(Image99[1]->Picture());
}

void MTV::T1_Click()
{
    // Closing only hides the window and stops a video that is not already stopped.
    Hide();
    if (WMP->playState() != rt::mpsStopped)
        WMP->controls.stop();
}

void MTV::skins_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    // The window's own drop test: Top strictly within 300 twips of the main window's
    // Top, Left strictly within 300 twips of its right edge.
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    rt::Form &m = MainWindow();
    const double edge = m.Left() + m.Width();
    // Example: a main window at Left 1000 and Width 5000 gives an edge of 6000. A drop at Left
    // 5800 with Top within 300 of the main window's Top snaps to Top = main Top and Left 6001.
    if (Top() > m.Top() - 300 && Top() < m.Top() + 300 && Left() > edge - 300 && Left() < edge + 300) {
        setTop(m.Top());
        setLeft(edge + 1);
        // The docked flag records whether the window is attached; any other drop clears it.
        DockedWindows[dockMTV] = true;
        KeepWindowsOnScreen(dockMTV);
    } else {
        DockedWindows[dockMTV] = false;
    }
}

void MTV::Text2_Click()
{
    // A click empties the box, including the placeholder.
    Text2->setText(QString());
}

void MTV::Text2_KeyPress(int &KeyAscii)
{
    // Enter (13) starts a search, the same as clicking the search button.
    if (KeyAscii == 13) {
        rt::Integer i = 0;
        Image99_Click(i);
    }
}

void MTV::Text2_LostFocus()
{
    // Leaving the box always puts the placeholder back, dropping any typed keyword.
    Text2->setText(kPlaceholder);
}

void MTV::Timer2_Timer()
{
    // Each tick shows the next loading frame inside Frame3.
    design::NextLoadingFrame(Animal, *Frame3, Pic2);
}
