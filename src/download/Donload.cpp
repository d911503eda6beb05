/*
 * A hidden window that hosts the download control. CreateControls builds the frame pictures, a
 * title strip for dragging, a close button, the status text and the Downloader, and Form_Load
 * hides the window at once. When a download completes, the Downloader calls back into
 * Downloader1_DownloadComplete, which writes the outcome to Text1. For the song file, that handler
 * also shrinks and hides the main window's progress lines and clears SongDownloading. Dragging
 * works in two steps: mouse down on Image5 records the grab point, and each later move shifts the
 * window by its offset from that point.
 */
#include "download/Donload.h"

#include "app/globals.h"
#include "player/frmMain.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/units.h"

#include <cmath>

Donload::Donload()
{
    setCaption(QStringLiteral("Form1"));
}

void Donload::CreateControls()
{
    // The pieces below tile this size. The edges are 60 wide and the title strip is 375 high: 375
    // + 3450 = 3825, and 4095 + 60 = 4155.
    Move(Left(), Top(), 4155, 3825);
    setNoTaskbarButton(true);
    setBackColor(rt::RGB(255, 255, 255));

    Image1 = new rt::Image(this); // left edge
    Image1->setStretch(true);
    Image1->Move(0, 375, 60, 3450);
    Image2 = new rt::Image(this); // right edge
    Image2->setStretch(true);
    Image2->Move(4095, 375, 60, 3450);
    Image3 = new rt::Image(this); // bottom edge
    Image3->setStretch(true);
    Image3->Move(0, 3765, 4155, 60);
    Image4 = new rt::Image(this); // behind the status text
    Image4->setStretch(true);
    Image4->Move(60, 375, 4035, 3390);

    Image5 = new rt::Image(this);
    Image5->setStretch(true);
    Image5->Move(0, 0, 4155, 375);
    Image5->MouseDown = [this](int b, int s, double x, double y) { Image5_MouseDown(b, s, x, y); };
    Image5->MouseMove = [this](int b, int s, double x, double y) { Image5_MouseMove(b, s, x, y); };

    Image15 = new rt::Image(this);
    Image15->setStretch(true);
    Image15->Move(3885, 105, 165, 165);
    Image15->setToolTipText(QStringLiteral("关闭"));
    Image15->Click = [this] { Image15_Click(); };

    Text1 = new rt::TextBox(this);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->Move(120, 480, 3915, 3180);
    Text1->setForeColor(rt::RGB(0, 0, 255));
    Text1->setText(QStringLiteral("准备下载\r\n"));
    Text1->DblClick = [this] { Text1_DblClick(); };

    Downloader1 = new Downloader(this);
    // The download table fills the lower part of the text area: 2280 + 1380 = 3660, which is also
    // 480 + 3180.
    Downloader1->Move(120, 2280, 3915, 1380);
    Downloader1->DownloadComplete = [this](long &MaxBytes, QString &SaveFile, bool &LoadError) {
        Downloader1_DownloadComplete(MaxBytes, SaveFile, LoadError);
    };
}

void Donload::Form_Load()
{
    Hide();
}

void Donload::Downloader1_DownloadComplete(long &MaxBytes, QString &SaveFile, bool &LoadError)
{
    (void)MaxBytes;
    // Downloader::Complete passes the saved result here, so LoadError is true when the file was
    // saved and false when it failed.
    if (!LoadError) {
        rt::ResumeNext([&] {
            Text1->setText(QStringLiteral("很抱歉!\r\n下载") + SaveFile + QStringLiteral("发生错误！\r\n"));
        });
        return;
    }
    rt::ResumeNext([&] { Text1->setText(QStringLiteral("文件下载完成!")); });
    if (SaveFile == SongDownloadPath) {
        // The progress line is cut back to a 20-unit stub before both lines are hidden.
        rt::ResumeNext([&] { frmMain->Li1->setX2(frmMain->Li1->X1() + 20); });
        rt::ResumeNext([&] { frmMain->Li1->setVisible(false); });
        rt::ResumeNext([&] { frmMain->Li2->setVisible(false); });
        // Once this is cleared, AsyncReadProgress no longer draws the main window's lines for this
        // path.
        SongDownloading = false;
    }
}

void Donload::Image15_Click()
{
    Hide();
}

void Donload::Image5_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbLeftButton)
        return;
    DragX = X;
    // Only the vertical grab point is rounded; the horizontal one is kept as given.
    DragY = rt::CInt(Y);
}

void Donload::Image5_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbLeftButton)
        return;
    // X and Y are relative to the strip, which moves with the window, so each move compares
    // against the same grab point.
    setTop(Top() + Y - DragY);
    setLeft(Left() + X - DragX);
}

void Donload::Text1_DblClick()
{
    // Double-clicking clears the whole status log.
    Text1->setText(QString());
}
