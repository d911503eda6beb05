// The media player control: its state rules against a scripted engine, and real
// playback through libmpv (null audio and video) on clips made here.
#include "platform/mediaplayer.h"
#include "platform/mpv_engine.h"
#include "platform/safety.h"
#include "support/clips.h"
#include "support/fixture_server.h"
#include "support/scripted_engine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <mpv/client.h>

namespace {

// Every play-state change, and the play state each open-state change found.
struct Recorder {
    QList<int> playStates;
    QList<int> openStates;
    QList<int> playStateAtOpen;

    void attach(WindowsMediaPlayer &p)
    {
        p.PlayStateChange = [this](int s) { playStates.append(s); };
        p.OpenStateChange = [this, &p](int s) {
            openStates.append(s);
            playStateAtOpen.append(p.playState());
        };
    }
    bool openedWhile(int state) const { return playStateAtOpen.contains(state); }
};

// ---------------------------------------------------------------------------
// State rules, with a scripted engine

struct ScriptedPlayer {
    ScriptedEngine *engine = new ScriptedEngine;
    WindowsMediaPlayer player{std::unique_ptr<rt::MediaEngine>(engine)};
    Recorder rec;
    ScriptedPlayer() { rec.attach(player); }
};

TEST(MediaPlayerStates, ConnectsBuffersAndPlaysOnlyOnceTheLengthIsKnown)
{
    ScriptedPlayer s;
    s.player.setURL(QStringLiteral("http://127.0.0.1:1/song.mp3"));
    EXPECT_EQ(s.engine->loads, QStringList{QStringLiteral("http://127.0.0.1:1/song.mp3")});
    EXPECT_EQ(s.player.playState(), 9);

    s.engine->started();
    EXPECT_EQ(s.player.playState(), 9);
    ASSERT_FALSE(s.rec.openStates.isEmpty()) << "an open-state change while connecting switches the heartbeat on";

    s.engine->loaded(0); // open, length not read yet
    EXPECT_EQ(s.player.playState(), 6);
    s.engine->restarted();
    EXPECT_EQ(s.player.playState(), 6) << "no 3 while the length would read 00:00";
    EXPECT_EQ(s.player.currentMedia.durationString(), QStringLiteral("00:00"));
    EXPECT_FALSE(s.rec.openedWhile(3));

    s.engine->setDuration(245.4);
    EXPECT_EQ(s.player.playState(), 3);
    EXPECT_EQ(s.player.currentMedia.durationString(), QStringLiteral("04:05"));
    EXPECT_EQ(s.rec.playStateAtOpen.count(3), 1);

    // Buffering again mid-song, then on: no second "song started" event.
    s.engine->buffering(true, 40);
    EXPECT_EQ(s.player.playState(), 6);
    EXPECT_EQ(s.player.network.bufferingProgress(), 40);
    s.engine->buffering(false, 100);
    EXPECT_EQ(s.player.playState(), 3);
    EXPECT_EQ(s.rec.playStateAtOpen.count(3), 1);
    EXPECT_EQ(s.rec.playStates, (QList<int>{9, 6, 3, 6, 3}));

    s.engine->ended(rt::MediaEvent::Eof);
    EXPECT_EQ(s.player.playState(), 1);
}

TEST(MediaPlayerStates, LiveStreamPlaysWithoutALength)
{
    ScriptedPlayer s;
    s.player.setURL(QStringLiteral("mms://127.0.0.1/radio"));
    s.engine->started();
    s.engine->loaded(0, /*seekable=*/false);
    s.engine->restarted();
    EXPECT_EQ(s.player.playState(), 3);
    EXPECT_TRUE(s.rec.openedWhile(3));
    EXPECT_EQ(s.player.currentMedia.duration(), 0);
    EXPECT_EQ(s.player.currentMedia.durationString(), QStringLiteral("00:00"));
}

TEST(MediaPlayerStates, EndsByReason)
{
    const struct {
        rt::MediaEvent::EndReason reason;
        int state;
        bool openEvent;
    } cases[] = {
        {rt::MediaEvent::Eof, 1, false},
        {rt::MediaEvent::Stop, 1, false},
        {rt::MediaEvent::Error, 10, true},
    };
    for (const auto &c : cases) {
        ScriptedPlayer s;
        s.player.setURL(QStringLiteral("https://127.0.0.1/a.mp3"));
        s.engine->started();
        s.rec.openStates.clear();
        s.rec.playStateAtOpen.clear();
        s.engine->ended(c.reason);
        EXPECT_EQ(s.player.playState(), c.state) << int(c.reason);
        EXPECT_EQ(s.rec.openedWhile(10), c.openEvent) << int(c.reason);
    }
}

TEST(MediaPlayerStates, EmptyOrRefusedAddressNeverReachesTheEngine)
{
    const QString refused[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("file://server/etc/passwd"),
        QStringLiteral("file:etc/passwd"),
        QStringLiteral("ftp://127.0.0.1/a.mp3"),
        QStringLiteral("relative/song.mp3"),
        QStringLiteral("lavf://http://127.0.0.1/a"),
        QStringLiteral("http:///nohost.mp3"),
        QStringLiteral("http://127.0.0.1/a.mp3\r\nX-Injected: 1"),
    };
    for (const QString &url : refused) {
        ScriptedPlayer s;
        s.player.setURL(url);
        EXPECT_EQ(s.player.playState(), 10) << url.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.rec.openStates.isEmpty(); }, 2000)) << url.toStdString();
        EXPECT_TRUE(s.rec.openedWhile(10)) << url.toStdString();
        s.player.controls.play();
        EXPECT_TRUE(s.engine->loads.isEmpty()) << url.toStdString();
        EXPECT_EQ(s.player.URL(), url);
    }
}

