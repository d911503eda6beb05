/*
 * The singer window: it builds its controls, docks and colours them, and turns clicks into work
 * for the singer profile reader. The mode button and the search button start lookups through
 * FetchSingerProfile, FetchSingerDetails and LookUpSinger. The song-list buttons select songs and
 * hand the chosen ones to the player, the name label opens the singer's board, and
 * ConvertSingerPhoto shows a photo the download step handed over. State shared with the reader
 * includes SingerLookups, SingerPicPath, ConvertPicPending, SingerFromTag and PlayingList. Each
 * button array keeps its shown picture at index 0 and copies one of its other looks into it on
 * mouse events.
 */
#include "info/frmNet.h"

#include "app/config.h"
#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/sites.h"
#include "app/skins.h"
#include "info/SingerProfile.h"
#include "info/playchosen.h"
#include "menus/Menu.h"
#include "player/frmMain.h"
#include "platform/cp936.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/text.h"

using design::MakeImage;
using design::MakeLabel;

namespace {

// The search box's hint text. A box whose text equals it counts as empty, so the search, Enter and
// the lookup flag all compare against it.
const QString &kPlaceholder = design::kSingerSearchHint;
// The mode button's tooltip also serves as its state: Image8_Click reads it to decide which mode
// the click switches to.
const QString kToMode2 = QStringLiteral("切换到模式2");
const QString kToMode1 = QStringLiteral("切换到模式1");
// Message boxes of the song list: OK, exclamation icon, system-modal.
const int kErrorBox = rt::vbOKOnly + rt::vbExclamation + rt::vbSystemModal;

// A line control between two points with a light blue border, used for the photo frame's corners.
rt::LineControl *SlantedLine(QWidget *parent, double x1, double y1, double x2, double y2)
{
    auto *l = new rt::LineControl(parent);
    l->SetPoints(x1, y1, x2, y2);
    l->setBorderColor(rt::RGB(206, 231, 255));
    return l;
}

} // namespace

// Gives "" when the site table has no "singerboard" address, and Label1_Click then opens nothing.
// The name is percent-encoded in CP936, not UTF-8.
QString SingerBoardAddress(const QString &name)
{
    const QString base = SiteAddress(QStringLiteral("singerboard"));
    if (base.isEmpty())
        return QString();
    return base + QStringLiteral("/t?s=") + rt::PercentEncodeCP936(name) + QStringLiteral("&page=1&p=") +
           SiteAddress(QStringLiteral("singerboardp"));
}

