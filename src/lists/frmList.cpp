#include "lists/frmList.h"

#include "app/docking.h"
#include "app/globals.h"
#include "app/grids.h"
#include "app/sites.h"
#include "app/skins.h"
#include "lists/frmstate.h"
#include "lists/songsearch.h"
#include "lyrics/frmLrc.h"
#include "menus/Menu.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "player/frmMain.h"

#include <QCursor>

namespace {

// The song start whose search stopped the player on its online row because it could
// not reach its site, and that row; held is false when the latest search did not stop
// so. frmList::PlayingRowStoppedForItsSite says whether the stop still holds.
struct SiteStop {
    bool held = false;
    WorkGeneration::Ticket start = 0;
    rt::Long row = 0;
};
SiteStop StoppedForItsSite;

rt::Picture Skin(const QString &name)
{
    return SkinPicture(QStringLiteral("frmList.") + name);
}

// Picture holders lie off the visible area.
constexpr double kHolderTop = 9000;

// Text colours of the song rows.
constexpr rt::WinColor kNormal = rt::RGB(76, 97, 143);
constexpr rt::WinColor kPlaying = rt::RGB(77, 163, 12);
constexpr rt::WinColor kRed = 255; // a play-list row whose address the player rejected

// Why the search of the playing online song could not have its page ("" when it had).
QString SongSiteProblem;

QVariant Color(rt::WinColor c)
{
    return QVariant::fromValue<uint>(c);
}

// Only the grid of the tab shown, with its heading pictures; another index changes
// nothing.
void ShowTabGrid(class frmList &f, int Index)
{
    if (Index < 0 || Index > 2)
        return;
    f.MSF->setVisible(Index == 0);
    f.MSF1->setVisible(Index == 1);
    f.MSF2->setVisible(Index == 2);
    const bool songs = Index != 2;
    f.Picture1->setVisible(songs);
    f.Picture2->setVisible(songs);
    f.Picture3->setVisible(songs);
    f.Picture6->setVisible(!songs);
}

// The main window's displays while a new address is prepared.
void ResetPlayerDisplays(const QString &status)
{
    rt::ResumeNext([&] { ::frmMain->P1[0]->setLeft(frmMain::kSeekLeft); });
    rt::ResumeNext([&] { ::frmMain->Echo->setCaption(QStringLiteral("00:00")); });
    rt::ResumeNext([&] { ::frmMain->setCaption(QStringLiteral("Chartwave")); });
    rt::ResumeNext([&] { ::frmMain->Echo1->setCaption(status); });
}

} // namespace

frmList::frmList()
{
    Timer1.setInterval(5); // enabled at design, without a tick handler
}

