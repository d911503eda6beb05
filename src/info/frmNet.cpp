#include "info/frmNet.h"

#include "app/config.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "player/frmMain.h"
#include "platform/rterror.h"
#include "platform/text.h"
#if __has_include("lists/frmstate.h")
#include "lists/frmstate.h"
#define CW_HAVE_FRMSTATE 1
#endif
#if __has_include("lyrics/frmLrc.h")
#include "lyrics/frmLrc.h"
#define CW_HAVE_FRMLRC 1
#endif

namespace {

const QString kPlaceholder = QStringLiteral("输入歌手名...");

rt::Label *MakeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height)
{
    auto *l = new rt::Label(parent);
    l->setBackStyle(0);
    l->setCaption(caption);
    l->Move(left, top, width, height);
    return l;
}

} // namespace

frmNet::frmNet()
{
    Timer1.SetInterval(100);
    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frmNet::CreateControls()
{
    Move(Left(), Top(), 5730, 6450);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);

    chrome.Create(skin_titles::frmNet);
    QWidget *w = widget();

    bg = new rt::Image(w);
    bg->setStretch(true);
    bg->setPicture(SkinPicture(QStringLiteral("chrome.bg")));
    bg->Move(120, 360, 255, 255);

    Image1 = new rt::Image(w);
    Image1->setStretch(true);
    Image1->Move(245, 345, 2190, 2190);

    Label9 = MakeLabel(w, QStringLiteral("歌手档案"), 2640, 960, 225, 1080);
    Label9->setWordWrap(true);

    L1 = MakeLabel(w, QStringLiteral("请稍候"), 3120, 480, 2295, 210);
    L1->setAlignment(2);
    L1->hide();
    Label20 = MakeLabel(w, QStringLiteral("英文名："), 3120, 800, 720, 240);
    L3 = MakeLabel(w, QStringLiteral("请稍候..."), 3840, 800, 1575, 210);
    Label4 = MakeLabel(w, QStringLiteral("所属地："), 3120, 1160, 720, 240);
    L5 = MakeLabel(w, QStringLiteral("请稍候..."), 3840, 1160, 1575, 210);
    Label6 = MakeLabel(w, QStringLiteral("专辑数："), 3120, 1520, 720, 240);
    L7 = MakeLabel(w, QStringLiteral("请稍候..."), 3840, 1520, 1575, 210);
    Label8 = MakeLabel(w, QStringLiteral("单曲数："), 3120, 1880, 720, 240);
    L9 = MakeLabel(w, QStringLiteral("请稍候..."), 3840, 1880, 1575, 210);
    for (rt::Label *l : {L3.get(), L5.get(), L7.get(), L9.get()})
        l->hide();

    Label5 = MakeLabel(w, QStringLiteral("进入"), 4040, 2235, 360, 195);
    Label1 = MakeLabel(w, QString(), 4400, 2235, 840, 195);
    Label1->setAlignment(2);
    Label1->setMousePointer(rt::vbCustom);
    Label7 = MakeLabel(w, QStringLiteral("吧"), 5240, 2235, 180, 195);

    Label11 = MakeLabel(w, QStringLiteral("歌手信息"), 680, 2685, 1200, 195);
    Label3 = MakeLabel(w, QStringLiteral("歌曲列表"), 3440, 2680, 1200, 195);

    Text1 = new rt::TextBox(w);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->Move(90, 3000, 2775, 2505);

    List1 = new rt::ListBox(w);
    List1->Move(2860, 3000, 2775, 2505);

    Label2 = MakeLabel(w, QStringLiteral("准备就绪"), 2400, 5560, 735, 195);
    Label2->setAlignment(2);

    Image9 = new rt::Image(w);
    Image9->setStretch(true);
    Image9->setPicture(SkinPicture(QStringLiteral("About.line")));
    Image9->Move(90, 5800, 5550, 30);
    menuBg = new rt::Image(w);
    menuBg->setStretch(true);
    menuBg->setPicture(SkinPicture(QStringLiteral("About.menuBg")));
    menuBg->Move(90, 5835, 5550, 345);

    Image100 = new rt::Image(w);
    Image100->setStretch(true);
    Image100->setPicture(SkinPicture(QStringLiteral("search.frame")));
    Image100->setToolTipText(QStringLiteral("搜索"));
    Image100->Move(120, 5860, 2295, 270);

    Text2 = new rt::TextBox(w);
    Text2->setBorderStyle(0);
    Text2->setToolTipText(kPlaceholder);
    Text2->Move(285, 5890, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };

    const char *searchLooks[] = {"search.design", "search.normal", "search.hover", "search.pressed"};
    for (int i = 0; i <= 3; ++i) {
        rt::Image *b = Image99.Add(i, new rt::Image(w));
        b->setStretch(true);
        b->setPicture(SkinPicture(QString::fromLatin1(searchLooks[i])));
        b->Move(2100, 5875, 315, 240);
        b->setVisible(i == 0);
    }
    Image99[0]->setToolTipText(QStringLiteral("搜索歌手写真"));

    // The loading panel covers the profile and both boxes, not the bottom bar.
    Frame3 = new rt::Frame(w);
    Frame3->setBorderStyle(0);
    Frame3->setBackColor(rt::RGB(255, 255, 255));
    Frame3->Move(90, 345, 5550, 5415);
    for (int i = 0; i <= 8; ++i) {
        rt::PictureBox *p = Pic2.Add(i, new rt::PictureBox(Frame3.get()));
        p->setBorderStyle(0);
        p->setBackColor(rt::RGB(255, 255, 255));
        if (i > 0)
            p->setPicture(SkinPicture(QStringLiteral("loading.%1").arg(i)));
        p->Move(2160, 1800, 1140, 1365);
        p->setVisible(i == 0);
    }
    Label10 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 3240, 5460, 195);
    Label10->setAlignment(2);
    Frame3->hide();

    chrome.Connect(this);
    for (rt::Image *c : {chrome.T1.get(), chrome.I1.get()})
        c->raise();
}

