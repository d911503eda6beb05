// The caption scroller and the monitor feed: the scroll text built from the status
// line, one character a tick with the 18-byte width in code page 936, the monitor rows
// on every fourth tick and their conditions, and the stored addresses with the listen
// prefix shortened.
#include "main_window_fixture.h"

#include "player/caption.h"
#include "platform/vsflexgrid.h"

namespace {

// The scroller's state is just pos and len; each call is fed the previous step's values, so the
// walk depends on passing them back in order.
TEST(CaptionStep, WalksTheTextOneCharacterAStepAndStartsAgainAfterTheLast)
{
    const QString status = QStringLiteral("001. Song ----- Singer");
    // The text the scroller is expected to walk for this status line is 22 characters, with six
    // blanks before the words and two after.
    const QString T = QStringLiteral("      Song -- Singer  ");
    ASSERT_EQ(T.size(), 22);
    CaptionStep step; // as the start of a song leaves the scroller
    // Tick k shows up to 18 characters from index k-1. Tick 22 shows T.mid(21, 18), which is only
    // the last blank because mid stops at the end.
    for (int tick = 1; tick <= 22; ++tick) {
        step = NextCaptionStep(status, step.pos, step.len);
        EXPECT_EQ(step.pos, tick);
        EXPECT_EQ(step.len, 22);
        EXPECT_EQ(step.caption, T.mid(tick - 1, 18)) << "tick " << tick;
    }
    // The 23rd call wraps pos from 22 back to 1, so the view starts at the text's beginning again.
    step = NextCaptionStep(status, step.pos, step.len);
    EXPECT_EQ(step.pos, 1);
    EXPECT_EQ(step.caption, T.left(18));
}

// Each case starts from pos 0 and len 0, the scroller's starting state. Four characters or fewer
// give an empty caption, while "abcde" already gives eight blanks.
TEST(CaptionStep, ShortStatusLines)
{
    struct Case {
        const char *status;
        const char *caption;
    } cases[] = {{"abcd", ""}, {"", ""}, {"ab---cd", ""}, {"abcde", "        "}, {"a---bcde", "        "}};
    for (const Case &c : cases)
        EXPECT_EQ(NextCaptionStep(QString::fromUtf8(c.status), 0, 0).caption, QString::fromUtf8(c.caption)) << c.status;
}

// Each test runs against the loaded main window, with its player driven by the scripted engine.
class Caption : public MainWindowFixture {
protected:
    // The shared globals the tick reads are reset here, so each test starts with a play-list song
    // in row 0 that is not playing.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        SongSource = 0;
        PlayingList = 1;
        PlayingRow = 0;
        StoredAddressIndex = 0;
        LrcOffset = 0;
        PlayMode = 0;
        CurrentTitle.clear();
        CurrentSinger.clear();
        SearchText.clear();
        OnlineListTitle.clear();
        CurrentListName = QStringLiteral("default");
        StoredAddresses.fill(QString());
        fm->recon = 0;
    }

