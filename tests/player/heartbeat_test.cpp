// The playback heartbeat: what one tick does in each player state, the connect
// time-out, the stored-address retries, the dead-link test, the red play-list row, the
// status scroller, the progress knob, the lyrics notes, the song end by play mode and
// the guard against a tick inside a tick. Ticks are called directly; the scripted
// engine sets the player's state.
#include "main_window_fixture.h"

#include "lyrics/lyricsync.h"
#include "player/heartbeat.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/numbers.h"
#include "platform/vsflexgrid.h"

#include <QFile>
#include <functional>

namespace {

TEST(HeartbeatDecisions, FailureStepBySourceAndSlot)
{
    using F = PlayFailure;
    using S = FailureStep;
    const QString timeout = QStringLiteral("连接超时,1秒后切换下一首");
    const QString mediaError = QStringLiteral("媒体错误,1秒后切换下一首");
    const QString deadLink = QStringLiteral("阻止弹窗,1秒后切换下一首");
    const QString giveUp = QStringLiteral("无法连接媒体");
    struct Case {
        PlayFailure trigger;
        int source, slot, list;
        FailureStep step;
        QString status;
        bool red;
    };
    const Case cases[] = {
        {F::ConnectTimeout, 2, 0, 2, S::NextAddress, QString(), false}, // a searched song's first slot
        {F::MediaError, 2, 18, 1, S::NextAddress, QString(), false},     // ... up to slot 18
        {F::DeadLink, 2, 19, 2, S::NextSong, deadLink, false},           // the last slot tried: the next song
        {F::ConnectTimeout, 0, 0, 1, S::NextSong, timeout, false},
        {F::MediaError, 0, 0, 1, S::NextSong, mediaError, true},         // the play-list row turns red
        {F::MediaError, 0, 0, 2, S::NextSong, mediaError, false},        // ... only in the play list
        {F::MediaError, 2, 19, 1, S::NextSong, mediaError, false},       // ... only for a play-list song
        {F::MediaError, 1, 0, 1, S::NextSong, mediaError, false},
        {F::ConnectTimeout, 11, 0, 1, S::RadioGiveUp, giveUp, false},    // a radio station is given up
        {F::MediaError, 11, 0, 1, S::RadioGiveUp, giveUp, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " slot " << c.slot << " list " << c.list
                                        << " trigger " << int(c.trigger));
        const FailureDecision d = DecideFailure(c.trigger, c.source, c.slot, c.list);
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.markRowRed, c.red);
    }
}

TEST(HeartbeatDecisions, ConnectWatchAndPlayCount)
{
    using W = ConnectWatchStep;
    struct Watch {
        bool option;
        int list, ticks;
        ConnectWatchStep step;
    } watches[] = {
        {false, 1, 10, W::Reset}, {true, 0, 10, W::Reset},     {true, 1, 0, W::Count},
        {true, 2, 149, W::Count}, {true, 1, 150, W::TimedOut}, {true, 2, 151, W::TimedOut},
    };
    for (const Watch &w : watches)
        EXPECT_EQ(DecideConnectWatch(w.option, w.list, w.ticks), w.step) << w.option << " " << w.list << " " << w.ticks;

    struct Count {
        int before, after;
        bool connected;
    } counts[] = {{0, 1, false}, {29, 30, false}, {30, 31, true}, {5999, 6000, true}, {6000, 6000, true}};
    for (const Count &c : counts) {
        const PlayCount n = NextPlayCount(c.before);
        EXPECT_EQ(n.ticks, c.after) << c.before;
        EXPECT_EQ(n.connected, c.connected) << c.before;
    }
}

