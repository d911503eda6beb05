// Playing a row of the list window: what reaches the player, the playing state, the
// row marks, and the right-button row menus.
#include "../player/main_window_fixture.h"

#include "lists/songsearch.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/vsflexgrid.h"

#include <QElapsedTimer>

namespace {

constexpr rt::WinColor kNormal = rt::RGB(76, 97, 143);
constexpr rt::WinColor kPlaying = rt::RGB(77, 163, 12);
constexpr rt::WinColor kRed = 255;

class ListRows : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
        list = &frmList.peek();
        main = &frmMain.peek();
        engine = dynamic_cast<ScriptedEngine *>(main->MP->engine());
        ASSERT_NE(engine, nullptr);
        rt::ClearPopupRecords();
        rt::SetPopupResponder([](rt::MenuItem &, QPoint) { return nullptr; });

        VSFlexGrid &pl = *list->MSF;
        pl.setRows(4);
        SetRow(pl, 1, "Song A", "Singer A", "/music/a.mp3");
        SetRow(pl, 2, "Song B", "Singer B", "/music/b.mp3");
        SetRow(pl, 3, "   ", "", "/music/blank.mp3");
        VSFlexGrid &on = *list->MSF1;
        SetRow(on, 1, "Online 1", "Singer 1", "");
        SetRow(on, 2, "Online 2", "Singer 2", "");
        SetRow(on, 3, "Radio 3", "", "  mms://127.0.0.1/station  ");
    }

    void TearDown() override
    {
        rt::SetPopupResponder(nullptr);
        rt::ClearPopupRecords();
        SetSongUrlSource(nullptr);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    static void SetRow(VSFlexGrid &g, int row, const char *title, const char *singer, const char *path)
    {
        g.setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
        g.setTextMatrix(row, 1, QString::fromUtf8(title));
        g.setTextMatrix(row, 2, QString::fromUtf8(singer));
        g.setTextMatrix(row, 3, QStringLiteral("00:00"));
        g.setTextMatrix(row, 4, QString::fromUtf8(path));
    }

    void PlayListRow(int row)
    {
        list->MSF->setRow(row);
        list->MSF_DblClick();
    }
    void OnlineRow(int row)
    {
        list->MSF1->setRow(row);
        list->MSF1_DblClick();
    }

    bool Marked(VSFlexGrid &g, int row, rt::WinColor colour = kPlaying) const
    {
        for (int c = 0; c <= 3; ++c)
            if (g.CellForeColor(row, c) != colour)
                return false;
        return g.CellPicture(row, 0) == list->NowPlay->Picture();
    }
    static bool Plain(VSFlexGrid &g, int row, rt::WinColor colour = kNormal)
    {
        for (int c = 0; c <= 3; ++c)
            if (g.CellForeColor(row, c) != colour)
                return false;
        return g.CellPicture(row, 0).isNull();
    }

    class frmList *list = nullptr;
    class frmMain *main = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(ListRows, HeadingAndBlankRowsStartNothing)
{
    struct Case {
        bool online;
        int row;
    };
    for (const Case c : {Case{false, 0}, Case{false, 3}, Case{true, 0}, Case{true, 5}}) {
        const WorkGeneration::Ticket generation = SongStartGeneration.Current();
        const int stops = engine->stops;
        const int loads = int(engine->loads.size());
        main->setCaption(QStringLiteral("before"));
        c.online ? OnlineRow(c.row) : PlayListRow(c.row);
        EXPECT_FALSE(SongStartGeneration.Overtaken(generation)) << c.online << c.row;
        EXPECT_EQ(engine->stops, stops) << c.online << c.row;
        EXPECT_EQ(int(engine->loads.size()), loads);
        EXPECT_EQ(PlayingList, 0);
        EXPECT_EQ(main->Caption(), QStringLiteral("before"));
        EXPECT_FALSE(main->Timer2.Enabled());
    }
}

TEST_F(ListRows, PlayListRowPlaysItsStoredPathAndTakesTheMark)
{
    LrcLoaded = true;
    main->recon = 77;
    main->down[0]->show();
    PlayListRow(1);
    ASSERT_FALSE(engine->loads.isEmpty());
    EXPECT_EQ(engine->loads.last(), QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(main->MP->URL(), QStringLiteral("/music/a.mp3"));
    EXPECT_EQ(PlayingList, 1);
    EXPECT_EQ(PlayingRow, 1);
    EXPECT_EQ(CurrentTitle, QStringLiteral("Song A"));
    EXPECT_EQ(CurrentSinger, QStringLiteral("Singer A"));
    EXPECT_EQ(SongSource, 0);
    EXPECT_FALSE(LrcLoaded);
    EXPECT_EQ(main->recon, 0);
    EXPECT_FALSE(main->down[0]->Visible());
    EXPECT_EQ(main->ID3TAG[0]->Tag(), QStringLiteral("ID3-Tag不可编辑"));
    EXPECT_EQ(main->Echo1->Caption(), QStringLiteral("正在打开媒体..."));
    EXPECT_EQ(main->Caption(), QStringLiteral("Song A"));
    EXPECT_TRUE(main->Timer2.Enabled());
    EXPECT_FALSE(main->Timer1.Enabled());
    EXPECT_TRUE(Marked(*list->MSF, 1));

    PlayListRow(2);
    EXPECT_EQ(engine->loads.last(), QStringLiteral("/music/b.mp3"));
    EXPECT_TRUE(Plain(*list->MSF, 1));
    EXPECT_TRUE(Marked(*list->MSF, 2));
    EXPECT_EQ(PlayingRow, 2);
}

TEST_F(ListRows, RedRowStaysRedOnlyWhenAnotherPlayListRowStarts)
{
    VSFlexGrid &pl = *list->MSF;
    PlayListRow(1);
    pl.setCell(flexcpForeColor, 1, 0, 1, 3, QVariant::fromValue<uint>(kRed)); // the player rejected it
    PlayListRow(2);
    EXPECT_TRUE(Plain(pl, 1, kRed));

    pl.setCell(flexcpForeColor, 2, 0, 2, 3, QVariant::fromValue<uint>(kRed));
    RadioListActive = true;
    OnlineRow(3);
    EXPECT_TRUE(Plain(pl, 2, kNormal));
    EXPECT_TRUE(Marked(*list->MSF1, 3));
}

TEST_F(ListRows, PlayingSearchRowAdvancesItsSlotUpTo19WithoutNewSearch)
{
    // Soso hands its stored addresses over as they are; its site is not asked here.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]")});
    SearchEngineIndex = 2;
    OnlineRow(1);
    EXPECT_EQ(PlayingList, 2);
    EXPECT_EQ(PlayingRow, 1);
    EXPECT_EQ(SongSource, 2);
    EXPECT_EQ(StoredAddressIndex, 0);
    ASSERT_EQ(int(RowAddresses.rows.size()), list->MSF1->Rows() + 1);
    // No address is found yet: the player gets "" and fails to open it, and the status
    // line says which setting is missing.
    EXPECT_TRUE(main->MP->URL().isEmpty());
    EXPECT_EQ(main->Echo1->Caption(), QStringLiteral("未设置网站地址: bin/sites.ini [sites] soso"));
    EXPECT_EQ(main->Caption(), QStringLiteral("Online 1"));

    for (int slot = 0; slot < 20; ++slot)
        RowAddresses.rows[1][slot] = QStringLiteral("http://127.0.0.1/kept%1.mp3").arg(slot);
    StoredAddressCount = 25;
    for (int click = 2; click <= 22; ++click) {
        main->Echo1->setCaption(QString());
        OnlineRow(1);
        EXPECT_EQ(StoredAddressIndex, std::min(click - 1, 19)) << click;
        EXPECT_EQ(main->Echo1->Caption(), QStringLiteral("正在分析,请稍候..."));
    }
    EXPECT_EQ(RowAddresses.rows[1][0], QStringLiteral("http://127.0.0.1/kept0.mp3"));
    EXPECT_EQ(StoredAddressCount, 25);

    // Another row is a new song: slot 0, addresses emptied, the mark moves.
    OnlineRow(2);
    EXPECT_EQ(StoredAddressIndex, 0);
    EXPECT_EQ(StoredAddressCount, 0);
    EXPECT_TRUE(RowAddresses.rows[1][0].isEmpty());
    EXPECT_TRUE(Plain(*list->MSF1, 1));
    EXPECT_TRUE(Marked(*list->MSF1, 2));
}

// A further try of the playing search row, by its own double-click or by the monitor
// window's replay of an address row, goes on from the slot it holds; only after a
// search that stopped for its site with nothing stored does it search again from that
// same slot. Both callers go by the one rule, so the replay plays the row's own slot.
TEST_F(ListRows, ATryOfAStoppedRowWithNothingStoredKeepsItsSlotForBothCallers)
{
    // Soso's key is not set: every search of the row stops for its site.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]")});
    SearchEngineIndex = 2;
    const struct Case {
        const char *name;
        bool stopped; // the latest search stopped for its site
        bool stored;  // the row's addresses are stored
        int monitorRow; // 0: the row's own double-click
        int slot;       // the slot the try resolves
    } cases[] = {
        {"stopped, nothing stored, double-click", true, false, 0, 3},
        {"stopped, nothing stored, monitor", true, false, frmstate::kFirstAddressRow + 5, 5},
        {"stopped, addresses stored, double-click", true, true, 0, 4},
        {"stopped, addresses stored, monitor", true, true, frmstate::kFirstAddressRow + 5, 5},
        {"playing, addresses stored, double-click", false, true, 0, 4},
        {"playing, addresses stored, monitor", false, true, frmstate::kFirstAddressRow + 5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlayingRow = 0;
        if (!c.stopped)
            SetSongUrlSource([] { return QStringLiteral("http://127.0.0.1/found.mp3"); });
        OnlineRow(1);
        SetSongUrlSource(nullptr);
        ASSERT_EQ(list->PlayingRowStoppedForItsSite(), c.stopped);
        if (c.stored) {
            for (int slot = 0; slot < 20; ++slot)
                RowAddresses.rows[1][slot] = QStringLiteral("http://127.0.0.1/kept%1.mp3").arg(slot);
            StoredAddressCount = 20;
        }
        StoredAddressIndex = 3;

        list->MSF1->setRow(2); // another row is selected meanwhile
        if (c.monitorRow) {
            frmstate->MSF->setRow(c.monitorRow);
            frmstate->MSF_DblClick();
        } else {
            OnlineRow(1);
        }
        EXPECT_EQ(StoredAddressIndex, c.slot);
        EXPECT_EQ(PlayingRow, 1);
        // Stored addresses play from the slot; without them the search stops again.
        EXPECT_EQ(main->MP->URL(), c.stored ? QStringLiteral("http://127.0.0.1/kept%1.mp3").arg(c.slot) : QString());
    }
}

TEST_F(ListRows, SearchedAddressesPassTheGateBeforeThePlayer)
{
    struct Case {
        const char *found;
        const char *played;
    };
    for (const Case c :
         {Case{"http://127.0.0.1/a.mp3", "http://127.0.0.1/a.mp3"}, Case{"mms://127.0.0.1/b", "mms://127.0.0.1/b"},
          Case{"file:///etc/passwd", ""}, Case{"/home/user/local.mp3", ""}}) {
        SetSongUrlSource([&] { return QString::fromUtf8(c.found); });
        OnlineRow(2); // a new song each time: row 1 and 2 take turns
        OnlineRow(1);
        EXPECT_EQ(main->MP->URL(), QString::fromUtf8(c.played)) << c.found;
    }
}

TEST_F(ListRows, OvertakenOnlineStartLeavesPlayerAndStateToTheLaterOne)
{
    // The first start's search runs the second start inside it, as a double-click
    // handled while the search pumps events would.
    bool nested = false;
    SetSongUrlSource([&] {
        if (!nested) {
            nested = true;
            list->MSF1->setRow(2);
            list->MSF1_DblClick();
            return QStringLiteral("http://127.0.0.1/first.mp3");
        }
        return QStringLiteral("http://127.0.0.1/second.mp3");
    });
    OnlineRow(1);
    EXPECT_EQ(main->MP->URL(), QStringLiteral("http://127.0.0.1/second.mp3"));
    EXPECT_EQ(PlayingRow, 2);
    EXPECT_EQ(CurrentTitle, QStringLiteral("Online 2"));
    EXPECT_EQ(main->Caption(), QStringLiteral("Online 2"));
    EXPECT_FALSE(engine->loads.contains(QStringLiteral("http://127.0.0.1/first.mp3")));
}

TEST_F(ListRows, RadioStationReplaysItsOwnAddressAndEmptiesTheTable)
{
    RadioListActive = true;
    OnlineRow(3);
    ASSERT_FALSE(engine->loads.isEmpty());
    EXPECT_EQ(engine->loads.last(), QStringLiteral("mms://127.0.0.1/station"));
    EXPECT_EQ(SongSource, 11);
    EXPECT_EQ(main->Caption(), QStringLiteral("Radio 3"));

    RowAddresses.rows[3][0] = QStringLiteral("x");
    const int loads = int(engine->loads.size());
    OnlineRow(3);
    EXPECT_EQ(int(engine->loads.size()), loads + 1);
    EXPECT_EQ(engine->loads.last(), QStringLiteral("mms://127.0.0.1/station"));
    EXPECT_EQ(StoredAddressIndex, 0);
    EXPECT_TRUE(RowAddresses.rows[3][0].isEmpty());
}

TEST_F(ListRows, MonitorGridIsReformattedWhenTheOtherGridTakesOver)
{
    VSFlexGrid &monitor = *frmstate->MSF;
    frmstate->Show();
    // Column 1 holds the item labels, which only the set-up writes (the stored
    // addresses go to column 2).
    const QString label = monitor.TextMatrix(20, 1);
    auto scribble = [&] { monitor.setTextMatrix(20, 1, QStringLiteral("scribble")); };

    OnlineRow(1);
    scribble();
    OnlineRow(2); // one search song after another: left alone
    EXPECT_EQ(monitor.TextMatrix(20, 1), QStringLiteral("scribble"));
    PlayListRow(1); // a play-list song after an online song
    EXPECT_EQ(monitor.TextMatrix(20, 1), label);
    scribble();
    OnlineRow(1); // an online song after a play-list song
    EXPECT_EQ(monitor.TextMatrix(20, 1), label);
    frmstate->Hide();
}

TEST_F(ListRows, RightClickPopsTheRowMenuWithDownloadOnlyForThePlayingSong)
{
    std::vector<rt::MenuItem *> shown;
    rt::SetPopupResponder([&](rt::MenuItem &menu, QPoint) {
        shown.push_back(&menu);
        return nullptr;
    });
    VSFlexGrid &pl = *list->MSF;

    // A blank title shows no menu; the press selects the row first.
    pl.setRow(3);
    list->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
    EXPECT_TRUE(shown.empty());

    PlayListRow(1);
    engine->playThrough(200);
    QElapsedTimer t;
    t.start();
    while (main->MP->playState() != rt::mpsPlaying && t.elapsed() < 5000)
        rt::DoEvents();
    ASSERT_EQ(main->MP->playState(), rt::mpsPlaying);
    pl.setRow(1); // the press on the playing row
    list->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), &Menu->RL);
    EXPECT_TRUE(Menu->RLs[1].Enabled);

    pl.setRow(2);
    list->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
    EXPECT_FALSE(Menu->RLs[1].Enabled);
    list->MSF_MouseUp(rt::vbLeftButton, 0, 100, 100);
    EXPECT_EQ(shown.size(), 2u);

    // The online menu: add and download only on the playing online row.
    list->MSF1->setRow(1);
    list->MSF1_MouseUp(rt::vbRightButton, 0, 10, 10);
    EXPECT_EQ(shown.back(), &Menu->BRLs);
    EXPECT_FALSE(Menu->BRL[2].Enabled);
    EXPECT_FALSE(Menu->BRL[3].Enabled);
}

} // namespace
