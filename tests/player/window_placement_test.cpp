// Where the windows really are: the display server's own answer (a round trip on X11),
// not the program's record of the place. The main window and the docked list window
// park above the top screen edge at negative tops after the slide up; at start and
// whenever a side window docks or shows, every docked window that shows lies on the
// available area of the screen the main window is on, and the main window moves only
// as far as those windows need. Run on the offscreen platform and, by their own test
// entries, on Xvfb and with two screens.
#include "main_window_fixture.h"

#include "app/docking.h"

#include "platform/events.h"
#include "platform/mediaplayer.h"
#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <ostream>

// Places in pixels read as such in a failure.
static void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

class WindowPlacement : public MainWindowFixture {};

QPoint ScreenPlace(rt::Form &form)
{
    rt::DoEvents();
    return form.widget()->mapToGlobal(QPoint(0, 0));
}

TEST_F(WindowPlacement, SlideUpParksTheWindowsAtNegativeTops)
{
    class frmMain &fm = LoadMain();
    DockedAtTop = false;
    fm.setLeft(1500);
    frmList->setHeight(4530);
    frmList->Show();
    fm.setTop(1020);
    fm.StartSlideUp();
    for (int i = 0; i < 100 && fm.Timer3.Enabled(); ++i)
        fm.Timer3_Timer();
    ASSERT_EQ(fm.Top(), -6400);
    ASSERT_EQ(frmList->Top(), -4480);

    EXPECT_EQ(ScreenPlace(fm), QPoint(rt::TwipsToPixels(1500), rt::TwipsToPixels(-6400)));
    EXPECT_EQ(ScreenPlace(*frmList), QPoint(rt::TwipsToPixels(frmList->Left()), rt::TwipsToPixels(-4480)));
    DockedAtTop = false;
}

// Keeping the windows on the screen leaves alone a main window that hides at the top
// edge or slides there or back, also on its first slide up (not yet docked there).
TEST_F(WindowPlacement, WindowsOnTheScreenLeaveTheSlidesAlone)
{
    class frmMain &fm = LoadMain();
    frmList->setHeight(4530);
    frmList->Show();
    const auto keptAt = [&](const char *when) {
        SCOPED_TRACE(when);
        const double top = fm.Top(), listTop = frmList->Top();
        KeepWindowsOnScreen();
        EXPECT_EQ(fm.Top(), top);
        EXPECT_EQ(frmList->Top(), listTop);
    };
    DockedAtTop = false;
    fm.setTop(10);
    fm.StartSlideUp();
    fm.Timer3_Timer();
    ASSERT_LT(fm.Top(), 0);
    keptAt("sliding up");
    for (int i = 0; i < 100 && fm.Timer3.Enabled(); ++i)
        fm.Timer3_Timer();
    ASSERT_EQ(fm.Top(), -6400);
    keptAt("hidden");
    fm.StartSlideDown();
    fm.Timer4_Timer();
    ASSERT_TRUE(fm.Timer4.Enabled());
    keptAt("sliding down");
    fm.Timer4.setEnabled(false);
    DockedAtTop = false;
}

// The windows that dock and show: each lies within the area (pixels), in the
// program's record and in the display server's answer.
void ExpectAllWithin(const char *when, const QRect &area)
{
    SCOPED_TRACE(when);
    const QRectF areaTwips(QPointF(area.topLeft()) * rt::TwipsPerPixel, QSizeF(area.size()) * rt::TwipsPerPixel);
    std::vector<std::pair<const char *, rt::Form *>> windows = {
        {"frmMain", &frmMain.peek()}, {"frmList", &frmList.peek()},   {"frmLrc", &frmLrc.peek()},
        {"frmNet", &frmNet.peek()},   {"frmstate", &frmstate.peek()}, {"PicList", &PicList.peek()},
        {"LrcDown", &LrcDown.peek()}, {"QQPai", &QQPai.peek()},       {"MTV", &MTV.peek()}};
    rt::DoEvents();
    for (const auto &[name, w] : windows) {
        if (!w->Visible())
            continue;
        const QRectF twips(w->Left(), w->Top(), w->Width(), w->Height());
        EXPECT_TRUE(areaTwips.contains(twips)) << name << " " << twips.x() << "," << twips.y();
        const QRect shown(ScreenPlace(*w), w->widget()->size());
        EXPECT_TRUE(area.contains(shown)) << name << " " << shown.x() << "," << shown.y();
    }
}

// The same on the primary screen, whose available area has the given size.
void ExpectAllOnTheScreen(const char *when, QSize screen = QSize(1024, 768))
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(QPoint(0, 0), screen));
    ExpectAllWithin(when, area);
}

// Where the main window is moved before a window opens (twips) and where it is to be
// kept (pixels).
struct Place {
    const char *name;
    double left, top;
    QPoint kept;
};

