// The shared grid set-ups and row adders.
#include "../player/main_window_fixture.h"

#include "app/grids.h"
#include "platform/vsflexgrid.h"

namespace {

class Grids : public MainWindowFixture {
protected:
    // Every test begins with the base fixture's set-up and then LoadMain, so the grids the tests
    // reach through frmList, frmstate, LrcDown and MTV are only used after that load.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
    }
    static QStringList RowTexts(VSFlexGrid &g, int row)
    {
        QStringList out;
        for (int c = 0; c < g.Cols(); ++c)
            out << g.TextMatrix(row, c);
        return out;
    }
    VSFlexGrid &PlayList() { return *frmList->MSF; }
    // The play list as the load leaves it: n songs, padded to 20 rows.
    void FillPlayList(int n)
    {
        // SetupPlayListGrid resets the grid first, so each call starts over. The songs are t1..tn
        // with paths /m/1.mp3../m/n.mp3. The padding only grows the grid: 19 songs leave 20 rows,
        // while 40 songs leave 41 rows with no padding at all.
        SetupPlayListGrid();
        for (int i = 1; i <= n; ++i)
            AddSongToPlayList(QStringLiteral("t%1").arg(i), QStringLiteral("s"), QStringLiteral("00:00"),
                              QStringLiteral("/m/%1.mp3").arg(i), false);
        if (PlayList().Rows() < 20)
            PlayList().setRows(20);
    }
};

