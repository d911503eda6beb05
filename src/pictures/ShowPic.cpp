/*
 * The full-screen viewer's window. CreateControls builds the shown picture Pd, its hidden
 * measuring copy PTest, the hidden list List1 of set file names, the counter and the loading
 * displays, and CCE spreads the window and Pd over the screen. MyChongD_vkq fills List1 from the
 * set folder and shows the set's first file from SetFiles; MyMwitch and MyMwitch2 then move
 * PictureIndex through List1, each showing through ShowAt, which loads into PTest first and then
 * copies into Pd either stretched or centred. Clicks, the menu and Timer1 drive the steps, and
 * stepping past either end, the keys or the close button unload the window.
 */
#include "pictures/ShowPic.h"

#include "app/design.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/skins.h"
#include "menus/Menu.h"
#include "pictures/SearchPicture.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/screen.h"

#include <QDir>
#include <QFileInfo>

using design::MakeLabel;

namespace {

// The colour of the counter and the hint; Form_Load and Form_Activate set it again.
const rt::WinColor kTextColour = rt::RGB(76, 97, 143);
// The highlight colour of the loading texts.
const rt::WinColor kHighlight = rt::RGB(9, 62, 154);
// Goes between the two numbers of the counter, as in "3  /  12".
const QString kSeparator = QStringLiteral("  /  ");

// The picture files of a folder: every *.jpeg, then *.jpg, *.bmp and *.gif (case
// does not matter), each kind in name order.
QStringList ListPictureFiles(const QString &folder)
{
    // An empty folder (a singer PictureFolder refused) gives no names at all, rather than handing
    // QDir an empty path, which Qt reads as the current directory.
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QDir dir(folder);
    // Each pattern is listed on its own, so all .jpeg names come before any .jpg name instead of
    // being merged into one name order.
    for (const char *pattern : {"*.jpeg", "*.jpg", "*.bmp", "*.gif"})
        names += dir.entryList({QLatin1String(pattern)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return names;
}

} // namespace

// Every timer tick goes to Timer1_Timer, so the slide show steps forward exactly as a left click
// does.
ShowPic::ShowPic()
{
    setCaption(QStringLiteral("电子相册-全图"));
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

// SafePath gives no value for a singer refused as a folder name, and then the result is "". The
// trailing "/" lets ShowAt append a bare List1 name directly.
QString ShowPic::PictureFolder()
{
    const auto folder = rt::SafePath(rt::AppPath() + QStringLiteral("bin/PicTmp"), PictureSinger);
    return folder ? *folder + QStringLiteral("/StarShow/") : QString();
}

// Sizes are in twips. The 15360 by 11520 design size is centred by halving what the screen leaves
// over, e.g. a 19200-wide screen gives a left of (19200 - 15360) / 2 = 1920.
void ShowPic::CreateControls()
{
    // Design size, in the middle of the screen.
    Move((rt::ScreenWidthTwips() - 15360) / 2, (rt::ScreenHeightTwips() - 11520) / 2, 15360, 11520);
    setBackColor(rt::RGB(255, 255, 255));
    QWidget *w = widget();

    // The picture lies under everything else.
    Pd = new rt::Image(w);
    Pd->Move(0, 0, 15360, 11520);
    Pd->setToolTipText(QStringLiteral("单击切换下一张"));
    Pd->MouseDown = [this](int b, int s, double x, double y) { Pd_MouseDown(b, s, x, y); };
    PTest = new rt::Image(w);
    PTest->Move(6480, 1800, 2055, 1815);
    PTest->hide();
    // bg stays hidden, but its clicks are passed on to Form_MouseDown in window coordinates by
    // bg_MouseDown.
    bg = design::MakeImage(w, QStringLiteral("chrome.bg"), 3000, 840, 2055, 1575);
    bg->hide();
    bg->MouseDown = [this](int b, int s, double x, double y) { bg_MouseDown(b, s, x, y); };
    List1 = new rt::ListBox(w);
    List1->Move(4440, 7800, 975, 420);
    List1->hide();

    // The chrome is created before its skins and its close button T1 get their handlers, since
    // those handlers are bound to controls it makes.
    chrome.Create(skin_titles::ShowPic);
    skins.MouseDown = [this](int i, int b, int s, double x, double y) { skins_MouseDown(i, b, s, x, y); };
    skins.MouseMove = [this](int i, int b, int s, double x, double y) { skins_MouseMove(i, b, s, x, y); };
    chrome.T1->Click = [this] { T1_Click(); };
    chrome.T1->MouseDown = [this](int b, int s, double x, double y) { T1_MouseDown(b, s, x, y); };
    chrome.T1->MouseMove = [this](int b, int s, double x, double y) { T1_MouseMove(b, s, x, y); };

    // AutoSize keeps Label1 as wide as its text, which CentreCounter needs in order to centre it.
    Label1 = MakeLabel(w, QString(), 1200, 4080, 90, 180);
    Label1->setAutoSize(true);
    Label1->setForeColor(kTextColour);
    Label2 = MakeLabel(w, QStringLiteral("正在获取图片源,请稍候..."), 5880, 5040, 1995, 195, 2);
    Label2->setForeColor(kHighlight);
    Label3 = MakeLabel(w, QStringLiteral("提示:滑鼠左键单击切换下一张,右键单击显示操作列表"), 5280, 120, 4245, 195, 2);
    Label3->setForeColor(kTextColour);
    Label3->hide();
    PB1 = new rt::ProgressBar(w);
    PB1->Move(5880, 5640, 5325, 135);
    PB1->hide();
    PB2 = MakeLabel(w, QStringLiteral("正在检测套图数"), 7800, 6240, 1275, 195, 2);
    PB2->setForeColor(kHighlight);
    PB2->hide();

    // A new load starts without a slide show.
    Timer1.setEnabled(true);
    Timer1.setInterval(0);
}

// CCE runs before Show so the window appears already covering the screen; the labels are placed
// after DoEvents, from the full-screen width and height.
void ShowPic::Form_Load()
{
    rt::ResumeNext([&] { CCE(); });
    rt::ResumeNext([&] { Show(); });
    rt::ResumeNext([&] { rt::DoEvents(); });
    // The window may have gone while events ran.
    if (!Loaded())
        return;
    rt::ResumeNext([&] { Label1->setLeft(Width() / 2 - Label1->Width() / 2); });
    rt::ResumeNext([&] { Label3->setLeft(Width() / 2 - Label3->Width() / 2); });
    rt::ResumeNext([&] { Label3->show(); });
    rt::ResumeNext([&] { Label3->ZOrder(0); });
    // The counter sits 250 twips above the bottom edge, as CentreCounter also places it.
    rt::ResumeNext([&] { Label1->setTop(Height() - 250); });
    rt::ResumeNext([&] { Label1->setForeColor(kTextColour); });
    rt::ResumeNext([&] { Label3->setForeColor(kTextColour); });
}

// The counter's text may have changed width since the last layout, so it is centred again.
void ShowPic::Form_Activate()
{
    rt::ResumeNext([&] { CentreCounter(); });
    rt::ResumeNext([&] { Label1->setForeColor(kTextColour); });
}

// RoundWindow runs last, after the chrome and the counter have taken the new size.
void ShowPic::Form_Resize()
{
    rt::ResumeNext([&] { chrome.Layout(); });
    rt::ResumeNext([&] { CentreCounter(); });
    rt::ResumeNext([&] { RoundWindow(*this); });
}

// Cancel is left untouched, so an unload always goes ahead. With ViewerOpen false,
// ShowSetDownloadProgress ignores later progress and HandOverPictureSet returns true without
// showing anything.
void ShowPic::Form_Unload(int &Cancel)
{
    (void)Cancel;
    ViewerOpen = false;
    // The slide show goes with the window, and so does a set still being fetched.
    Timer1.setInterval(0);
    PictureSets.Supersede();
}

// For example, a window 19200 wide and a counter 1200 wide give a left of 9600 - 600 = 9000.
void ShowPic::CentreCounter()
{
    Label1->setLeft(Width() / 2 - Label1->Width() / 2);
    Label1->setTop(Height() - 250);
}

// Pd gets 90 twips of margin left and right (180 in all), starts 345 from the top and ends 300
// from the bottom (645 in all). These are the same 180 and 645 that ShowAt's fit check subtracts.
void ShowPic::CCE()
{
    // The window covers the screen.
    const double W = rt::ScreenWidthTwips(), H = rt::ScreenHeightTwips();
    rt::ResumeNext([&] { Move(0, 0, W, H); });
    rt::ResumeNext([&] {
        Pd->Move(90, 345, Width() - 180, Height() - 645);
        Pd->show();
    });
    // For example, a window 19200 wide gives rt::Int(19200 / 2.89), about 6643.
    rt::ResumeNext([&] { PB1->setWidth(rt::Int(Width() / 2.89)); });
}

void ShowPic::MyChongD_vkq()
{
    rt::ResumeNext([&] { List1->Clear(); });
    // The counter reads 0 / 0 before the listing, so it stays at zero if the listing fails.
    rt::ResumeNext([&] { Label1->setCaption(QStringLiteral("0") + kSeparator + QStringLiteral("0")); });
    rt::ResumeNext([&] { CentreCounter(); });
    rt::ResumeNext([&] {
        for (const QString &name : ListPictureFiles(PictureFolder()))
            List1->AddItem(name);
    });
    rt::ResumeNext([&] { PictureCount = rt::CInt(double(List1->ListCount())); });
    // From 0, the next forward step shows List1 position 0.
    PictureIndex = 0;

    // The set's first picture on disk, centred at its own size: the picture a save
    // copies is the one shown.
    QString first;
    // Only the first 20 SetFiles entries are looked at; empty, failed and not-yet-on-disk entries
    // are skipped. When none is found, Pd keeps whatever picture it held before.
    for (int k = 0; k < 20 && first.isEmpty(); ++k)
        if (!SetFiles[k].isEmpty() && !SetFilesFailed[k] && QFileInfo(SetFiles[k]).isFile())
            first = SetFiles[k];
    rt::ResumeNext([&] { Pd->hide(); });
    rt::ResumeNext([&] { CCE(); });
    if (!first.isEmpty())
        rt::ResumeNext([&] { Pd->setPicture(rt::LoadPicture(first)); });
    rt::ResumeNext([&] { Pd->Move((Width() - Pd->Width()) / 2, (Height() - Pd->Height()) / 2); });
    rt::ResumeNext([&] { Pd->show(); });

    CurrentPictureFile = first;
    // The text after the last "/"; an empty file gives an empty name.
    CurrentPictureName = CurrentPictureFile.mid(CurrentPictureFile.lastIndexOf(QLatin1Char('/')) + 1);
    rt::ResumeNext([&] { Label1->setCaption(QStringLiteral("0") + kSeparator + QString::number(PictureCount)); });
    rt::ResumeNext([&] { CentreCounter(); });

    // Clicks on the picture and on the window are ignored while ViewerLoading is set, so this lets
    // the user step again.
    ViewerLoading = false;
    // Pictures of the set still on their way keep their entries for the set check.
    if (!SetStillLoading())
        ClearSetFiles();
    ClearThumbFiles();
}

// For example, a 19200 by 14400 window leaves a picture area of 19020 by 13755. A picture 20000
// wide is stretched over that area, while an 8000 by 6000 one is centred at (5600, 4200).
void ShowPic::ShowAt(int p)
{
    rt::ResumeNext([&] { Pd->hide(); });
    rt::ResumeNext([&] { Label2->show(); });
    rt::ResumeNext([&] { CCE(); });
    rt::ResumeNext([&] { Pd->setStretch(false); });
    const QString name = List1->List(p);
    const QString path = PictureFolder() + name;
    // A picture that cannot be loaded leaves the previous one in PTest.
    rt::ResumeNext([&] { PTest->setPicture(rt::LoadPicture(path)); });
    CurrentPictureFile = path;
    CurrentPictureName = name;
    rt::ResumeNext([&] {
        const double W = Width(), H = Height();
        if (PTest->Width() >= W - 180 || PTest->Height() >= H - 645) {
            // Too large for the screen: stretched over the picture area.
            Pd->hide();
            CCE();
            Pd->setStretch(true);
            Pd->setPicture(PTest->Picture());
        } else {
            Pd->setStretch(false);
            Pd->setPicture(PTest->Picture());
            Pd->Move((W - Pd->Width()) / 2, (H - Pd->Height()) / 2);
        }
    });
    rt::ResumeNext([&] { Pd->show(); });
    rt::ResumeNext([&] { Label2->hide(); });
}

// The picture is shown first and the index is raised afterwards, so after position 0 the counter
// reads 1 / count. Once the index equals the count, the next step unloads the window. Inside a
// member, the bare name ShowPic means the class, so ::ShowPic is needed to name the global form.
void ShowPic::MyMwitch()
{
    if (PictureIndex < PictureCount) {
        rt::ResumeNext([&] { ShowAt(PictureIndex); });
        PictureIndex = rt::Integer(PictureIndex + 1);
        rt::ResumeNext([&] {
            Label1->setCaption(QString::number(PictureIndex) + kSeparator + QString::number(PictureCount));
        });
        ViewerLoading = false;
    } else {
        rt::ResumeNext([&] { ::ShowPic.Unload(); });
    }
}

// The index is lowered first and then that position is shown; the counter shows the new index. At
// index 0 the viewer closes instead of stepping.
void ShowPic::MyMwitch2()
{
    if (PictureIndex > 0) {
        PictureIndex = rt::Integer(PictureIndex - 1);
        rt::ResumeNext([&] { ShowAt(PictureIndex); });
        rt::ResumeNext([&] {
            Label1->setCaption(QString::number(PictureIndex) + kSeparator + QString::number(PictureCount));
        });
        ViewerLoading = false;
    } else {
        rt::ResumeNext([&] { ::ShowPic.Unload(); });
    }
}

void ShowPic::PopUpViewerMenu(double X, double Y)
{
    rt::PopupMenu(widget(), ::Menu->SwitchE, 0, X, Y);
}

// A left click on the picture also ends the slide show (interval 0) before stepping forward.
void ShowPic::Pd_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (ViewerLoading)
        return;
    if (Button == rt::vbLeftButton) {
        Timer1.setInterval(0);
        MyMwitch();
    } else if (Button == rt::vbRightButton) {
        // The event's place is within the picture; the menu opens where the click was.
        PopUpViewerMenu(Pd->Left() + X, Pd->Top() + Y);
    }
}

// Unlike a click on the picture, a click on the window steps forward without stopping the slide
// show; X and Y are already in window coordinates here.
void ShowPic::Form_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift;
    if (ViewerLoading)
        return;
    if (Button == rt::vbLeftButton)
        MyMwitch();
    else if (Button == rt::vbRightButton)
        PopUpViewerMenu(X, Y);
}

void ShowPic::bg_MouseDown(int Button, int Shift, double X, double Y)
{
    Form_MouseDown(Button, Shift, bg->Left() + X, bg->Top() + Y);
}

// Only key closings disable the timer; every unload already sets its interval to 0 in Form_Unload.
void ShowPic::CloseFromKeys()
{
    Timer1.setEnabled(false);
    ::ShowPic.Unload();
}

// 27 is the Escape character.
void ShowPic::Form_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27 || KeyAscii == 'q' || KeyAscii == 'Q')
        CloseFromKeys();
}

void ShowPic::Form_KeyDown(int &KeyCode, int Shift)
{
    // Shift must be exactly Alt, so Ctrl+Alt+F4 or Shift+Alt+F4 does nothing.
    if (KeyCode == Qt::Key_F4 && Shift == rt::vbAltMask)
        CloseFromKeys();
}

void ShowPic::skins_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Shift;
    SkinChrome::KeepDragOrigin(Button, X, Y);
}

void ShowPic::skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    chrome.ResetCloseButton();
}

void ShowPic::T1_Click()
{
    ::ShowPic.Unload();
}

void ShowPic::T1_MouseDown(int, int, double, double)
{
    chrome.PressCloseButton();
}

void ShowPic::T1_MouseMove(int, int, double, double)
{
    chrome.HoverCloseButton();
}

// Each tick is a forward step, so a running slide show closes the viewer once it steps past the
// last picture.
void ShowPic::Timer1_Timer()
{
    MyMwitch();
}
