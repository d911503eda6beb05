/*
 * Builds and drives the album browser window. CreateControls stacks three panels over the same
 * area: the thumbnail grid, the album detail pane and the loading strip. It adds a bottom bar of
 * skinned image buttons and a singer search box, and routes every control event to a handler
 * method. Hovering a thumbnail fills and places the shared Detail popup and records the slot in
 * LastHover, which ResetHover clears. Clicking that highlighted slot hands its Tag to
 * FetchAlbumDetail. The category, type and page buttons pick their popup menu through
 * AlbumButtonMenu, based on which panels are visible.
 */
#include "info/QQPai.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "info/AlbumLoads.h"
#include "info/Detail.h"
#include "info/playchosen.h"
#include "info/singerpages.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/rterror.h"
#include "platform/text.h"

using design::MakeImage;
using design::MakeLabel;

namespace {

// The search box handlers compare the box text against this hint to tell it from a typed singer
// name.
const QString &kPlaceholder = design::kSingerSearchHint;

// An image button: element 0 shown with the normal look, the others hidden holders of
// its looks 1 (normal) to `holders`.
void MakeButton(rt::ControlArray<rt::Image> &button, QWidget *parent, const QString &name, int holders, double left,
                double top, double width, double height)
{
    QStringList looks;
    // Element 0 and element 1 both take look 1, so the shown button starts normal; with name
    // "QQPai.Image3" and holders 2 the looks are "QQPai.Image3.1", "QQPai.Image3.1",
    // "QQPai.Image3.2".
    for (int i = 0; i <= holders; ++i)
        looks << QStringLiteral("%1.%2").arg(name).arg(i == 0 ? 1 : i);
    design::MakeLooks(button, parent, looks, left, top, width, height);
}

} // namespace

AlbumMenu AlbumButtonMenu(int button, int mouseButton, bool gridShown, bool detailShown, bool singerAlbums,
                          bool noTypes)
{
    // The page button of a singer's albums has nothing to offer, whatever the mouse button.
    if (button == kPageButton && singerAlbums)
        return AlbumMenu::NoOperation;
    // The singer-albums check comes first, so a right click on that page button still answers
    // NoOperation, while any other non-left click answers None and no menu pops up.
    if (mouseButton != rt::vbLeftButton)
        return AlbumMenu::None;
    // With the grid shown, the category and type buttons get their own menus, and every other
    // index, the page button included, gets Pages; for example button 1 with noTypes true gives
    // NoOperation.
    if (gridShown) {
        switch (button) {
        case kCategoryButton:
            return AlbumMenu::Categories;
        case kTypeButton:
            return noTypes ? AlbumMenu::NoOperation : AlbumMenu::Types;
        default:
            return AlbumMenu::Pages;
        }
    }
    // With the grid hidden, the detail pane answers NoOperation, and the loading strip alone
    // answers None.
    return detailShown ? AlbumMenu::NoOperation : AlbumMenu::None;
}

