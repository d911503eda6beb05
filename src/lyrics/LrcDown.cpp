/*
 * Builds and runs the lyrics chooser window. CreateControls lays out the grid, the button bar and
 * the link label, and wires their events to the handlers below. Form_Load centres the hidden
 * window over the lyrics window and sets its DockedWindows entry; Form_Resize keeps the grid and
 * bar sized to the window. The download button takes the grid's current row and either downloads
 * that row's link for CurrentTitle or clears the lyrics display with a failure message.
 * Double-clicking a row shows its link in Label1.
 */
#include "lyrics/LrcDown.h"

#include "app/skins.h"
#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/grids.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lyricsearch.h"
#include "platform/text.h"

#include <QApplication>
#include <QPalette>

using design::MakeImage;

void LrcDown::CreateControls()
{
    setCaption(QStringLiteral("歌词选择"));
    QWidget *w = chrome.DesignWindow(skin_titles::LrcDown, 4200, 4350);

    MSF = new VSFlexGrid(w);
    MSF->Move(90, 345, 4020, 3355);
    MSF->setCols(4);
    MSF->setRows(15);

    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 3700, 4020, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 3730, 4020, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 4055, 4020, 30);
    // Only picture 0 stays visible; 1 and 2 are hidden holders of the normal and hover pictures
    // that the mouse-move handlers copy into it.
    for (int i = 0; i < 3; ++i) {
        auto *button = MakeImage(w, QStringLiteral("LrcDown.Image3.%1").arg(i), 1582.5, 3790, 1035, 225);
        Image3.Add(i, button);
        if (i > 0)
            button->hide();
    }

    Label1 = design::MakeLabel(w, QString(), 90, 4080, 3915, 195);
    Label1->setForeColor(rt::FromQColor(QApplication::palette().color(QPalette::Highlight)));
    Label1->setUseMnemonic(false); // links show "&" as they stand
    Label1->hide();

    chrome.Connect(this);
    MSF->DblClick = [this] { MSF_DblClick(); };
    Image3.Click = [this](int i) { Image3_Click(i); };
    Image3.MouseMove = [this](int i, int b, int s, double x, double y) { Image3_MouseMove(i, b, s, x, y); };
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };
}

// Centres vertically: with the lyrics window at top 1000 and 6450 high, and this window 4350 high,
// the top is 1000 + (6450 - 4350) / 2 = 2050.
float LrcDown::PlaceTop()
{
    rt::Form &lrc = ::frmLrc.peek();
    return float(lrc.Top()) + (float(lrc.Height()) - float(Height())) / 2.0f;
}

float LrcDown::PlaceLeft()
{
    rt::Form &lrc = ::frmLrc.peek();
    return float(lrc.Left()) + (float(lrc.Width()) - float(Width())) / 2.0f;
}

// PlaceTop and PlaceLeft read the lyrics window's current place and size, so the chooser opens
// over it.
void LrcDown::Form_Load()
{
    Hide();
    setTop(PlaceTop());
    setLeft(PlaceLeft());
    SetupLrcDownGrid();
    DockedWindows[dockLrcDown] = true;
}

void LrcDown::Form_Resize()
{
    const double W = Width();
    const double H = Height();
    chrome.Layout();

    // With the design height 4350 this gives 3355, the design height of the grid: 345 is left
    // above it and 650 below it for the bar. 180 leaves 90 on each side.
    MSF->setHeight(H - 995);
    MSF->setWidth(W - 180);

    menuBg->setWidth(MSF->Width());
    Image1->setWidth(menuBg->Width());
    // The upper line, the bar and the lower line stack under the grid in that order, each top
    // taken from the one above, so these assignments must keep this order.
    Image1->setTop(MSF->Top() + MSF->Height());
    menuBg->setTop(Image1->Top() + Image1->Height());
    // The -20 draws the lower line over the bar's last 20 units, as in the design (3730 + 345 - 20
    // = 4055).
    Image2->setTop(menuBg->Top() + menuBg->Height() - 20);
    Image1->setLeft(90);
    Image2->setLeft(90);
    Image2->setWidth(menuBg->Width());

    Image3[0]->setTop(menuBg->Top() + (menuBg->Height() - Image3[0]->Height()) / 2);
    // Only the shown button is placed. Centring it in the design width gives (4200 - 1035) / 2 =
    // 1582.5, its design left.
    Image3[0]->setLeft((W - Image3[0]->Width()) / 2);

    RoundWindow(*this);
}

// Closing only hides the window and drops its topmost state. The link label is emptied so that it
// does not come back on the next show.
void LrcDown::T1_Click()
{
    setTopmost(false);
    Hide();
    Label1->setCaption(QString());
    Label1->hide();
}

void LrcDown::skins_MouseUp(int, int, int, double, double)
{
    // The chooser's place is over the lyrics window, not at the main window's edge.
    const float top = PlaceTop();
    const float left = PlaceLeft();
    chrome.DropAt(top, left, top, left);
}

// Row 0 and any row with a blank column 1 are ignored, and the window stays open.
void LrcDown::Image3_Click(int)
{
    const int row = MSF->Row();
    if (row == 0)
        return;
    if (rt::Trim(MSF->TextMatrix(row, 1)).isEmpty())
        return;
    Hide();
    Label1->setCaption(QString());
    Label1->hide();
    // Column 3 holds the link. Without one, the lyrics state is reset (not loaded, display
    // cleared, offset 0) before the failure message, so no old lyrics remain.
    const QString link = rt::Trim(MSF->TextMatrix(row, 3));
    if (!link.isEmpty()) {
        DownloadChosenLrc(rt::Trim(CurrentTitle), link);
    } else {
        LrcLoaded = false;
        ::frmLrc->LRC1->ClearLyrics();
        LrcOffset = 0;
        ::frmLrc->LRC1->ShowMessage(QStringLiteral("歌词下载失败!"));
    }
}

// The current row's trimmed column 3 stays in the label until the window is closed or a download
// starts.
void LrcDown::MSF_DblClick()
{
    Label1->setCaption(rt::Trim(MSF->TextMatrix(MSF->Row(), 3)));
    Label1->show();
}

// The hover picture is set while over the button; moving onto the bar around it restores the
// normal picture, so the bar's mouse-move acts as the button's mouse-leave.
void LrcDown::Image3_MouseMove(int, int, int, double, double)
{
    Image3[0]->setPicture(Image3[2]->Picture());
}
void LrcDown::menuBg_MouseMove(int, int, double, double)
{
    Image3[0]->setPicture(Image3[1]->Picture());
}
