#include "lists/frmstate.h"

#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "info/frmNet.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"

void frmstate::CreateControls()
{
    Move(Left(), Top(), 8145, 6450);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);
    setCaption(QStringLiteral("监视窗口"));

    QWidget *w = widget();
    bg = new rt::Image(w);
    bg->setStretch(true);
    bg->setPicture(SkinPicture(QStringLiteral("chrome.bg")));
    bg->Move(0, 0, 8145, 6450);

    chrome.Create(QStringLiteral("监视窗口"), true);

    MSF = new VSFlexGrid(w);
    MSF->Move(90, 345, 7960, 5475);
    MSF->setCols(4);
    MSF->setRows(36);

    // The heading bar stays hidden until its picture is drawn; the grid's own heading
    // row shows the headings meanwhile.
    Picture1 = new rt::PictureBox(w);
    Picture1->setBorderStyle(0);
    Picture1->Move(90, 345, 7950, 240);
    Picture1->hide();

    Image1 = new rt::Image(w);
    Image1->setStretch(true);
    Image1->setPicture(SkinPicture(QStringLiteral("About.line")));
    Image1->Move(90, 5820, 7960, 30);
    menuBg = new rt::Image(w);
    menuBg->setStretch(true);
    menuBg->setPicture(SkinPicture(QStringLiteral("About.menuBg")));
    menuBg->Move(90, 5850, 7960, 345);
    Image2 = new rt::Image(w);
    Image2->setStretch(true);
    Image2->setPicture(SkinPicture(QStringLiteral("About.line")));
    Image2->Move(90, 6210, 7960, 30);

    chrome.Connect(this);
}

void frmstate::Form_Load()
{
    Hide();
    rt::Form &m = MainWindow();
    setTop(m.Top());
    setLeft(m.Left() + m.Width() + 1);
    DockedWindows[dockState] = true;
}

void frmstate::Form_Resize()
{
    rt::Form &m = MainWindow();
    if (Width() <= m.Width())
        setWidth(m.Width());
    if (m.Height() + 2500 >= Height())
        setHeight(m.Height() + 2500);
    const double W = Width();
    const double H = Height();

    bg->Move(0, 0, W, H);
    chrome.Layout();

    MSF->setWidth(W - 185);
    MSF->setHeight(H - 975);
    MSF->setColWidth(0, 450);
    MSF->setColWidth(1, 1000);
    MSF->setColWidth(3, 10);
    MSF->setColWidth(2, int(MSF->Width()) - 1710);

    Picture1->setWidth(MSF->ColWidth(0) + MSF->ColWidth(1) + MSF->ColWidth(2) - 10);

    Image1->setWidth(MSF->Width());
    menuBg->setWidth(MSF->Width());
    Image2->setWidth(MSF->Width());
    Image1->setTop(MSF->Top() + MSF->Height());
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->setTop(menuBg->Top() + menuBg->Height() + 15);

    RoundWindow(*this);

    if (Visible()) {
        if (::frmNet.IsLoaded())
            ::frmNet.peek().Hide();
        if (::PicList.IsLoaded())
            ::PicList.peek().Hide();
        if (::frmLrc.IsLoaded())
            ::frmLrc.peek().Hide();
    }
}

void frmstate::T1_Click() { Hide(); }
void frmstate::T1_MouseDown(int, int, double, double) { chrome.PressCloseButton(); }
void frmstate::T1_MouseMove(int, int, double, double) { chrome.HoverCloseButton(); }

void frmstate::skins_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    chrome.MouseDown(Index, Button, Shift, X, Y);
}

void frmstate::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    chrome.Drag(Index, Button, X, Y);
    rt::Form &m = MainWindow();
    chrome.GripResize(Index, Button, X, Y, m.Width(), m.Height() + 2500);
    rt::ResumeNext([&] { chrome.ResetCloseButton(); });
}

void frmstate::skins_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    chrome.MouseUp(Index, Button, Shift, X, Y);
}
