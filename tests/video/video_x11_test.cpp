// The video window on a real X server (Xvfb) with the real engine and a real video
// output, as the user sees it: the video plays inside the window's picture area and
// the engine opens no window of its own (nor does the song player, whose song carries
// a cover picture), the picture moves, full screen and back (also by itself when the
// video ends in full screen, and sixty times in a row under a window manager); row 1
// of the result grid takes real clicks; stopping and loading never wait on a busy
// engine; and a video that ends, in every state of the song player and the window,
// leaves the program running and answering (played in child processes, whose end is
// checked, some of them started without standard input). Without an X server these
// tests are skipped; ctest runs them under xvfb-run, the window manager's one under
// openbox too.
#include "video_support.h"

#include "platform/events.h"
#include "platform/menus.h"
#include "platform/mpv_engine.h"
#include "player/SysTray.h"
#include "support/clips.h"
#include "support/x11_probe.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char *const kScenarioVariable = "CW_VIDEO_X11_SCENARIO";
const char *const kInputVariable = "CW_VIDEO_X11_INPUT"; // "closed": started without standard input

std::string Describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class VideoX11Base : public VideoFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QString()); }
    static void TearDownTestSuite() { rt::MpvEngine::SetDefaultOutputs(QString(), QString()); }

    void SetUp() override
    {
        if (!x11probe::Available())
            GTEST_SKIP() << "needs an X server";
        realPlayers = true;
        VideoFixture::SetUp();
        rt::SetSleepHook([](int) {});
        rt::SetPopupResponder([](rt::MenuItem &, QPoint) { return nullptr; });
        Menu->Sets[0].Checked = false; // no connect time-out
        Menu->Sets[1].Checked = false; // short clips are no dead links here

        // Two three-second videos on the site, found by a search for "mtv".
        for (int n : {1, 2}) {
            const QString clip = MakeVideoClip(dir.path(), 3.0, QStringLiteral("clip%1.avi").arg(n));
            ASSERT_FALSE(clip.isEmpty());
            site.route(QStringLiteral("/base/clip%1.avi").arg(n),
                       FixtureResponse::Bytes(Bytes(clip), "video/x-msvideo"));
            site.route(QStringLiteral("/mtv/%1.html").arg(n),
                       FixtureResponse::Text(QStringLiteral("var url=s1;var strFilename=\"clip%1.avi\";").arg(n)));
        }
        scripts.route(QStringLiteral("/v/js/path.js"),
                      FixtureResponse::Text(QStringLiteral("s1=\"") + site.url(QStringLiteral("/base/")) +
                                            QStringLiteral("\";\r\n")));
        RoutePage(QStringLiteral("mtv"), 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("2"), 1, 2)));
        // The song is an online MP3 with a cover picture: a video stream to the engine.
        const QString song = MakeMp3ClipWithCover(dir.path(), 30.0);
        ASSERT_FALSE(song.isEmpty()) << "lame is needed";
        site.route(QStringLiteral("/song.mp3"), FixtureResponse::Bytes(Bytes(song), "audio/mpeg"));

        fm->Show();
        MTV->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MTV->widget()->windowHandle()));
        Search(QStringLiteral("mtv"));
        ASSERT_EQ(MTV->MSF->TextMatrix(2, 1), QStringLiteral("歌2"));
        own_ = x11probe::TopLevelWindows();
    }

    void TearDown() override
    {
        if (x11probe::Available()) {
            rt::SetPopupResponder(nullptr);
            if (frmMain.IsLoaded())
                fm->MP->controls.stop();
            if (MTV.IsLoaded())
                MTV->WMP->controls.stop();
            rt::SetSleepHook(nullptr);
        }
        SysTray.Unload();
        SysTray.Reset();
        VideoFixture::TearDown();
    }

    // The top-level windows the program has: those there before any media played, and
    // every window of its own since.
    QSet<quintptr> OwnWindows() const
    {
        QSet<quintptr> own(own_.begin(), own_.end());
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle())
                own << quintptr(w->winId());
        return own;
    }

    // Top-level windows that are not the program's own.
    QList<quintptr> ForeignWindows() const
    {
        QList<quintptr> foreign;
        const QSet<quintptr> own = OwnWindows();
        for (quintptr w : x11probe::TopLevelWindows())
            if (!own.contains(w))
                foreign << w;
        return foreign;
    }

    void PlaySong(int state)
    {
        fm->MP->setURL(site.url(QStringLiteral("/song.mp3")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fm->MP->playState() == rt::mpsPlaying; }, 15000));
        if (state == rt::mpsPaused)
            fm->MP->controls.pause();
        else if (state == rt::mpsStopped)
            fm->MP->controls.stop();
        ASSERT_EQ(fm->MP->playState(), state);
    }

    // The middle of a result row on the screen.
    static QPoint RowCentre(int row)
    {
        VSFlexGrid &g = *MTV->MSF;
        double y = g.RowHeight(row) / 2.0;
        for (int r = 0; r < row; ++r)
            y += g.RowHeight(r);
        return g.viewport()->mapToGlobal(QPoint(g.viewport()->width() / 2, rt::TwipsToPixels(y)));
    }

    // A real double-click on a row, and the wait until its video plays.
    static bool PlayRowByMouse(int row)
    {
        x11probe::Click(RowCentre(row), 1, true);
        const QString media = QStringLiteral("clip%1.avi").arg(row);
        const bool playing = QTest::qWaitFor(
            [&] { return MTV->WMP->URL().endsWith(media) && MTV->WMP->playState() == rt::mpsPlaying; }, 20000);
        x11probe::KeepGraphicsDriversLoaded();
        return playing;
    }

    // The native surface the video is shown on.
    static QWidget *Surface()
    {
        for (QWidget *w : MTV->WMP->findChildren<QWidget *>())
            if (w->testAttribute(Qt::WA_NativeWindow))
                return w;
        return nullptr;
    }

    // The picture area on the screen: the player's width, from its top down to the
    // status bar.
    static QRect PictureArea()
    {
        const int height = rt::TwipsToPixels(MTV->Frame1->Top() - MTV->WMP->Top());
        return QRect(MTV->WMP->mapToGlobal(QPoint(0, 0)), QSize(MTV->WMP->width(), height));
    }

    // The screen shows a moving picture there.
    static bool PictureMoves(const QRect &area)
    {
        const QImage first = x11probe::Grab(area);
        return !first.isNull() && QTest::qWaitFor([&] { return x11probe::Grab(area) != first; }, 10000);
    }

    // The windows of a video played in full screen.
    struct FullScreenPlay {
        quintptr surface = 0; // the native surface the video is shown on
        quintptr window = 0;  // the video window
        quintptr full = 0;    // the screen-wide window that holds the surface
        QRect area;           // the picture area the surface comes back to
    };

    // A real double-click on the playing video takes it to full screen: the X server
    // shows a window of its own over the screen, the surface fills it, the screen
    // shows the surface at its centre, and the player shows no controls. Callers check
    // HasFatalFailure().
    void EnterFullScreen(FullScreenPlay &play)
    {
        QWidget *surface = Surface();
        ASSERT_NE(surface, nullptr);
        play.surface = quintptr(surface->winId());
        play.window = quintptr(MTV->widget()->winId());
        play.area = PictureArea();
        x11probe::Click(play.area.center(), 1, true);
        ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->fullScreen(); }, 10000))
            << "the double-click did not reach the player";
        play.full = quintptr(surface->window()->winId());
        ASSERT_NE(play.full, play.window);
        own_ << play.full; // the program's own, also while the X server destroys it
        // Once a window manager shows the window it has dealt with every request made
        // before, so the surface's size read then is the one that stays.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const quintptr shown = x11probe::WindowAt(screen.center());
                return x11probe::Viewable(play.full) && x11probe::ScreenRect(play.surface) == screen &&
                       (shown == play.surface || x11probe::WindowsInside(play.surface).contains(shown));
            },
            10000))
            << "the surface does not fill the screen: " << Describe(x11probe::ScreenRect(play.surface));
        ASSERT_EQ(MTV->WMP->uiMode(), QStringLiteral("none"));
    }

    // Full screen has ended: the X server no longer shows the screen-wide window, the
    // surface is back inside the video window at its picture area, that area is what
    // the screen shows there, and the full-screen watch gives the player its controls
    // back.
    void ExpectFullScreenLeft(const FullScreenPlay &play)
    {
        EXPECT_FALSE(MTV->WMP->fullScreen());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !x11probe::Viewable(play.full); }, 5000))
            << "the full-screen window still covers the screen";
        EXPECT_TRUE(x11probe::WindowsInside(play.window).contains(play.surface))
            << "the surface is not in the video window";
        EXPECT_TRUE(x11probe::Viewable(play.surface));
        EXPECT_TRUE(play.area.contains(x11probe::ScreenRect(play.surface)))
            << "surface " << Describe(x11probe::ScreenRect(play.surface)) << " area " << Describe(play.area);
        // A window manager takes its frame of the full-screen window off the screen in
        // its own time.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const quintptr shown = x11probe::WindowAt(play.area.center());
                return shown == play.window || x11probe::WindowsInside(play.window).contains(shown);
            },
            5000))
            << "the picture area is covered by another window";
        EXPECT_TRUE(QTest::qWaitFor([] { return !MTV->Timer1.Enabled(); }, 5000));
        EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
        EXPECT_TRUE(QTest::qWaitFor([this] { return ForeignWindows().isEmpty(); }, 5000));
    }

    QList<quintptr> own_;
};