// A "file:" URL is the local file it names: the engine gets the file's path, and the
// player keeps the address it was given.
TEST(MediaPlayerStates, AFileUrlPlaysTheFileItNames)
{
    const struct {
        QString url, loaded;
    } cases[] = {
        {QStringLiteral("file:///music/%ED%95%9C%20%22x%22.mp3"), QStringLiteral("/music/한 \"x\".mp3")},
        {QStringLiteral(" FILE://localhost/music/a.mp3 "), QStringLiteral("/music/a.mp3")},
        {QStringLiteral("/music/a%20b.mp3"), QStringLiteral("/music/a%20b.mp3")},
    };
    for (const auto &c : cases) {
        ScriptedPlayer s;
        s.player.setURL(c.url);
        EXPECT_EQ(s.engine->loads, QStringList{c.loaded}) << c.url.toStdString();
        EXPECT_EQ(s.player.URL(), c.url);
        s.engine->playThrough(10);
        EXPECT_EQ(s.player.playState(), 3) << c.url.toStdString();
    }
}

TEST(MediaPlayerStates, EngineThatCannotLoadEndsInError)
{
    ScriptedPlayer s;
    s.engine->refuseLoads = true;
    s.player.setURL(QStringLiteral("/no/engine.mp3"));
    EXPECT_EQ(s.player.playState(), 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.rec.openedWhile(10); }, 2000));
}

TEST(MediaPlayerStates, ControlsPauseResumeStopReplaySeek)
{
    ScriptedPlayer s;
    s.player.setURL(QStringLiteral("/music/song.mp3"));
    s.engine->playThrough(200);
    ASSERT_EQ(s.player.playState(), 3);

    // Minutes and seconds, two digits at least; minutes run past 99.
    const struct {
        double pos;
        const char *text;
    } times[] = {{75.9, "01:15"}, {0.4, "00:00"}, {9.99, "00:09"}, {599.5, "09:59"}, {6005, "100:05"}};
    for (const auto &t : times) {
        s.engine->pos = t.pos;
        EXPECT_EQ(s.player.controls.currentPositionString(), QLatin1String(t.text)) << t.pos;
    }
    s.engine->pos = 75.9;
    s.player.controls.setCurrentPosition(120.5);
    EXPECT_EQ(s.engine->seeks, QList<double>{120.5});
    EXPECT_DOUBLE_EQ(s.player.controls.currentPosition(), 120.5);

    s.player.controls.pause();
    EXPECT_EQ(s.player.playState(), 2);
    EXPECT_EQ(s.engine->pauses, 1);
    s.player.controls.play();
    EXPECT_EQ(s.player.playState(), 3);
    EXPECT_EQ(s.engine->loads.size(), 1) << "resuming does not reopen";

    s.player.controls.stop();
    EXPECT_EQ(s.player.playState(), 1);
    EXPECT_EQ(s.engine->stops, 1);
    EXPECT_EQ(s.player.controls.currentPositionString(), QStringLiteral("00:00"));
    s.engine->ended(rt::MediaEvent::Stop); // late report of the stop: changes nothing
    EXPECT_EQ(s.player.playState(), 1);

    // Play after stop (or after the end) starts the address again, with a fresh
    // "song started" event once it plays.
    s.rec.playStateAtOpen.clear();
    s.player.controls.play();
    EXPECT_EQ(s.engine->loads.size(), 2);
    EXPECT_EQ(s.player.playState(), 9);
    s.engine->playThrough(200);
    EXPECT_TRUE(s.rec.openedWhile(3));

    // Seeking with nothing open does nothing.
    s.player.controls.stop();
    s.player.controls.setCurrentPosition(10);
    EXPECT_EQ(s.engine->seeks.size(), 1);
}

