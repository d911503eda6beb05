/*
 * Builds the thumbnail window's controls and answers their events. A search from the button or
 * Enter resets the thumbnails, the file tables and the page labels, then hands over to
 * SearchSingerPictures. The page buttons move the number in Label1 within the count in Label3 and
 * ask LoadPicturePage for that page. Each thumbnail's Tag holds its detail address, filled by
 * LoadPicturePage and read on click and hover. Button looks are swapped by copying pictures from
 * hidden controls that keep the pressed, hover and normal looks.
 */
#include "pictures/PicList.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "info/QQPai.h"
#include "menus/Menu.h"
#include "pictures/SearchPicture.h"
#include "player/frmMain.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/rterror.h"
#include "platform/text.h"

using design::MakeImage;
using design::MakeLabel;

namespace {

const QString &kPlaceholder = design::kSingerSearchHint;

} // namespace

PicList::PicList()
{
    setCaption(QStringLiteral("电子相册-缩略图"));
}

void PicList::CreateControls()
{
    QWidget *w = chrome.DesignWindow(skin_titles::PicList, 9105, 9330);

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);

    // Thumbnail i sits at column i % 4 and row i / 4: i = 6 lands at x 4650, y 2040, the third
    // cell of the second row.
    const double columns[] = {90, 2370, 4650, 6930};
    const double rows[] = {360, 2040, 3720, 5400, 7080};
    for (int i = 0; i < 20; ++i)
        Image1.Add(i, MakeImage(w, QString(), columns[i % 4], rows[i / 4], 2085, 1560));
    // Each rule lies in a gap between cells: row 0 ends at 360 + 1560 = 1920 and row 1 starts at
    // 2040, so its rule is at 1980; columns likewise, 90 + 2085 = 2175 before the rule at 2250.
    const double ruleY[] = {1980, 3660, 5340, 7020};
    for (int i = 0; i < 4; ++i) {
        auto *l = Line1.Add(i, new rt::LineControl(w));
        l->SetPoints(90, ruleY[i], 9000, ruleY[i]);
    }
    const double ruleX[] = {2250, 4530, 6810};
    for (int i = 0; i < 3; ++i) {
        auto *l = Line2.Add(i, new rt::LineControl(w));
        l->SetPoints(ruleX[i], 345, ruleX[i], 8640);
    }

    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 8520, 8670, 345);
    Image4 = MakeImage(w, QStringLiteral("About.line"), 90, 8490, 8670, 30);
    Image5 = MakeImage(w, QStringLiteral("About.line"), 90, 8865, 8670, 30);

    Image7 = MakeImage(w, QStringLiteral("search.frame"), 90, 8720, 2295, 270);
    Image7->setToolTipText(QStringLiteral("搜索"));
    Text1 = design::MakeSearchBox(w, kPlaceholder, 260, 8750, 1800, 220);
    Text1->Click = [this] { Text1_Click(); };
    Text1->KeyPress = [this](int &KeyAscii) { Text1_KeyPress(KeyAscii); };
    Text1->LostFocus = [this] { Text1_LostFocus(); };

    design::MakeLooks(Image8, w, {"search.design", "search.pressed", "search.hover", "search.normal"}, 2070, 8730, 315,
                      240);
    Image8[0]->setToolTipText(QStringLiteral("搜索歌手写真"));
    // Image8_Click takes its index by reference, so the index is copied into a named Integer
    // first.
    Image8.Click = [this](int Index) {
        rt::Integer i = static_cast<rt::Integer>(Index);
        Image8_Click(i);
    };

    // Image6 starts with the normal look; the hidden Image9 pair only keeps the hover and normal
    // pictures to copy from, as Image10 and Image11 do for Image2 and Image3.
    Image6 = MakeImage(w, QStringLiteral("PicList.Image9.1"), 2520, 8760, 1035, 225);
    Image6->setToolTipText(QStringLiteral("写真图类型"));
    Image9.Add(0, MakeImage(w, QStringLiteral("PicList.Image9.0"), 2520, 8760, 1035, 225))->hide();
    Image9.Add(1, MakeImage(w, QStringLiteral("PicList.Image9.1"), 2520, 8760, 1035, 225))->hide();

    Label5 = MakeLabel(w, QStringLiteral("歌手写真"), 3600, 8780, 2760, 195, 2);

    Image2 = MakeImage(w, QStringLiteral("PicList.Image10.1"), 6480, 8760, 645, 225);
    Image2->setToolTipText(QStringLiteral("上一页"));
    // The previous-page button stays hidden until a page after the first is shown.
    Image2->hide();
    Image10.Add(0, MakeImage(w, QStringLiteral("PicList.Image10.0"), 6480, 8760, 645, 225))->hide();
    Image10.Add(1, MakeImage(w, QStringLiteral("PicList.Image10.1"), 6480, 8760, 645, 225))->hide();

    Label1 = MakeLabel(w, QStringLiteral("0"), 7425, 8780, 255, 195);
    Label2 = MakeLabel(w, QStringLiteral("/"), 7680, 8780, 240, 195);
    Label3 = MakeLabel(w, QStringLiteral("0"), 7920, 8780, 255, 195);

    Image3 = MakeImage(w, QStringLiteral("PicList.Image11.1"), 8280, 8760, 645, 225);
    Image3->setToolTipText(QStringLiteral("下一页"));
    // The next-page button appears only once the search finds a page bar of more than one piece.
    Image3->hide();
    Image11.Add(0, MakeImage(w, QStringLiteral("PicList.Image11.0"), 8280, 8760, 645, 225))->hide();
    Image11.Add(1, MakeImage(w, QStringLiteral("PicList.Image11.1"), 8280, 8760, 645, 225))->hide();

    // The bottom bar lies under its buttons and labels.
    for (rt::Image *i : {menuBg.get(), Image4.get(), Image5.get()})
        i->lower();

    Image1.Click = [this](int Index) { Image1_Click(Index); };
    Image1.MouseMove = [this](int i, int b, int s, double x, double y) { Image1_MouseMove(i, b, s, x, y); };
    Image2->Click = [this] { Image2_Click(); };
    Image3->Click = [this] { Image3_Click(); };
    Image6->MouseUp = [this](int b, int s, double x, double y) { Image6_MouseUp(b, s, x, y); };
    Image8.MouseDown = [this](int i, int b, int s, double x, double y) { Image8_MouseDown(i, b, s, x, y); };
    Image8.MouseMove = [this](int i, int b, int s, double x, double y) { Image8_MouseMove(i, b, s, x, y); };
    Image8.MouseUp = [this](int i, int b, int s, double x, double y) { Image8_MouseUp(i, b, s, x, y); };
    Text1->MouseMove = [this](int b, int s, double x, double y) { Text1_MouseMove(b, s, x, y); };
    Image6->MouseMove = [this](int b, int s, double x, double y) { Image6_MouseMove(b, s, x, y); };
    Image2->MouseMove = [this](int b, int s, double x, double y) { Image2_MouseMove(b, s, x, y); };
    Image3->MouseMove = [this](int b, int s, double x, double y) { Image3_MouseMove(b, s, x, y); };
    bg->MouseMove = [this](int b, int s, double x, double y) { bg_MouseMove(b, s, x, y); };
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };

    chrome.Connect(this);
}