class VideoX11 : public VideoX11Base {};

TEST_F(VideoX11, VideosPlayInsideThePictureAreaAndNoEngineOpensAWindow)
{
    PlaySong(rt::mpsPlaying);
    EXPECT_TRUE(ForeignWindows().isEmpty()) << "the song player opened a window";

    // Row 1, by a real double-click; the song pauses.
    ASSERT_TRUE(PlayRowByMouse(1)) << MTV->Label1->Caption().toStdString();
    EXPECT_EQ(fm->MP->playState(), rt::mpsPaused);
    QWidget *surface = Surface();
    ASSERT_NE(surface, nullptr);
    const quintptr surfaceId = quintptr(surface->winId());
    EXPECT_FALSE(x11probe::WindowsInside(surfaceId).isEmpty()) << "the video is not shown in the surface";
    EXPECT_TRUE(PictureArea().contains(x11probe::ScreenRect(surfaceId)))
        << "surface " << Describe(x11probe::ScreenRect(surfaceId)) << " area " << Describe(PictureArea());
    EXPECT_TRUE(PictureMoves(PictureArea()));
    EXPECT_TRUE(ForeignWindows().isEmpty()) << "first video";

    // A second video while the first plays.
    ASSERT_TRUE(PlayRowByMouse(2));
    EXPECT_TRUE(PictureMoves(PictureArea()));
    EXPECT_TRUE(ForeignWindows().isEmpty()) << "second video";

    // Full screen fills the screen from the same surface, and comes back.
    MTV->Image4_DblClick();
    ASSERT_TRUE(MTV->WMP->fullScreen());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11probe::ScreenRect(surfaceId) == screen; }, 10000))
        << "the surface does not fill the screen: " << Describe(x11probe::ScreenRect(surfaceId));
    EXPECT_TRUE(PictureMoves(QRect(screen.center(), QSize(64, 64))));
    EXPECT_TRUE(ForeignWindows().isEmpty()) << "full screen";
    MTV->WMP->setFullScreen(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PictureArea().contains(x11probe::ScreenRect(surfaceId)); }, 10000));
    if (MTV->WMP->playState() == rt::mpsPlaying) {
        EXPECT_TRUE(PictureMoves(PictureArea()));
    }

    // The video ends; still no window of the engine's.
    ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->playState() == rt::mpsStopped; }, 20000));
    EXPECT_TRUE(ForeignWindows().isEmpty()) << "after the end";
}