TEST(MediaPlayerStates, VolumeAndMuteAreKeptAndPassedOn)
{
    ScriptedPlayer s;
    EXPECT_EQ(s.engine->volume, s.player.settings.volume()) << "the engine starts at the control's volume";
    const struct {
        int set, read;
    } cases[] = {{40, 40}, {0, 0}, {100, 100}, {130, 100}, {-5, 0}};
    for (const auto &c : cases) {
        s.player.settings.setVolume(c.set);
        EXPECT_EQ(s.player.settings.volume(), c.read) << c.set;
        EXPECT_EQ(s.engine->volume, c.read) << c.set;
    }
    s.player.settings.setMute(true);
    EXPECT_TRUE(s.player.settings.mute());
    EXPECT_TRUE(s.engine->muted);
    s.player.settings.setMute(false);
    EXPECT_FALSE(s.engine->muted);
}

TEST(MediaPlayerStates, BufferingAndDownloadProgress)
{
    // A local file is all there, also when a "file:" URL names it.
    for (const QString &local : {QStringLiteral("/music/song.mp3"), QStringLiteral("file:///music/song.mp3")}) {
        ScriptedPlayer s;
        s.player.setURL(local);
        EXPECT_EQ(s.player.network.bufferingProgress(), 100) << local.toStdString();
        EXPECT_EQ(s.player.network.downloadProgress(), 100) << local.toStdString();
    }
    ScriptedPlayer s;
    s.player.setURL(QStringLiteral("http://127.0.0.1/song.mp3"));
    EXPECT_EQ(s.player.network.bufferingProgress(), 0);
    s.engine->started();
    s.engine->loaded(200);
    s.engine->buffering(true, 30);
    EXPECT_EQ(s.player.network.bufferingProgress(), 30);
    s.engine->buffering(false, 0);
    s.engine->restarted();
    EXPECT_EQ(s.player.network.bufferingProgress(), 100);
    s.engine->cached = 50;
    EXPECT_EQ(s.player.network.downloadProgress(), 25);
    s.engine->ahead = rt::ReadAhead::Whole;
    EXPECT_EQ(s.player.network.downloadProgress(), 100);
}

TEST(MediaPlayer, GeometryIsKeptInTwips)
{
    ScriptedPlayer s;
    s.player.Move(7501, 345, 4500, 4271);
    EXPECT_EQ(s.player.Left(), 7501);
    EXPECT_EQ(s.player.Top(), 345);
    EXPECT_EQ(s.player.Width(), 4500);
    EXPECT_EQ(s.player.Height(), 4271);
    EXPECT_EQ(s.player.geometry(), QRect(500, 23, 300, 285));
}

TEST(MediaPlayer, FullScreenComesBackWithEscape)
{
    ScriptedPlayer s;
    s.player.Move(0, 0, 3000, 3000);
    s.player.show();
    s.player.setUiMode(QStringLiteral("none"));
    s.player.setFullScreen(true);
    EXPECT_TRUE(s.player.fullScreen());
    QWidget *host = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &s.player && w->isFullScreen())
            host = w;
    ASSERT_NE(host, nullptr);
    QTest::keyClick(host, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.player.fullScreen(); }, 2000));
    EXPECT_EQ(s.player.uiMode(), QStringLiteral("none"));
}

TEST(MediaPlayer, MouseEventsGiveButtonsAndTwips)
{
    ScriptedPlayer s;
    s.player.Move(0, 0, 3000, 3000);
    s.player.show();
    // The video surface covers the player: a user's clicks land on it, and the player
    // takes them from there (with every other event the surface gets).
    QWidget *surface = s.player.findChild<QWidget *>();
    ASSERT_NE(surface, nullptr);
    for (QWidget *target : {static_cast<QWidget *>(&s.player), surface}) {
        SCOPED_TRACE(target == surface ? "video surface" : "player");
        QList<QList<double>> clicks, doubles, moves;
        s.player.Click = [&](int b, int sh, double x, double y) { clicks.append({double(b), double(sh), x, y}); };
        s.player.DoubleClick = [&](int b, int sh, double x, double y) {
            doubles.append({double(b), double(sh), x, y});
        };
        s.player.MouseMove = [&](int b, int sh, double x, double y) { moves.append({double(b), double(sh), x, y}); };
        QTest::mouseClick(target, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
        ASSERT_EQ(clicks.size(), 1);
        EXPECT_EQ(clicks[0], (QList<double>{2, 1, 150, 300}));
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 5));
        ASSERT_EQ(doubles.size(), 1);
        EXPECT_EQ(doubles[0], (QList<double>{1, 0, 60, 75}));
        QTest::mouseMove(target, QPoint(30, 40));
        ASSERT_FALSE(moves.isEmpty());
        EXPECT_EQ(moves.last().mid(2), (QList<double>{450, 600}));
    }
}

// ---------------------------------------------------------------------------
// Real playback through libmpv

class MediaPlayerMpv : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }
    QTemporaryDir dir;

    static bool WaitState(WindowsMediaPlayer &p, int state, int ms = 8000)
    {
        return QTest::qWaitFor([&] { return p.playState() == state; }, ms);
    }

    FixtureServer server;
};