void frmList::CreateControls()
{
    setNoTaskbarButton(true);
    setCaption(QStringLiteral("frmList"));
    setBackColor(rt::RGB(255, 255, 255));
    Move(Left(), Top(), 4500, 4530);

    auto image = [this](const QString &skin, double l, double t, double w, double h, bool stretch) {
        auto *img = new rt::Image(this);
        img->setStretch(stretch);
        if (!skin.isEmpty())
            img->setPicture(Skin(skin));
        img->Move(l, t, w, h);
        return img;
    };

    // Behind everything: the background.
    bg = image(QStringLiteral("bg"), 120, 120, 495, 375, true);
    bg->MouseMove = [this](int b, int s, double x, double y) { bg_MouseMove(b, s, x, y); };

    // Frame pieces: sizes in the picture's pixels, places by the layout.
    static const int pieceW[8] = {90, 15, 105, 135, 135, 120, 75, 240};
    static const int pieceH[8] = {120, 75, 120, 120, 120, 225, 225, 225};
    static const bool pieceStretch[8] = {false, true, false, true, true, false, true, false};
    for (int i = 0; i < 8; ++i)
        skins.Add(i, image(QStringLiteral("skins.%1").arg(i), 0, 0, pieceW[i], pieceH[i], pieceStretch[i]));
    skins[7]->setCursor(Qt::SizeFDiagCursor);
    skins.MouseMove = [this](int i, int b, int s, double x, double y) { skins_MouseMove(i, b, s, x, y); };

    // Tabs and their picture stores.
    static const double tabL[3] = {90, 1540, 3015};
    static const double tabW[3] = {1455, 1470, 1410};
    for (int i = 0; i < 3; ++i) {
        tab1.Add(i, image(QStringLiteral("tab1.%1").arg(i), tabL[i], 120, tabW[i], 405, false));
        for (auto *store : {&tab2, &tab3, &tab4}) {
            const QString name = store == &tab2   ? QStringLiteral("tab2")
                                 : store == &tab3 ? QStringLiteral("tab3")
                                                  : QStringLiteral("tab4");
            auto *img = image(QStringLiteral("%1.%2").arg(name).arg(i), tabL[i], kHolderTop, tabW[i], 405, false);
            img->hide();
            store->Add(i, img);
        }
    }
    tab1.MouseDown = [this](int i, int b, int s, double x, double y) { tab1_MouseDown(i, b, s, x, y); };
    tab1.MouseMove = [this](int i, int b, int s, double x, double y) { tab1_MouseMove(i, b, s, x, y); };

    L1 = image(QStringLiteral("L1"), 4560, 420, 15, 105, true);
    L1->hide();

    // Frame lines.
    auto line = [this](double x1, double y1, double x2, double y2) {
        auto *l = new rt::LineControl(this);
        l->SetPoints(x1, y1, x2, y2);
        return l;
    };
    bordertop = line(0, 0, 4230, 0);
    borderLeft = line(90, 500, 90, 2500);
    borderRight = line(4320, 505, 4320, 2640);
    borderBottom = line(90, 3600, 4320, 3600);
    borderBottom1 = line(120, 3960, 4350, 3960);

    // Menu bar.
    menuBg = image(QStringLiteral("menuBg"), 120, 3960, 1575, 345, true);
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };
    static const double mnuL[6] = {820, 1540, 2260, 3000, 3700, 120};
    for (int i = 0; i < 6; ++i) {
        mnu1.Add(i, image(QStringLiteral("mnu1.%1").arg(i), mnuL[i], 5280, 645, 225, false));
        auto *normal = image(QStringLiteral("mnu2.%1").arg(i), mnuL[i], kHolderTop + 500, 645, 225, false);
        normal->hide();
        mnu2.Add(i, normal);
        auto *hover = image(QStringLiteral("mnu3.%1").arg(i), mnuL[i], kHolderTop + 1000, 645, 225, false);
        hover->hide();
        mnu3.Add(i, hover);
    }
    mnu1.MouseMove = [this](int i, int b, int s, double x, double y) { mnu1_MouseMove(i, b, s, x, y); };
    mnu1.MouseUp = [this](int i, int b, int s, double x, double y) { mnu1_MouseUp(i, b, s, x, y); };

    Loads = new rt::Label(this);
    Loads->setBackStyle(0);
    Loads->setForeColor(rt::RGB(0, 128, 0));
    Loads->setFontSize(9);
    Loads->Move(120, 5925, 4410, 180);
    Loads->setWholeGlyphs(true); // its 9-point line is taller than the label
    Loads->MouseMove = [this](int b, int s, double x, double y) { Loads_MouseMove(b, s, x, y); };

    NowPlay = image(QStringLiteral("NowPlay"), 5040, 6000, 90, 135, false);
    NowPlay->hide();

    // Window controls lie above the images and lines.
    // The grids have their design columns from the start, so that a layout pass
    // before their set-up finds every column.
    auto grid = [this](double h, bool visible, std::initializer_list<int> widths) {
        auto *g = new VSFlexGrid(widget());
        g->setCols(int(widths.size()));
        int c = 0;
        for (int w : widths)
            g->setColWidth(c++, w);
        g->Move(120, 520, 4215, h);
        g->setVisible(visible);
        return g;
    };
    MSF = grid(4775, true, {450, 2000, 1000, 570, 10});
    MSF1 = grid(4775, false, {450, 2000, 1000, 570, 10});
    MSF2 = grid(4770, false, {450, 3570, 10});
    MSF->DblClick = [this] { MSF_DblClick(); };
    MSF->MouseDown = [this](int b, int s, double x, double y) { MSF_MouseDown(b, s, x, y); };
    MSF->MouseMove = [this](int b, int s, double x, double y) { MSF_MouseMove(b, s, x, y); };
    MSF->MouseUp = [this](int b, int s, double x, double y) { MSF_MouseUp(b, s, x, y); };
    MSF1->DblClick = [this] { MSF1_DblClick(); };
    MSF1->MouseDown = [this](int b, int s, double x, double y) { MSF1_MouseDown(b, s, x, y); };
    MSF1->MouseMove = [this](int b, int s, double x, double y) { MSF1_MouseMove(b, s, x, y); };
    MSF1->MouseUp = [this](int b, int s, double x, double y) { MSF1_MouseUp(b, s, x, y); };
    MSF2->DblClick = [this] { MSF2_DblClick(); };
    MSF2->MouseDown = [this](int b, int s, double x, double y) { MSF2_MouseDown(b, s, x, y); };
    MSF2->MouseUp = [this](int b, int s, double x, double y) { MSF2_MouseUp(b, s, x, y); };

    auto box = [this](const QString &skin, double l, double w) {
        auto *p = new rt::PictureBox(this);
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(255, 255, 255));
        p->Move(l, 520, w, 220);
        if (!skin.isEmpty())
            p->setPicture(Skin(skin));
        return p;
    };
    Picture1 = box(QStringLiteral("Picture1"), 100, 2430);
    Picture2 = box(QStringLiteral("Picture2"), 2500, 1035);
    Picture3 = box(QStringLiteral("Picture3"), 3480, 600);
    Picture4 = box(QString(), 5880, 150);
    Picture5 = box(QString(), 5040, 735);
    Picture6 = box(QStringLiteral("Picture6"), 90, 2430);
    Picture1->MouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture2->MouseMove = [this](int b, int s, double x, double y) { Picture2_MouseMove(b, s, x, y); };
    Picture3->MouseMove = [this](int b, int s, double x, double y) { Picture3_MouseMove(b, s, x, y); };
    Picture6->hide();
}