QQPai::QQPai()
{
    setCaption(QStringLiteral("专辑列表"));
    // The timer ticks every 100 ms but does nothing until something enables it; each tick steps
    // the loading animation.
    Timer1.setInterval(100);
    Timer1.setEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void QQPai::CreateControls()
{
    QWidget *w = chrome.DesignWindow(skin_titles::QQPai, 7305, 9600);

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);

    // The thumbnail grid: 5 columns, 6 rows, numbered row by row.
    Frame1 = design::MakePanel(w, 90, 345, 7125, 8605);
    Frame1->MouseMove = [this](int b, int s, double x, double y) { Frame1_MouseMove(b, s, x, y); };
    // Slot i sits in column i % 5 and row i / 5 on a 1440 pitch; the pictures are 1350 square,
    // leaving a gap of 90 for the lines. For example, slot 7 lands at (2880, 1440).
    for (int i = 0; i < 30; ++i) {
        auto *p = Pic1.Add(i, new rt::PictureBox(Frame1.get()));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(255, 255, 255));
        p->Move(1440.0 * (i % 5), 1440.0 * (i / 5), 1350, 1350);
    }
    Pic1.MouseMove = [this](int i, int b, int s, double x, double y) { Pic1_MouseMove(i, b, s, x, y); };
    Pic1.MouseDown = [this](int i, int b, int s, double x, double y) { Pic1_MouseDown(i, b, s, x, y); };
    Pic1.Click = [this](int i) { Pic1_Click(i); };
    // The grid lines between the thumbnails.
    const double across[] = {1410, 2855, 4295, 5735, 7175};
    // Bg1 0..4 are horizontal lines: 6930 wide and 15 tall at left 90, with their tops taken from
    // across[].
    for (int i = 0; i < 5; ++i)
        Bg1.Add(i, MakeImage(Frame1.get(), QStringLiteral("info.line"), 90, across[i], 6930, 15));
    const double down[] = {1395, 2835, 4275, 5715};
    // Bg1 5..8 are vertical lines placed after the horizontal ones: 15 wide and 8415 tall at top
    // 90, with their lefts taken from down[].
    for (int i = 0; i < 4; ++i)
        Bg1.Add(5 + i, MakeImage(Frame1.get(), QStringLiteral("info.line"), down[i], 90, 15, 8415));
    Bg1.MouseMove = [this](int i, int b, int s, double x, double y) { Bg1_MouseMove(i, b, s, x, y); };
    // The grid and detail panes start hidden, so only the loading strip shows until a view is
    // chosen.
    Frame1->hide();

    // The album detail pane.
    Frame2 = design::MakePanel(w, 90, 345, 7125, 8605);
    QWidget *d = Frame2.get();
    Image4 = MakeImage(d, QString(), 0, 0, 2190, 2190);
    // L[0] is the title; L[1..6] follow the order of facts below, and Label1[0..5] hold their
    // captions.
    rt::Label *title = L.Add(0, MakeLabel(d, QString(), 2400, 540, 4575, 285));
    title->setAlignment(2);
    title->setFontBold(true);
    title->setFontSize(12);
    struct Fact {
        const char16_t *caption;
        double left, top, valueWidth;
    };
    // Singer and company take a row each; the shorter facts share two rows.
    const Fact facts[] = {
        {u"歌手:", 2640, 960, 3855},  {u"公司:", 2640, 1300, 3855}, {u"发行:", 2640, 1640, 1515},
        {u"地区:", 4680, 1640, 1815}, {u"语种:", 2640, 1970, 1515}, {u"曲风:", 4680, 1970, 1815},
    };
    for (int i = 0; i < 6; ++i) {
        const Fact &f = facts[i];
        Label1.Add(i, MakeLabel(d, QString::fromUtf16(f.caption), f.left, f.top, 525, 255));
        // Each value label starts 525 to the right of its caption, the caption's width; for "地区:"
        // at 4680 the value spans 5205 to 7020.
        L.Add(i + 1, MakeLabel(d, QString(), f.left + 525, f.top, f.valueWidth, 255));
    }
    Label2.Add(0, MakeLabel(d, QStringLiteral("专辑详情"), 2640, 240, 1200, 255));
    Label2.Add(1, MakeLabel(d, QStringLiteral("专辑简介"), 360, 2700, 1200, 255));
    Label2.Add(2, MakeLabel(d, QStringLiteral("专辑曲目"), 3960, 2700, 1200, 255));
    Image5.Add(0, MakeImage(d, QStringLiteral("info.text"), 2400, 255, 180, 180));
    Image5.Add(1, MakeImage(d, QStringLiteral("info.text"), 120, 2715, 180, 180));
    Image5.Add(2, MakeImage(d, QStringLiteral("info.songs"), 3720, 2715, 180, 180));
    Label3 = MakeLabel(d, QStringLiteral("专辑详情"), 2220, 600, 195, 1200);
    Label3->setWordWrap(true);
    // The credit names the music site as the source of the facts.
    Label4 = MakeLabel(d, QStringLiteral("相关信息来自搜狗音乐大本营"), 2400, 2370, 4575, 255, 2);
    Image6.Add(0, MakeImage(d, QStringLiteral("info.line"), 2400, 2310, 4575, 15));
    Text1 = new rt::TextBox(d);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->Move(0, 2970, 3520, 5655);
    List1 = new rt::ListBox(d);
    List1->setMultiSelect(2);
    List1->Move(3600, 2970, 3525, 5655);
    // Lines around the cover, the introduction and the track list.
    const struct {
        double left, top, width, height;
    } boxes[] = {{0, 0, 2190, 2190}, {0, 2955, 3520, 5670}, {3600, 2955, 3525, 5670}};
    for (int b = 0; b < 3; ++b)
        design::MakeBoxLines(Picture1, b * 4, d, boxes[b].left, boxes[b].top, boxes[b].width, boxes[b].height);
    Frame2->hide();

    // The loading strip, over the same area; visible as designed.
    Frame3 = design::MakePanel(w, 90, 345, 7125, 8605);
    design::MakeLoadingFrames(Pic2, Frame3.get(), 2992, 3620);
    L3 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 5005, 7125, 195, 2);

    // The bottom bar.
    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 8950, 7125, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 8980, 7125, 345);
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 9305, 7125, 30);
    // With 2 holders each button keeps element 0 shown, 1 normal and 2 hover; the MouseMove
    // handlers copy 2 into 0, while MouseUp and menuBg_MouseMove copy 1 back.
    MakeButton(Image3, w, QStringLiteral("QQPai.Image3"), 2, 2480, 9240, 1035, 225);
    MakeButton(Image7, w, QStringLiteral("QQPai.Image7"), 2, 3580, 9240, 1035, 225);
    MakeButton(Image8, w, QStringLiteral("QQPai.Image8"), 2, 4680, 9240, 645, 225);
    MakeButton(Image9, w, QStringLiteral("QQPai.Image9"), 2, 5400, 9240, 1035, 225);
    MakeButton(Image10, w, QStringLiteral("QQPai.Image10"), 2, 6480, 9240, 645, 225);
    // The play and back buttons start hidden; Image10_Click hides them again when it leaves the
    // detail pane.
    Image9[0]->hide();
    Image10[0]->hide();
    Image3.MouseUp = [this](int i, int b, int s, double x, double y) { Image3_MouseUp(i, b, s, x, y); };
    Image7.MouseUp = [this](int i, int b, int s, double x, double y) { Image7_MouseUp(i, b, s, x, y); };
    Image8.MouseUp = [this](int i, int b, int s, double x, double y) { Image8_MouseUp(i, b, s, x, y); };
    Image9.MouseUp = [this](int i, int b, int s, double x, double y) { Image9_MouseUp(i, b, s, x, y); };
    Image10.MouseUp = [this](int i, int b, int s, double x, double y) { Image10_MouseUp(i, b, s, x, y); };
    Image3.MouseMove = [this](int i, int b, int s, double x, double y) { Image3_MouseMove(i, b, s, x, y); };
    Image7.MouseMove = [this](int i, int b, int s, double x, double y) { Image7_MouseMove(i, b, s, x, y); };
    Image8.MouseMove = [this](int i, int b, int s, double x, double y) { Image8_MouseMove(i, b, s, x, y); };
    Image9.MouseMove = [this](int i, int b, int s, double x, double y) { Image9_MouseMove(i, b, s, x, y); };
    Image10.MouseMove = [this](int i, int b, int s, double x, double y) { Image10_MouseMove(i, b, s, x, y); };
    Image9.Click = [this](int i) { Image9_Click(i); };
    Image10.Click = [this](int i) { Image10_Click(i); };

    Image11 = MakeImage(w, QStringLiteral("search.frame"), 90, 9020, 2295, 270);
    Image11->setToolTipText(QStringLiteral("搜索"));
    Text2 = design::MakeSearchBox(w, kPlaceholder, 255, 9050, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    Text2->KeyPress = [this](int &KeyAscii) { Text2_KeyPress(KeyAscii); };
    Text2->MouseMove = [this](int b, int s, double x, double y) { Text2_MouseMove(b, s, x, y); };
    // Element 0 starts with the design look; the handlers copy the pressed (1), hover (2) or
    // normal (3) picture into it.
    design::MakeLooks(Image12, w, {"search.design", "search.pressed", "search.hover", "search.normal"}, 2070, 9035, 315,
                      240);
    Image12[0]->setToolTipText(QStringLiteral("搜索歌手专辑"));
    Image12.Click = [this](int i) { Image12_Click(i); };
    Image12.MouseDown = [this](int i, int b, int s, double x, double y) { Image12_MouseDown(i, b, s, x, y); };
    Image12.MouseMove = [this](int i, int b, int s, double x, double y) { Image12_MouseMove(i, b, s, x, y); };
    Image12.MouseUp = [this](int i, int b, int s, double x, double y) { Image12_MouseUp(i, b, s, x, y); };

    Picture2 = new rt::PictureBox(w);
    Picture2->Move(0, 0, 1320, 1320);
    Picture2->setPicture(SkinPicture(QStringLiteral("QQPai.Picture2")));
    Picture2->hide();
    Picture3 = new rt::PictureBox(w);
    Picture3->Move(0, 0, 2190, 2190);
    Picture3->setPicture(SkinPicture(QStringLiteral("QQPai.Picture3")));
    Picture3->hide();
    // The cover shows the default picture until an album supplies one.
    Image4->setPicture(Picture3->Picture());

    // Lowering the bar pieces keeps the buttons and search box drawn over them above them in the
    // stacking order.
    for (rt::Image *i : {Image1.get(), menuBg.get(), Image2.get()})
        i->lower();

    chrome.Connect(this);
}

