#include "player/frmMain.h"

#include "app/Start.h"
#include "app/config.h"
#include "app/docking.h"
#include "app/globals.h"
#include "app/grids.h"
#include "app/skins.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyricsearch.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "player/listfields.h"
#include "player/meter.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/paths.h"
#include "platform/safety.h"
#include "platform/savefile.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "video/MTV.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::function<std::unique_ptr<rt::MediaEngine>()> &EngineFactory()
{
    static std::function<std::unique_ptr<rt::MediaEngine>()> factory;
    return factory;
}

rt::Picture Skin(const QString &name)
{
    return SkinPicture(QStringLiteral("frmMain.") + name);
}

// Picture holders lie below the window's visible area.
constexpr double kHolderTop = 2400;

// The path of the list file being read by LoadLST; a save of that file waits.
QString ListFileBeingRead;

} // namespace

void frmMain::SetEngineFactory(std::function<std::unique_ptr<rt::MediaEngine>()> factory)
{
    EngineFactory() = std::move(factory);
}

frmMain::frmMain()
{
    rt::Timer *timers[] = {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6};
    const int intervals[] = {100, 250, 10, 10, 100, 10};
    for (int i = 0; i < 6; ++i) {
        timers[i]->setEnabled(false);
        timers[i]->setInterval(intervals[i]);
    }
    Timer1.OnTimer = [this] { Timer1_Timer(); };
    Timer2.OnTimer = [this] { Timer2_Timer(); };
    Timer3.OnTimer = [this] { Timer3_Timer(); };
    Timer4.OnTimer = [this] { Timer4_Timer(); };
    Timer5.OnTimer = [this] { Timer5_Timer(); };
    Timer6.OnTimer = [this] { Timer6_Timer(); };
}

frmMain::~frmMain() = default;

// ---- Make-up ----------------------------------------------------------------------