// A video that ends in full screen leaves it by itself: the X server no longer shows
// the full-screen window, the surface is back inside the video window at its picture
// area, and that area is what the screen shows there.
TEST_F(VideoX11, AVideoThatEndsInFullScreenLeavesFullScreen)
{
    ASSERT_TRUE(PlayRowByMouse(1));
    FullScreenPlay play;
    EnterFullScreen(play);
    ASSERT_FALSE(HasFatalFailure());

    // The video plays to its end.
    ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->playState() == rt::mpsStopped; }, 20000));
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("播放已停止"));
    ExpectFullScreenLeft(play);
}

// A song started while a video plays in full screen stops the video, and with it the
// full screen: the tray popup's play/pause that resumes the song the video paused, and
// a play-list row's double-click. The X server no longer shows the screen-wide window
// and the surface is back in the video window's picture area. The video (30 s) is far
// from its end, so that only the program's stop can have ended it.
TEST_F(VideoX11, ASongStartedWhileAVideoPlaysInFullScreenLeavesFullScreen)
{
    const QString longClip = MakeVideoClip(dir.path(), 30.0, QStringLiteral("long.avi"));
    ASSERT_FALSE(longClip.isEmpty());
    site.route(QStringLiteral("/base/clip1.avi"), FixtureResponse::Bytes(Bytes(longClip), "video/x-msvideo"));
    {
        VSFlexGrid &g = *frmList->MSF;
        g.setTextMatrix(1, 0, QStringLiteral("001"));
        g.setTextMatrix(1, 1, QStringLiteral("歌"));
        g.setTextMatrix(1, 2, QStringLiteral("未知"));
        g.setTextMatrix(1, 3, QStringLiteral("00:00"));
        g.setTextMatrix(1, 4, site.url(QStringLiteral("/song.mp3")));
    }
    const struct {
        const char *name;
        std::function<void()> start;
    } starts[] = {
        {"the tray popup's play/pause", [] { SysTray->Label2_Click(0); }},
        {"a play-list row's double-click",
         [] {
             frmList->MSF->setRow(1);
             frmList->MSF_DblClick();
         }},
    };
    for (const auto &s : starts) {
        SCOPED_TRACE(s.name);
        PlaySong(rt::mpsPlaying);
        ASSERT_TRUE(PlayRowByMouse(1));
        ASSERT_EQ(fm->MP->playState(), rt::mpsPaused);
        FullScreenPlay play;
        EnterFullScreen(play);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(MTV->WMP->playState(), rt::mpsPlaying);

        s.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return fm->MP->playState() == rt::mpsPlaying; }, 15000));
        ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->playState() == rt::mpsStopped; }, 5000));
        EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("播放已停止"));
        ExpectFullScreenLeft(play);
    }
}