TEST(HeartbeatDecisions, SongEndDirectionByPlayMode)
{
    struct Case {
        int mode;
        bool rowsAfter;
        int direction;
    } cases[] = {
        {0, true, 0},  {1, false, 3}, {1, true, 3}, {2, true, 2},  {2, false, 0},
        {3, false, 2}, {4, false, 4}, {5, true, 0}, {-1, true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SongEndDirection(c.mode, c.rowsAfter), c.direction) << c.mode << " " << c.rowsAfter;
}

const QString kSongUrl = QStringLiteral("http://127.0.0.1:9/song.mp3");

class Heartbeat : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        rt::SetSleepHook([this](int ms) {
            sleeps.append(ms);
            statusAtPause = Status();
            if (onSleep)
                onSleep();
        });
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        for (int i = 0; i <= 7; ++i)
            Menu->Sets[i].Checked = false;
        PlayingList = 0;
        PlayingRow = 0;
        SongSource = 0;
        StoredAddressIndex = 0;
        PlayMode = 0;
        CurrentTitle.clear();
        CurrentSinger.clear();
        LrcLoaded = false;
        LrcLength = 0;
        LrcOffset = 0;
        MarqueeOneWay = false;
        MarqueeDirection = false;
    }

    void TearDown() override
    {
        rt::SetSleepHook({});
        rt::SetRandomSource({});
        MainWindowFixture::TearDown();
    }

    void Tick() { fm->Timer1_Timer(); }
    void Option(int index, bool on) { Menu->Sets[index].Checked = on; }
    QString Status() { return fm->Echo1->Caption(); }

    // The player's states, reached the way the engine reports them.
    void Connecting() { fm->MP->setURL(kSongUrl); }
    void Buffering(int percent)
    {
        Connecting();
        engine->started();
        engine->loaded(200);
        engine->buffering(true, percent);
    }
    void Playing(double duration, double position = 0, bool seekable = true)
    {
        Connecting();
        engine->started();
        engine->loaded(duration, seekable);
        engine->restarted();
        engine->pos = position;
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }
    void MediaError()
    {
        Connecting();
        engine->ended(rt::MediaEvent::Error);
        ASSERT_EQ(fm->MP->playState(), rt::mpsMediaError);
    }
    void Ended()
    {
        Playing(200, 199);
        engine->ended(rt::MediaEvent::Eof);
        ASSERT_EQ(fm->MP->playState(), rt::mpsStopped);
    }

    // The address the player was last given ("" when none).
    QString LastLoad() const { return engine->loads.isEmpty() ? QString() : engine->loads.last(); }
    static QString SongPath(int row) { return QStringLiteral("/music/song%1.mp3").arg(row); }

    // Songs in rows 1..count of a grid (title in column 1, address in column 4).
    static void FillGrid(VSFlexGrid &grid, int count)
    {
        for (int r = 1; r <= count; ++r) {
            grid.setTextMatrix(r, 1, QStringLiteral("song %1").arg(r));
            grid.setTextMatrix(r, 4, SongPath(r));
        }
    }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
    QList<int> sleeps;
    QString statusAtPause; // the status line while the heartbeat pauses
    std::function<void()> onSleep;
};

TEST_F(Heartbeat, ConnectTimeOutComesOnThe151stConnectingTick)
{
    Option(0, true);
    PlayingList = 1;
    PlayingRow = 2;
    FillGrid(*frmList->MSF, 5);
    Connecting();

    for (int i = 1; i <= 150; ++i)
        Tick();
    EXPECT_EQ(fm->recon, 150);
    EXPECT_EQ(Status(), QStringLiteral("正在连接媒体.. "));
    EXPECT_TRUE(sleeps.isEmpty());

    Tick();
    EXPECT_EQ(statusAtPause, QStringLiteral("连接超时,1秒后切换下一首"));
    EXPECT_EQ(sleeps, QList<int>{1500});
    EXPECT_EQ(fm->recon, 0);
    // The next song plays.
    EXPECT_EQ(LastLoad(), SongPath(3));
}

TEST_F(Heartbeat, ConnectWatchCountsOnlyWithTheOptionAndAGridSong)
{
    struct Case {
        bool option;
        int list;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case &c : cases) {
        Option(0, c.option);
        PlayingList = c.list;
        Buffering(40);
        fm->recon = 77;
        for (int i = 0; i < 200; ++i)
            Tick();
        EXPECT_EQ(fm->recon, 0) << c.option << c.list;
        EXPECT_EQ(Status(), QStringLiteral("缓冲处理：% 40"));
        EXPECT_TRUE(sleeps.isEmpty());
    }
}

