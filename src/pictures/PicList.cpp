#include "pictures/PicList.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "info/QQPai.h"
#include "player/frmMain.h"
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
    Move(Left(), Top(), 9105, 9330);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);

    chrome.Create(skin_titles::PicList);
    QWidget *w = widget();

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);

    const double columns[] = {90, 2370, 4650, 6930};
    const double rows[] = {360, 2040, 3720, 5400, 7080};
    for (int i = 0; i < 20; ++i)
        Image1.Add(i, MakeImage(w, QString(), columns[i % 4], rows[i / 4], 2085, 1560));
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

    design::MakeLooks(Image8, w, {"search.design", "search.pressed", "search.hover", "search.normal"}, 2070, 8730,
                      315, 240);
    Image8[0]->setToolTipText(QStringLiteral("搜索歌手写真"));
    Image8.Click = [this](int Index) {
        rt::Integer i = static_cast<rt::Integer>(Index);
        Image8_Click(i);
    };

    Image6 = MakeImage(w, QStringLiteral("PicList.Image9.1"), 2520, 8760, 1035, 225);
    Image6->setToolTipText(QStringLiteral("写真图类型"));
    Image9.Add(0, MakeImage(w, QStringLiteral("PicList.Image9.0"), 2520, 8760, 1035, 225))->hide();
    Image9.Add(1, MakeImage(w, QStringLiteral("PicList.Image9.1"), 2520, 8760, 1035, 225))->hide();

    Label5 = MakeLabel(w, QStringLiteral("歌手写真"), 3600, 8780, 2760, 195, 2);

    Image2 = MakeImage(w, QStringLiteral("PicList.Image10.1"), 6480, 8760, 645, 225);
    Image2->setToolTipText(QStringLiteral("上一页"));
    Image2->hide();
    Image10.Add(0, MakeImage(w, QStringLiteral("PicList.Image10.0"), 6480, 8760, 645, 225))->hide();
    Image10.Add(1, MakeImage(w, QStringLiteral("PicList.Image10.1"), 6480, 8760, 645, 225))->hide();

    Label1 = MakeLabel(w, QStringLiteral("0"), 7425, 8780, 255, 195);
    Label2 = MakeLabel(w, QStringLiteral("/"), 7680, 8780, 240, 195);
    Label3 = MakeLabel(w, QStringLiteral("0"), 7920, 8780, 255, 195);

    Image3 = MakeImage(w, QStringLiteral("PicList.Image11.1"), 8280, 8760, 645, 225);
    Image3->setToolTipText(QStringLiteral("下一页"));
    Image3->hide();
    Image11.Add(0, MakeImage(w, QStringLiteral("PicList.Image11.0"), 8280, 8760, 645, 225))->hide();
    Image11.Add(1, MakeImage(w, QStringLiteral("PicList.Image11.1"), 8280, 8760, 645, 225))->hide();

    // The bottom bar lies under its buttons and labels.
    for (rt::Image *i : {menuBg.get(), Image4.get(), Image5.get()})
        i->lower();

    chrome.Connect(this);
}

void PicList::Form_Load()
{
    // Errors are ignored: loading goes on with the next step.
    rt::ResumeNext([&] { Hide(); });
    rt::ResumeNext([&] { chrome.PlaceAtMainEdge(); });
    rt::ResumeNext([&] { DockedWindows[dockPicList] = true; });
    for (int i = 0; i < 4; ++i)
        rt::ResumeNext([&] { Line1[i]->setBorderColor(rt::RGB(206, 231, 255)); });
    for (int i = 0; i < 3; ++i)
        rt::ResumeNext([&] { Line2[i]->setBorderColor(rt::RGB(206, 231, 255)); });
    rt::ResumeNext([&] { Text1->setBackColor(rt::RGB(191, 221, 245)); });
    rt::ResumeNext([&] { Text1->setForeColor(rt::RGB(76, 97, 143)); });
    for (rt::Ctl<rt::Label> *l : {&Label1, &Label2, &Label3, &Label5})
        rt::ResumeNext([&] { (*l)->setForeColor(rt::RGB(76, 97, 143)); });
    rt::ResumeNext([&] { Text1->setText(kPlaceholder); });
}

void PicList::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    chrome.Layout();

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
    if (AlbumTabActive) {
        if (::QQPai.IsLoaded())
            ::QQPai->Hide();
        AlbumTabActive = false;
    }
}

void PicList::Form_Unload(int &Cancel)
{
    (void)Cancel;
    PictureTabActive = false;
}

void PicList::Image8_Click(rt::Integer &Index)
{
    (void)Index;
    if (!design::HoldsSearch(*Text1, kPlaceholder))
        return;
    const QString text = Text1->Text();
    Reloadmode();
    Label1->setCaption(QStringLiteral("1"));
    Label3->setCaption(QStringLiteral("1"));
    Image2->hide();
    Image3->hide();
    Label5->setCaption(rt::Trim(text) + QStringLiteral("-写真集(请稍候...)"));
    // For now no search starts: the thumbnails stay empty.
}

void PicList::Reloadmode()
{
    for (int i = 0; i < 20; ++i) {
        rt::Image *t = Image1[i];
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

void PicList::Text1_Click() { design::ClearPlaceholder(*Text1, kPlaceholder); }

void PicList::Text1_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 13) {
        rt::Integer i = 0;
        Image8_Click(i);
    }
}

void PicList::Text1_LostFocus() { design::RestorePlaceholder(*Text1, kPlaceholder); }