void frmList::Form_Load()
{
    class frmMain &main = *::frmMain;
    setLeft(main.Left());
    setTop(main.Top() + main.Height());
    DockedWindows[dockList] = true;
    setWidth(main.Width());
    setHeight(4530);
    SelectedTab = 0;
    StoppedForItsSite = {}; // the rows are new
    SetupResultGrid();
    SetupChartListGrid();
    main.Show();
    Show();
    rt::DoEvents();
    main.Echo1->setCaption(QStringLiteral("加载排行榜单..."));
    auto &charts = ::Menu->BList;
    for (int i = 0; i <= charts.UBound(); ++i)
        AddChartNameRow(rt::Mid(charts[i].Caption, 5));
    if (rt::Trim(MSF2->TextMatrix(MSF2->Rows() - 1, 1)).isEmpty())
        MSF2->RemoveItem(MSF2->Rows() - 1);
    if (MSF1->Rows() < 20)
        MSF1->setRows(20);
}

// The window keeps at least the main window's width and 2500 twips of height; the
// skin, the frame lines, the grids, the column headings and the menu bar follow its
// size. A failing step is passed over and the layout goes on; with the minimum size
// kept, only the steps whose numbers can refuse a size or overflow can fail at all, so
// only those carry the error guard.
void frmList::Form_Resize()
{
    KeepMinimumSize();
    const double W = Width();
    const double H = Height();
    PlaceSkinPieces(W, H);
    PlaceFrameLines(W, H);
    L1->setLeft(tab1[0]->Left() + tab1[0]->Width() + tab1[1]->Width() + tab1[2]->Width());
    bg->Move(0, 0, W, H);
    SizeGrids(W);
    PlaceColumnHeadings();
    PlaceMenuBar(H);
    RoundWindow(*this);
}

void frmList::KeepMinimumSize()
{
    rt::ResumeNext([&] {
        const double M = ::frmMain.peek().Width();
        if (Width() <= M)
            setWidth(M);
    });
    rt::ResumeNext([&] {
        if (Height() <= 2500)
            setHeight(2500);
    });
}

// The eight skin pieces: corners at the corners, edges stretched between them.
void frmList::PlaceSkinPieces(double W, double H)
{
    skins[0]->Move(0, 0);
    rt::ResumeNext([&] { skins[1]->Move(skins[0]->Width(), 0, W - skins[0]->Width() - skins[2]->Width()); });
    skins[2]->Move(skins[0]->Width() + skins[1]->Width(), 0);
    rt::ResumeNext([&] {
        skins[3]->Move(0, skins[0]->Height(), skins[3]->Width(), H - skins[0]->Height() - skins[5]->Height());
    });
    rt::ResumeNext([&] {
        skins[4]->Move(W - skins[4]->Width(), skins[0]->Height(), skins[4]->Width(),
                       H - skins[2]->Height() - skins[7]->Height());
    });
    skins[5]->Move(0, H - skins[5]->Height());
    rt::ResumeNext([&] {
        skins[6]->Move(skins[5]->Width(), H - skins[6]->Height(), W - skins[5]->Width() - skins[7]->Width());
    });
    skins[7]->Move(W - skins[7]->Width(), H - skins[7]->Height(), skins[7]->Width(), skins[5]->Height());
}