void QQPai::Form_Load()
{
    chrome.PlaceAtMainEdge();

    const rt::WinColor caption = rt::RGB(41, 115, 189);
    const rt::WinColor text = rt::RGB(76, 97, 143);
    for (int i = 0; i <= 5; ++i)
        Label1[i]->setForeColor(caption);
    for (int i = 0; i <= 2; ++i)
        Label2[i]->setForeColor(caption);
    Label3->setForeColor(caption);
    Label4->setForeColor(rt::RGB(255, 0, 0));
    // Replaces the designed credit with one that adds the music site's root in parentheses.
    Label4->setCaption(QStringLiteral("相关信息来自搜狗音乐大本营(") + singerpages::MusicSiteRoot() +
                       QStringLiteral(")"));
    for (int i = 0; i <= 6; ++i)
        L[i]->setForeColor(text);
    Text1->setForeColor(text);
    List1->setForeColor(text);
    L3->setForeColor(text);
    Text2->setBackColor(rt::RGB(191, 221, 245));
    Text2->setForeColor(text);
    Text2->setText(kPlaceholder);

    DockedWindows[dockQQPai] = true;
    // Switching to the album tab hides the picture list window, but only when it is loaded, so a
    // form that is not loaded is never touched.
    if (PictureTabActive) {
        if (::PicList.IsLoaded())
            ::PicList->Hide();
        PictureTabActive = false;
    }
    AlbumTabActive = true;
    LastHover = -1;
    // The window always ends Form_Load hidden; some other code has to show it.
    Hide();
}