TEST_F(VideoX11, RowOneTakesRealClicksWhileAVideoPlays)
{
    ASSERT_TRUE(PlayRowByMouse(2));
    // The X server delivers a click on row 1 to the grid's window, not to the video.
    QWidget *surface = Surface();
    ASSERT_NE(surface, nullptr);
    const quintptr at = x11probe::WindowAt(RowCentre(1));
    EXPECT_NE(at, quintptr(surface->winId()));
    EXPECT_FALSE(x11probe::WindowsInside(quintptr(surface->winId())).contains(at));

    x11probe::Click(RowCentre(1));
    EXPECT_TRUE(QTest::qWaitFor([] { return MTV->MSF->Row() == 1; }, 5000));
    // The right button opens the row menu of row 1 (the save item is off there).
    rt::ClearPopupRecords();
    x11probe::Click(RowCentre(1), 3);
    ASSERT_TRUE(QTest::qWaitFor([] { return !rt::PopupRecords().empty(); }, 5000));
    EXPECT_EQ(rt::PopupRecords()[0].menu, &Menu->MTV001);
    EXPECT_FALSE(Menu->MTV002.Enabled);
    // And a double-click starts its video.
    EXPECT_TRUE(PlayRowByMouse(1));
}

TEST_F(VideoX11, StopAndLoadNeverWaitOnABusyEngine)
{
    ASSERT_TRUE(PlayRowByMouse(1));
    // While the X server serves nobody else, the engine's video output cannot draw or
    // go away, and the engine waits on it. Stopping the video, loading another, stopping
    // it and loading the first again (as the window's stop and double-clicks do) all
    // come back to the window at once.
    WindowsMediaPlayer &player = *MTV->WMP;
    const QString first = player.URL();
    const QString second = site.url(QStringLiteral("/base/clip2.avi"));
    x11probe::ServerGrab grab(30000);
    ASSERT_TRUE(grab.Held());
    auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    player.controls.stop();
    settle();
    player.setURL(second);
    player.controls.play();
    settle();
    player.controls.stop();
    settle();
    player.controls.stop();
    player.setURL(first);
    player.controls.play();
    EXPECT_TRUE(grab.Held()) << "a call waited for the engine";
    grab.Release();

    // The engine catches up and plays what was asked last.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playState() == rt::mpsPlaying; }, 20000));
    EXPECT_EQ(player.URL(), first);
    EXPECT_EQ(MTV->Label1->Caption(), MTV->VideoStatusText);
}