TEST_F(Heartbeat, RadioStationThatDoesNotConnectIsGivenUp)
{
    Option(0, true);
    PlayingList = 2;
    PlayingRow = 1;
    SongSource = 11;
    FillGrid(*frmList->MSF1, 3);
    frmList->MSF1->setRow(1);
    Connecting();
    fm->Timer1.setEnabled(true);
    for (int i = 0; i <= 150; ++i)
        Tick();

    EXPECT_EQ(Status(), QStringLiteral("无法连接媒体"));
    EXPECT_FALSE(fm->Timer1.Enabled());
    EXPECT_EQ(fm->MP->playState(), rt::mpsStopped);
    EXPECT_EQ(fm->recon, 0);
    EXPECT_TRUE(sleeps.isEmpty());
    EXPECT_EQ(frmList->MSF1->Row(), 1);
    EXPECT_EQ(engine->loads.size(), 1);
}

TEST_F(Heartbeat, ConnectingShowsTheStoredAddressSlotTried)
{
    Connecting();
    for (int slot = 0; slot <= 19; ++slot) {
        StoredAddressIndex = slot;
        Tick();
        const QString expected = slot == 0 ? QStringLiteral("正在连接媒体.. ")
                                           : QStringLiteral("尝试连接预存地址") + QString::number(slot + 1);
        EXPECT_EQ(Status(), expected) << slot;
    }
}

TEST_F(Heartbeat, SearchedSongRetriesItsNextStoredAddressUpToSlot19)
{
    Option(1, true);
    PlayingList = 2;
    PlayingRow = 3;
    SongSource = 2;
    FillGrid(*frmList->MSF1, 5);

    // Slot 18: the playing row is played again (its next address), without a pause.
    StoredAddressIndex = 18;
    frmList->MSF1->setRow(1);
    fm->Timer1.setEnabled(true);
    MediaError();
    Tick();
    EXPECT_TRUE(sleeps.isEmpty());
    EXPECT_FALSE(fm->Timer1.Enabled());
    // The playing row's double-click moved on to the next slot.
    EXPECT_EQ(PlayingRow, 3);
    EXPECT_EQ(StoredAddressIndex, 19);

    // Slot 19 was the last: the next song.
    SongSource = 2;
    PlayingList = 2;
    PlayingRow = 3;
    StoredAddressIndex = 19;
    MediaError();
    Tick();
    EXPECT_EQ(statusAtPause, QStringLiteral("媒体错误,1秒后切换下一首"));
    EXPECT_EQ(sleeps, QList<int>{1500});
    EXPECT_EQ(PlayingRow, 4);
}

TEST_F(Heartbeat, DeadLinkDurationTextIsReadFromItsFirstTwoParts)
{
    const struct {
        const char *text;
        double seconds;
    } cases[] = {{"01:00", 60}, {"01:01", 61}, {"1:05:00", 65}, {"00:00", 0}, {"", 0}, {"ab:7x", 7}, {"03", 180}};
    for (const auto &c : cases)
        EXPECT_EQ(frmMain::DeadLinkSeconds(QString::fromUtf8(c.text)), c.seconds) << c.text;
}

TEST_F(Heartbeat, ClipOfAMinuteOrLessIsSkippedAsADeadLink)
{
    Option(1, true);
    PlayingList = 1;
    FillGrid(*frmList->MSF, 5);
    const struct {
        double duration;
        int source;
        bool skipped;
    } cases[] = {{60, 0, true}, {61, 0, false}, {3900, 0, false}, {30, 11, false}};
    for (const auto &c : cases) {
        sleeps.clear();
        statusAtPause.clear();
        SongSource = c.source;
        PlayingRow = 2;
        fm->recon = 5;
        Playing(c.duration, 1);
        Tick();
        EXPECT_EQ(statusAtPause == QStringLiteral("阻止弹窗,1秒后切换下一首"), c.skipped) << c.duration;
        EXPECT_EQ(sleeps.size(), c.skipped ? 1 : 0) << c.duration;
        EXPECT_EQ(LastLoad(), c.skipped ? SongPath(3) : kSongUrl) << c.duration;
        if (!c.skipped) {
            EXPECT_EQ(fm->recon, 5) << c.duration;
        }
    }
    // Without the option a short clip plays on.
    Option(1, false);
    SongSource = 0;
    Playing(20, 1);
    Tick();
    EXPECT_EQ(sleeps.size(), 0);
}