void frmMain::CreateControls()
{
    setCaption(QStringLiteral("Chartwave"));
    Move(Left(), 1020, 4500, 1920);
    widget()->setWindowIcon(QIcon(SkinPicture(QStringLiteral("app.icon")).pixmap()));

    // An image; w and h below 0 keep the picture's own size.
    auto image = [this](QWidget *parent, const QString &skin, double l, double t, double w = -1, double h = -1,
                        bool stretch = false) {
        auto *img = new rt::Image(parent);
        img->setStretch(stretch);
        if (!skin.isEmpty())
            img->setPicture(Skin(skin));
        if (w < 0 || h < 0)
            img->Move(l, t);
        else
            img->Move(l, t, w, h);
        return img;
    };
    auto holder = [&](const QString &skin, double l) {
        auto *img = image(widget(), skin, l, kHolderTop);
        img->hide();
        return img;
    };
    QWidget *w = widget();

    Image1 = image(w, QStringLiteral("Image1"), 0, 0, 4500, 1920);
    Image2 = image(w, QStringLiteral("Image2"), 75, 50, 240, 240);
    Image2->setToolTipText(QStringLiteral("检查更新"));
    Image3.Add(0, image(w, QStringLiteral("Image3.0"), 0, 800, 1785, 285));
    Image3.Add(1, image(w, QStringLiteral("Image3.1"), 3945, 740, 540, 375));

    // The player's own display; the level meter's frame lies over it when shown.
    if (EngineFactory())
        MP = new WindowsMediaPlayer(EngineFactory()(), w);
    else
        MP = new WindowsMediaPlayer(w);
    MP->Move(100, 720, 1040, 455);
    // -- player events (player_events.cpp) --
    MP->OpenStateChange = [this](int NewState) { MP_OpenStateChange(NewState); };
    MP->ItemInfoChange = [this] { MP_ItemInfoChange(); };
    MP->Click = [this](int Button, int Shift, double X, double Y) { MP_Click(Button, Shift, X, Y); };
    MP->DoubleClick = [this](int Button, int Shift, double X, double Y) { MP_DoubleClick(Button, Shift, X, Y); };
    MP->MouseMove = [this](int Button, int Shift, double X, double Y) { MP_MouseMove(Button, Shift, X, Y); };
    // -- end player events --

    // Buttons and their picture holders.
    struct Place {
        int index;
        double l, t, w, h;
    };
    static const Place buttons[] = {
        {0, 1800, 1500, 345, 345}, {1, 1000, 1500, 345, 345}, {2, 120, 1425, 465, 480}, {4, 620, 1500, 315, 330},
        {5, 1440, 1500, 345, 345}, {6, 4010, 100, 165, 165},  {8, 4250, 100, 165, 165}, {9, 4035, 400, 315, 240},
        {10, 3780, 120, 165, 165}, {11, 3430, 100, 165, 165},
    };
    static const char *const tips[12] = {"静音开/关", "上一首", "播放/暂停", "", "停止",   "下一首",
                                         "向上隐藏",  "",       "关闭",      "", "最小化", "隐藏到系统托盘"};
    for (const Place &p : buttons) {
        auto *b = image(w, QStringLiteral("I1.%1").arg(p.index), p.l, p.t, p.w, p.h);
        b->setToolTipText(QString::fromUtf8(tips[p.index]));
        I1.Add(p.index, b);
    }
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}) {
        I2.Add(i, holder(QStringLiteral("I2.%1").arg(i), 600.0 * (i % 8)));
        I3.Add(i, holder(QStringLiteral("I3.%1").arg(i), 600.0 * (i % 8)));
        I4.Add(i, holder(QStringLiteral("I4.%1").arg(i), 600.0 * (i % 8)));
    }

    // Progress and volume.
    B1 = image(w, QStringLiteral("B1"), 270, 1245, 135, 45, true);
    Line1 = new rt::LineControl(this);
    Line1->SetPoints(kSeekLeft, 1260, 1320, 1260);
    Line1->setBorderColor(rt::RGB(255, 255, 255));
    P1.Add(0, image(w, QStringLiteral("P1.0"), kSeekLeft, 1200, 300, 150));
    P1[0]->setToolTipText(QStringLiteral("播放进度"));
    P1[0]->setMousePointer(rt::vbCustom);
    P1[0]->setMouseIcon(SkinPicture(QStringLiteral("frmMain.hand")));
    for (int i = 1; i <= 3; ++i)
        P1.Add(i, holder(QStringLiteral("P1.%1").arg(i), 400.0 * i));
    B2 = image(w, QStringLiteral("B2"), 2385, 1635, 615, 45, true);
    P2.Add(0, image(w, QStringLiteral("P2.0"), 2880, 1560, 180, 195));
    P2[0]->setToolTipText(QStringLiteral("音量控制"));
    for (int i = 1; i <= 3; ++i)
        P2.Add(i, holder(QStringLiteral("P2.%1").arg(i), 1600 + 400.0 * i));

    // The song-download progress line and its track.
    Li2 = new rt::LineControl(this);
    Li2->SetPoints(1800, 1120, 3240, 1120);
    Li1 = new rt::LineControl(this);
    Li1->SetPoints(1800, 1080, 1820, 1080);

    // Labels and the search box.
    Echo = new rt::Label(this);
    Echo->setBackStyle(0);
    Echo->setAlignment(2);
    Echo->setFontSize(7.5);
    Echo->setFontBold(true);
    Echo->setCaption(QStringLiteral("00:00"));
    Echo->Move(1215, 855, 480, 195);
    Echo1 = new rt::Label(this);
    Echo1->setBackStyle(0);
    Echo1->setFontSize(9);
    Echo1->setToolTipText(QStringLiteral("动态模式"));
    Echo1->setCaption(QStringLiteral("加载配置,请稍候..."));
    Echo1->Move(kStatusLeft, 860, 1440, 195);
    Echo1->setAutoSize(true); // the status line sizes itself to its text; the heartbeat scrolls it
    // It shows in its stretch of the display only (1800 to 3945 twips, the stretch the
    // heartbeat scrolls it through), so its steps repaint that strip alone.
    Echo1->ClipTo(1800, 860, 3945 - 1800, 195);
    // Its 9-point line is taller than the strip: the glyphs show whole, the rows they
    // reach below the strip too.
    Echo1->setWholeGlyphs(true);
    labTest = new rt::Label(this);
    labTest->Move(960, 3240, 1935, 495);
    labTest->hide();
    txtKey = new rt::TextBox(this);
    txtKey->setBorderStyle(0);
    txtKey->Move(2230, 420, 1800, 220);

    // Side-window tabs.
    for (int i = 0; i <= 3; ++i) {
        Menus.Add(i, image(w, QStringLiteral("Menus.%1").arg(i), 120 + 480.0 * i, 380, 510, 300));
        Menus1.Add(i, holder(QStringLiteral("Menus1.%1").arg(i), 600.0 * i));
        Menus2.Add(i, holder(QStringLiteral("Menus2.%1").arg(i), 600.0 * i));
    }

    // Video, tag and save buttons.
    MTV1.Add(0, image(w, QStringLiteral("MTV1.0"), 3400, 1500, 300, 300));
    MTV1[0]->setToolTipText(QStringLiteral("MTV欣赏"));
    ID3TAG.Add(0, image(w, QStringLiteral("ID3TAG.0"), 3780, 1500, 300, 300));
    ID3TAG[0]->setToolTipText(QStringLiteral("编辑ID3-Tag"));
    ID3TAG[0]->setTag(QStringLiteral("ID3-Tag不可编辑"));
    for (int i = 1; i <= 2; ++i) {
        MTV1.Add(i, holder(QStringLiteral("MTV1.%1").arg(i), 2400 + 400.0 * i));
        ID3TAG.Add(i, holder(QStringLiteral("ID3TAG.%1").arg(i), 3200 + 400.0 * i));
    }
    down.Add(0, image(w, QStringLiteral("down.0"), 4040, 800, 300, 300));
    down[0]->setToolTipText(QStringLiteral("下载到本地"));
    down[0]->hide();
    for (int i = 1; i <= 3; ++i)
        down.Add(i, holder(QStringLiteral("down.%1").arg(i), 400.0 * i));
    // -- song save (songsave.cpp)
    down.Click = [this](int Index) { down_Click(Index); };
    down.MouseDown = [this](int Index, int Button, int Shift, double X, double Y) {
        down_MouseDown(Index, Button, Shift, X, Y);
    };
    down.MouseMove = [this](int Index, int Button, int Shift, double X, double Y) {
        down_MouseMove(Index, Button, Shift, X, Y);
    };
    // -- end song save

    // The list button and its pictures.
    list = image(w, QStringLiteral("list"), 4120, 1500, 315, 315);
    list->setToolTipText(QStringLiteral("列表显示/隐藏"));
    for (int i = 0; i <= 2; ++i) {
        listShow.Add(i, holder(QStringLiteral("listShow.%1").arg(i), 2000 + 400.0 * i));
        listHide.Add(i, holder(QStringLiteral("listHide.%1").arg(i), 3200 + 400.0 * i));
    }
    sound = holder(QStringLiteral("sound"), 0);
    soundno = holder(QStringLiteral("soundno"), 400);
    sound2no = holder(QStringLiteral("sound2no"), 800);
    sound1no = holder(QStringLiteral("sound1no"), 1200);

    // The level meter, hidden until it takes the player's place.
    Frame1 = new rt::Frame(this);
    Frame1->setBorderStyle(0);
    Frame1->setBackColor(rt::RGB(255, 255, 255));
    Frame1->Move(100, 720, 1040, 455);
    picFrequency = new rt::PictureBox(Frame1.get());
    picFrequency->setBorderStyle(0);
    picFrequency->setBackColor(rt::RGB(0, 0, 0));
    picFrequency->Move(0, -840, 1040, 1335);
    Frame1->hide();

    // The play-list folder's files, beyond the right edge.
    File1 = new rt::FileListBox(this);
    File1->Move(4440, 0, 1215, 450);
    File1->hide();

    cSysTray1 = std::make_unique<cSysTray>();
    cSysTray1->setTrayIcon(SkinPicture(QStringLiteral("app.icon")));
    cSysTray1->setTrayTip(QStringLiteral("Chartwave"));
    cSysTray1->MouseDblClick = [this](int Button, int ID) { cSysTray1_MouseDblClick(Button, ID); };
    // -- tray icon (tray.cpp)
    cSysTray1->MouseMove = [this](int ID) { cSysTray1_MouseMove(ID); };
    cSysTray1->MouseUp = [this](int Button, int ID) { cSysTray1_MouseUp(Button, ID); };
    StartTrayTipWatch();
    // --

    // -- side-window tabs, list and video buttons; seek and volume (tabs.cpp, seekvolume.cpp) --
    Menus.Click = [this](int i) { Menus_Click(i); };
    Menus.MouseMove = [this](int i, int b, int s, double x, double y) { Menus_MouseMove(i, b, s, x, y); };
    MTV1.Click = [this](int i) { MTV1_Click(i); };
    MTV1.MouseMove = [this](int i, int b, int s, double x, double y) { MTV1_MouseMove(i, b, s, x, y); };
    MTV1.MouseUp = [this](int i, int b, int s, double x, double y) { MTV1_MouseUp(i, b, s, x, y); };
    list->Click = [this] { list_Click(); };
    list->MouseDown = [this](int b, int s, double x, double y) { list_MouseDown(b, s, x, y); };
    list->MouseMove = [this](int b, int s, double x, double y) { list_MouseMove(b, s, x, y); };
    P1.MouseDown = [this](int i, int b, int s, double x, double y) { P1_MouseDown(i, b, s, x, y); };
    P1.MouseMove = [this](int i, int b, int s, double x, double y) { P1_MouseMove(i, b, s, x, y); };
    P1.MouseUp = [this](int i, int b, int s, double x, double y) { P1_MouseUp(i, b, s, x, y); };
    B1->MouseDown = [this](int b, int s, double x, double y) { B1_MouseDown(b, s, x, y); };
    B1->MouseMove = [this](int b, int s, double x, double y) { B1_MouseMove(b, s, x, y); };
    B1->MouseUp = [this](int b, int s, double x, double y) { B1_MouseUp(b, s, x, y); };
    Image1->MouseDown = [this](int b, int s, double x, double y) { Image1_MouseDown(b, s, x, y); };
    Image1->MouseMove = [this](int b, int s, double x, double y) { Image1_MouseMove(b, s, x, y); };
    Image1->MouseUp = [this](int b, int s, double x, double y) { Image1_MouseUp(b, s, x, y); };
    P2.MouseDown = [this](int i, int b, int s, double x, double y) { P2_MouseDown(i, b, s, x, y); };
    P2.MouseMove = [this](int i, int b, int s, double x, double y) { P2_MouseMove(i, b, s, x, y); };
    P2.MouseUp = [this](int i, int b, int s, double x, double y) { P2_MouseUp(i, b, s, x, y); };
    B1->setMouseIcon(SkinPicture(QStringLiteral("frmMain.hand")));
    Image1->setMouseIcon(SkinPicture(QStringLiteral("frmMain.hand")));
    // -- end tabs, seek and volume --

    // -- main window buttons (buttons.cpp) --
    I1.Click = [this](int Index) { I1_Click(Index); };
    I1.MouseDown = [this](int Index, int Button, int Shift, double X, double Y) {
        I1_MouseDown(Index, Button, Shift, X, Y);
    };
    I1.MouseMove = [this](int Index, int Button, int Shift, double X, double Y) {
        I1_MouseMove(Index, Button, Shift, X, Y);
    };
    ID3TAG.Click = [this](int Index) { ID3TAG_Click(Index); };
    ID3TAG.MouseMove = [this](int Index, int Button, int Shift, double X, double Y) {
        ID3TAG_MouseMove(Index, Button, Shift, X, Y);
    };
    Echo1->Click = [this] { Echo1_Click(); };
    Echo1->MouseMove = [this](int Button, int Shift, double X, double Y) { Echo1_MouseMove(Button, Shift, X, Y); };
    Image2->Click = [this] { Image2_Click(); };
    txtKey->KeyPress = [this](int &KeyAscii) { txtKey_KeyPress(KeyAscii); };
    txtKey->LostFocus = [this] { txtKey_LostFocus(); };
    txtKey->MouseDown = [this](int Button, int Shift, double X, double Y) { txtKey_MouseDown(Button, Shift, X, Y); };
    txtKey->MouseMove = [this](int Button, int Shift, double X, double Y) { txtKey_MouseMove(Button, Shift, X, Y); };
    // -- end main window buttons --

    C.setOwner(w);
    C.Filter = QStringLiteral("媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat");

    // ---- Level meter ----
    picFrequency->Click = [this] { picFrequency_Click(); };
}