TEST_F(MediaPlayerMpv, PlaysAClipThroughToTheEnd)
{
    const QString wav = MakeWavClip(dir.path(), 2.0);
    ASSERT_FALSE(wav.isEmpty());
    WindowsMediaPlayer player;
    Recorder rec;
    rec.attach(player);
    player.setURL(wav);
    EXPECT_EQ(player.playState(), 9);
    ASSERT_TRUE(WaitState(player, 3));
    EXPECT_EQ(player.currentMedia.durationString(), QStringLiteral("00:02"));
    EXPECT_NEAR(player.currentMedia.duration(), 2.0, 0.05);
    EXPECT_EQ(player.network.bufferingProgress(), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.controls.currentPositionString() == QStringLiteral("00:01"); },
                                4000));
    ASSERT_TRUE(WaitState(player, 1, 6000));
    EXPECT_TRUE(rec.openedWhile(3));
    EXPECT_EQ(rec.playStates.first(), 9);
    EXPECT_EQ(rec.playStates.last(), 1);
    EXPECT_TRUE(rec.playStates.contains(3));
}

TEST_F(MediaPlayerMpv, BadMediaEndsInError)
{
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route(QStringLiteral("/garbage.mp3"), FixtureResponse::Garbage(20000));
    const QString urls[] = {
        MakeGarbageFile(dir.path()),
        dir.path() + QStringLiteral("/missing.mp3"),
        server.url(QStringLiteral("/nothing-here.mp3")), // 404
        server.url(QStringLiteral("/garbage.mp3")),
    };
    for (const QString &url : urls) {
        WindowsMediaPlayer player;
        Recorder rec;
        rec.attach(player);
        player.setURL(url);
        player.controls.play();
        EXPECT_TRUE(WaitState(player, 10)) << url.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return rec.openedWhile(10); }, 2000)) << url.toStdString();
        EXPECT_FALSE(rec.playStates.contains(3)) << url.toStdString();
    }
}

TEST_F(MediaPlayerMpv, RefusedAddressNeverStartsTheEngine)
{
    WindowsMediaPlayer player;
    Recorder rec;
    rec.attach(player);
    player.setURL(QStringLiteral("file://server") + MakeWavClip(dir.path(), 1.0));
    player.controls.play();
    EXPECT_EQ(player.playState(), 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rec.openedWhile(10); }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(player.playState(), 10);
}

// A file whose name the list file keeps as a "file:" URL plays from that URL.
TEST_F(MediaPlayerMpv, AFileUrlPlaysItsLocalFile)
{
    const QString wav = MakeWavClip(dir.path(), 1.0, QStringLiteral("한국 🎵 \"ά\" #1.wav"));
    ASSERT_FALSE(wav.isEmpty());
    WindowsMediaPlayer player;
    player.setURL(rt::FileUrlOf(wav));
    ASSERT_TRUE(WaitState(player, 3));
    EXPECT_NEAR(player.currentMedia.duration(), 1.0, 0.05);
    EXPECT_EQ(player.network.bufferingProgress(), 100);
}

TEST_F(MediaPlayerMpv, PauseResumeSeekVolumeMuteStop)
{
    const QString wav = MakeWavClip(dir.path(), 3.0);
    WindowsMediaPlayer player;
    player.settings.setVolume(35);
    player.settings.setMute(true);
    player.setURL(wav);
    ASSERT_TRUE(WaitState(player, 3));
    auto *mpv = dynamic_cast<rt::MpvEngine *>(player.engine());
    ASSERT_NE(mpv, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(mpv->engineVolume() - 35) < 0.01; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mpv->engineMute(); }, 2000));
    player.settings.setMute(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mpv->engineMute(); }, 2000));

    player.controls.pause();
    EXPECT_EQ(player.playState(), 2);
    QTest::qWait(100); // let the pause reach the engine
    const double held = player.controls.currentPosition();
    QTest::qWait(300);
    EXPECT_NEAR(player.controls.currentPosition(), held, 0.05) << "a paused clip does not move";
    EXPECT_EQ(player.playState(), 2);

    player.controls.setCurrentPosition(2.0);
    player.controls.play();
    ASSERT_TRUE(WaitState(player, 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.controls.currentPosition() >= 2.0; }, 2000));

    player.controls.stop();
    EXPECT_EQ(player.playState(), 1);
    QTest::qWait(200);
    EXPECT_EQ(player.playState(), 1) << "the engine's own end report changes nothing";
    EXPECT_EQ(player.controls.currentPositionString(), QStringLiteral("00:00"));

    // Play after stop starts the clip again.
    player.controls.play();
    EXPECT_TRUE(WaitState(player, 3));
    player.controls.stop();
}