// Each grid is dirtied first, with 30 rows and "old" in a body cell. The expected row counts
// therefore prove that the set-up resets the grid and does more than describe a fresh one. Only
// the first leftAligned columns have their alignment checked. The colour checks are the same for
// all six grids.
TEST_F(Grids, SetUpsLeaveTheirLayoutAndTheColourSet)
{
    struct Case {
        const char *name;
        void (*setup)();
        VSFlexGrid *grid;
        int rows;
        QStringList headings;
        std::vector<int> widths;
        int leftAligned;
    };
    const QStringList songs{"序号", "歌名", "歌手", "时间", "PATH"};
    const Case cases[] = {
        {"play list", SetupPlayListGrid, frmList->MSF, 2, songs, {450, 2000, 1000, 570, 10}, 4},
        {"online", SetupResultGrid, frmList->MSF1, 2, songs, {450, 2000, 1000, 570, 10}, 4},
        {"charts", SetupChartListGrid, frmList->MSF2, 2, {"序号", "榜单名", "歌手"}, {450, 3570, 10}, 2},
        {"monitor", SetupMonitorGrid, frmstate->MSF, 36, {"No.", "Item", "Value", " "}, {450, 1000, 6260, 10}, 3},
        {"lyrics chooser",
         SetupLrcDownGrid,
         LrcDown->MSF,
         15,
         {"No.", "歌曲名", "歌手", " "},
         {450, 2000, 1320, 10},
         4},
        {"videos", SetupVideoGrid, MTV->MSF, 8, {"No.", "歌曲名", "歌手", " "}, {450, 2400, 1320, 10}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VSFlexGrid &g = *c.grid;
        g.setRows(30);
        g.setTextMatrix(2, 2, QStringLiteral("old"));
        c.setup();
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(RowTexts(g, 0), c.headings);
        for (int col = 0; col < int(c.widths.size()); ++col) {
            EXPECT_EQ(g.ColWidth(col), c.widths[size_t(col)]) << col;
            if (col < c.leftAligned) {
                EXPECT_EQ(g.ColAlignment(col), flexAlignLeftCenter) << col;
            }
        }
        EXPECT_EQ(g.TextMatrix(1, 2), QString());
        EXPECT_EQ(g.BackColor(), rt::RGB(255, 255, 255));
        EXPECT_EQ(g.ForeColor(), rt::RGB(76, 97, 143));
        EXPECT_EQ(g.ColorById(20), rt::RGB(241, 249, 252));
        EXPECT_EQ(g.ColorById(22), rt::RGB(38, 100, 199));
        EXPECT_EQ(g.ColorById(43), rt::RGB(189, 215, 231));
        EXPECT_EQ(g.ColorById(96), rt::RGB(241, 249, 252));
    }
}

TEST_F(Grids, MonitorRowsAreNumberedAndLabelled)
{
    SetupMonitorGrid();
    VSFlexGrid &g = *frmstate->MSF;
    EXPECT_EQ(RowTexts(g, 1).mid(0, 3), (QStringList{"001", "SearchEngine", ""}));
    EXPECT_EQ(RowTexts(g, 9).mid(0, 3), (QStringList{"009", "Online", ""}));
    EXPECT_EQ(RowTexts(g, 15).mid(0, 3), (QStringList{"015", "PlayMod", ""}));
    EXPECT_EQ(RowTexts(g, 16).mid(0, 3), (QStringList{"016", "ReUrl01", ""}));
    EXPECT_EQ(RowTexts(g, 35).mid(0, 3), (QStringList{"035", "ReUrl20", ""}));
}

TEST_F(Grids, ResultAndChartAddersKeepOneSpareRow)
{
    SetupResultGrid();
    for (int i = 1; i <= 3; ++i)
        AddResultRow(QStringLiteral("t%1 ").arg(i), QStringLiteral("s"), QStringLiteral("00:00"), QString());
    VSFlexGrid &online = *frmList->MSF1;
    EXPECT_EQ(online.Rows(), 5);
    EXPECT_EQ(RowTexts(online, 3), (QStringList{"003", "t3 ", "s", "00:00", ""}));
    EXPECT_EQ(RowTexts(online, 4), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(online.Row(), 3);

    SetupChartListGrid();
    AddChartNameRow(QStringLiteral("新歌榜"));
    EXPECT_EQ(frmList->MSF2->Rows(), 3);
    EXPECT_EQ(RowTexts(*frmList->MSF2, 1), (QStringList{"001", "新歌榜", ""}));
}

TEST_F(Grids, AddingSongsToThePlayList)
{
    // A blank path changes nothing, not even the padding.
    FillPlayList(0);
    AddSongToPlayList(QStringLiteral("x"), QString(), QString(), QStringLiteral("  "), false);
    EXPECT_EQ(PlayList().Rows(), 20);

    AddSongToPlayList(QStringLiteral("first"), QStringLiteral("s"), QStringLiteral("00:00"), QStringLiteral("/f.mp3"),
                      false);
    EXPECT_EQ(PlayList().Rows(), 20);
    EXPECT_EQ(RowTexts(PlayList(), 1), (QStringList{"001", "first", "s", "00:00", "/f.mp3"}));

    FillPlayList(19);
    AddSongToPlayList(QStringLiteral("t20"), QString(), QString(), QStringLiteral("/m/20.mp3"), false);
    EXPECT_EQ(PlayList().Rows(), 21);
    EXPECT_EQ(PlayList().TextMatrix(20, 0), QStringLiteral("020"));
    EXPECT_EQ(dialogs->records().size(), 0u);
}

TEST_F(Grids, DuplicatesAreFoundByTrimmedTitleOrPathAndCaseCounts)
{
    struct Case {
        const char *name;
        QString title, path;
        bool duplicate;
    };
    const Case cases[] = {
        {"same title, other path", "t2", "/other.mp3", true},
        {"other title, same path", "new", "/m/3.mp3", true},
        {"trailing blank", "t2 ", "/other.mp3", true},
        {"case differs", "T2", "/other.mp3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillPlayList(5);
        dialogs = std::make_unique<rt::DialogScript>();
        dialogs->answerMsgBox(rt::vbCancel);
        AddSongToPlayList(c.title, QString(), QString(), c.path, false);
        EXPECT_EQ(dialogs->records().size(), c.duplicate ? 1u : 0u);
        EXPECT_EQ(PlayList().TextMatrix(6, 1), c.duplicate ? QString() : c.title);
    }
}

TEST_F(Grids, DuplicatePromptReplacesOnlyThePathAndSaves)
{
    FillPlayList(40);
    PlayList().setCell(flexcpForeColor, 12, 0, 12, 3, QVariant::fromValue<uint>(rt::RGB(255, 0, 0)));
    dialogs->answerMsgBox(rt::vbOK);
    AddSongToPlayList(QStringLiteral("t12"), QStringLiteral("new singer"), QString(), QStringLiteral("/new.mp3"),
                      false);

    ASSERT_EQ(dialogs->records().size(), 1u);
    const rt::DialogRecord &r = dialogs->records()[0];
    EXPECT_EQ(r.title, QStringLiteral("添加歌曲重复,请选择..."));
    EXPECT_EQ(r.prompt, QStringLiteral("添加的歌曲与本列表中现有歌曲重复!\r\n替换原有链接请点击确定,否则点取消\r\n"
                                       "原有链接:/m/12.mp3\r\n当前链接:/new.mp3"));
    EXPECT_EQ(PlayList().Row(), 12);
    EXPECT_EQ(PlayList().TopRow(), 6);
    EXPECT_EQ(RowTexts(PlayList(), 12), (QStringList{"012", "t12", "s", "00:00", "/new.mp3"}));
    EXPECT_EQ(PlayList().CellForeColor(12, 2), rt::RGB(76, 97, 143));
    EXPECT_TRUE(
        ReadProgramFile(QStringLiteral("playlist/default.lst")).contains("\"t12\",\"s\",\"00:00\",\"/new.mp3\""));
    EXPECT_EQ(PlayList().Rows(), 41);
}

} // namespace