void PicList::Form_Load()
{
    // Errors are ignored: loading goes on with the next step.
    rt::ResumeNext([&] { chrome.DockAtMainEdge(); });
    // Each step has its own ResumeNext, so a failing colour on one line or label does not skip the
    // rest of the loop.
    for (int i = 0; i < 4; ++i)
        rt::ResumeNext([&] { Line1[i]->setBorderColor(rt::RGB(206, 231, 255)); });
    for (int i = 0; i < 3; ++i)
        rt::ResumeNext([&] { Line2[i]->setBorderColor(rt::RGB(206, 231, 255)); });
    rt::ResumeNext([&] { Text1->setBackColor(rt::RGB(191, 221, 245)); });
    rt::ResumeNext([&] { Text1->setForeColor(rt::RGB(76, 97, 143)); });
    for (rt::Ctl<rt::Label> *l : {&Label1, &Label2, &Label3, &Label5})
        rt::ResumeNext([&] { (*l)->setForeColor(rt::RGB(76, 97, 143)); });
    // The box starts with the placeholder, which HoldsSearch weighs in Image8_Click before a
    // search runs.
    rt::ResumeNext([&] { Text1->setText(kPlaceholder); });
}

void PicList::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    chrome.Layout();

    // The bottom bar follows thumbnail 16, the first of the last row: with the rows as built,
    // Image4 lands at 7080 + 1560 = 8640, the bar at 8670, Image5 at 8670 + 345 = 9015, and the
    // window height at 9015 + 300 = 9315.
    Image4->setTop(Image1[16]->Top() + Image1[16]->Height());
    menuBg->setTop(Image4->Top() + 30);
    menuBg->setWidth(Width() - 175);
    Image4->setWidth(menuBg->Width());
    Image5->setTop(menuBg->Top() + menuBg->Height());
    Image5->setWidth(menuBg->Width());

    setHeight(menuBg->Top() + menuBg->Height() + 300);
    RoundWindow(*this);

    if (Visible())
        GiveWayAtRightEdge(*this);
    // QQPai is hidden only when already loaded; the flag drops either way.
    if (AlbumTabActive) {
        if (::QQPai.IsLoaded())
            ::QQPai->Hide();
        AlbumTabActive = false;
    }
}