// Events that mpv still reports for an address the program has replaced are not the
// new address's: held back while the first address starts to play, its load and
// restart reports (and its length) come after the second load, before mpv has named
// the second address's entry.
TEST_F(MediaPlayerMpv, EventsOfAReplacedAddressAreNotTheNewOnes)
{
    const QString a = MakeWavClip(dir.path(), 3.0, QStringLiteral("a.wav"));
    const QString b = MakeWavClip(dir.path(), 1.0, QStringLiteral("b.wav"));
    rt::MpvEngine engine;
    bool replaced = false;
    QList<rt::MediaEvent::Kind> afterReplace;
    QList<double> loadedLengths;
    engine.onEvent = [&](const rt::MediaEvent &e) {
        if (replaced) {
            afterReplace << e.kind;
            if (e.kind == rt::MediaEvent::Loaded)
                loadedLengths << engine.duration();
            return;
        }
        if (e.kind != rt::MediaEvent::Started)
            return;
        // No engine event is read while this runs: the first address's later reports
        // wait behind this one until it plays.
        QElapsedTimer waited;
        waited.start();
        while (engine.position() <= 0 && waited.elapsed() < 20000)
            QThread::msleep(10);
        replaced = true;
        engine.load(b);
    };
    ASSERT_TRUE(engine.load(a));
    // The second address starts and plays.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const qsizetype s = afterReplace.indexOf(rt::MediaEvent::Started);
            return s >= 0 && afterReplace.indexOf(rt::MediaEvent::Restarted, s) > s;
        },
        20000));
    const qsizetype started = afterReplace.indexOf(rt::MediaEvent::Started);
    for (rt::MediaEvent::Kind early : {rt::MediaEvent::Loaded, rt::MediaEvent::Restarted,
                                       rt::MediaEvent::PropertiesChanged, rt::MediaEvent::MetadataChanged})
        EXPECT_FALSE(afterReplace.mid(0, started).contains(early)) << "kind " << early;
    ASSERT_EQ(loadedLengths.size(), 1);
    EXPECT_NEAR(loadedLengths[0], 1.0, 0.05);
    engine.stop();
}

// The engine observes its read-ahead only while asked to: a clip whose read-ahead stops
// is reported stopped once while the read-ahead is watched, also where the watch begins
// after the stop (mpv answers a new observation with the value it has then), and never
// where it is not watched or the watch was dropped before the clip began; nothing is
// held once the watch is dropped.
TEST_F(MediaPlayerMpv, TheEngineReportsItsReadAheadsStopOnlyWhileWatched)
{
    // Shorter than the second mpv reads ahead of a local file: read to its end at once.
    const QString wav = MakeWavClip(dir.path(), 0.8);
    enum Watch { Never, FromTheStart, OnceStopped, DroppedBeforeTheStart };
    const struct {
        const char *name;
        Watch watch;
        int reports;
    } cases[] = {
        {"never watched", Never, 0},
        {"watched from the start", FromTheStart, 1},
        {"watched once stopped", OnceStopped, 1},
        {"watched, dropped before the start", DroppedBeforeTheStart, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rt::MpvEngine engine;
        int reports = 0;
        bool ended = false;
        engine.onEvent = [&](const rt::MediaEvent &e) {
            reports += e.kind == rt::MediaEvent::ReadAheadLeftGoing;
            ended = ended || e.kind == rt::MediaEvent::Ended;
        };
        if (c.watch == FromTheStart || c.watch == DroppedBeforeTheStart)
            engine.watchReadAhead(rt::ReadAheadWatch::On);
        if (c.watch == DroppedBeforeTheStart)
            engine.watchReadAhead(rt::ReadAheadWatch::Off);
        EXPECT_EQ(engine.readAheadWatched(), c.watch == FromTheStart);
        ASSERT_TRUE(engine.load(wav));
        if (c.watch == OnceStopped) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return engine.readAhead() == rt::ReadAhead::Whole; }, 8000));
            engine.watchReadAhead(rt::ReadAheadWatch::On);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 8000));
        EXPECT_EQ(reports, c.reports);
        engine.watchReadAhead(rt::ReadAheadWatch::Off);
        EXPECT_FALSE(engine.readAheadWatched());
    }
}