TEST_F(Heartbeat, MediaErrorPaintsOnlyAPlayListRowRed)
{
    FillGrid(*frmList->MSF, 5);
    FillGrid(*frmList->MSF1, 5);
    auto fore = [](VSFlexGrid &g, int row, int col) { return g.Cell(flexcpForeColor, row, col).toUInt(); };
    const uint before = fore(*frmList->MSF, 2, 0);

    // Option off or no grid song: nothing happens at all.
    for (auto [option, list] : {std::pair{false, 1}, std::pair{true, 0}}) {
        Option(1, option);
        PlayingList = list;
        PlayingRow = 2;
        MediaError();
        Tick();
        EXPECT_TRUE(sleeps.isEmpty());
        EXPECT_EQ(fore(*frmList->MSF, 2, 0), before);
    }

    // A play-list row played from its path: columns 0 to 3 turn red.
    Option(1, true);
    PlayingList = 1;
    PlayingRow = 2;
    SongSource = 0;
    MediaError();
    onSleep = [&] {
        for (int col = 0; col <= 3; ++col)
            EXPECT_EQ(fore(*frmList->MSF, 2, col), 255u) << col;
    };
    Tick();
    onSleep = nullptr;
    EXPECT_EQ(statusAtPause, QStringLiteral("媒体错误,1秒后切换下一首"));
    for (int col = 0; col <= 3; ++col)
        EXPECT_EQ(fore(*frmList->MSF, 2, col), 255u) << col;
    EXPECT_NE(fore(*frmList->MSF, 2, 4), 255u);
    EXPECT_NE(fore(*frmList->MSF, 1, 0), 255u);

    // A play-list song whose row was deleted or cleared away: the heading row stays.
    PlayingRow = 0;
    MediaError();
    Tick();
    EXPECT_EQ(sleeps.size(), 2);
    for (int col = 0; col <= 3; ++col)
        EXPECT_NE(fore(*frmList->MSF, 0, col), 255u) << col;

    // An online row: the next song, nothing painted.
    PlayingList = 2;
    PlayingRow = 2;
    SongSource = 2;
    StoredAddressIndex = 19;
    MediaError();
    Tick();
    EXPECT_EQ(statusAtPause, QStringLiteral("媒体错误,1秒后切换下一首"));
    EXPECT_EQ(sleeps.size(), 3);
    for (int col = 0; col <= 3; ++col)
        EXPECT_NE(fore(*frmList->MSF1, 2, col), 255u) << col;
}

TEST_F(Heartbeat, StatusScrollerKeepsItsBounds)
{
    // The label is given its width here; the scroller reads whatever width it has.
    fm->Echo1->setAutoSize(false);
    const struct {
        bool oneWay, right;
        double width, left;
        double newLeft;
        bool newRight;
    } cases[] = {
        {false, false, 2145, 1000, 1800, false}, // fits: at rest
        {false, false, 2146, 1800, 1770, false}, // one twip too wide: moves
        {false, false, 3000, 945, 915, false},   // right end still at 3945 or beyond
        {false, false, 3000, 944, 945, true},    // turns at the right end
        {false, true, 3000, 1800, 1830, true},
        {false, true, 3000, 1801, 1800, false},  // turns at the left end
        {true, false, 3000, -1200, -1230, false},
        {true, false, 3000, -1201, 3945, false}, // ran out at the left: back in at the right
    };
    Playing(240, 10);
    for (const auto &c : cases) {
        MarqueeOneWay = c.oneWay;
        MarqueeDirection = c.right;
        fm->Echo1->Move(c.left, 860, c.width, 195);
        Tick();
        EXPECT_EQ(fm->Echo1->Left(), c.newLeft) << c.width << " " << c.left;
        EXPECT_EQ(MarqueeDirection, c.newRight) << c.width << " " << c.left;
    }
}