// ---- Load, resize, unload ---------------------------------------------------------

void frmMain::Form_Load()
{
    // One copy at a time: a second copy wakes the first and ends here.
    bool running = false;
    rt::ResumeNext([&] { running = IsAlreadyRunning(); });
    if (running) {
        rt::ResumeNext([&] { ActivatePreviousInstance(); });
        EndProgram();
        return;
    }

    // Folders. The play-list folder too: without it the play list is lost at exit.
    const QString app = rt::AppPath();
    for (const char *folder : {"Download", "Lrc", "bin/PicTmp", "bin/PicTmp/Album", "playlist"})
        rt::ResumeNext([&] { QDir().mkdir(app + QString::fromLatin1(folder)); });
    // Temporary files that a save or a lyrics download cut short (the program killed
    // half-way) left beside the program's files go; only the copy that runs alone may
    // do this.
    for (const QString &folder : {app, app + QStringLiteral("bin"), app + QStringLiteral("playlist"),
                                  app + QStringLiteral("Lrc"), rt::SystemDir()})
        rt::ResumeNext([&] { rt::RemoveInterruptedSaves(folder); });
    rt::ResumeNext([] { RemoveInterruptedLyricsDownloads(); });

    // The tray icon.
    rt::ResumeNext([&] { cSysTray1->setInTray(true); });

    // The default list's file.
    rt::ResumeNext([&] { CreateDefaultPlayList(); });

    // The play-list menu from the folder's files.
    rt::ResumeNext([&] { File1->setPath(app + QStringLiteral("playlist/")); });
    int files = 0;
    rt::ResumeNext([&] { files = File1->ListCount(); });
    for (int i = 0; i < files; ++i) {
        rt::ResumeNext([&] { ::Menu->LList.Load(i); });
        rt::ResumeNext([&] { ::Menu->LList[i].Caption = File1->List(i).replace(QStringLiteral(".lst"), QString()); });
        rt::ResumeNext([&] { ::Menu->LList[i].Visible = true; });
        rt::ResumeNext([&] { ::Menu->LList[i].Enabled = true; });
        rt::ResumeNext([&] { ::Menu->LList[i].Checked = false; });
    }

    // The level meter's layout and its idle bars.
    BarGap = 2;
    BarWidth = 2;
    BarLast = 16;
    BarOnColor = rt::RGB(33, 219, 255);
    BarOffColor = 0;
    rt::ResumeNext([&] { picFrequency->setAutoRedraw(true); });
    rt::ResumeNext([&] { picFrequency->setScaleMode(3); });
    rt::ResumeNext([&] { picFrequency->setDrawWidth(1); });
    rt::ResumeNext([&] { MeterHeight = rt::CInt(picFrequency->ScaleHeight()); });
    rt::ResumeNext([&] { BarRows = rt::CInt((MeterHeight - (BarGap + 1)) / 3.0); });
    rt::ResumeNext([&] { DrawIdleBars(); });

    // The last chart item of the menu form.
    LastChartIndex = 46;

    // Size and place: the right edge on the screen's centre line.
    rt::ResumeNext([&] { setWidth(4500); });
    rt::ResumeNext([&] { setHeight(1920); });
    rt::ResumeNext([&] { setLeft(rt::ScreenWidthTwips() / 2 - Width()); });

    // Progress lines.
    rt::ResumeNext([&] { Line1->setX1(B1->Left() + 10); });
    rt::ResumeNext([&] { Line1->setX2(B1->Left() + 30); });
    rt::ResumeNext([&] { Li2->setBorderColor(rt::RGB(93, 200, 255)); });
    rt::ResumeNext([&] { Li1->setBorderColor(rt::RGB(0, 192, 0)); });
    rt::ResumeNext([&] { Li1->SetPoints(Li2->X1(), Li2->Y1(), Li2->X1() + 20, Li2->Y1()); });
    rt::ResumeNext([&] { Li1->hide(); });
    rt::ResumeNext([&] { Li2->hide(); });

    // Search box.
    rt::ResumeNext([&] { txtKey->setBackColor(rt::RGB(191, 221, 245)); });
    rt::ResumeNext([&] { txtKey->setForeColor(rt::RGB(76, 97, 143)); });
    rt::ResumeNext([&] { txtKey->setText(SearchPlaceholder()); });

    // The volume until the configuration sets its own.
    rt::ResumeNext([&] { MP->settings.setVolume(40); });

    // The other windows; the list window's load shows it and this window.
    rt::ResumeNext([&] { frmList.peek().Load(); });
    rt::ResumeNext([&] { frmstate.peek().Load(); });
    rt::ResumeNext([&] { frmNet.peek().Load(); });
    rt::ResumeNext([&] { frmLrc.peek().Load(); });
    rt::ResumeNext([&] { PicList.peek().Load(); });
    rt::ResumeNext([&] { LrcDown.peek().Load(); });
    rt::ResumeNext([&] { QQPai.peek().Load(); });
    rt::ResumeNext([&] { MTV.peek().Load(); });
    rt::ResumeNext([&] { KeepWindowsOnScreen(); });

    // Colours.
    rt::ResumeNext([&] { Echo1->setForeColor(rt::RGB(33, 219, 255)); });
    rt::ResumeNext([&] { Echo->setForeColor(rt::RGB(33, 219, 255)); });
    rt::ResumeNext([&] { Line1->setBorderColor(rt::RGB(41, 89, 156)); });

    // The monitor grid, and no chart or radio group checked.
    rt::ResumeNext([&] { SetupMonitorGrid(); });
    rt::ResumeNext([&] { ClearCheck(); });

    // The configuration.
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("加载配置...")); });
    rt::ResumeNext([&] { rt::DoEvents(); });
    rt::ResumeNext([&] { LoadConfig(); });

    // The play mode from its menu.
    rt::ResumeNext([&] {
        if (const int mode = PlayModeFromMenu(); mode >= 0)
            PlayMode = mode;
    });

    // The play list.
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("加载播放列表...")); });
    rt::ResumeNext([&] { rt::DoEvents(); });
    rt::ResumeNext([&] { LoadLST(); });
    rt::ResumeNext([&] { rt::DoEvents(); });

    // The radio list, each line followed by "**".
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("加载电台列表...")); });
    rt::ResumeNext([&] { rt::DoEvents(); });
    RadioListText = QString();
    const QString radioFile = app + QStringLiteral("bin/radiolist.ini");
    if (QFileInfo(radioFile).isFile()) {
        RadioListExists = true;
        // The user's own file: a line may end in a lone LF.
        rt::ResumeNext([&] {
            for (const QString &line : rt::ReadUserListLines(radioFile))
                RadioListText += line + QStringLiteral("**");
        });
        RadioListLoaded = true;
    } else {
        RadioListExists = false;
    }

    // Ready.
    rt::ResumeNext([&] { rt::DoEvents(); });
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("准备就绪")); });
    rt::ResumeNext([&] { frmLrc->LRC1->ShowMessage(LyricsIdleMessage); });

    // The window's handle for a later copy, which asks us through the server.
    rt::ResumeNext([&] {
        rt::SaveSetting(QStringLiteral("Chartwave"), QStringLiteral("Start"), QStringLiteral("True"),
                        QString::number(hWnd()));
    });
    rt::ResumeNext([&] { StartInstanceServer(); });
}