// The frame lines around the grids and above the menu bar.
void frmList::PlaceFrameLines(double W, double H)
{
    const rt::WinColor frame = rt::RGB(144, 182, 208);
    for (rt::Ctl<rt::LineControl> *line : {&bordertop, &borderLeft, &borderBottom, &borderBottom1, &borderRight})
        (*line)->setBorderColor(frame);
    bordertop->SetPoints(100, 580, W - 100, 580);
    borderLeft->setY2(H - borderLeft->X1() - 160);
    borderBottom->setY1(borderLeft->Y2());
    borderBottom->setX2(W - 100);
    borderBottom->setY2(borderBottom->Y1());
    borderBottom1->setY1(borderLeft->Y2() - 400);
    borderBottom1->setX2(W - 100);
    borderBottom1->setY2(borderBottom->Y1() - 400);
    borderRight->setY2(borderLeft->Y2());
    borderRight->setX1(borderBottom->X2());
    borderRight->setX2(borderBottom->X2());
}

// The three grids fill the frame; the song grids' singer column grows with the
// window's width against the main window's, the title column takes the rest.
void frmList::SizeGrids(double W)
{
    const double r = W / ::frmMain.peek().Width();
    for (VSFlexGrid *g : {MSF.get(), MSF1.get()}) {
        if (!g)
            continue;
        if (ScaleWidth() - 2 * g->Left() > 0)
            g->setWidth(borderBottom->X2() - 120);
        if (ScaleHeight() - 2 * (g->Top() + 8) > 0)
            g->setHeight(borderLeft->Y2() - 920);
        g->setColWidth(0, 450);
        rt::ResumeNext([&] { g->setColWidth(2, rt::CLng(1000 * r + 515 * (r - 1))); });
        g->setColWidth(3, 570);
        g->setColWidth(4, 10);
        rt::ResumeNext([&] {
            g->setColWidth(1, rt::CLng(g->Width() - g->ColWidth(0) - g->ColWidth(2) - g->ColWidth(3) - g->ColWidth(4) -
                                       250));
        });
    }
    if (ScaleWidth() - 2 * MSF2->Left() > 0)
        MSF2->setWidth(borderBottom->X2() - 120);
    if (ScaleHeight() - 2 * (MSF2->Top() + 8) > 0)
        MSF2->setHeight(borderLeft->Y2() - 920);
    MSF2->setColWidth(0, 450);
    rt::ResumeNext([&] { MSF2->setColWidth(1, rt::CLng(MSF2->Width() - 710)); });
    MSF2->setColWidth(2, 10);
}

// The column headings over the play-list grid: the three headings at their columns'
// borders, the filler pictures between them shown only where the gap is 15 twips or
// more.
void frmList::PlaceColumnHeadings()
{
    Picture1->setLeft(100);
    Picture2->setLeft(MSF->Left() + MSF->ColWidth(0) + MSF->ColWidth(1) - 40);
    Picture3->setLeft(MSF->Left() + MSF->ColWidth(0) + MSF->ColWidth(1) + MSF->ColWidth(2) - 25);
    Picture4->setLeft(Picture1->Left() + Picture1->Width());
    Picture5->setLeft(Picture2->Left() + Picture2->Width());
    Picture6->setLeft(100);
    rt::ResumeNext([&] { Picture6->setWidth(MSF2->Width() - 260); });
    rt::Integer gap1 = 0, gap2 = 0;
    rt::ResumeNext([&] { gap1 = rt::CInt(Picture2->Left() - Picture1->Left() - Picture1->Width()); });
    rt::ResumeNext([&] { gap2 = rt::CInt(Picture3->Left() - Picture2->Left() - Picture2->Width()); });
    const auto fill = [](rt::PictureBox &filler, rt::Integer gap) {
        if (gap < 15) {
            filler.hide();
        } else {
            filler.show();
            filler.setWidth(gap);
        }
    };
    fill(*Picture4, gap1);
    fill(*Picture5, gap2);
}

// The menu bar along the bottom frame line, its six buttons on it, the status label
// under it (emptied and hidden). The label shows only left of the size grip, so that a
// text running through it ends in sight and the grip stays within reach.
void frmList::PlaceMenuBar(double H)
{
    rt::ResumeNext([&] {
        menuBg->Move(borderBottom->X1() + 20, borderBottom1->Y1() + 30, borderBottom->X2() - menuBg->Left(),
                     menuBg->Height());
    });
    for (int i = 0; i <= 5; ++i)
        mnu1[i]->setTop(menuBg->Top() + 60);
    Loads->setCaption(QString());
    Loads->setTop(H - Loads->Height() - 60);
    Loads->setLeft(menuBg->Left());
    Loads->setWidth(menuBg->Width());
    Loads->ClipTo(Loads->Left(), Loads->Top(), skins[7]->Left() - Loads->Left(), Loads->Height());
    Loads->hide();
}