// Under a window manager, which deals with the program's windows in its own time, full
// screen fills the screen every time: sixty times in a row a real double-click on the
// small picture (32 x 24) shows it over the whole screen, and a real double-click there
// brings it back into the picture area.
class VideoX11UnderWm : public VideoX11Base {};

TEST_F(VideoX11UnderWm, FullScreenFillsTheScreenEveryTime)
{
    const QString longClip = MakeVideoClip(dir.path(), 300.0, QStringLiteral("long.avi"));
    ASSERT_FALSE(longClip.isEmpty());
    site.route(QStringLiteral("/base/clip1.avi"), FixtureResponse::Bytes(Bytes(longClip), "video/x-msvideo"));
    ASSERT_TRUE(PlayRowByMouse(1));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // Each double-click goes to the window that has the focus, as a user's does after
    // the first click: the window manager focuses a window on a press, and two clicks
    // made at once on a window it has not focused yet may reach the program as one.
    auto active = [](QWidget *window) { return QTest::qWaitFor([=] { return window->isActiveWindow(); }, 5000); };
    for (int round = 1; round <= 60 && !HasFailure(); ++round) {
        SCOPED_TRACE(QStringLiteral("round %1").arg(round).toStdString());
        QWidget *surface = Surface();
        ASSERT_NE(surface, nullptr);
        MTV->widget()->activateWindow();
        ASSERT_TRUE(active(MTV->widget()));
        FullScreenPlay play;
        EnterFullScreen(play);
        ASSERT_FALSE(HasFatalFailure());
        // The full-screen window takes the keyboard by itself (Escape leaves it).
        ASSERT_TRUE(active(surface->window())) << "the full-screen window does not take the focus";
        x11probe::Click(centre, 1, true);
        ASSERT_TRUE(QTest::qWaitFor([] { return !MTV->WMP->fullScreen(); }, 10000))
            << "the double-click did not leave full screen";
        ExpectFullScreenLeft(play);
        ASSERT_EQ(MTV->WMP->playState(), rt::mpsPlaying);
    }
}

