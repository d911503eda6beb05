// Song switching: which row the previous, next and random choices start, the
// replay, and the empty list.
#include "main_window_fixture.h"

#include "player/switching.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/vsflexgrid.h"

#include <QTimer>
#include <deque>

namespace {

TEST(NextSongChoice, ByDirectionPlayModeAndPlayingRow)
{
    using K = NextSongKind;
    // Rows 1..5 of 19 hold titles.
    auto titled = [](int row) { return row >= 1 && row <= 5; };
    struct Case {
        int direction, mode, playing;
        bool empty;
        NextSongKind kind;
        int row;
    };
    const Case cases[] = {
        {1, 3, 3, false, K::Row, 2},            // previous
        {1, 0, 1, false, K::LastTitledRow, 0},  // previous of the first row: the last titled row
        {1, 0, 0, false, K::LastTitledRow, 0},  // no playing row
        {1, 0, 20, false, K::LastTitledRow, 0}, // a playing row beyond the grid
        {1, 0, 19, false, K::Row, 18},          // the grid's last row
        {2, 3, 3, false, K::Row, 4},            // next
        {2, 3, 5, false, K::Row, 1},            // the next row has no title: row 1
        {2, 3, 19, false, K::Row, 1},           // the grid's last row wraps
        {2, 3, 0, false, K::Row, 1},
        {2, 3, 25, false, K::Row, 1},
        {1, 4, 3, false, K::Random, 0},         // random play: previous and next draw
        {2, 4, 3, false, K::Random, 0},
        {4, 0, 3, false, K::Random, 0},         // any other direction draws
        {7, 2, 3, false, K::Random, 0},
        {3, 4, 3, false, K::Replay, 0},         // the same song, in any mode
        {1, 3, 3, true, K::Stop, 0},            // an empty list stops, whatever the direction
        {2, 3, 3, true, K::Stop, 0},
        {3, 3, 3, true, K::Stop, 0},
        {4, 4, 3, true, K::Stop, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " mode " << c.mode << " playing " << c.playing
                                        << " empty " << c.empty);
        const NextSongPick pick = PickNextSong(c.direction, c.mode, c.playing, 19, c.empty, titled);
        EXPECT_EQ(pick.kind, c.kind);
        if (c.kind == K::Row) {
            EXPECT_EQ(pick.row, c.row);
        }
    }
}

TEST(NextSongChoice, RandomDrawPicksARowBelowTheHeading)
{
    struct Case {
        double draw;
        int rows, row;
    } cases[] = {{0.0, 20, 1}, {0.5, 20, 10}, {0.999, 20, 19}, {0.95, 20, 19}, {0.3, 2, 1}, {0.75, 11, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(RandomRow(c.draw, c.rows), c.row) << c.draw << " of " << c.rows;
}

class Switching : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        rt::SetSleepHook([](int) {});
        LoadMain();
        frmMain->Timer1.setEnabled(false);
    }
    void TearDown() override
    {
        rt::SetRandomSource(nullptr);
        if (frmMain.IsLoaded())
            frmMain->Timer1.setEnabled(false);
        ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    ScriptedEngine &Engine() { return *dynamic_cast<ScriptedEngine *>(frmMain->MP->engine()); }

    // `songs` titled rows in a grid of `rows` rows; row `playing` of grid `list` plays.
    VSFlexGrid &Fill(int list, int songs, int rows, int playing)
    {
        VSFlexGrid &g = list == 1 ? *frmList->MSF : *frmList->MSF1;
        g.setRows(rows);
        for (int r = 1; r < rows; ++r) {
            g.setTextMatrix(r, 1, r <= songs ? QStringLiteral("song %1").arg(r) : QString());
            g.setTextMatrix(r, 4, r <= songs ? QStringLiteral("/music/%1.mp3").arg(r) : QString());
        }
        PlayingList = list;
        PlayingRow = playing;
        g.setRow(0);
        return g;
    }

    // The row chosen: the grid's current row after the call.
    int Chosen(int list, int direction)
    {
        frmMain->Timer1.setEnabled(true);
        frmMain->PlayNext(rt::Integer(direction));
        return (list == 1 ? *frmList->MSF : *frmList->MSF1).Row();
    }
};

TEST_F(Switching, PreviousAndNextByPlayingRow)
{
    struct Case {
        int list, songs, rows, playing, direction, want;
    };
    const Case cases[] = {
        {1, 5, 20, 3, 1, 2},   // previous of row 3
        {1, 5, 20, 1, 1, 5},   // previous from row 1: the last song, empty rows skipped
        {2, 19, 20, 1, 1, 19}, // ... also on a full grid
        {1, 5, 20, 0, 1, 5},   // no playing row: the last song
        {1, 5, 20, 3, 2, 4},   // next
        {1, 5, 20, 5, 2, 1},   // next after the last song wraps
        {2, 19, 20, 19, 2, 1}, // next on the grid's last row wraps
        {1, 5, 20, 25, 2, 1},  // a playing row beyond the grid starts again at 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " playing " << c.playing << " dir " << c.direction);
        Fill(c.list, c.songs, c.rows, c.playing);
        PlayMode = 3;
        EXPECT_EQ(Chosen(c.list, c.direction), c.want);
        EXPECT_FALSE(frmMain->Timer1.Enabled());
    }
}

TEST_F(Switching, RandomPicksOnlyTitledRows)
{
    // The draws land on empty rows until one lands on the list's only song.
    std::deque<double> draws{0.5, 0.95, 0.3, 0.0};
    rt::SetRandomSource([&] {
        const double d = draws.empty() ? 0.0 : draws.front();
        if (!draws.empty())
            draws.pop_front();
        return d;
    });
    for (int direction : {1, 2, 4}) {
        SCOPED_TRACE(direction);
        draws = {0.5, 0.95, 0.3, 0.0};
        Fill(1, 1, 20, 1);
        PlayMode = 4;
        EXPECT_EQ(Chosen(1, direction), 1);
        EXPECT_TRUE(draws.empty());
    }
    // A draw of x picks row Int(x * (Rows - 1)) + 1.
    draws = {0.5};
    Fill(2, 19, 20, 3);
    PlayMode = 0;
    EXPECT_EQ(Chosen(2, 7), 10);
}

TEST_F(Switching, ARandomPickWhoseListEmptiesWhileItWaitsPlaysNothingAndStopsTheHeartbeat)
{
    rt::SetRandomSource([] { return 0.5; });
    VSFlexGrid &g = Fill(1, 5, 20, 2);
    PlayMode = 4;
    // The list is emptied by an event that runs while the pick pumps events.
    QTimer::singleShot(0, [&g] {
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, 1, QString());
    });
    Engine().loads.clear();
    Chosen(1, 2);
    EXPECT_TRUE(Engine().loads.isEmpty());
    EXPECT_FALSE(frmMain->Timer1.Enabled());
}

TEST_F(Switching, BlankFirstRowPressesStopForEveryDirection)
{
    for (int direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(direction);
        VSFlexGrid &g = Fill(1, 5, 20, 3);
        g.setTextMatrix(1, 1, QStringLiteral("   "));
        frmMain->MP->setURL(QStringLiteral("/music/3.mp3"));
        const int loads = Engine().loads.size();
        Chosen(1, direction);
        EXPECT_EQ(g.Row(), 0);
        EXPECT_EQ(frmMain->MP->playState(), rt::mpsStopped);
        EXPECT_EQ(Engine().loads.size(), loads);
    }
}

TEST_F(Switching, ReplayRestartsTheSameAddressWithoutTheGrid)
{
    VSFlexGrid &g = Fill(2, 5, 20, 4);
    frmMain->MP->setURL(QStringLiteral("http://127.0.0.1:9/found.mp3"));
    Engine().playThrough(120);
    Engine().ended(rt::MediaEvent::Eof);
    ASSERT_EQ(frmMain->MP->playState(), rt::mpsStopped);
    Engine().loads.clear();
    frmMain->Timer1.setEnabled(false);
    frmMain->PlayNext(3);
    EXPECT_EQ(Engine().loads, QStringList{QStringLiteral("http://127.0.0.1:9/found.mp3")});
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(PlayingRow, 4);
    EXPECT_TRUE(frmMain->Timer1.Enabled());
}

TEST_F(Switching, NoGridSongPlaysNothingAndStopsTheHeartbeat)
{
    for (int direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(direction);
        Fill(1, 5, 20, 2);
        PlayingList = 0;
        Engine().loads.clear();
        Chosen(1, direction);
        EXPECT_EQ(frmList->MSF->Row(), 0);
        EXPECT_TRUE(Engine().loads.isEmpty());
        EXPECT_FALSE(frmMain->Timer1.Enabled());
    }
}

} // namespace