TEST_F(Heartbeat, PlayingTickMovesKnobUnlessDraggedAndBuildsNowPlayingText)
{
    PlayingRow = 7;
    CurrentTitle = QStringLiteral("歌名");
    CurrentSinger = QStringLiteral("未知");
    Playing(200, 50);
    engine->meta.insert(QStringLiteral("artist"), QStringLiteral("  歌手 "));
    Tick();
    EXPECT_EQ(fm->P1[0]->Left(), 240 + 3720 * 0.25);
    EXPECT_EQ(fm->B1->Width(), 240 + 3720 * 0.25 - 240);
    EXPECT_EQ(fm->Echo->Caption(), QStringLiteral("00:50"));
    EXPECT_EQ(NowPlayingText, QStringLiteral("007. 歌名 ----- 歌手"));
    EXPECT_EQ(Status(), NowPlayingText);

    // Dragged: the knob and the track stay; the time moves on.
    fm->P1_MouseDown(0, 1, 0, 0, 0);
    ASSERT_TRUE(fm->SeekKnobDragged());
    engine->pos = 150;
    Tick();
    EXPECT_EQ(fm->P1[0]->Left(), 240 + 3720 * 0.25);
    EXPECT_EQ(fm->Echo->Caption(), QStringLiteral("02:30"));
    fm->P1_MouseUp(0, 1, 0, 0, 0);
    ASSERT_FALSE(fm->SeekKnobDragged());

    // No singer at all; no title: the media's author stands for it.
    CurrentSinger.clear();
    CurrentTitle.clear();
    Tick();
    EXPECT_EQ(NowPlayingText, QStringLiteral("007.   歌手  ----- 未知艺术家"));

    // A stream without length: the knob stays where it is.
    fm->P1[0]->setLeft(1000);
    Playing(0, 30, false);
    Tick();
    EXPECT_EQ(fm->P1[0]->Left(), 1000);
}

TEST_F(Heartbeat, ConnectCountIsClearedOnlyAfter30PlayingTicks)
{
    Playing(200, 1);
    fm->recon = 42;
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_EQ(fm->recon, 42);
    Tick();
    EXPECT_EQ(fm->recon, 0);

    // Paused: the status line says so and the count is kept, so the first tick after
    // the pause clears the connect count again.
    fm->MP->controls.pause();
    fm->recon = 42;
    Tick();
    EXPECT_EQ(Status(), QStringLiteral("暂停播放"));
    EXPECT_EQ(fm->recon, 42);
    fm->MP->controls.play();
    ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    Tick();
    EXPECT_EQ(fm->recon, 0);
}

TEST_F(Heartbeat, LyricsFollowThePositionWithOffsetAndMismatchNotes)
{
    const QString lrc = rt::AppPath() + QStringLiteral("Lrc/sync.lrc");
    WriteProgramFile(QStringLiteral("Lrc/sync.lrc"),
                     {QStringLiteral("[01:23.00]first"), QStringLiteral("[01:24.00]second"),
                      QStringLiteral("[03:20.00]last")});
    frmLrc->Show();
    ASSERT_TRUE(frmLrc->LRC1->LoadLrcFile(lrc));
    LrcLoaded = true;
    LrcLength = 200;
    Option(7, true);
    auto &notes = frmLrc->CheckLabel;

    // 83.456 s reads as 83.4: the first line.
    Playing(240, 83.456);
    Tick();
    EXPECT_EQ(frmLrc->LRC1->CurrentLine(), 0);
    EXPECT_FALSE(notes[2]->Visible());
    // Lyrics of 200 s on a song of 240 s: the mismatch notes.
    EXPECT_TRUE(notes[0]->Visible());
    EXPECT_TRUE(notes[1]->Visible());

    // An offset of 600 ms moves the position to 84.0: the second line, and the note.
    LrcOffset = 600;
    Tick();
    EXPECT_EQ(frmLrc->LRC1->CurrentLine(), 1);
    EXPECT_TRUE(notes[2]->Visible());
    EXPECT_EQ(notes[2]->Caption(), QStringLiteral("offset=600"));
    LrcOffset = -500;
    Tick();
    EXPECT_EQ(notes[2]->Caption(), QStringLiteral("offset=-500"));

    // A song of 239 s fits the lyrics; with the check off no note either way.
    LrcOffset = 0;
    Playing(239, 10);
    Tick();
    EXPECT_FALSE(notes[0]->Visible());
    EXPECT_FALSE(notes[1]->Visible());
    EXPECT_FALSE(notes[2]->Visible());
    Playing(400, 10);
    Option(7, false);
    Tick();
    EXPECT_FALSE(notes[0]->Visible());

    // Past the lyrics' end the display is left alone.
    Playing(240, 83.456);
    Tick();
    engine->pos = 230;
    Tick();
    EXPECT_EQ(frmLrc->LRC1->CurrentLine(), 0);
}