void frmList::TabSel(int Index)
{
    for (int i = 0; i <= 2; ++i)
        tab1[i]->setPicture(i == Index ? tab2[i]->Picture() : tab3[i]->Picture());
    SelectedTab = rt::Integer(Index);
    ShowTabGrid(*this, Index);
}

void frmList::tab1_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button == rt::vbLeftButton)
        TabSel(Index);
    else
        ShowTabGrid(*this, Index);
}

void frmList::tab1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    for (int i = 0; i <= 2; ++i)
        if (i != SelectedTab)
            tab1[i]->setPicture(i == Index ? tab4[i]->Picture() : tab3[i]->Picture());
}

// ---- Playing a row ----------------------------------------------------------------

void frmList::ResetForNewSong()
{
    LrcLoaded = false;
    LrcLength = 0;
    rt::ResumeNext([&] { ::frmMain->recon = 0; });
    rt::ResumeNext([&] { ::frmLrc->CheckLabel[2]->hide(); });
    rt::ResumeNext([&] { ::frmMain->ID3TAG[0]->setTag(QStringLiteral("ID3-Tag不可编辑")); });
    rt::ResumeNext([&] { ::frmMain->I1_Click(4); });
}

void frmList::UnmarkPlayingRow(bool fromOnline)
{
    if (PlayingList == 2) {
        rt::ResumeNext([&] { MSF1->setCell(flexcpPicture, int(PlayingRow), 0, QVariant()); });
        rt::ResumeNext([&] { MSF1->setCell(flexcpForeColor, int(PlayingRow), 0, int(PlayingRow), 3, Color(kNormal)); });
        if (!fromOnline)
            rt::ResumeNext([&] {
                if (::frmstate->Visible())
                    SetupMonitorGrid();
            });
    } else if (PlayingList == 1) {
        rt::ResumeNext([&] { MSF->setCell(flexcpPicture, int(PlayingRow), 0, QVariant()); });
        rt::ResumeNext([&] {
            const bool red = MSF->CellForeColor(int(PlayingRow), 0) == kRed;
            if (fromOnline || !red)
                MSF->setCell(flexcpForeColor, int(PlayingRow), 0, int(PlayingRow), 3, Color(kNormal));
        });
        if (fromOnline)
            rt::ResumeNext([&] {
                if (::frmstate->Visible())
                    SetupMonitorGrid();
            });
    }
}

void frmList::MSF_DblClick()
{
    bool nothing = false;
    rt::ResumeNext([&] { nothing = MSF->Row() < 1 || rt::Trim(MSF->TextMatrix(MSF->Row(), 1)).isEmpty(); });
    if (nothing)
        return;
    SongStartGeneration.Start();
    ResetForNewSong();
    rt::ResumeNext([&] { ::frmMain->Timer2.setEnabled(true); });
    rt::ResumeNext([&] { ::frmLrc->LRC1->ClearLyrics(); });
    LrcOffset = 0;
    rt::ResumeNext([&] { ::frmLrc->LRC1->ShowMessage(LyricsIdleMessage); });
    rt::ResumeNext([&] { ::frmMain->down[0]->hide(); });
    UnmarkPlayingRow(false);
    rt::ResumeNext([&] { MSF->setCell(flexcpForeColor, MSF->Row(), 0, MSF->Row(), 3, Color(kPlaying)); });
    rt::ResumeNext([&] { MSF->setCell(flexcpPicture, MSF->Row(), 0, NowPlay->Picture()); });
    StoredAddressCount = 0;
    StoredAddressIndex = 0;
    rt::ResumeNext([&] { SearchText.clear(); });
    rt::ResumeNext([&] { StoredAddresses.fill(QString()); });
    rt::ResumeNext([&] { PlayingRow = MSF->Row(); });
    PlayingList = 1;
    rt::ResumeNext([&] { CurrentTitle = MSF->TextMatrix(MSF->Row(), 1); });
    rt::ResumeNext([&] { CurrentSinger = MSF->TextMatrix(MSF->Row(), 2); });
    ResetPlayerDisplays(QStringLiteral("正在打开媒体..."));
    rt::ResumeNext([&] { ::frmMain->MP->controls.stop(); });
    // A play-list row is the user's own: it plays as it stands.
    rt::ResumeNext([&] { ::frmMain->MP->setURL(MSF->TextMatrix(MSF->Row(), 4)); });
    rt::ResumeNext([&] { ::frmMain->MP->controls.play(); });
    rt::ResumeNext([&] { ::frmMain->setCaption(CurrentTitle); });
    SongSource = 0;
}