// The main window near the right edge (704, 68 pixels) and near the bottom right (704,
// 620), and where it is to be kept from each.
std::vector<Place> NearTheEdges(QPoint fromNearTheRightEdge, QPoint fromNearTheBottomRight)
{
    return {{"near the right edge", 15360 - 4500 - 300, 1020, fromNearTheRightEdge},
            {"near the bottom right", 15360 - 4500 - 300, 11520 - 1920 - 300, fromNearTheBottomRight}};
}

// Every side window hidden, as before its tab opens it.
void HideTheSideWindows()
{
    for (rt::Form *w :
         std::initializer_list<rt::Form *>{&*frmLrc, &*frmNet, &*frmstate, &*PicList, &*LrcDown, &*QQPai, &*MTV})
        w->Hide();
}

// Every side window hidden (but `before`, when given, which shows), the main window
// moved to the place given with the windows docked to it, then a side window opened.
void OpenWithTheMainWindowAt(rt::Form &main, double left, double top, const std::function<void()> &open,
                             rt::Form *before = nullptr)
{
    HideTheSideWindows();
    if (before)
        before->Show();
    main.Move(left, top);
    DockChildWindows();
    open();
}

} // namespace

// On a 1920 x 1080 screen every window fits where it starts and where it docks:
// keeping them on the screen moves none of them.
TEST_F(WindowPlacement, OnAWideScreenTheWindowsStayWhereTheyStartAndDock)
{
    if (QGuiApplication::primaryScreen()->availableGeometry().size() != QSize(1920, 1080))
        GTEST_SKIP() << "runs on a 1920 x 1080 screen (its own Xvfb test entry)";
    class frmMain &fm = LoadMain();
    EXPECT_EQ(fm.Left(), 28800 / 2 - 4500);
    EXPECT_EQ(fm.Top(), 1020);
    const std::vector<std::pair<rt::Form *, std::function<void()>>> docks = {
        {&*frmLrc, [] { frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*frmNet, [] { frmNet->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*frmstate, [] { frmstate->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*PicList, [] { PicList->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*LrcDown, [] { LrcDown->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*QQPai, [] { QQPai->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {&*MTV, [] { MTV->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
    };
    for (size_t i = 0; i < docks.size(); ++i) {
        const auto &[w, drop] = docks[i];
        w->Show();
        const QPointF place(w->Left(), w->Top());
        drop();
        EXPECT_EQ(QPointF(w->Left(), w->Top()), place) << "window " << i;
        EXPECT_EQ(QPointF(fm.Left(), fm.Top()), QPointF(28800 / 2 - 4500, 1020));
    }
    ExpectAllOnTheScreen("after the docks", QSize(1920, 1080));
}

// At 1024 x 768 the main window starts with its right edge on the centre line, where
// it and the list window fit. Once the picture list (607 pixels wide) shows too, it
// would pass the right edge there, so the group moves left until it fits. A side
// window that docks later brings the group in again from wherever the main window was
// taken.
TEST_F(WindowPlacement, TheDockedWindowsStayOnTheScreen)
{
    class frmMain &fm = LoadMain();
    EXPECT_EQ(fm.Left(), 15360 / 2 - 4500);
    EXPECT_EQ(fm.Top(), 1020);
    ExpectAllOnTheScreen("at start");
    for (rt::Form *w :
         std::initializer_list<rt::Form *>{&*frmLrc, &*frmNet, &*frmstate, &*PicList, &*LrcDown, &*QQPai, &*MTV})
        w->Show();
    EXPECT_EQ(fm.Left(), 15360 - 4500 - 1 - 9105);
    EXPECT_EQ(fm.Top(), 1020);
    ExpectAllOnTheScreen("every window shown");

    const struct {
        const char *name;
        double left, top;
    } places[] = {{"at the right edge", 15360 - 4500, 1020},
                  {"at the bottom left", 0, 11520 - 1920},
                  {"beyond the top left", -3000, -1000},
                  {"beyond the bottom right", 20000, 20000},
                  {"in the middle", 6000, 4000}};
    const struct {
        const char *name;
        std::function<void()> drop;
    } docks[] = {
        {"frmLrc", [] { frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"frmNet", [] { frmNet->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"frmstate", [] { frmstate->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"PicList", [] { PicList->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"LrcDown", [] { LrcDown->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"QQPai", [] { QQPai->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
        {"MTV", [] { MTV->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }},
    };
    for (const auto &place : places) {
        for (const auto &dock : docks) {
            SCOPED_TRACE(testing::Message() << dock.name << " docks with the main window " << place.name);
            fm.Move(place.left, place.top);
            DockChildWindows();
            dock.drop();
            ExpectAllOnTheScreen("after the dock");
        }
    }
    // A group that passes an edge comes in just that far; one that fits stays.
    fm.Move(3000, 2000);
    DockChildWindows();
    frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(fm.Left(), 15360 - 4500 - 1 - 9105);
    EXPECT_EQ(fm.Top(), 11520 - 9600); // the album window, the tallest
    fm.Move(1000, 1000);
    DockChildWindows();
    frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(fm.Left(), 1000);
    EXPECT_EQ(fm.Top(), 1000);
}

// A side window that its tab (or the video button, the monitor toggle or the menu's
// video search) opens after the main window was moved towards the right edge or the
// bottom brings the group in, so that its close button stays within reach, and only as
// far as that window needs: the side windows that are hidden move nothing, nor does a
// wider or taller one that shows until it makes way for the new one (with the lyrics
// tab near the right edge the main window stops 403 pixels from the left, not 117 for
// the picture list). The hidden ones stay at their docking place beside the main
// window, partly outside, where their next show places them again.
TEST_F(WindowPlacement, ATabMovesTheMainWindowOnlyAsFarAsItsWindowNeeds)
{
    class frmMain &fm = LoadMain();
    MTV->Text2->setText(QStringLiteral("some song"));
    QString keyword = QStringLiteral("some song");
    // Where the main window ends, in pixels; from 67, 67 (in the middle) it stays.
    const struct {
        const char *name;
        rt::Form *window;
        rt::Form *before; // wider or taller, it shows until the window opens
        std::function<void()> open;
        QPoint nearTheRightEdge, nearTheBottomRight;
    } tabs[] = {
        {"the lyrics tab", &*frmLrc, &*PicList, [&fm] { fm.Menus_Click(0); }, {403, 68}, {403, 338}},
        {"the singer tab", &*frmNet, &*QQPai, [&fm] { fm.Menus_Click(1); }, {342, 68}, {342, 338}},
        {"the picture tab", &*PicList, &*QQPai, [&fm] { fm.Menus_Click(2); }, {117, 68}, {117, 147}},
        {"the album tab", &*QQPai, &*PicList, [&fm] { fm.Menus_Click(3); }, {237, 68}, {237, 128}},
        {"the video button", &*MTV, &*PicList, [&fm] { fm.MTV1_Click(0); }, {417, 68}, {417, 338}},
        {"the monitor window",
         &*frmstate,
         &*PicList,
         [&fm] { fm.MP_DoubleClick(rt::vbLeftButton, 0, 0, 0); },
         {181, 68},
         {181, 338}},
        {"the menu's video search", &*MTV, &*QQPai, [&keyword] { Menu->MTVShow(keyword); }, {417, 68}, {417, 338}},
    };
    for (const auto &tab : tabs) {
        std::vector<Place> places = NearTheEdges(tab.nearTheRightEdge, tab.nearTheBottomRight);
        places.push_back({"in the middle", 1000, 1000, {67, 67}});
        for (const auto &place : places) {
            for (rt::Form *before : {static_cast<rt::Form *>(nullptr), tab.before}) {
                SCOPED_TRACE(testing::Message() << tab.name << " with the main window " << place.name
                                                << (before ? " and another window open" : ""));
                OpenWithTheMainWindowAt(fm, place.left, place.top, tab.open, before);
                ASSERT_TRUE(tab.window->Visible());
                ASSERT_FALSE(before && before->Visible());
                ExpectAllOnTheScreen("after the tab");
                EXPECT_EQ(ScreenPlace(fm), place.kept);
                for (rt::Form *w :
                     std::initializer_list<rt::Form *>{&*frmLrc, &*frmNet, &*frmstate, &*PicList, &*QQPai, &*MTV}) {
                    if (!w->Visible()) {
                        EXPECT_EQ(QPointF(w->Left(), w->Top()), QPointF(fm.Left() + 4501, fm.Top()));
                    }
                }
                // No size changes.
                EXPECT_EQ(PicList->Width(), 9105);
                EXPECT_EQ(QQPai->Height(), 9600);
            }
        }
    }
}

// The singer window that a song start shows while "显示歌手档案" is on (through the
// player's open-state change), or that the option itself shows, with the picture list
// (607 pixels wide) open and the main window near the right edge: the singer window's
// first layout pass sends the picture list away, so the main window moves only as far
// as the singer window needs, 342 pixels from the left, not 117. A singer window laid
// out before sends nothing away: the picture list stays open and still counts.
TEST_F(WindowPlacement, TheSingerWindowOfASongStartOrItsOptionMovesTheMainWindowOnlyAsFarAsItNeeds)
{
    // No singer page is asked for.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]")});
    const auto songStart = [] {
        Menu->more[0].Checked = true;
        PlayingList = 1;
        PlayingRow = 1;
        SongSource = 0;
        CurrentTitle = QStringLiteral("那首歌");
        CurrentSinger = QStringLiteral("歌手丙");
        frmMain->MP->setURL(QStringLiteral("/music/a.mp3"));
        dynamic_cast<ScriptedEngine &>(*frmMain->MP->engine()).playThrough(120);
        ASSERT_EQ(frmMain->MP->playState(), rt::mpsPlaying);
        frmMain->Timer1.setEnabled(false);
    };
    const auto option = [] {
        Menu->more[0].Checked = false;
        Menu->more_Click(0);
    };
    const struct {
        const char *name;
        std::function<void()> show;
        bool laidOutBefore;
        QPoint nearTheRightEdge, nearTheBottomRight;
    } ways[] = {
        {"a song start", songStart, false, {342, 68}, {342, 338}},
        {"the option", option, false, {342, 68}, {342, 338}},
        {"a song start, the singer window laid out before", songStart, true, {117, 68}, {117, 147}},
        {"the option, the singer window laid out before", option, true, {117, 68}, {117, 147}},
    };
    for (const auto &way : ways) {
        for (const Place &place : NearTheEdges(way.nearTheRightEdge, way.nearTheBottomRight)) {
            SCOPED_TRACE(testing::Message() << way.name << " with the main window " << place.name);
            // As after a start with the option off: the singer window not yet shown.
            UnloadEverything();
            QFile::remove(rt::AppPath() + QStringLiteral("bin/config.ini"));
            class frmMain &fm = LoadMain();
            if (way.laidOutBefore)
                frmNet->Show();
            OpenWithTheMainWindowAt(fm, place.left, place.top, way.show, &*PicList);
            ASSERT_TRUE(frmNet->Visible());
            EXPECT_EQ(PicList->Visible(), way.laidOutBefore);
            ExpectAllOnTheScreen("after the singer window showed");
            EXPECT_EQ(ScreenPlace(fm), place.kept);
        }
    }
}

// With two screens the windows stay on the screen the main window is on: on the second
// screen the group docks and its tabs open their windows there, kept within that
// screen's edges, the main window moved only as far as the window opened needs (the
// singer window, not the hidden picture list or album window); a main window on no
// screen comes onto the primary one. Runs on the offscreen platform with two screens
// (its own test entry).
TEST_F(WindowPlacement, WithTwoScreensTheGroupStaysOnTheMainWindowsScreen)
{
    QScreen *primaryScreen = QGuiApplication::primaryScreen();
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        GTEST_SKIP() << "runs with two screens (its own test entry)";
    const QRect primary = primaryScreen->availableGeometry();
    const QRect second = (screens[0] == primaryScreen ? screens[1] : screens[0])->availableGeometry();
    ASSERT_EQ(primary, QRect(0, 0, 1024, 768));
    ASSERT_EQ(second, QRect(1024, 0, 1280, 1024));
    class frmMain &fm = LoadMain();
    ExpectAllWithin("at start", primary);

    const double x = 1024 * 15; // the second screen's left edge, in twips
    const struct {
        const char *name;
        double left, top;
        bool fits;
    } places[] = {{"in the middle of the second screen", x + 3000, 3000, true},
                  {"mostly on the second screen", x - 1500, 3000, false},
                  {"at the second screen's right edge", x + 19200 - 4500, 1020, false},
                  {"at the second screen's bottom", x + 3000, 15360 - 1920, false}};
    const struct {
        const char *name;
        std::function<void()> open;
        rt::Form *window;
    } ways[] = {
        {"the lyrics window docks", [] { frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0); }, &*frmLrc},
        {"the singer tab", [&fm] { fm.Menus_Click(1); }, &*frmNet},
        {"the picture tab", [&fm] { fm.Menus_Click(2); }, &*PicList},
        {"the album tab", [&fm] { fm.Menus_Click(3); }, &*QQPai},
    };
    for (const auto &place : places) {
        for (const auto &way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << " with the main window " << place.name);
            OpenWithTheMainWindowAt(fm, place.left, place.top, way.open);
            ExpectAllWithin("on the second screen", second);
            if (place.fits) {
                EXPECT_EQ(QPointF(fm.Left(), fm.Top()), QPointF(place.left, place.top));
            }
            // Within the second screen (twips 15360 to 34560 across, 0 to 15360 down),
            // the main window and that window.
            const double left = std::max(x, std::min(place.left, x + 19200 - 4501 - way.window->Width()));
            const double top = std::min(place.top, 15360 - way.window->Height());
            EXPECT_EQ(QPointF(fm.Left(), fm.Top()), QPointF(left, top));
        }
    }
    // Beyond the second screen's right edge, on no screen.
    fm.Move(x + 19200 + 3000, 3000);
    DockChildWindows();
    frmLrc->skins_MouseUp(0, rt::vbLeftButton, 0, 0, 0);
    ExpectAllWithin("back on the primary screen", primary);
}
