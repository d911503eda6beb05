#include "info/frmNet.h"

#include "app/config.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/design.h"
#include "app/skins.h"
#include "menus/Menu.h"
#include "player/frmMain.h"
#include "platform/rterror.h"

using design::MakeImage;
using design::MakeLabel;

namespace {

const QString &kPlaceholder = design::kSingerSearchHint;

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

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);
    Image1 = MakeImage(w, QString(), 245, 345, 2190, 2190);

    Label9 = MakeLabel(w, QStringLiteral("歌手档案"), 2640, 960, 225, 1080);
    Label9->setWordWrap(true);

    L1 = MakeLabel(w, QStringLiteral("请稍候"), 3120, 480, 2295, 210, 2);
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
    Label1 = MakeLabel(w, QString(), 4400, 2235, 840, 195, 2);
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

    Label2 = MakeLabel(w, QStringLiteral("准备就绪"), 2400, 5560, 735, 195, 2);

    Image9 = MakeImage(w, QStringLiteral("About.line"), 90, 5800, 5550, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 5835, 5550, 345);

    Image100 = MakeImage(w, QStringLiteral("search.frame"), 120, 5860, 2295, 270);
    Image100->setToolTipText(QStringLiteral("搜索"));

    Text2 = design::MakeSearchBox(w, kPlaceholder, 285, 5890, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };

    design::MakeLooks(Image99, w, {"search.design", "search.normal", "search.hover", "search.pressed"}, 2100, 5875,
                      315, 240);
    Image99[0]->setToolTipText(QStringLiteral("搜索歌手写真"));

    // The loading panel covers the profile and both boxes, not the bottom bar.
    Frame3 = design::MakePanel(w, 90, 345, 5550, 5415);
    design::MakeLoadingFrames(Pic2, Frame3.get(), 2160, 1800);
    Label10 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 3240, 5460, 195, 2);
    Frame3->hide();

    chrome.Connect(this);
    for (rt::Image *c : {chrome.T1.get(), chrome.I1.get()})
        c->raise();
}

void frmNet::Form_Load()
{
    // Errors are ignored: loading goes on with the next step.
    rt::ResumeNext([&] { Hide(); });
    rt::ResumeNext([&] { chrome.PlaceAtMainEdge(); });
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
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    chrome.Layout();
    RoundWindow(*this);
    if (Visible())
        GiveWayAtRightEdge(*this);
}

void frmNet::T1_Click()
{
    Hide();
    ::frmMain->Menus[1]->setPicture(::frmMain->Menus2[1]->Picture());
    ::Menu->more[0].Checked = false;
    SingerInfoShown = false;
    SaveConfig();
}

void frmNet::Text2_Click() { design::ClearPlaceholder(*Text2, kPlaceholder); }
void frmNet::Text2_LostFocus() { design::RestorePlaceholder(*Text2, kPlaceholder); }
void frmNet::Timer1_Timer() { design::NextLoadingFrame(Animal, *Frame3, Pic2); }
