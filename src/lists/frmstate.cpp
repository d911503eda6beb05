#include "lists/frmstate.h"

#include "app/skins.h"
#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "lists/frmList.h"

#include <QEvent>

using design::MakeImage;

namespace {

// The grip never makes the window narrower than the main window or lower than the
// main window's height and this much more.
constexpr double kExtraHeight = 2500;

} // namespace

void frmstate::CreateControls()
{
    Move(Left(), Top(), 8145, 6450);
    setBackColor(rt::RGB(255, 255, 255));
    setNoTaskbarButton(true);
    setCaption(QStringLiteral("监视窗口"));

    QWidget *w = widget();
    bg = MakeImage(w, QStringLiteral("chrome.bg"), 0, 0, 8145, 6450);

    chrome.Create(skin_titles::frmstate, true);

    MSF = new VSFlexGrid(w);
    MSF->Move(90, 345, 7960, 5475);
    MSF->setCols(4);
    MSF->setRows(36);
    MSF->DblClick = [this] { MSF_DblClick(); };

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
    w->installEventFilter(this);
}

void frmstate::Form_Load()
{
    shownSinceLoad_ = false;
    chrome.DockAtMainEdge();
}

bool frmstate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && Loaded() && watched == widget()) {
        if (shownSinceLoad_)
            rt::Deliver([this] { Form_Resize(); });
        shownSinceLoad_ = true;
    }
    return rt::Form::eventFilter(watched, event);
}

void frmstate::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + kExtraHeight);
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

    // The place at the main window's right edge is shared: the singer, picture list
    // and lyrics windows make way, in this order.
    if (Visible())
        GiveWayAtRightEdge(*this);
}

void frmstate::T1_Click()
{
    Hide();
}

void frmstate::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    chrome.Drag(Index, Button, X, Y);
    rt::Form &m = MainWindow();
    chrome.GripResize(Index, Button, X, Y, m.Width(), m.Height() + kExtraHeight);
    rt::ResumeNext([&] { chrome.ResetCloseButton(); });
}

void frmstate::MSF_DblClick()
{
    const int row = MSF->Row();
    if (row < kFirstAddressRow)
        return;
    // Only an online song found by a search engine has alternative addresses.
    if (PlayingList != 2 || SongSource != 2)
        return;
    ::frmList->MSF1->setRow(int(PlayingRow));
    // The online grid's double-click of the playing row moves on by one slot, to the
    // slot of this row, unless it keeps the slot it holds; then that slot is this row's.
    const int slot = row - kFirstAddressRow;
    StoredAddressIndex = rt::Integer(::frmList->NextTryKeepsItsSlot() ? slot : slot - 1);
    ::frmList->MSF1_DblClick();
}

// ---- Monitor window toggle (the player's double-click and the menu's item) --------

#include "info/frmNet.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"

void ToggleMonitorWindow()
{
    {
        // The windows it hides move nothing on their way out.
        const DeferGroupPlacementUntilOutgoingHidden deferred;
        ::frmstate->setVisible(!::frmstate->Visible());
        if (!::frmstate->Visible())
            return;
        ::frmNet->Hide();
        ::PicList->Hide();
        ::frmLrc->Hide();
    }
    DockChildWindows();
}