bool frmList::PlayingRowStoppedForItsSite() const
{
    // A song start since (another row, a play-list row, a station, this row tried
    // again), a new fill of the online list (which takes the playing row away) and an
    // address given to the player some other way each end the stop.
    if (!StoppedForItsSite.held || SongStartGeneration.Current() != StoppedForItsSite.start)
        return false;
    if (PlayingList != 2 || SongSource != 2 || PlayingRow < 1 || PlayingRow != StoppedForItsSite.row)
        return false;
    bool noAddress = false;
    rt::ResumeNext([&] { noAddress = rt::Trim(::frmMain->MP->URL()).isEmpty(); });
    return noAddress;
}

bool frmList::NextTryKeepsItsSlot() const
{
    return PlayingRowStoppedForItsSite() && StoredAddressCount == 0;
}

void frmList::MSF1_DblClick()
{
    bool nothing = false;
    rt::ResumeNext([&] { nothing = MSF1->Row() < 1 || rt::Trim(MSF1->TextMatrix(MSF1->Row(), 1)).isEmpty(); });
    if (nothing)
        return;
    const bool keepSlot = NextTryKeepsItsSlot();
    const WorkGeneration::Ticket ticket = SongStartGeneration.Start();
    ResetForNewSong();
    rt::ResumeNext([&] { ::frmLrc->LRC1->ClearLyrics(); });
    LrcOffset = 0;
    rt::ResumeNext([&] { ::frmLrc->LRC1->ShowMessage(LyricsIdleMessage); });
    rt::ResumeNext([&] { ::frmMain->Timer2.setEnabled(true); });
    ForceRefresh = false;
    rt::ResumeNext([&] { ::frmMain->down[0]->hide(); });
    // In a radio group a row without an address (a play-list song copied in to be
    // looked up again) is searched as a song.
    rt::ResumeNext([&] {
        SongSource = RadioListActive && !rt::Trim(MSF1->TextMatrix(MSF1->Row(), 4)).isEmpty() ? 11 : 2;
    });
    if (SongSource == 11) {
        rt::ResumeNext([&] { StoredAddresses.fill(QString()); });
        rt::ResumeNext([&] {
            if (::frmstate->Visible())
                SetupMonitorGrid();
        });
    }
    UnmarkPlayingRow(true);
    rt::ResumeNext([&] { MSF1->setCell(flexcpPicture, MSF1->Row(), 0, NowPlay->Picture()); });
    rt::ResumeNext([&] { MSF1->setCell(flexcpForeColor, MSF1->Row(), 0, MSF1->Row(), 3, Color(kPlaying)); });
    rt::ResumeNext([&] {
        VSFlexGrid &monitor = *::frmstate->MSF;
        monitor.setCell(flexcpPicture, 16, 0, 35, 0, QVariant());
        monitor.setCell(flexcpForeColor, 16, 2, 35, 2, Color(kNormal));
    });

    bool again = false;
    rt::ResumeNext([&] { again = PlayingRow == MSF1->Row() && PlayingList == 2 && SongSource == 2; });
    if (again) {
        // A try of the playing song goes on to its next stored address, unless it
        // searches again from the slot its stopped search left unresolved.
        rt::ResumeNext([&] {
            if (StoredAddressIndex < 19 && !keepSlot)
                ++StoredAddressIndex;
        });
    } else {
        StoredAddressCount = 0;
        StoredAddressIndex = 0;
        rt::ResumeNext([&] { SearchText.clear(); });
        rt::ResumeNext([&] {
            if (AnchorWaitActive)
                AnchorWaitAbort = true;
        });
        rt::ResumeNext([&] { StoredAddresses.fill(QString()); });
        rt::ResumeNext([&] { PlayingRow = MSF1->Row(); });
        PlayingList = 2;
        rt::ResumeNext([&] { CurrentTitle = MSF1->TextMatrix(MSF1->Row(), 1); });
        rt::ResumeNext([&] { CurrentSinger = MSF1->TextMatrix(MSF1->Row(), 2); });
        rt::ResumeNext([&] { RowAddresses.Redim(MSF1->Rows()); });
    }
    ResetPlayerDisplays(QStringLiteral("正在分析,请稍候..."));

    if (SongSource == 2) {
        rt::ResumeNext([&] { ::frmMain->MP->controls.stop(); });
        // While the search runs the player holds the placeholder clip; without one it
        // is pointed nowhere.
        rt::ResumeNext([&] {
            const QString placeholder = SiteAddress(QStringLiteral("placeholder"));
            if (!placeholder.isEmpty())
                ::frmMain->MP->setURL(placeholder);
        });
        QString url;
        const SiteWatch sites;
        rt::ResumeNext([&] { url = GetSongUrl(); });
        // A later song start that ran inside the search owns the player and the
        // playing state now.
        if (SongStartGeneration.Overtaken(ticket))
            return;
        // The address comes from a web page: only playable schemes reach the player.
        if (!url.isEmpty() && !rt::IsAllowedAddress(url, rt::AddressUse::Play))
            url.clear();
        // A search that could not have its page says why, and so do the later tries
        // of the same song, which find its slots empty.
        if (!again || !sites.Problem().isEmpty())
            SongSiteProblem = sites.Problem();
        if (url.isEmpty() && !SongSiteProblem.isEmpty()) {
            rt::ResumeNext([&] {
                rt::Label &status = *::frmMain->Echo1;
                status.setCaption(SongSiteProblem);
                status.setLeft(frmMain::kStatusLeft);
                status.RunThrough();
            });
        }
        rt::ResumeNext([&] { ::frmMain->MP->setURL(url); });
        // A search that could not reach its site would fail the same way for every
        // other address and every other song: the player stops on this row, with the
        // heartbeat off so that nothing moves on, and the site's message stays.
        StoppedForItsSite = {};
        if (url.isEmpty() && SongSearchUnreached() && !sites.Problem().isEmpty())
            StoppedForItsSite = {true, ticket, PlayingRow};
        if (StoppedForItsSite.held) {
            rt::ResumeNext([&] { ::frmMain->MP->controls.stop(); });
            rt::ResumeNext([&] { ::frmMain->Timer1.setEnabled(false); });
        } else {
            rt::ResumeNext([&] { ::frmMain->MP->controls.play(); });
        }
        rt::ResumeNext([&] { ::frmMain->UT(); });
    } else if (SongSource == 11) {
        rt::ResumeNext([&] { ::frmMain->MP->controls.stop(); });
        // A radio station of the user's list plays as it stands.
        rt::ResumeNext([&] { ::frmMain->MP->setURL(rt::Trim(MSF1->TextMatrix(MSF1->Row(), 4))); });
        rt::ResumeNext([&] { ::frmMain->MP->controls.play(); });
    }
    rt::ResumeNext([&] { ::frmMain->setCaption(rt::Trim(MSF1->TextMatrix(MSF1->Row(), 1))); });
}