void frmNet::Form_Load()
{
    // Errors are ignored: loading goes on with the next step.
    rt::ResumeNext([&] { Hide(); });
    rt::ResumeNext([&] {
        rt::Form &m = MainWindow();
        setTop(m.Top());
        setLeft(m.Left() + m.Width() + 1);
    });
    rt::ResumeNext([&] { DockedWindows[dockNet] = true; });
    const rt::WinColor text = rt::RGB(76, 97, 143);
    const rt::WinColor caption = rt::RGB(41, 115, 189);
    for (rt::Ctl<rt::Label> *l : {&L1, &L3, &L5, &L7, &L9, &Label1, &Label10})
        rt::ResumeNext([&] { (*l)->setForeColor(text); });
    rt::ResumeNext([&] { Text1->setForeColor(text); });
    rt::ResumeNext([&] { List1->setForeColor(text); });
    rt::ResumeNext([&] { Text2->setForeColor(text); });
    rt::ResumeNext([&] { Text2->setBackColor(rt::RGB(191, 221, 245)); });
    for (rt::Ctl<rt::Label> *l : {&Label9, &Label4, &Label6, &Label8, &Label20, &Label5, &Label7, &Label3, &Label11, &Label2})
        rt::ResumeNext([&] { (*l)->setForeColor(caption); });
    rt::ResumeNext([&] { Text2->setText(kPlaceholder); });
}

void frmNet::Form_Resize()
{
    rt::Form &m = MainWindow();
    if (Width() <= m.Width())
        setWidth(m.Width());
    if (Height() <= m.Height() + 2500)
        setHeight(m.Height() + 2500);
    chrome.Layout();
    RoundWindow(*this);
    if (Visible()) {
        // The place at the main window's right edge is shared: the others give way.
#ifdef CW_HAVE_FRMSTATE
        if (::frmstate.IsLoaded())
            ::frmstate->Hide();
#endif
        if (::PicList.IsLoaded())
            ::PicList->Hide();
#ifdef CW_HAVE_FRMLRC
        if (::frmLrc.IsLoaded())
            ::frmLrc->Hide();
#endif
    }
}

void frmNet::T1_Click()
{
    Hide();
    ::frmMain->Menus[1]->setPicture(::frmMain->Menus2[1]->Picture());
    ::Menu->more[0].Checked = false;
    SingerInfoShown = false;
    SaveConfig();
}

void frmNet::T1_MouseDown(int, int, double, double) { chrome.PressCloseButton(); }
void frmNet::T1_MouseMove(int, int, double, double) { chrome.HoverCloseButton(); }

void frmNet::skins_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    chrome.MouseDown(Index, Button, Shift, X, Y);
}

void frmNet::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    chrome.MouseMove(Index, Button, Shift, X, Y);
}

void frmNet::skins_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    chrome.MouseUp(Index, Button, Shift, X, Y);
}

void frmNet::Text2_Click()
{
    if (Text2->Text() == kPlaceholder)
        Text2->setText(QString());
}

void frmNet::Text2_LostFocus()
{
    if (rt::Trim(Text2->Text()).isEmpty())
        Text2->setText(kPlaceholder);
}

void frmNet::Timer1_Timer()
{
    if (!Frame3->Visible())
        return;
    Animal = Animal >= 8 ? 1 : Animal + 1;
    Pic2[0]->setPicture(Pic2[Animal]->Picture());
}
