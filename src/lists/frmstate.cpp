#include "lists/frmstate.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"

using design::MakeImage;

void frmstate::CreateControls()
{
    Move(Left(), Top(), 8145, 6450);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);
    setCaption(QStringLiteral("监视窗口"));

    QWidget *w = widget();
    bg = MakeImage(w, QStringLiteral("chrome.bg"), 0, 0, 8145, 6450);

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

    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 5820, 7960, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 5850, 7960, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 6210, 7960, 30);

    chrome.Connect(this);
}

void frmstate::Form_Load()
{
    Hide();
    chrome.PlaceAtMainEdge();
    DockedWindows[dockState] = true;
}

void frmstate::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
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

    if (Visible())
        GiveWayAtRightEdge(*this);
}

void frmstate::T1_Click() { Hide(); }

void frmstate::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    chrome.Drag(Index, Button, X, Y);
    rt::Form &m = MainWindow();
    chrome.GripResize(Index, Button, X, Y, m.Width(), m.Height() + 2500);
    rt::ResumeNext([&] { chrome.ResetCloseButton(); });
}