void frmList::MSF2_DblClick()
{
    rt::ErrorExit([&] {
        const int row = MSF2->Row();
        if (row < 1 || rt::Trim(MSF2->TextMatrix(row, 1)).isEmpty())
            return;
        // The mark moves to this row. After a switch to the shorter list the row
        // opened last may be gone; there is no mark to take off then.
        if (ChartIndexRow < MSF2->Rows()) {
            MSF2->setCell(flexcpPicture, ChartIndexRow, 0, QVariant());
            MSF2->setCell(flexcpForeColor, ChartIndexRow, 0, ChartIndexRow, 1, Color(kNormal));
        }
        MSF2->setCell(flexcpPicture, row, 0, NowPlay->Picture());
        MSF2->setCell(flexcpForeColor, row, 0, row, 1, Color(kPlaying));
        ChartIndexRow = rt::Integer(row);
        rt::Integer index = rt::Integer(row - 1);
        if (ChartIndexShowsCharts())
            ::Menu->BList_Click(index);
        else
            ::Menu->DList_Click(index);
        MSF2->setRow(0);
    });
}

// ---- Grid mouse handling -------------------------------------------------------------

void frmList::MSF_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] { MSF->setRow(MSF->MouseRow()); });
}

void frmList::MSF_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetHover();
}

void frmList::MSF_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbRightButton)
        return;
    if (rt::Trim(MSF->TextMatrix(MSF->Row(), 1)).isEmpty())
        return;
    class Menu &menu = *::Menu;
    menu.RLs[1].Enabled = PlayingList == 1 && MSF->Row() == PlayingRow && ::frmMain->MP->playState() == rt::mpsPlaying;
    rt::PopupMenu(widget(), menu.RL, rt::vbPopupMenuLeftAlign, MSF->Left() + X, MSF->Top() + Y);
}

void frmList::MSF1_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] { MSF1->setRow(MSF1->MouseRow()); });
}

void frmList::MSF1_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetHover();
}

void frmList::MSF1_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    rt::ErrorExit([&] {
        if (Button != rt::vbRightButton)
            return;
        if (rt::Trim(MSF1->TextMatrix(MSF1->Row(), 1)).isEmpty())
            return;
        class Menu &menu = *::Menu;
        const bool playing = PlayingList == 2 && MSF1->Row() == PlayingRow &&
                             ::frmMain->MP->playState() == rt::mpsPlaying;
        menu.BRL[2].Enabled = playing;
        menu.BRL[3].Enabled = playing;
        rt::PopupMenu(widget(), menu.BRLs, rt::vbPopupMenuLeftAlign, MSF1->Left() + X, MSF1->Top() + Y);
    });
}