    void TearDown() override
    {
        // Shared state is reset before the base fixture tears down, so the next test does not see
        // this test's globals.
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // One heartbeat of the caption timer, followed by a read of the window caption it wrote.
    QString Tick()
    {
        fm->Timer2_Timer();
        return fm->Caption();
    }
    // Four ticks: the monitor rows are written once.
    void Feed()
    {
        for (int i = 0; i < 4; ++i)
            fm->Timer2_Timer();
    }
    // Column 2 of the monitor grid holds the values; the row number selects which one.
    QString Row(int row) { return frmstate->MSF->TextMatrix(row, 2); }
    void Status(const QString &text) { fm->Echo1->setCaption(text); }
    // Start, load with a duration of 200 and restart move the player to playing. The ASSERT only
    // ends this helper, not the test.
    void Play()
    {
        fm->MP->setURL(QStringLiteral("http://127.0.0.1:9/song.mp3"));
        engine->started();
        engine->loaded(200);
        engine->restarted();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

// This is the same walk as the pure function above, driven through the window. The two ticks after
// the 22nd show that the wrap repeats.
TEST_F(Caption, ScrollsOneCharacterATickAndStartsAgainAfterTheLast)
{
    Status(QStringLiteral("001. Song ----- Singer"));
    const QString T = QStringLiteral("      Song -- Singer  ");
    ASSERT_EQ(T.size(), 22);
    for (int tick = 1; tick <= 22; ++tick) {
        EXPECT_EQ(Tick(), T.mid(tick - 1, 18)) << "tick " << tick;
    }
    EXPECT_EQ(Tick(), T.left(18));
    EXPECT_EQ(Tick(), T.mid(1, 18));
}

TEST_F(Caption, ChineseTextShowsNineCharactersByCodePageBytes)
{
    // Fourteen characters of two bytes each in code page 936, so only nine of them fit the 18-byte
    // width.
    const QString song = QStringLiteral("一二三四五六七八九十甲乙丙丁");
    Status(QStringLiteral("002. ") + song);
    for (int tick = 1; tick <= 5; ++tick)
        Tick();
    // One blank left: 1 + 8 * 2 = 17 bytes, so a ninth character follows (19 bytes).
    EXPECT_EQ(Tick(), QStringLiteral(" ") + song.left(9));
    EXPECT_EQ(Tick(), song.left(9));
    EXPECT_EQ(Tick(), song.mid(1, 9));
    // Near the end of the text fewer characters remain.
    for (int tick = 0; tick < 11; ++tick)
        Tick();
    EXPECT_EQ(fm->Caption(), QStringLiteral("丙丁  "));
}

// The rows are written only on the fourth tick. Clearing row 10 and seeing it come back on tick 8
// shows the period is four.
TEST_F(Caption, MonitorRowsOnEveryFourthTick)
{
    for (int tick = 1; tick <= 3; ++tick) {
        Tick();
        EXPECT_EQ(Row(10), QString()) << "tick " << tick;
    }
    Tick();
    EXPECT_EQ(Row(10), QStringLiteral("%AplicationPath%playlist\\default.lst"));
    // Row 10 is cleared by hand so that its refill can be seen.
    frmstate->MSF->setTextMatrix(10, 2, QString());
    for (int tick = 5; tick <= 7; ++tick)
        Tick();
    EXPECT_EQ(Row(10), QString());
    Tick();
    EXPECT_FALSE(Row(10).isEmpty());
}

TEST_F(Caption, MonitorRowsOfAPlayListSongNotPlaying)
{
    // A row of 7 is shown as "007", padded to three digits, while 1234 is shown whole.
    PlayingRow = 7;
    PlayMode = 3;
    LrcOffset = -1500;
    fm->recon = 37;
    Menu->cige[0].Checked = true;
    // Row 1 is cleared when nothing plays, but rows 2 and 3 keep their values.
    frmstate->MSF->setTextMatrix(1, 2, QStringLiteral("old"));
    frmstate->MSF->setTextMatrix(2, 2, QStringLiteral("kept"));
    frmstate->MSF->setTextMatrix(3, 2, QStringLiteral("kept"));
    Feed();
    EXPECT_EQ(Row(1), QString());
    EXPECT_EQ(Row(2), QStringLiteral("kept")); // not playing
    EXPECT_EQ(Row(3), QStringLiteral("kept")); // not the online list
    EXPECT_EQ(Row(7), QStringLiteral("3"));
    EXPECT_EQ(Row(8), QStringLiteral("Auto=1  ||  Manual=1"));
    EXPECT_EQ(Row(11), QStringLiteral("007"));
    EXPECT_EQ(Row(12), QStringLiteral("default.lst"));
    EXPECT_EQ(Row(13), QStringLiteral("0"));
    // Row 14 names the lyrics source chosen by cige[0] and adds the offset.
    EXPECT_EQ(Row(14), QStringLiteral("红叶歌词网 || offset =-1500"));
    EXPECT_EQ(Row(15), QStringLiteral("列表循环"));

    Menu->cige[0].Checked = false;
    PlayingRow = 1234;
    Feed();
    EXPECT_EQ(Row(14), QStringLiteral("百度歌词引擎"));
    EXPECT_EQ(Row(11), QStringLiteral("1234"));
}

// Slot index 4 shows as 5 in row 8, since the row counts slots from one.
TEST_F(Caption, MonitorRowsOfAnOnlineSongPlayingThenARadioStation)
{
    SongSource = 2;
    PlayingList = 2;
    SearchText = QStringLiteral("Song Singer");
    OnlineListTitle = QStringLiteral("新歌榜");
    CurrentTitle = QStringLiteral("Song");
    CurrentSinger = QStringLiteral("Singer");
    StoredAddressIndex = 4;
    for (int i = 0; i <= 2; ++i)
        Menu->sousuo[i].Checked = (i == 1);
    Play();
    engine->setMetadata(QStringLiteral("artist"), QStringLiteral("Author A"));
    Feed();
    EXPECT_EQ(Row(1), QStringLiteral("百度(Baidu)引擎"));
    EXPECT_EQ(Row(2), QStringLiteral("Song  ||  CL=2"));
    EXPECT_EQ(Row(3), QStringLiteral("Song Singer"));
    EXPECT_EQ(Row(4), QStringLiteral("Singer"));
    EXPECT_EQ(Row(5), QStringLiteral("Author A"));
    EXPECT_EQ(Row(6), QStringLiteral("http://127.0.0.1:9/song.mp3"));
    EXPECT_EQ(Row(8), QStringLiteral("Auto=5  ||  Manual=5"));
    EXPECT_EQ(Row(12), QStringLiteral("新歌榜"));
    EXPECT_EQ(Row(13), QStringLiteral("2"));

    // Paused: the playing rows keep their values. A radio station keeps rows 7, 8, 14, 15.
    fm->MP->controls.pause();
    CurrentTitle = QStringLiteral("Other");
    SongSource = 11;
    PlayMode = 4;
    StoredAddressIndex = 9;
    Feed();
    // While paused, row 1 is cleared again, but rows 2 and 8 keep the title and slot from when the
    // song played.
    EXPECT_EQ(Row(1), QString());
    EXPECT_EQ(Row(2), QStringLiteral("Song  ||  CL=2"));
    EXPECT_EQ(Row(8), QStringLiteral("Auto=5  ||  Manual=5"));
    EXPECT_EQ(Row(15), QStringLiteral("单曲播放"));
    // Row 13 follows SongSource even while paused.
    EXPECT_EQ(Row(13), QStringLiteral("11"));
}

// The listen prefix comes from sites.ini. Slots 0 to 19 fill rows 16 to 35, and every match of the
// prefix plus "listenV2.jsp" is shortened to "...".
TEST_F(Caption, StoredAddressesWithTheListenPrefixShortened)
{
    WriteProgramFile(QStringLiteral("bin/sites.ini"),
                     {QStringLiteral("[sites]"), QStringLiteral("sogoulisten=http://127.0.0.1:1/")});
    StoredAddresses[0] = QStringLiteral("http://127.0.0.1:1/listenV2.jsp?id=5&x=http://127.0.0.1:1/listenV2.jsp?");
    StoredAddresses[1] = QStringLiteral("http://127.0.0.1:1/a.mp3");
    StoredAddresses[19] = QStringLiteral("HTTP://127.0.0.1:1/listenV2.jsp?id=6");
    for (int row = 16; row <= 35; ++row)
        frmstate->MSF->setTextMatrix(row, 2, QStringLiteral("old"));
    // UT writes the address rows directly, without waiting for a tick.
    fm->UT();
    EXPECT_EQ(Row(16), QStringLiteral("...?id=5&x=...?"));
    EXPECT_EQ(Row(17), QStringLiteral("http://127.0.0.1:1/a.mp3"));
    // An empty slot clears its row, wiping the "old" placed there.
    EXPECT_EQ(Row(18), QString());
    EXPECT_EQ(Row(35), QStringLiteral("HTTP://127.0.0.1:1/listenV2.jsp?id=6")); // case-sensitive
}

} // namespace