void QQPai::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    const double W = Width();
    const double H = Height();

    chrome.Layout();

    // The bar hangs 650 above the bottom. Image2 overlaps the bar's lower edge by 20.
    Image1->Move(90, H - 650, W - 180, Image1->Height());
    menuBg->setWidth(W - 180);
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->Move(90, menuBg->Top() + menuBg->Height() - 20, W - 180, Image2->Height());

    // The panels span from top 345 down to the bar's top line at H - 650, so their height is H -
    // 995; with the designed H of 9600 that gives the designed 8605.
    for (rt::Frame *f : {Frame1.get(), Frame2.get(), Frame3.get()})
        f->Move(90, 345, W - 180, H - 995);

    rt::PictureBox *anim = Pic2[0];
    // The two-argument Move keeps the animation's size and centres it in the strip; the message
    // goes 20 below it.
    anim->Move((Frame3->Width() - anim->Width()) / 2, (Frame3->Height() - anim->Height()) / 2);
    L3->setTop(anim->Top() + anim->Height() + 20);

    // Only element 0 of each button is centred vertically in the bar, because the other elements
    // are hidden holders.
    const double top = menuBg->Top() + (menuBg->Height() - Image3[0]->Height()) / 2;
    for (rt::ControlArray<rt::Image> *b : {&Image3, &Image7, &Image8, &Image9, &Image10})
        (*b)[0]->setTop(top);

    RoundWindow(*this);
}

void QQPai::Form_Unload(int &Cancel)
{
    (void)Cancel;
    // Cancel is never set, so the unload always goes ahead.
    AlbumTabActive = false;
    // A load still waiting ends there, touching nothing.
    AlbumLoads.Supersede();
}

void QQPai::T1_Click()
{
    Hide();
    if (::Detail.IsLoaded())
        ::Detail->Hide();
}

void QQPai::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    // The drag, the close button's normal picture, and the hover reset; each step
    // ignores run-time errors.
    chrome.MouseMove(Index, Button, Shift, X, Y);
    ResetHover();
}

void QQPai::ResetHover()
{
    // Each step runs under its own ResumeNext, so a failure hiding the popup does not skip
    // clearing the border; LastHover becomes -1 either way.
    rt::ResumeNext([&] {
        if (::Detail.IsLoaded())
            ::Detail->Hide();
    });
    rt::ResumeNext([&] {
        if (LastHover >= 0)
            Pic1[LastHover]->setBorderStyle(0);
    });
    LastHover = -1;
}