void PicList::Form_Unload(int &Cancel)
{
    (void)Cancel;
    // Cancel is left alone, so the unload goes on; only the picture tab flag drops.
    PictureTabActive = false;
}

void PicList::Image8_Click(rt::Integer &Index)
{
    (void)Index;
    // The search runs only when design::HoldsSearch accepts the box against the placeholder;
    // otherwise nothing is reset.
    if (!design::HoldsSearch(*Text1, kPlaceholder))
        return;
    const QString text = Text1->Text();
    Reloadmode();
    ClearSetFiles();
    ClearThumbFiles();
    // Both labels start at 1 and both page buttons hide until the search shows its count and a
    // page bar.
    Label1->setCaption(QStringLiteral("1"));
    Label3->setCaption(QStringLiteral("1"));
    Image2->hide();
    Image3->hide();
    // SearchSingerPictures replaces a title with a site problem only when it still ends in
    // kWaitingTitleEnd or shows its no-pictures text.
    Label5->setCaption(rt::Trim(text) + kWaitingTitleEnd);
    PictureSinger = rt::Trim(text);
    SearchSingerPictures();
}

void PicList::Reloadmode()
{
    for (int i = 0; i < 20; ++i) {
        rt::Image *t = Image1[i];
        // An empty Tag is how Image1_Click and Image1_MouseMove tell a cell without a picture set.
        t->setPicture(rt::Picture());
        t->setBorderStyle(0);
        t->setMousePointer(rt::vbDefault);
        t->setToolTipText(QString());
        t->setTag(QString());
    }
}

void PicList::T1_Click()
{
    Hide();
    ::frmMain->Menus[2]->setPicture(::frmMain->Menus2[2]->Picture());
    PictureTabActive = false;
}

void PicList::Text1_Click()
{
    design::ClearPlaceholder(*Text1, kPlaceholder);
}

void PicList::Text1_KeyPress(int &KeyAscii)
{
    // Enter (13) runs the same search as the button, with index 0.
    if (KeyAscii == 13) {
        rt::Integer i = 0;
        Image8_Click(i);
    }
}

void PicList::Text1_LostFocus()
{
    design::RestorePlaceholder(*Text1, kPlaceholder);
}

void PicList::Text1_MouseMove(int, int, double, double)
{
    // Over the box the search button takes its normal look from Image8[3].
    Image8[0]->setPicture(Image8[3]->Picture());
}

void PicList::Image1_Click(int Index)
{
    const QString detail = Image1[Index]->Tag();
    if (detail.isEmpty())
        return;
    // Both viewer flags go up before OpenPictureSet, which reads PictureDetailUrl and lowers
    // ViewerLoading once cached pictures show.
    ViewerOpen = true;
    ViewerLoading = true;
    PictureDetailUrl = detail;
    OpenPictureSet();
}