TEST_F(Heartbeat, LyricsServicesCompareWithTheLyricsLength)
{
    LrcLength = 200;
    QString before = QStringLiteral("199.9");
    QString after = QStringLiteral("200.0");
    Playing(240, 1);
    EXPECT_TRUE(IsBeforeLyricsEnd(before));
    EXPECT_FALSE(IsBeforeLyricsEnd(after));
    EXPECT_FALSE(LyricsMatchDuration());
    fm->MP->controls.pause();
    EXPECT_FALSE(IsBeforeLyricsEnd(before));
    Playing(239.5, 1);
    EXPECT_TRUE(LyricsMatchDuration());
}

TEST_F(Heartbeat, NewLyricsFileUnderTheLyricsFolderIsShownOnlyForASafeTitle)
{
    frmLrc->Show();
    PlayingList = 1;
    Playing(240, 5);
    QStringList lyrics;
    for (int i = 0; i < 20; ++i)
        lyrics << QStringLiteral("[00:%1.00]lyrics line number %2 of the song")
                      .arg(i * 3 + 2, 2, 10, QLatin1Char('0'))
                      .arg(i);
    lyrics << QStringLiteral("[01:30.00]the last line");
    WriteProgramFile(QStringLiteral("Lrc/found.lrc"), lyrics);
    WriteProgramFile(QStringLiteral("escape.lrc"), lyrics);

    // A title whose name is refused is never looked up, not even outside the folder.
    CurrentTitle = QStringLiteral("../escape");
    LrcLoaded = true;
    LrcLength = 0;
    Tick();
    EXPECT_TRUE(LrcLoaded);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), QString());

    // A file for the song has appeared: the lyrics are reloaded from it.
    CurrentTitle = QStringLiteral(" found ");
    LrcLoaded = false;
    Tick();
    EXPECT_TRUE(LrcLoaded);
    EXPECT_EQ(frmLrc->LRC1->LoadedFile(), rt::AppPath() + QStringLiteral("Lrc/found.lrc"));
    EXPECT_FLOAT_EQ(LrcLength, 90.f);

    // Already shown: nothing to do.
    LrcLength = 1;
    Tick();
    EXPECT_FLOAT_EQ(LrcLength, 1.f);
}