void QQPai::Text2_Click()
{
    design::ClearPlaceholder(*Text2, kPlaceholder);
}
void QQPai::Text2_LostFocus()
{
    design::RestorePlaceholder(*Text2, kPlaceholder);
}
void QQPai::Timer1_Timer()
{
    // Each tick advances Animal to the next loading frame in Pic2.
    design::NextLoadingFrame(Animal, *Frame3, Pic2);
}

void QQPai::Text2_KeyPress(int &KeyAscii)
{
    // Enter (13) runs the search as a click on the search button would.
    if (KeyAscii == 13)
        Image12_Click(0);
}

void QQPai::Text2_MouseMove(int, int, double, double)
{
    // Moving over the box returns the search button to its normal look (3).
    Image12[0]->setPicture(Image12[3]->Picture());
}

// ---- The bottom bar ------------------------------------------------------------------

void QQPai::PopUpAlbumMenu(rt::ControlArray<rt::Image> &button, int kind, int Button, double X, double Y)
{
    // The button shows its normal look before any menu appears, even when no menu follows.
    button[0]->setPicture(button[1]->Picture());
    // noTypes is true when AlbumCategoryFromMenu returns 0.
    const AlbumMenu menu = AlbumButtonMenu(kind, Button, Frame1->Visible(), Frame2->Visible(), AlbumSearchMode,
                                           AlbumCategoryFromMenu() == 0);
    rt::MenuItem *item = nullptr;
    switch (menu) {
    case AlbumMenu::Categories:
        item = &::Menu->mnuIco;
        break;
    case AlbumMenu::Types:
        item = &::Menu->Ztypes;
        break;
    case AlbumMenu::Pages:
        item = &::Menu->Zpages;
        break;
    case AlbumMenu::NoOperation:
        item = &::Menu->nooprate;
        break;
    case AlbumMenu::None:
        return;
    }
    // X and Y are relative to the button, so adding its Left and Top puts the menu at the pointer
    // in window coordinates.
    rt::PopupMenu(widget(), *item, 0, button[0]->Left() + X, button[0]->Top() + Y);
}

void QQPai::Image3_MouseUp(int, int Button, int, double X, double Y)
{
    // Kinds 0, 1 and 2 match kCategoryButton, kTypeButton and kPageButton.
    PopUpAlbumMenu(Image3, 0, Button, X, Y);
}
void QQPai::Image7_MouseUp(int, int Button, int, double X, double Y)
{
    PopUpAlbumMenu(Image7, 1, Button, X, Y);
}
void QQPai::Image8_MouseUp(int, int Button, int, double X, double Y)
{
    PopUpAlbumMenu(Image8, 2, Button, X, Y);
}
// These two only restore the normal look; their actions run from Click.
void QQPai::Image9_MouseUp(int, int, int, double, double)
{
    Image9[0]->setPicture(Image9[1]->Picture());
}
void QQPai::Image10_MouseUp(int, int, int, double, double)
{
    Image10[0]->setPicture(Image10[1]->Picture());
}
void QQPai::Image3_MouseMove(int, int, int, double, double)
{
    Image3[0]->setPicture(Image3[2]->Picture());
}
void QQPai::Image7_MouseMove(int, int, int, double, double)
{
    Image7[0]->setPicture(Image7[2]->Picture());
}
void QQPai::Image8_MouseMove(int, int, int, double, double)
{
    Image8[0]->setPicture(Image8[2]->Picture());
}
void QQPai::Image9_MouseMove(int, int, int, double, double)
{
    Image9[0]->setPicture(Image9[2]->Picture());
}
void QQPai::Image10_MouseMove(int, int, int, double, double)
{
    Image10[0]->setPicture(Image10[2]->Picture());
}

void QQPai::Image12_Click(int)
{
    // The search runs only when design::HoldsSearch accepts the box text against the hint.
    if (!design::HoldsSearch(*Text2, kPlaceholder))
        return;
    QString singer = Text2->Text();
    FetchSingerAlbums(singer);
}

void QQPai::Image12_MouseDown(int, int, int, double, double)
{
    Image12[0]->setPicture(Image12[1]->Picture());
}
void QQPai::Image12_MouseMove(int, int, int, double, double)
{
    Image12[0]->setPicture(Image12[2]->Picture());
}
void QQPai::Image12_MouseUp(int, int, int, double, double)
{
    Image12[0]->setPicture(Image12[3]->Picture());
}