void PicList::Image1_MouseMove(int Index, int, int, double, double)
{
    const bool offers = !Image1[Index]->Tag().isEmpty();
    // Every cell is reset on each move, so only the one under the pointer can be marked: over cell
    // 5 with a Tag, cell 5 gets border 1 and the tip, all others 0; over an empty cell none is
    // marked.
    for (int i = 0; i < 20; ++i) {
        const bool marked = offers && i == Index;
        Image1[i]->setBorderStyle(marked ? 1 : 0);
        Image1[i]->setToolTipText(marked ? QStringLiteral("点击查看大图") : QString());
    }
}

void PicList::Form_MouseMove(int, int, double, double)
{
    for (int i = 0; i < 20; ++i) {
        Image1[i]->setBorderStyle(0);
        Image1[i]->setMousePointer(rt::vbDefault);
        Image1[i]->setToolTipText(QString());
    }
}

void PicList::Image2_Click()
{
    // Label1 holds the page number as text: at page 3 of 5 a click loads page 2, keeps this button
    // (2 > 1) and shows the next one (5 > 2); from page 2 it hides itself.
    if (rt::Val(Label1->Caption()) <= 1)
        return;
    Label1->setCaption(rt::Trim(QString::number(rt::Val(Label1->Caption()) - 1)));
    Reloadmode();
    rt::Integer page = rt::CInt(rt::Val(Label1->Caption()));
    LoadPicturePage(page);
    if (rt::Val(Label1->Caption()) == 1)
        Image2->hide();
    if (rt::Val(Label3->Caption()) > rt::Val(Label1->Caption()))
        Image3->show();
}

void PicList::Image3_Click()
{
    // At page 4 of 5 a click loads page 5, hides this button since 5 = 5, and shows the previous
    // button.
    if (rt::Val(Label3->Caption()) <= rt::Val(Label1->Caption()))
        return;
    Label1->setCaption(rt::Trim(QString::number(rt::Val(Label1->Caption()) + 1)));
    Reloadmode();
    rt::Integer page = rt::CInt(rt::Val(Label1->Caption()));
    LoadPicturePage(page);
    if (rt::Val(Label3->Caption()) == rt::Val(Label1->Caption()))
        Image3->hide();
    if (rt::Val(Label1->Caption()) > 1)
        Image2->show();
}

void PicList::Image6_MouseUp(int Button, int, double X, double)
{
    if (Button != rt::vbLeftButton)
        return;
    // X is relative to the button, so adding its Left puts the menu at the pointer's column along
    // the button's top edge.
    rt::PopupMenu(widget(), ::Menu->PicF, 0, Image6->Left() + X, Image6->Top());
}

void PicList::Image8_MouseDown(int, int, int, double, double)
{
    Image8[0]->setPicture(Image8[1]->Picture());
}

void PicList::Image8_MouseMove(int, int, int, double, double)
{
    Image8[0]->setPicture(Image8[2]->Picture());
}

void PicList::Image8_MouseUp(int, int, int, double, double)
{
    Image8[0]->setPicture(Image8[3]->Picture());
}

void PicList::Image6_MouseMove(int, int, double, double)
{
    Image6->setPicture(Image9[0]->Picture());
}

void PicList::Image2_MouseMove(int, int, double, double)
{
    Image2->setPicture(Image10[0]->Picture());
}

void PicList::Image3_MouseMove(int, int, double, double)
{
    Image3->setPicture(Image11[0]->Picture());
}

void PicList::bg_MouseMove(int, int, double, double)
{
    NormalLooks();
}

void PicList::menuBg_MouseMove(int, int, double, double)
{
    NormalLooks();
}

void PicList::NormalLooks()
{
    // Image9, Image10 and Image11 keep the normal look at index 1, Image8 at index 3.
    Image8[0]->setPicture(Image8[3]->Picture());
    Image6->setPicture(Image9[1]->Picture());
    Image2->setPicture(Image10[1]->Picture());
    Image3->setPicture(Image11[1]->Picture());
}