void frmMain::Form_Resize()
{
    // The list window follows the list button's picture.
    const rt::Picture shown = list->Picture();
    if (shown == listShow[0]->Picture())
        frmList->Hide();
    else if (shown == listHide[0]->Picture())
        frmList->Show();
    RoundWindow(*this);
}

void frmMain::Form_Unload(int &Cancel)
{
    (void)Cancel;
    rt::ResumeNext([&] { cSysTray1->setInTray(false); });
    rt::ResumeNext([&] { CreateDefaultPlayList(); });
    rt::ResumeNext([&] { SaveList(); });
    rt::ResumeNext([&] {
        QDir cache(rt::AppPath() + QStringLiteral("bin/PicTmp"));
        if (cache.exists())
            cache.removeRecursively();
    });
    rt::ResumeNext([&] { Timer1.setEnabled(false); });
    rt::ResumeNext([&] { Timer2.setEnabled(false); });
    rt::ResumeNext([&] { MP->controls.stop(); });
    rt::ResumeNext([&] { frmLrc->LRC1->ClearLyrics(); });
    rt::ResumeNext([&] { frmList.Unload(); });
    rt::ResumeNext([&] { frmNet.Unload(); });
    rt::ResumeNext([&] { frmstate.Unload(); });
    rt::ResumeNext([&] { frmLrc.Unload(); });
    rt::ResumeNext([&] { PicList.Unload(); });
    rt::ResumeNext([&] { ReleaseInstanceSemaphore(); });
    EndProgram();
}