frmNet::frmNet()
{
    // Each 100 ms tick shows the next loading frame (Timer1_Timer). The timer starts disabled.
    Timer1.setInterval(100);
    Timer1.setEnabled(false);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

void frmNet::CreateControls()
{
    QWidget *w = chrome.DesignWindow(skin_titles::frmNet, 5730, 6450);

    bg = MakeImage(w, QStringLiteral("chrome.bg"), 120, 360, 255, 255);
    bg->MouseMove = [this](int b, int s, double x, double y) { bg_MouseMove(b, s, x, y); };
    ReadyIMG = MakeImage(w, QStringLiteral("frmNet.ReadyIMG"), 245, 345, 2190, 2190);
    ReadyIMG->hide();
    // ReadyIMG stays hidden and only supplies the picture the photo shows before any lookup.
    Image1 = MakeImage(w, QString(), 245, 345, 2190, 2190);
    Image1->setPicture(ReadyIMG->Picture());

    // The frame lines: the photo, the biography box and the song list, four each, and
    // the photo frame's slanted corners.
    const struct {
        double left, top, width, height;
    } boxes[] = {{230, 330, 2220, 2220}, {75, 2985, 2790, 2535}, {2845, 2985, 2805, 2535}};
    // Each box takes four lines of Picture1 starting at b * 4: the photo uses 0 to 3, the
    // biography 4 to 7, the song list 8 to 11.
    for (int b = 0; b < 3; ++b)
        design::MakeBoxLines(Picture1, b * 4, w, boxes[b].left, boxes[b].top, boxes[b].width, boxes[b].height);
    // Each corner runs 80 units diagonally outward from a corner of the photo frame, e.g. from
    // (230, 330) to (150, 250).
    Line1 = SlantedLine(w, 150, 250, 230, 330);
    Line2 = SlantedLine(w, 2450, 330, 2530, 250);
    Line3 = SlantedLine(w, 150, 2630, 230, 2550);
    Line4 = SlantedLine(w, 2450, 2550, 2530, 2630);

    Label9 = MakeLabel(w, QStringLiteral("歌手档案"), 2640, 960, 225, 1080);
    Label9->setWordWrap(true);

    // L1 shows the singer's name. The search button compares the typed text against it, and the
    // play button uses it to name the list.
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
    // The value labels stay hidden until a lookup fills them.
    for (rt::Label *l : {L3.get(), L5.get(), L7.get(), L9.get()})
        l->hide();

    Label5 = MakeLabel(w, QStringLiteral("进入"), 4040, 2235, 360, 195);
    // The singer's name as a link to the board: a hand cursor, a click opens the board, and
    // hovering sets the tooltip.
    Label1 = MakeLabel(w, QString(), 4400, 2235, 840, 195, 2);
    Label1->setMousePointer(rt::vbCustom);
    Label1->setMouseIcon(SkinPicture(QStringLiteral("frmMain.hand")));
    Label1->Click = [this] { Label1_Click(); };
    Label1->MouseMove = [this](int b, int s, double x, double y) { Label1_MouseMove(b, s, x, y); };
    Label7 = MakeLabel(w, QStringLiteral("吧"), 5240, 2235, 180, 195);

    // Index 0 is shown, and 1 and 2 are the mode 1 and mode 2 looks. The tooltip starts as
    // kToMode2, so the window begins in mode 1.
    design::MakeLooks(Image8, w, {"frmNet.Image8.0", "frmNet.Image8.1", "frmNet.Image8.2"}, 2520, 2580, 450, 390);
    Image8[0]->setToolTipText(kToMode2);
    Image8.Click = [this](int Index) {
        // Image8_Click takes an rt::Integer by reference, so the index is copied into one first.
        rt::Integer index = rt::Integer(Index);
        Image8_Click(index);
    };

    Image2 = MakeImage(w, QStringLiteral("info.text"), 260, 2580, 180, 180);
    Image3 = MakeImage(w, QStringLiteral("info.songs"), 3080, 2620, 180, 180);
    Label11 = MakeLabel(w, QStringLiteral("歌手信息"), 680, 2685, 1200, 195);
    Label3 = MakeLabel(w, QStringLiteral("歌曲列表"), 3440, 2680, 1200, 195);

    Text1 = new rt::TextBox(w);
    Text1->setMultiLine(true);
    Text1->setScrollBars(2);
    Text1->Move(90, 3000, 2775, 2505);

    List1 = new rt::ListBox(w);
    List1->setMultiSelect(2);
    List1->Move(2860, 3000, 2775, 2505);

    // The status line runs across the window, so that the longer statuses ("正在获取
    // 所有歌曲列表,请稍候...") show whole.
    Label2 = MakeLabel(w, QStringLiteral("准备就绪"), 90, 5560, 5550, 195, 2);

    Image9 = MakeImage(w, QStringLiteral("About.line"), 90, 5800, 5550, 30);
    menuBg = MakeImage(w, QStringLiteral("About.menuBg"), 90, 5835, 5550, 345);
    menuBg->MouseMove = [this](int b, int s, double x, double y) { menuBg_MouseMove(b, s, x, y); };

    Image100 = MakeImage(w, QStringLiteral("search.frame"), 120, 5860, 2295, 270);
    Image100->setToolTipText(QStringLiteral("搜索"));

    Text2 = design::MakeSearchBox(w, kPlaceholder, 285, 5890, 1800, 220);
    Text2->Click = [this] { Text2_Click(); };
    Text2->LostFocus = [this] { Text2_LostFocus(); };
    Text2->KeyPress = [this](int &KeyAscii) { Text2_KeyPress(KeyAscii); };
    Text2->MouseMove = [this](int b, int s, double x, double y) { Text2_MouseMove(b, s, x, y); };

    // Looks: 1 normal, 2 hover, 3 pressed; the mouse handlers copy them into index 0.
    design::MakeLooks(Image99, w, {"search.design", "search.normal", "search.hover", "search.pressed"}, 2100, 5875, 315,
                      240);
    Image99[0]->setToolTipText(QStringLiteral("搜索歌手写真"));
    Image99.Click = [this](int i) { Image99_Click(i); };
    Image99.MouseDown = [this](int i, int b, int s, double x, double y) { Image99_MouseDown(i, b, s, x, y); };
    Image99.MouseMove = [this](int i, int b, int s, double x, double y) { Image99_MouseMove(i, b, s, x, y); };
    Image99.MouseUp = [this](int i, int b, int s, double x, double y) { Image99_MouseUp(i, b, s, x, y); };

    // The song-list buttons, shown once a song list is read.
    const struct {
        rt::ControlArray<rt::Image> *button;
        const char *name;
        double left, width;
    } buttons[] = {{&Image5, "frmNet.Image5", 2760, 645},
                   {&Image6, "frmNet.Image6", 3600, 645},
                   {&Image7, "frmNet.Image7", 4440, 1035}};
    // Index 0 is shown but hidden until a song list is read, index 1 is the hover look and index 2
    // the resting look.
    for (const auto &b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        design::MakeLooks(*b.button, w, {name + ".0", name + ".1", name + ".2"}, b.left, 5880, b.width, 225);
        (*b.button)[0]->hide();
    }
    Image5.Click = [this](int i) { Image5_Click(i); };
    Image6.Click = [this](int i) { Image6_Click(i); };
    Image7.Click = [this](int i) { Image7_Click(i); };
    Image5.MouseMove = [this](int i, int b, int s, double x, double y) { Image5_MouseMove(i, b, s, x, y); };
    Image6.MouseMove = [this](int i, int b, int s, double x, double y) { Image6_MouseMove(i, b, s, x, y); };
    Image7.MouseMove = [this](int i, int b, int s, double x, double y) { Image7_MouseMove(i, b, s, x, y); };

    // The loading panel covers the profile and both boxes, not the bottom bar.
    Frame3 = design::MakePanel(w, 90, 345, 5550, 5415);
    design::MakeLoadingFrames(Pic2, Frame3.get(), 2160, 1800);
    Label10 = MakeLabel(Frame3.get(), QStringLiteral("信息获取中,请稍候..."), 0, 3240, 5460, 195, 2);
    Frame3->hide();

    // The title bar's controls are raised after connecting, so that they lie above the controls
    // made earlier.
    chrome.Connect(this);
    for (rt::Image *c : {chrome.T1.get(), chrome.I1.get()})
        c->raise();
}

void frmNet::Form_Load()
{
    // Errors are ignored: loading goes on with the next step.
    rt::ResumeNext([&] { chrome.DockAtMainEdge(); });
    const rt::WinColor text = rt::RGB(76, 97, 143);
    const rt::WinColor caption = rt::RGB(41, 115, 189);
    // Each colour is set in its own ResumeNext, so a control that fails does not skip the rest.
    for (rt::Ctl<rt::Label> *l : {&L1, &L3, &L5, &L7, &L9, &Label1, &Label10})
        rt::ResumeNext([&] { (*l)->setForeColor(text); });
    rt::ResumeNext([&] { Text1->setForeColor(text); });
    rt::ResumeNext([&] { List1->setForeColor(text); });
    rt::ResumeNext([&] { Text2->setForeColor(text); });
    rt::ResumeNext([&] { Text2->setBackColor(rt::RGB(191, 221, 245)); });
    for (rt::Ctl<rt::Label> *l :
         {&Label9, &Label4, &Label6, &Label8, &Label20, &Label5, &Label7, &Label3, &Label11, &Label2})
        rt::ResumeNext([&] { (*l)->setForeColor(caption); });
    rt::ResumeNext([&] { Text2->setText(kPlaceholder); });
}

void frmNet::Form_Resize()
{
    rt::Form &m = MainWindow();
    // The minimum size follows the main window: its width, and its height plus 2500.
    chrome.KeepMinimumSize(m.Width(), m.Height() + 2500);
    chrome.Layout();
    RoundWindow(*this);
    if (Visible())
        GiveWayAtRightEdge(*this);
}

void frmNet::Form_Unload(int &Cancel)
{
    (void)Cancel;
    // A lookup still waiting for a page ends there.
    SingerLookups.Supersede();
}

void frmNet::T1_Click()
{
    // Closing also restores the main window's menu button picture, turns the profile off and saves
    // the setting.
    Hide();
    ::frmMain->Menus[1]->setPicture(::frmMain->Menus2[1]->Picture());
    SetSingerProfileOn(false);
    SingerInfoShown = false;
    SaveConfig();
}

void frmNet::Text2_Click()
{
    design::ClearPlaceholder(*Text2, kPlaceholder);
}
void frmNet::Text2_LostFocus()
{
    design::RestorePlaceholder(*Text2, kPlaceholder);
}
void frmNet::Timer1_Timer()
{
    design::NextLoadingFrame(Animal, *Frame3, Pic2);
}

void frmNet::Text2_KeyPress(int &KeyAscii)
{
    // Enter (13) searches just as the search button does.
    if (KeyAscii == 13)
        Image99_Click(0);
}

// ---- The song list ----------------------------------------------------------------

void frmNet::Image5_Click(int)
{
    for (int i = 0; i < List1->ListCount(); ++i)
        List1->setSelected(i, true);
    // After the click the button goes back to its resting look (index 2).
    Image5[0]->setPicture(Image5[2]->Picture());
}

void frmNet::Image6_Click(int)
{
    for (int i = 0; i < List1->ListCount(); ++i)
        List1->setSelected(i, false);
    Image6[0]->setPicture(Image6[2]->Picture());
}

void frmNet::Image7_Click(int)
{
    const QString refusal = ChosenSongsRefusal(*List1);
    // When the selection is refused, a message box shows the reason and nothing plays.
    if (!refusal.isEmpty()) {
        rt::MsgBox(refusal, kErrorBox, QStringLiteral("Error"));
        return;
    }
    const QString singer = L1->Caption();
    // The list is named after the singer in L1. Once played, the callback clears the selection
    // through Image6_Click.
    PlayChosenSongs(ChosenSongs(*List1), singer, singer + QStringLiteral("的歌曲列表-----选中播放"),
                    [this] { Image6_Click(0); });
    Image7[0]->setPicture(Image7[2]->Picture());
}

void frmNet::Image5_MouseMove(int, int, int, double, double)
{
    Image5[0]->setPicture(Image5[1]->Picture());
}
void frmNet::Image6_MouseMove(int, int, int, double, double)
{
    Image6[0]->setPicture(Image6[1]->Picture());
}
void frmNet::Image7_MouseMove(int, int, int, double, double)
{
    Image7[0]->setPicture(Image7[1]->Picture());
}

void frmNet::ResetListButtons()
{
    // The mouse moving over the background calls this, so each button leaves its hover look.
    for (rt::ControlArray<rt::Image> *b : {&Image5, &Image6, &Image7})
        (*b)[0]->setPicture((*b)[2]->Picture());
}

void frmNet::bg_MouseMove(int, int, double, double)
{
    ResetListButtons();
}

void frmNet::menuBg_MouseMove(int, int, double, double)
{
    ResetListButtons();
    Image99[0]->setPicture(Image99[1]->Picture());
}

// ---- Looking a singer up ------------------------------------------------------------

void frmNet::Image8_Click(rt::Integer &Index)
{
    (void)Index;
    bool playing = false;
    // A failure reading the player state leaves playing false, so the mode only changes while a
    // song is playing.
    rt::ResumeNext([&] { playing = ::frmMain->MP->playState() == rt::mpsPlaying; });
    if (!playing)
        return;
    rt::ResumeNext([&] {
        // A tooltip of kToMode2 means mode 1 is on: the click sets SingerFromTag, shows look 2 and
        // offers mode 1. The reverse click clears SingerFromTag and shows look 1.
        const bool toMode2 = Image8[0]->ToolTipText() == kToMode2;
        SingerFromTag = toMode2;
        Image8[0]->setPicture(Image8[toMode2 ? 2 : 1]->Picture());
        Image8[0]->setToolTipText(toMode2 ? kToMode1 : kToMode2);
    });
    // With PlayingList 0 the mode still switches, but no lookup runs.
    if (PlayingList == 0)
        return;
    rt::Integer flag = 0;
    // Flag 1 looks up the name in the search box when it holds a search; otherwise flag 0 uses the
    // playing song's singer.
    rt::ResumeNext([&] { flag = design::HoldsSearch(*Text2, kPlaceholder) ? 1 : 0; });
    // The profile comes before the details, as the reader requires. Each call has its own
    // ResumeNext, so the details are still asked for when the profile call fails.
    rt::ResumeNext([&] { FetchSingerProfile(flag); });
    rt::ResumeNext([&] { FetchSingerDetails(); });
}

void frmNet::Image99_Click(int)
{
    const QString text = Text2->Text();
    // Blank text, the placeholder and the name already shown are skipped after trimming. For
    // example, " Foo " while L1 shows "Foo" starts no lookup.
    if (rt::Trim(text).isEmpty() || rt::Trim(text) == rt::Trim(L1->Caption()) || text == kPlaceholder)
        return;
    LookUpSinger(1);
}

void frmNet::Image99_MouseDown(int, int, int, double, double)
{
    Image99[0]->setPicture(Image99[3]->Picture());
}
void frmNet::Image99_MouseMove(int, int, int, double, double)
{
    Image99[0]->setPicture(Image99[2]->Picture());
}
void frmNet::Image99_MouseUp(int, int, int, double, double)
{
    Image99[0]->setPicture(Image99[1]->Picture());
}
void frmNet::Text2_MouseMove(int, int, double, double)
{
    Image99[0]->setPicture(Image99[1]->Picture());
}

// ---- The discussion board -------------------------------------------------------------

void frmNet::Label1_Click()
{
    // A blank name has no board, so nothing opens.
    if (rt::Trim(Label1->Caption()).isEmpty())
        return;
    const QString address = SingerBoardAddress(Label1->Caption());
    if (!address.isEmpty())
        ShellOpen(address);
}

void frmNet::Label1_MouseMove(int, int, double, double)
{
    const QString name = Label1->Caption();
    // The tooltip is cleared for a blank name, so no "访问…的说吧" shows without a singer.
    Label1->setToolTipText(rt::Trim(name).isEmpty() ? QString()
                                                    : QStringLiteral("访问") + name + QStringLiteral("的说吧"));
}

// ---- The photo ------------------------------------------------------------------------

void frmNet::ConvertSingerPhoto()
{
    // Only a photo handed over by HandOverSingerPhoto is converted.
    if (!ConvertPicPending)
        return;
    // The path is copied because DoEvents below can let a newer lookup replace SingerPicPath.
    const QString path = SingerPicPath;
    rt::ErrorExit([&] {
        const rt::Picture received = rt::LoadPicture(path);
        // Loading the picture and saving it back rewrites the file at the same path in the format
        // SavePicture writes.
        rt::SavePicture(received, path);
        rt::DoEvents();
        // A newer lookup meanwhile shows its own photo.
        if (SingerPicPath == path)
            Image1->setPicture(rt::LoadPicture(path));
        ConvertPicPending = false;
    });
}