TEST_F(Heartbeat, SongEndResetsTheDisplayAndActsByPlayMode)
{
    VSFlexGrid &grid = *frmList->MSF;
    const int last = grid.Rows() - 1;
    ASSERT_GE(last, 19);
    FillGrid(grid, 5);
    rt::SetRandomSource([] { return 0.5; });
    const int randomRow = static_cast<int>(0.5 * last) + 1; // must hold a song
    FillGrid(grid, randomRow);

    const struct {
        int mode;
        int playingRow;
        int nextRow; // 0: nothing starts
    } cases[] = {
        {0, 2, 0},                  // single: stop
        {2, 2, 3},                  // sequential: the next row
        {2, randomRow, 1},          // the next row is empty: back to row 1
        {3, randomRow, 1},          // list repeat
        {4, 2, randomRow},          // random
    };
    for (const auto &c : cases) {
        PlayMode = c.mode;
        PlayingList = 1;
        PlayingRow = c.playingRow;
        Ended();
        fm->Timer1.setEnabled(true);
        fm->B1->setWidth(700);
        Tick();
        EXPECT_EQ(fm->P1[0]->Left(), 240) << c.mode;
        // A next song starts with the stop button, which gives the track its stopped
        // width; a single song only has its display reset.
        EXPECT_EQ(fm->B1->Width(), c.nextRow ? 135 : 20) << c.mode;
        EXPECT_EQ(fm->Line1->X1(), fm->B1->Left() + 10) << c.mode;
        EXPECT_EQ(fm->Line1->X2(), fm->B1->Left() + 30) << c.mode;
        EXPECT_EQ(fm->Echo->Caption(), QStringLiteral("00:00")) << c.mode;
        EXPECT_EQ(LastLoad(), c.nextRow ? SongPath(c.nextRow) : kSongUrl) << c.mode;
        if (!c.nextRow) {
            EXPECT_EQ(Status(), QStringLiteral("停止播放"));
            EXPECT_FALSE(fm->Timer1.Enabled());
        }
    }

    // Sequential play stops after the grid's very last row.
    FillGrid(grid, last);
    PlayMode = 2;
    PlayingRow = last;
    Ended();
    Tick();
    EXPECT_EQ(LastLoad(), kSongUrl);
    EXPECT_FALSE(fm->Timer1.Enabled());
}

TEST_F(Heartbeat, SingleRepeatReplaysTheSameAddress)
{
    PlayMode = 1;
    PlayingList = 1;
    PlayingRow = 1;
    FillGrid(*frmList->MSF, 3);
    Ended();
    const int loads = engine->loads.size();
    Tick();
    ASSERT_EQ(engine->loads.size(), loads + 1);
    EXPECT_EQ(engine->loads.last(), kSongUrl);
    EXPECT_TRUE(fm->Timer1.Enabled());
}

TEST_F(Heartbeat, TickInsideATickReturnsAtOnce)
{
    Option(1, true);
    PlayingList = 1;
    PlayingRow = 2;
    FillGrid(*frmList->MSF, 5);
    MediaError();
    int nested = 0;
    onSleep = [&] {
        ++nested;
        fm->Echo1->setCaption(QStringLiteral("marker"));
        Tick(); // inside the pause the media error would switch again
        EXPECT_EQ(Status(), QStringLiteral("marker"));
    };
    Tick();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(sleeps.size(), 1);

    // Once the tick has ended, the next one runs.
    onSleep = nullptr;
    MediaError();
    Tick();
    EXPECT_EQ(sleeps.size(), 2);
}

TEST_F(Heartbeat, TabOfTheLastVisibleSideWindowIsActive)
{
    // The side windows share one place and give way to each other when shown; the
    // tick only reads their visibility, so all three are made visible at once here.
    for (rt::Form *side :
         {static_cast<rt::Form *>(&*frmLrc), static_cast<rt::Form *>(&*frmNet), static_cast<rt::Form *>(&*PicList)})
        side->Show();
    for (rt::Form *side :
         {static_cast<rt::Form *>(&*frmLrc), static_cast<rt::Form *>(&*frmNet), static_cast<rt::Form *>(&*PicList)})
        side->widget()->show();
    ASSERT_TRUE(frmLrc->Visible() && frmNet->Visible() && PicList->Visible());
    Tick();
    EXPECT_EQ(fm->Menus[0]->Picture(), fm->Menus2[0]->Picture());
    EXPECT_EQ(fm->Menus[1]->Picture(), fm->Menus2[1]->Picture());
    EXPECT_EQ(fm->Menus[2]->Picture(), fm->Menus1[2]->Picture());

    PicList->Hide();
    Tick();
    EXPECT_EQ(fm->Menus[1]->Picture(), fm->Menus1[1]->Picture());
    EXPECT_EQ(fm->Menus[2]->Picture(), fm->Menus2[2]->Picture());
    // The albums tab keeps whatever look it has, even the active one.
    fm->Menus[3]->setPicture(fm->Menus1[3]->Picture());
    Tick();
    EXPECT_EQ(fm->Menus[3]->Picture(), fm->Menus1[3]->Picture());
}

} // namespace