void QQPai::menuBg_MouseMove(int, int, double, double)
{
    ResetHover();
    // Moving over the bar itself returns all five bar buttons to look 1 and the search button to
    // look 3.
    for (rt::ControlArray<rt::Image> *b : {&Image3, &Image7, &Image8, &Image9, &Image10})
        (*b)[0]->setPicture((*b)[1]->Picture());
    Image12[0]->setPicture(Image12[3]->Picture());
}

// ---- The album and its tracks ----------------------------------------------------------

void QQPai::Image10_Click(int)
{
    // Only the detail pane leads back. The loading strip is hidden too, so the grid shows alone.
    if (!Frame2->Visible())
        return;
    Frame3->hide();
    Frame2->hide();
    Frame1->show();
    Image9[0]->hide();
    Image10[0]->hide();
}

void QQPai::Image9_Click(int)
{
    if (!Frame2->Visible())
        return;
    // A non-empty refusal is shown in a system-modal box, and nothing plays.
    const QString refusal = ChosenSongsRefusal(*List1);
    if (!refusal.isEmpty()) {
        rt::MsgBox(refusal, rt::vbOKOnly + rt::vbExclamation + rt::vbSystemModal, QStringLiteral("Error"));
        return;
    }
    const QString singer = L[1]->Caption();
    // L[1] holds the singer and L[0] the title, so singer "A" and album "B" give
    // "A的专辑[B]-----选中播放". The callback deselects every track when PlayChosenSongs calls it.
    PlayChosenSongs(ChosenSongs(*List1), singer,
                    singer + QStringLiteral("的专辑[") + L[0]->Caption() + QStringLiteral("]-----选中播放"), [this] {
                        for (int i = 0; i < List1->ListCount(); ++i)
                            List1->setSelected(i, false);
                    });
}

// ---- The thumbnails ---------------------------------------------------------------------

void QQPai::Pic1_MouseMove(int Index, int, int, double, double)
{
    rt::PictureBox *thumb = Pic1[Index];
    // A Tag that is blank after trimming marks a slot with no album: the popup is hidden and the
    // highlight stays as it was.
    if (rt::Trim(thumb->Tag()).isEmpty()) {
        ::Detail->Hide();
        return;
    }
    // Repeated moves over the same thumbnail return here, so the popup is filled and placed once
    // per entry.
    if (Index == LastHover)
        return;
    // Albums uses the same slot numbers as Pic1.
    const AlbumInfo &album = Albums[Index];
    class Detail &popup = *::Detail;
    popup.L[0]->setCaption(album.Title);
    popup.L[1]->setCaption(album.Singer);
    popup.L[2]->setCaption(album.ReleaseDate);
    popup.L[3]->setCaption(album.MainSong);
    if (LastHover >= 0)
        Pic1[LastHover]->setBorderStyle(0);
    thumb->setBorderStyle(1);
    LastHover = rt::Integer(Index);
    // The thumbnail's rectangle is turned into the window's parent coordinates by adding the
    // frame's and the window's offsets. PopupPlace also gets the popup's size and the window's
    // right and bottom edges.
    const QPointF place = PopupPlace(QRectF(Frame1->Left() + thumb->Left() + Left(),
                                            Frame1->Top() + thumb->Top() + Top(), thumb->Width(), thumb->Height()),
                                     QSizeF(popup.Width(), popup.Height()), Left() + Width(), Top() + Height());
    popup.Move(place.x(), place.y());
    popup.Show();
}

void QQPai::Pic1_MouseDown(int, int, int, double, double)
{
    ::Detail->Hide();
}

void QQPai::Pic1_Click(int Index)
{
    ::Detail->Hide();
    rt::PictureBox *thumb = Pic1[Index];
    // Only the highlighted thumbnail (BorderStyle 1, set by the hover) that holds an album opens;
    // a click anywhere else just hides the popup.
    if (rt::Trim(thumb->Tag()).isEmpty() || thumb->BorderStyle() != 1)
        return;
    QString address = thumb->Tag();
    FetchAlbumDetail(address);
}

void QQPai::Frame1_MouseMove(int, int, double, double)
{
    // The gaps between thumbnails clear both the popup and the highlight.
    ResetHover();
}

void QQPai::Bg1_MouseMove(int, int, int, double, double)
{
    // The grid lines only hide the popup; the highlight and LastHover stay, so moving back onto
    // the same thumbnail does not refill it.
    if (::Detail.IsLoaded())
        ::Detail->Hide();
}