// ---- Play-list files -------------------------------------------------------------

QString frmMain::CurrentListFile()
{
    QString name = QStringLiteral("default");
    if (const int item = PlayListItemFromMenu(); item >= 0) {
        const QString caption = ::Menu->LList[item].Caption;
        if (!rt::Trim(caption).isEmpty())
            name = caption;
    }
    // A list name that cannot stand as a file name names no file.
    return rt::SafePath(rt::AppPath() + QStringLiteral("playlist"), name + QStringLiteral(".lst")).value_or(QString());
}

void frmMain::LoadLST()
{
    rt::ResumeNext([&] { SetupPlayListGrid(); });
    QString path;
    rt::ResumeNext([&] { path = CurrentListFile(); });
    rt::TextFile file;
    bool open = false;
    rt::ResumeNext([&] {
        file.Open(path, rt::TextFile::Mode::Input, rt::TextCharsets::CP936OrUtf8);
        open = true;
    });
    if (open) {
        ListFileBeingRead = path;
        for (;;) {
            bool atEnd = true;
            rt::ResumeNext([&] { atEnd = file.Eof(); });
            if (atEnd)
                break;
            QString title, singer, time, address;
            rt::ResumeNext([&] { file.Input({&title, &singer, &time, &address}); });
            rt::ResumeNext([&] {
                if (!rt::Trim(title).isEmpty())
                    AddSongOfListFile(TitleOfListFileRow(title, address, file.Encoding()), singer, time,
                                      PathOfListFileField(address));
            });
        }
        ListFileBeingRead.clear();
    }
    rt::ResumeNext([&] { file.Close(); });
    rt::ResumeNext([&] {
        VSFlexGrid &grid = *frmList->MSF;
        if (rt::Trim(grid.TextMatrix(grid.Rows() - 1, 1)).isEmpty())
            grid.RemoveItem(grid.Rows() - 1);
    });
    rt::ResumeNext([&] {
        VSFlexGrid &grid = *frmList->MSF;
        if (grid.Rows() < 20)
            grid.setRows(20);
    });
}

