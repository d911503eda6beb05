#include "info/QQPai.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "info/Detail.h"
#include "pictures/PicList.h"
#include "platform/rterror.h"

using design::MakeImage;
using design::MakeLabel;

namespace {

const QString &kPlaceholder = design::kSingerSearchHint;

// An image button: element 0 shown with the normal look, the others hidden holders of
// its looks 1 (normal) to `holders`.
void MakeButton(rt::ControlArray<rt::Image> &button, QWidget *parent, const QString &name, int holders,
                double left, double top, double width, double height)
{
    QStringList looks;
    for (int i = 0; i <= holders; ++i)
        looks << QStringLiteral("%1.%2").arg(name).arg(i == 0 ? 1 : i);
    design::MakeLooks(button, parent, looks, left, top, width, height);
}

} // namespace

QQPai::QQPai()
{
    setCaption(QStringLiteral("专辑列表"));
    Timer1.SetInterval(100);
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void QQPai::CreateControls()
{
    Move(Left(), Top(), 7305, 9600);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);

    chrome.Create(skin_titles::QQPai);
    QWidget *w = widget();

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);

    // The thumbnail grid: 5 columns, 6 rows, numbered row by row.
    Frame1 = design::MakePanel(w, 90, 345, 7125, 8605);
    for (int i = 0; i < 30; ++i) {
        auto *p = Pic1.Add(i, new rt::PictureBox(Frame1.get()));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(255, 255, 255));
        p->Move(1440.0 * (i % 5), 1440.0 * (i / 5), 1350, 1350);
    }
    Frame1->hide();

    // The album detail pane.
    Frame2 = design::MakePanel(w, 90, 345, 7125, 8605);
    QWidget *d = Frame2.get();
    Image4 = MakeImage(d, QString(), 0, 0, 2190, 2190);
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
        {u"歌手:", 2640, 960, 3855}, {u"公司:", 2640, 1300, 3855}, {u"发行:", 2640, 1640, 1515},
        {u"地区:", 4680, 1640, 1815}, {u"语种:", 2640, 1970, 1515}, {u"曲风:", 4680, 1970, 1815},
    };
    for (int i = 0; i < 6; ++i) {
        const Fact &f = facts[i];
        Label1.Add(i, MakeLabel(d, QString::fromUtf16(f.caption), f.left, f.top, 525, 255));
        L.Add(i + 1, MakeLabel(d, QString(), f.left + 525, f.top, f.valueWidth, 255));
    }
    Label2.Add(0, MakeLabel(d, QStringLiteral("专辑详情"), 2640, 240, 1200, 255));
    Label2.Add(1, MakeLabel(d, QStringLiteral("专辑简介"), 360, 2700, 1200, 255));
    Label2.Add(2, MakeLabel(d, QStringLiteral("专辑曲目"), 3960, 2700, 1200, 255));
    Label3 = MakeLabel(d, QStringLiteral("专辑详情"), 2220, 600, 195, 1200);
    Label3->setWordWrap(true);
    Text1 = new rt::TextBox(d);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->Move(0, 2970, 3520, 5655);
    List1 = new rt::ListBox(d);
    List1->Move(3600, 2970, 3525, 5655);
    Frame2->hide();

    // The loading strip, over the same area; visible as designed.
    Frame3 = design::MakePanel(w, 90, 345, 7125, 8605);
    design::MakeLoadingFrames(Pic2, Frame3.get(), 2992, 3620);
    L3 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 5005, 7125, 195, 2);

    // The bottom bar.
    Image1 = MakeImage(w, QStringLiteral("About.line"), 90, 8950, 7125, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 8980, 7125, 345);
    Image2 = MakeImage(w, QStringLiteral("About.line"), 90, 9305, 7125, 30);
    MakeButton(Image3, w, QStringLiteral("QQPai.Image3"), 2, 2480, 9240, 1035, 225);
    MakeButton(Image7, w, QStringLiteral("QQPai.Image7"), 2, 3580, 9240, 1035, 225);
    MakeButton(Image8, w, QStringLiteral("QQPai.Image8"), 2, 4680, 9240, 645, 225);
    MakeButton(Image9, w, QStringLiteral("QQPai.Image9"), 2, 5400, 9240, 1035, 225);
    MakeButton(Image10, w, QStringLiteral("QQPai.Image10"), 2, 6480, 9240, 645, 225);
    Image9[0]->hide();
    Image10[0]->hide();

    Image11 = MakeImage(w, QStringLiteral("search.frame"), 90, 9020, 2295, 270);
    Image11->setToolTipText(QStringLiteral("搜索"));
    Text2 = design::MakeSearchBox(w, kPlaceholder, 255, 9050, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    design::MakeLooks(Image12, w, {"search.design", "search.pressed", "search.hover", "search.normal"}, 2070, 9035,
                      315, 240);
    Image12[0]->setToolTipText(QStringLiteral("搜索歌手专辑"));

    Picture2 = new rt::PictureBox(w);
    Picture2->Move(0, 0, 1320, 1320);
    Picture2->hide();
    Picture3 = new rt::PictureBox(w);
    Picture3->Move(0, 0, 2190, 2190);
    Picture3->hide();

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
    for (int i = 0; i <= 6; ++i)
        L[i]->setForeColor(text);
    Text1->setForeColor(text);
    List1->setForeColor(text);
    L3->setForeColor(text);
    Text2->setBackColor(rt::RGB(191, 221, 245));
    Text2->setForeColor(text);
    Text2->setText(kPlaceholder);

    DockedWindows[dockQQPai] = true;
    if (PictureTabActive) {
        if (::PicList.IsLoaded())
            ::PicList->Hide();
        PictureTabActive = false;
    }
    AlbumTabActive = true;
    LastHover = -1;
    Hide();
}

void QQPai::Form_Resize()
{
    rt::Form &m = MainWindow();
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    const double W = Width();
    const double H = Height();

    chrome.Layout();

    Image1->Move(90, H - 650, W - 180, Image1->Height());
    menuBg->setWidth(W - 180);
    menuBg->setTop(Image1->Top() + Image1->Height());
    Image2->Move(90, menuBg->Top() + menuBg->Height() - 20, W - 180, Image2->Height());

    for (rt::Frame *f : {Frame1.get(), Frame2.get(), Frame3.get()})
        f->Move(90, 345, W - 180, H - 995);

    rt::PictureBox *anim = Pic2[0];
    anim->Move((Frame3->Width() - anim->Width()) / 2, (Frame3->Height() - anim->Height()) / 2);
    L3->setTop(anim->Top() + anim->Height() + 20);

    const double top = menuBg->Top() + (menuBg->Height() - Image3[0]->Height()) / 2;
    for (rt::ControlArray<rt::Image> *b : {&Image3, &Image7, &Image8, &Image9, &Image10})
        (*b)[0]->setTop(top);

    RoundWindow(*this);
}

void QQPai::Form_Unload(int &Cancel)
{
    (void)Cancel;
    AlbumTabActive = false;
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
    rt::ResumeNext([&] {
        if (::Detail.IsLoaded())
            ::Detail->Hide();
    });
    rt::ResumeNext([&] {
        if (LastHover >= 0)
            Pic1[LastHover]->setBorderStyle(0);
    });
    rt::ResumeNext([&] { LastHover = -1; });
}

void QQPai::Text2_Click() { design::ClearPlaceholder(*Text2, kPlaceholder); }
void QQPai::Text2_LostFocus() { design::RestorePlaceholder(*Text2, kPlaceholder); }
void QQPai::Timer1_Timer() { design::NextLoadingFrame(Animal, *Frame3, Pic2); }