void frmList::MSF2_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] { MSF2->setRow(MSF2->MouseRow()); });
}

void frmList::MSF2_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button != rt::vbRightButton)
        return;
    class Menu &menu = *::Menu;
    const bool charts = ChartIndexShowsCharts();
    menu.zongdan[2].Checked = charts;
    menu.zongdan[3].Checked = !charts;
    rt::PopupMenu(widget(), menu.zong, rt::vbPopupMenuLeftAlign, MSF2->Left() + X, MSF2->Top() + Y);
}

// ---- Hover resets, grip and menu bar ---------------------------------------------------

void frmList::ResetMenuBar()
{
    for (int i = 0; i <= 5; ++i)
        mnu1[i]->setPicture(mnu2[i]->Picture());
}

void frmList::ResetHover()
{
    for (int i = 0; i <= 2; ++i)
        tab1[i]->setPicture(i == SelectedTab ? tab2[i]->Picture() : tab3[i]->Picture());
    ResetMenuBar();
}

void frmList::bg_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    for (int i = 0; i <= 2; ++i)
        if (i != SelectedTab)
            tab1[i]->setPicture(tab3[i]->Picture());
    ResetMenuBar();
}

void frmList::Loads_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetMenuBar();
}

void frmList::menuBg_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetMenuBar();
}

void frmList::mnu1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    mnu1[Index]->setPicture(mnu3[Index]->Picture());
}

void frmList::Picture1_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetHover();
}

void frmList::Picture2_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetHover();
}

void frmList::Picture3_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ResetHover();
}

void frmList::mnu1_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    mnu1[Index]->setPicture(mnu2[Index]->Picture());
    if (Button != rt::vbLeftButton)
        return;
    class Menu &menu = *::Menu;
    rt::MenuItem *chosen = nullptr;
    if (MSF->Visible()) {
        static constexpr rt::MenuItem Menu::*playList[6] = {&Menu::mnuAdd,  &Menu::mnuDel, &Menu::mnuSort,
                                                            &Menu::mnuMode, &Menu::LoadB,  &Menu::AList};
        if (Index >= 0 && Index <= 5)
            chosen = &(menu.*playList[Index]);
    } else {
        switch (Index) {
        case 0:
            chosen = MSF1->Visible() ? &menu.oprate : &menu.nooprate;
            break;
        case 1:
            chosen = &menu.nooprate;
            break;
        case 2:
            chosen = &menu.mnuSort;
            break;
        case 3:
            chosen = &menu.mnuMode;
            break;
        case 4:
            chosen = &menu.LoadB;
            break;
        case 5:
            chosen = &menu.nooprate;
            break;
        default:
            break;
        }
    }
    if (chosen)
        rt::PopupMenu(widget(), *chosen, rt::vbPopupMenuLeftAlign, mnu1[Index]->Left() + X,
                      mnu1[Index]->Top() + mnu1[Index]->Height());
}

void frmList::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (Button == rt::vbLeftButton && Index == 7) {
        rt::ResumeNext([&] {
            if (Height() >= 2500)
                setHeight(Height() + Y);
            else
                setHeight(2500);
        });
        // Statement by statement: a width the window refuses still leaves the strip
        // fitted to the width it kept.
        bool wide = false;
        rt::ResumeNext([&] { wide = Width() >= ::frmMain->Width(); });
        if (wide) {
            rt::ResumeNext([&] { setWidth(Width() + X); });
            bool strip = false;
            rt::ResumeNext([&] { strip = L1->Width() >= 15; });
            if (strip) {
                rt::ResumeNext([&] { L1->setWidth(Width() - L1->Left() - 100); });
                rt::ResumeNext([&] { L1->setVisible(Width() > ::frmMain->Width()); });
            } else {
                rt::ResumeNext([&] { L1->setWidth(15); });
                rt::ResumeNext([&] { L1->hide(); });
            }
        } else {
            rt::ResumeNext([&] { setWidth(::frmMain->Width()); });
        }
    }
    for (int i = 0; i <= 5; ++i)
        rt::ResumeNext([&] { mnu1[i]->setPicture(mnu2[i]->Picture()); });
    rt::ResumeNext([&] {
        class frmMain &main = *::frmMain;
        if (!main.Timer3.Enabled() && main.Top() == 50 - main.Height() - Height())
            main.Timer4.setEnabled(true);
    });
}