// A pause state that mpv reports for a pause or play asked before the last one is
// not the player's: play then pause at once ends paused without playing in between,
// and pause then play ends playing without a pause in between.
TEST_F(MediaPlayerMpv, QuickPlayAndPauseShowOnlyTheStatesAsked)
{
    const QString wav = MakeWavClip(dir.path(), 20.0);
    WindowsMediaPlayer player;
    Recorder rec;
    rec.attach(player);
    player.setURL(wav);
    ASSERT_TRUE(WaitState(player, 3));
    auto *mpv = dynamic_cast<rt::MpvEngine *>(player.engine());
    ASSERT_NE(mpv, nullptr);
    int volume = 40;
    // Every request before a volume write has been answered once mpv holds it.
    auto settle = [&] {
        player.settings.setVolume(++volume);
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(mpv->engineVolume() - volume) < 0.01; }, 5000));
        QTest::qWait(300);
    };
    const struct {
        const char *name;
        int from;
        bool playFirst;
        QList<int> states;
    } cases[] = {
        {"play, pause", 2, true, {3, 2}},
        {"pause, play", 3, false, {2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.from == 2)
            player.controls.pause();
        else
            player.controls.play();
        settle();
        ASSERT_EQ(player.playState(), c.from);
        rec.playStates.clear();
        if (c.playFirst) {
            player.controls.play();
            player.controls.pause();
        } else {
            player.controls.pause();
            player.controls.play();
        }
        settle();
        EXPECT_EQ(rec.playStates, c.states);
        EXPECT_EQ(player.playState(), c.states.last());
    }
    player.controls.stop();
}

// The options an engine is made with, as mpv reads them back: the song player never
// has a video track or output, whatever output is asked for; the video player names
// the outputs that draw into its window, or has none without one.
TEST(MpvEngineOptions, OnlyAWindowOfTheProgramEverShowsVideo)
{
    using Video = rt::MpvEngine::Video;
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    const struct {
        const char *name;
        Video video;
        quintptr window;
        QString vo; // the outputs asked for; "" the program's choice
        QStringList vidVo;
    } cases[] = {
        {"song player", Video::None, 0, QString(), {"no", "null"}},
        {"song player with a window, asked for x11", Video::None, 0x1234, QStringLiteral("x11"), {"no", "null"}},
        {"video player without a window", Video::Shown, 0, QStringLiteral("x11"), {"auto", "null"}},
        {"video player with a window",
         Video::Shown,
         0x1234,
         QString(),
         {"auto", x11 ? rt::MpvEngine::kEmbeddedOutputs : "null"}},
        // Outputs that would open a window of their own, or let mpv choose one, are
        // never named, whoever asks for them.
        {"video player with a window, asked for sdl",
         Video::Shown,
         0x1234,
         QStringLiteral("sdl"),
         {"auto", x11 ? rt::MpvEngine::kEmbeddedOutputs : "null"}},
        {"video player with a window, asked for x11 then anything",
         Video::Shown,
         0x1234,
         QStringLiteral("x11,drm,"),
         {"auto", x11 ? "x11" : "null"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), c.vo);
        mpv_handle *h = mpv_create();
        ASSERT_NE(h, nullptr);
        rt::MpvEngine::ApplyOptions(h, c.video, c.window);
        ASSERT_GE(mpv_initialize(h), 0);
        QStringList got;
        for (const char *name : {"options/vid", "options/vo"}) {
            char *v = mpv_get_property_string(h, name);
            got << QString::fromUtf8(v ? v : "?");
            mpv_free(v);
        }
        mpv_terminate_destroy(h);
        EXPECT_EQ(got.join(QLatin1Char(' ')).toStdString(), c.vidVo.join(QLatin1Char(' ')).toStdString());
    }
    rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null"));
}