// One scenario of a video's end, run in a child process by the test below.
class VideoX11Child : public VideoX11Base {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kScenarioVariable))
            GTEST_SKIP() << "run by VideoX11Ends in a child process";
        VideoX11Base::SetUp();
    }
};

TEST_F(VideoX11Child, AVideoEnds)
{
    const QByteArray scenario = qgetenv(kScenarioVariable);
    if (qgetenv(kInputVariable) == "closed") {
        // Started without standard input: its number went to a connection opened since,
        // the X server's.
        struct stat input = {};
        ASSERT_EQ(::fstat(STDIN_FILENO, &input), 0) << "descriptor 0 is still closed";
        ASSERT_TRUE(S_ISSOCK(input.st_mode)) << "descriptor 0 is no connection";
    }
    const int song = scenario == "song playing"   ? rt::mpsPlaying
                     : scenario == "song stopped" ? rt::mpsStopped
                                                  : rt::mpsPaused;
    PlaySong(song);
    ASSERT_TRUE(PlayRowByMouse(1));
    if (scenario == "window closed") {
        MTV->T1_Click();
    } else {
        if (scenario == "second video") {
            ASSERT_TRUE(PlayRowByMouse(2));
        }
        if (scenario == "full screen") {
            QWidget *surface = Surface();
            ASSERT_NE(surface, nullptr);
            MTV->Image4_DblClick();
            ASSERT_TRUE(MTV->WMP->fullScreen());
            // The full-screen window is the program's own, also while it is destroyed.
            own_ << quintptr(surface->window()->winId());
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->playState() == rt::mpsStopped; }, 20000));
    }
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped);
    EXPECT_TRUE(ForeignWindows().isEmpty());

    // The program goes on, out of full screen, and its windows answer the real mouse.
    QTest::qWait(2000);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MTV->WMP->fullScreen(); }, 5000));
    MTV->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MTV->widget()->windowHandle()));
    x11probe::Click(RowCentre(2));
    EXPECT_TRUE(QTest::qWaitFor([] { return MTV->MSF->Row() == 2; }, 5000));
    x11probe::Click(RowCentre(1));
    EXPECT_TRUE(QTest::qWaitFor([] { return MTV->MSF->Row() == 1; }, 5000));
    // A playing song was paused by the video and stays so.
    EXPECT_EQ(fm->MP->playState(), song == rt::mpsPlaying ? rt::mpsPaused : song);
}

// Each state's child starts with its standard input open (a pipe) or closed, as a
// program started from a desktop launcher may be. With it closed, the child's X server
// connection takes descriptor 0, so a video output that closes that descriptor breaks
// the connection and ends the child.
TEST(VideoX11Ends, TheProgramSurvivesAVideosEndInEveryState)
{
    if (!x11probe::Available())
        GTEST_SKIP() << "needs an X server";
    const struct {
        const char *scenario;
        bool inputClosed;
    } cases[] = {
        {"song paused", true},    {"song playing", false}, {"song stopped", true},
        {"window closed", false}, {"second video", true},  {"full screen", true},
    };
    for (const auto &c : cases) {
        const char *scenario = c.scenario;
        SCOPED_TRACE(std::string(scenario) + (c.inputClosed ? ", input closed" : ", input open"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kScenarioVariable), QString::fromLatin1(scenario));
        if (c.inputClosed)
            env.insert(QString::fromLatin1(kInputVariable), QStringLiteral("closed"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        if (c.inputClosed)
            child.setChildProcessModifier([] { ::close(STDIN_FILENO); });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=VideoX11Child.*")});
        ASSERT_TRUE(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(180000);
        const QByteArray output = child.readAll();
        if (!finished) {
            child.kill();
            child.waitForFinished(10000);
        }
        ASSERT_TRUE(finished) << output.right(3000).toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.right(3000).toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.right(3000).toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.right(3000).toStdString();
    }
}

} // namespace