void frmMain::SaveList()
{
    QString path;
    rt::ResumeNext([&] { path = CurrentListFile(); });
    if (path.isEmpty())
        return; // no file for this list name
    if (!ListFileBeingRead.isEmpty() && path == ListFileBeingRead)
        return; // the file is being read; the next save writes it
    rt::ResumeNext([&] {
        // Code page 936 as it always was where the code page holds every row, else UTF-8.
        rt::AtomicTextWriter out(path, rt::TextCharsets::CP936OrUtf8);
        VSFlexGrid &grid = *frmList->MSF;
        for (int row = 1; row < grid.Rows(); ++row) {
            if (rt::Trim(grid.TextMatrix(row, 1)).isEmpty())
                continue;
            // A double quote inside a field would end it early on reading and shift
            // every later record: it goes as "＂", which both character sets hold.
            out.Print(QuotedListField(grid.TextMatrix(row, 1)) + QLatin1Char(',') +
                      QuotedListField(grid.TextMatrix(row, 2)) + QLatin1Char(',') +
                      QuotedListField(grid.TextMatrix(row, 3)) + QLatin1Char(',') +
                      QuotedListField(ListFilePathField(grid.TextMatrix(row, 4))));
        }
        out.Commit();
    });
}

void frmMain::ClearCheck()
{
    for (int i = 0; i <= LastChartIndex; ++i)
        ::Menu->BList[i].Checked = false;
    for (int i = 0; i <= 24; ++i)
        ::Menu->DList[i].Checked = false;
}

// ---- Members that other windows call ------------------------------------------------

void frmMain::ShowLrcNow()
{
    LrcLoaded = false;
    frmLrc->LRC1->ClearLyrics();
    LrcOffset = 0;
    LoadLrc();
}

// ---- Timers --------------------------------------------------------------------------