TEST(MpvEngineOptions, OnlyOutputsThatDrawIntoTheirWindowAreNamed)
{
    const struct {
        const char *asked;
        const char *named;
    } cases[] = {
        {"", rt::MpvEngine::kEmbeddedOutputs},
        {"sdl", rt::MpvEngine::kEmbeddedOutputs},
        {"drm,wayland,wlshm,dmabuf-wayland,caca,tct,sixel,kitty,image,libmpv", rt::MpvEngine::kEmbeddedOutputs},
        {"x11", "x11"},
        {"xv,", "xv"},
        {" gpu , sdl,x11,gpu", "gpu,x11"},
        {"gpu-next,vaapi,vdpau", "gpu-next,vaapi,vdpau"},
        {"null", "null"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::MpvEngine::EmbeddedOutputList(QString::fromLatin1(c.asked)), QString::fromLatin1(c.named))
            << c.asked;
}

// The read-ahead stops at the address's end, or with its cache full where a download
// faster than real time filled it (a song larger than the cache from a host that
// answered with the whole file). Before that, it shows a download where the media read
// ahead runs further ahead of the clock than a station's burst on connecting and has
// grown faster than the clock over the last stretch. A station fed in real time holds
// its burst ahead of the clock, playing or paused (the engine reads on through a pause,
// and fills its cache so when paused long enough), and grows with the clock after it:
// its read-ahead goes on, with a burst of a minute too.
TEST(MpvEngineReadAhead, ADownloadFasterThanRealTimeLeavesGoingAndOneFedInRealTimeDoesNot)
{
    using R = rt::ReadAhead;
    constexpr qint64 full = rt::MpvEngine::kReadAheadBytes;
    constexpr qint64 margin = rt::MpvEngine::kReadAheadFullMargin;
    const struct {
        const char *name;
        rt::MpvEngine::CacheState state; // eof, forward bytes, cache-end, since the load, grown, over
        R readAhead;
    } cases[] = {
        {"read to its end", {true, 4000000, 240, 0.2}, R::Whole},
        {"a big song's download, the cache full", {false, full, 2400, 0.6}, R::Full},
        {"the same, within the margin", {false, full - margin, 2400, 0.6}, R::Full},
        {"the same, short of the margin", {false, full - margin - 1, 2400, 30, 1600, 20}, R::Downloading},
        {"a download still going", {false, 9000000, 600, 30, 400, 20}, R::Downloading},
        {"a download's lead before its stretch", {false, 9000000, 600, 0.3}, R::Going},
        {"a station fed in real time, paused until the cache filled", {false, full, 870, 840, 20, 20}, R::Going},
        {"a station's burst on connecting, the cache full", {false, full, 16, 6}, R::Going},
        {"a download just faster than the slack", {false, full, 21, 8}, R::Full},
        {"three times real time, before its lead", {false, 700000, 45, 15}, R::Going},
        {"three times real time, its lead before its stretch", {false, 900000, 87, 29}, R::Going},
        {"three times real time, past its moment", {false, 900000, 90, 30, 60, 20}, R::Downloading},
        {"1.5 times real time, before its lead", {false, 1700000, 150, 100, 30, 20}, R::Going},
        {"1.5 times real time, past its moment", {false, 2200000, 195, 130, 30, 20}, R::Downloading},
        {"just faster than the clock over the stretch", {false, 2200000, 195, 130, 25.5, 20}, R::Downloading},
        {"as fast as the clock allows over the stretch", {false, 2200000, 195, 130, 25, 20}, R::Going},
        {"a station's 29 s burst at the start", {false, 460000, 29, 0.4}, R::Going},
        {"a station's 35 s burst at the start", {false, 560000, 35, 1.5}, R::Going},
        {"a station's 60 s burst at the start", {false, 960000, 60, 2}, R::Going},
        {"a station's 60 s burst, a stretch after it", {false, 960000, 90, 30, 20, 20}, R::Going},
        {"a station's 20 s burst, playing ten minutes", {false, 320000, 620, 600, 20, 20}, R::Going},
        {"a station's 35 s burst, playing ten minutes", {false, 560000, 635, 600, 20, 20}, R::Going},
        {"a station's 60 s burst, playing ten minutes", {false, 960000, 660, 600, 20, 20}, R::Going},
        {"a station's 29 s burst, paused five minutes", {false, 5300000, 329, 300, 20, 20}, R::Going},
        {"a station's 60 s burst, paused five minutes", {false, 5700000, 360, 300, 20, 20}, R::Going},
        {"a station's 60 s burst, paused a minute", {false, 1900000, 120, 60, 20, 20}, R::Going},
        {"a station's 29 s burst, paused until the cache filled", {false, full, 1529, 1500, 20, 20}, R::Going},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::MpvEngine::ReadAheadOf(c.state), c.readAhead) << c.name;
}

// What the engine reads of its cache over time, once a second from the load, as
// ReadAheadGrowth samples it: a download sent at three and at 1.5 times its rate leaves
// Going within a minute and within three, at 16 and at 128 kbit/s; a station never
// does, playing or paused, in a quarter of an hour, whatever its burst on connecting,
// which servers set in bytes (64 KiB is 4 s of a 128 kbit/s stream but 33 s of a
// 16 kbit/s one, 256 KiB over two minutes), also where its first media comes seconds
// after the load or its burst takes seconds to come: the stretch begins after the burst.
TEST(MpvEngineReadAhead, AStationsLongBurstStaysGoingWhereADownloadLeavesIt)
{
    constexpr double kNever = -1;
    constexpr qint64 KiB = 1024;
    const struct {
        const char *name;
        int kbps;         // the stream's rate
        double rate;      // of real time, after the burst
        qint64 burst;     // bytes of the stream on connecting
        double burstOver; // the seconds the burst takes to come
        double pausedAt;  // -1: playing
        double leavesFrom, leavesBy; // the second it leaves Going, or kNever
        double firstMedia = 0.5;     // the second its first media comes
    } cases[] = {
        {"a download at three times", 128, 3, 0, 1, -1, 29, 32},
        {"a download at three times, 16 kbit/s", 16, 3, 0, 1, -1, 29, 32},
        {"a download at 1.5 times", 128, 1.5, 0, 1, -1, 118, 124},
        {"a download at 1.5 times, 16 kbit/s", 16, 1.5, 0, 1, -1, 118, 124},
        {"a download at ten times", 128, 10, 0, 1, -1, 29, 32},
        {"a download at three times from a slow host", 128, 3, 0, 1, -1, 37, 40, 8},
        {"a station at 128 kbit/s, a 64 KiB burst, playing", 128, 1, 64 * KiB, 1, -1, kNever, kNever},
        {"a station at 128 kbit/s, a 560 kB burst (35 s), playing", 128, 1, 560000, 1, -1, kNever, kNever},
        {"a station at 128 kbit/s, a 1 MiB burst (65 s), playing", 128, 1, 1024 * KiB, 1, -1, kNever, kNever},
        {"a station at 128 kbit/s, a 1 MiB burst, paused at once", 128, 1, 1024 * KiB, 1, 2, kNever, kNever},
        {"a station at 128 kbit/s, a 560 kB burst, paused ten minutes in", 128, 1, 560000, 1, 600, kNever, kNever},
        {"a station at 128 kbit/s, a 1 MiB burst coming over 8 s", 128, 1, 1024 * KiB, 8, -1, kNever, kNever},
        {"a station at 128 kbit/s, a 1 MiB burst 8 s after the load", 128, 1, 1024 * KiB, 1, -1, kNever, kNever, 8},
        {"a station at 16 kbit/s, a 64 KiB burst (33 s), playing", 16, 1, 64 * KiB, 1, -1, kNever, kNever},
        {"a station at 16 kbit/s, a 64 KiB burst, paused at once", 16, 1, 64 * KiB, 1, 2, kNever, kNever},
        {"a station at 16 kbit/s, a 256 KiB burst (131 s), playing", 16, 1, 256 * KiB, 1, -1, kNever, kNever},
        {"a station at 16 kbit/s, a 256 KiB burst, paused at once", 16, 1, 256 * KiB, 1, 2, kNever, kNever},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double bytesPerSecond = c.kbps * 1000 / 8.0;
        const double burst = double(c.burst) / bytesPerSecond;
        rt::MpvEngine::ReadAheadGrowth growth;
        double left = kNever;
        for (double t = 0; t <= 900 && left == kNever; t += 1) {
            const double streamed = std::max(t - c.firstMedia, 0.0);
            const double cacheEnd = t < c.firstMedia
                                        ? 0
                                        : std::min(streamed / c.burstOver, 1.0) * burst + c.rate * streamed;
            const double position = c.pausedAt < 0 ? streamed : std::min(streamed, c.pausedAt);
            growth.sample(t, cacheEnd);
            const auto [grown, stretch] = growth.lastStretch(t, cacheEnd);
            const qint64 forward = qint64((cacheEnd - position) * bytesPerSecond);
            if (rt::MpvEngine::ReadAheadOf({false, forward, cacheEnd, t, grown, stretch}) != rt::ReadAhead::Going)
                left = t;
        }
        if (c.leavesFrom == kNever) {
            EXPECT_EQ(left, kNever);
        } else {
            EXPECT_GE(left, c.leavesFrom);
            EXPECT_LE(left, c.leavesBy);
        }
    }
}

TEST_F(MediaPlayerMpv, TwoPlayersPlayAtOnce)
{
    const QString a = MakeWavClip(dir.path(), 1.5, QStringLiteral("a.wav"));
    const QString b = MakeWavClip(dir.path(), 2.5, QStringLiteral("b.wav"));
    WindowsMediaPlayer one, two;
    Recorder recOne, recTwo;
    recOne.attach(one);
    recTwo.attach(two);
    one.setURL(a);
    two.setURL(b);
    ASSERT_TRUE(QTest::qWaitFor([&] { return one.playState() == 3 && two.playState() == 3; }, 8000));
    EXPECT_EQ(one.currentMedia.durationString(), QStringLiteral("00:02"));
    EXPECT_EQ(two.currentMedia.durationString(), QStringLiteral("00:03"));
    ASSERT_TRUE(WaitState(one, 1));
    EXPECT_EQ(two.playState(), 3) << "the longer clip plays on";
    ASSERT_TRUE(WaitState(two, 1));
    EXPECT_TRUE(recOne.openedWhile(3));
    EXPECT_TRUE(recTwo.openedWhile(3));
}

TEST_F(MediaPlayerMpv, NewAddressReplacesThePlayingOne)
{
    const QString a = MakeWavClip(dir.path(), 3.0, QStringLiteral("a.wav"));
    const QString b = MakeWavClip(dir.path(), 1.0, QStringLiteral("b.wav"));
    WindowsMediaPlayer player;
    Recorder rec;
    rec.attach(player);
    player.setURL(a);
    ASSERT_TRUE(WaitState(player, 3));
    rec.playStates.clear();
    rec.playStateAtOpen.clear();
    player.controls.stop();
    player.setURL(b);
    ASSERT_TRUE(WaitState(player, 3));
    EXPECT_EQ(player.currentMedia.durationString(), QStringLiteral("00:01"));
    EXPECT_TRUE(rec.openedWhile(3));
    ASSERT_TRUE(WaitState(player, 1));
    EXPECT_FALSE(rec.playStates.contains(10)) << "the replaced address's end is not reported";
}

} // namespace
