// The song-row menus: edits of a play-list row (written at once) and of an online row
// (never written), looking a play-list song up again through the online list, the
// enabled states the grids give the menus, and the video search for a row.
#include "menus_fixture.h"

#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmstate.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"
#include "support/menu_describe.h"
#include "video/MTV.h"

namespace {

// A text colour set by hand on row 2 before the edits. Only a new address must replace it.
constexpr rt::WinColor kRed = 255;
// The text colour a play-list row gets back once its address is changed.
constexpr rt::WinColor kRowText = rt::RGB(76, 97, 143);

// Every test starts with a default list of three songs, "one", "two" and "three", so row 2 is
// "two".
class RowMenus : public MenusFixture {
protected:
    void SetUp() override
    {
        MenusFixture::SetUp();
        WriteList(QStringLiteral("default"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        Start();
    }
    VSFlexGrid &List() { return *frmList->MSF; }
    VSFlexGrid &Online() { return *frmList->MSF1; }
    QString ListText() { return QString::fromLocal8Bit(ListBytes(QStringLiteral("default"))); }

    // Removing the last row leaves one header row plus the songs, so 19 songs fill exactly 20
    // rows. Fewer songs are padded out to 20 rows.
    void FillOnline(int songs)
    {
        SetupResultGrid();
        for (int i = 1; i <= songs; ++i)
            AddResultRow(QStringLiteral("online%1").arg(i), QStringLiteral("s"), QStringLiteral("00:00"), QString());
        Online().RemoveItem(Online().Rows() - 1);
        if (Online().Rows() < 20)
            Online().setRows(20);
    }

    // The entries of the menu that a right click on the grid's row pops up.
    QStringList RightClick(VSFlexGrid &grid, int row)
    {
        Choose(QString());
        grid.setRow(row);
        if (&grid == &List())
            frmList->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
        else
            frmList->MSF1_MouseUp(rt::vbRightButton, 0, 100, 100);
        // The result is empty when no popup was shown. Disabled entries carry " (off)", as the
        // checks below show.
        return rt::PopupRecords().empty() ? QStringList() : Describe(rt::PopupRecords().back().entries);
    }
};

TEST_F(RowMenus, PlayListEditsAreWrittenAtOnceAndANewAddressTakesTheRedAway)
{
    // Columns 0 to 3 of row 2 are given the hand-set colour.
    List().setCell(flexcpForeColor, 2, 0, 2, 3, QVariant::fromValue<uint>(kRed));
    List().setRow(2);
    const struct Case {
        const char *name;
        int item;
        QString answer; // null: Cancel
        int col;
        QString cell;   // afterwards
        rt::WinColor colour;
    } cases[] = {
        {"title, Cancel", 4, QString(), 1, "two", kRed},
        {"title, blanks", 4, QStringLiteral("   "), 1, "two", kRed},
        {"singer, blanks", 5, QStringLiteral(" "), 2, "未知", kRed},
        {"title", 4, QStringLiteral(" Two (live) "), 1, " Two (live) ", kRed},
        {"singer", 5, QStringLiteral("Band"), 2, "Band", kRed},
        {"address, Cancel", 6, QString(), 4, "/music/two.mp3", kRed},
        {"address", 6, QStringLiteral("http://host/two.mp3 "), 4, "http://host/two.mp3 ", kRowText},
    };
    // Indexed by item - 4: items 4, 5 and 6 edit the title, the singer and the address.
    const struct {
        const char *title, *prompt;
    } boxes[] = {{"修改歌名", "请为该曲输入新歌名:"},
                 {"修改歌手", "请为该曲输入新歌手:"},
                 {"修改地址", "请为该曲输入新地址:"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = ListBytes(QStringLiteral("default"));
        // The box must offer the cell's current text as its default.
        const QString was = List().TextMatrix(2, c.col);
        dialogs->clear();
        c.answer.isNull() ? dialogs->cancelInput() : dialogs->answerInput(c.answer);
        Menu->RLs_Click(c.item);
        ASSERT_EQ(dialogs->records().size(), 1u);
        EXPECT_EQ(dialogs->records()[0].title, boxes[c.item - 4].title);
        EXPECT_EQ(dialogs->records()[0].prompt, boxes[c.item - 4].prompt);
        EXPECT_EQ(dialogs->records()[0].defaultText, was);
        // A blank title keeps the old one, while a blank singer becomes the fixed unknown-singer
        // text. Other answers are stored untrimmed.
        EXPECT_EQ(List().TextMatrix(2, c.col), c.cell);
        EXPECT_EQ(List().CellForeColor(2, 1), c.colour);
        // An unchanged cell leaves the file byte for byte; any change is written at once.
        if (c.cell == was)
            EXPECT_EQ(ListBytes(QStringLiteral("default")), before);
        else
            EXPECT_TRUE(ListText().contains(c.cell));
    }
}

TEST_F(RowMenus, OnlineEditsChangeTheRowAndAreNeverWritten)
{
    FillOnline(3);
    Online().setRow(2);
    const QByteArray file = ListBytes(QStringLiteral("default"));
    dialogs->answerInput(QStringLiteral("new title"));
    // BRL items 5 and 6 edit the online row's title and singer. A Cancel on item 6 changes
    // nothing, and the next answer then applies.
    Menu->BRL_Click(5);
    dialogs->cancelInput();
    Menu->BRL_Click(6);
    dialogs->answerInput(QStringLiteral("new singer"));
    Menu->BRL_Click(6);
    EXPECT_EQ(Online().TextMatrix(2, 1), "new title");
    EXPECT_EQ(Online().TextMatrix(2, 2), "new singer");
    EXPECT_EQ(ListBytes(QStringLiteral("default")), file);
}

TEST_F(RowMenus, LookUpAgainCopiesTheSongIntoTheFirstFreeOnlineRowAndPlaysIt)
{
    // The search finds nothing, so the copied row stays as it was made.
    server.route(QStringLiteral("/music.so"), FixtureResponse::NotFound());
    // With 12 songs, row 13 is the first free row. With 19 songs, rows 1 to 19 of 20 are full, so
    // a 21st row is added and row 20 is used.
    const struct Case {
        const char *name;
        int songs;
        int target;
    } cases[] = {{"12 songs in 20 rows", 12, 13}, {"20 rows, all songs", 19, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FillOnline(c.songs);
        ASSERT_EQ(Online().Rows(), 20);
        const int rows = Online().Rows();
        List().setRow(3);
        List().setTextMatrix(3, 3, QStringLiteral("04:05"));
        server.clearRequests();
        Menu->RLs_Click(8);
        EXPECT_EQ(Online().Rows(), c.songs == 19 ? rows + 1 : rows);
        // Column 0 numbers the row with three digits, for example "013".
        EXPECT_EQ(Online().TextMatrix(c.target, 0), QStringLiteral("%1").arg(c.target, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(Online().TextMatrix(c.target, 1), "three");
        EXPECT_EQ(Online().TextMatrix(c.target, 2), "未知");
        EXPECT_EQ(Online().TextMatrix(c.target, 3), "04:05");
        EXPECT_TRUE(Online().TextMatrix(c.target, 4).isEmpty());
        // The online tab is selected and the new row plays as list 2, with song source 2.
        EXPECT_EQ(SelectedTab, 1);
        EXPECT_EQ(PlayingList, 2);
        EXPECT_EQ(PlayingRow, c.target);
        EXPECT_EQ(SongSource, 2);
        EXPECT_GT(server.requests().count(), 0) << "the song was searched";
    }
}

TEST_F(RowMenus, LookUpAgainInARadioGroupSearchesTheSongToo)
{
    server.route(QStringLiteral("/music.so"), FixtureResponse::NotFound());
    SetupResultGrid();
    AddResultRow(QStringLiteral("Station"), QString(), QString(), QStringLiteral("mms://radio/live"));
    // Even with the radio list active, the copied song is searched rather than played as a
    // station.
    RadioListActive = true;
    List().setRow(1);
    Menu->RLs_Click(8);
    EXPECT_EQ(PlayingRow, 2);
    EXPECT_EQ(SongSource, 2) << "no empty station address is played";
    EXPECT_GT(server.requests().count(), 0);

    // The stations themselves still play their own addresses.
    Online().setRow(1);
    frmList->MSF1_DblClick();
    // A double click on a station plays its own address, with song source 11.
    EXPECT_EQ(SongSource, 11);
    EXPECT_EQ(engine->loads.last(), "mms://radio/live");
}

TEST_F(RowMenus, TheSaveItemsAreOnlyOnForThePlayingRowWhileItPlays)
{
    List().setRow(2);
    frmList->MSF_DblClick();
    // The row must still be playing for the save item to stay enabled; pausing turns it off.
    engine->playThrough(200);
    EXPECT_TRUE(RightClick(List(), 2).contains("下载"));
    EXPECT_TRUE(RightClick(List(), 1).contains("下载 (off)"));
    fm->MP->controls.pause();
    EXPECT_TRUE(RightClick(List(), 2).contains("下载 (off)"));

    FillOnline(3);
    // The playing list and row are set directly so that online row 2 counts as the playing one.
    PlayingList = 2;
    PlayingRow = 2;
    fm->MP->controls.play();
    engine->restarted();
    ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    const QStringList playing = RightClick(Online(), 2);
    EXPECT_TRUE(playing.contains("添加至播放列表") && playing.contains("下载至本地硬盘"));
    const QStringList other = RightClick(Online(), 3);
    EXPECT_TRUE(other.contains("添加至播放列表 (off)") && other.contains("下载至本地硬盘 (off)"));
    EXPECT_TRUE(RightClick(Online(), 5).isEmpty()) << "no menu over an untitled row";
}

TEST_F(RowMenus, VideoSearchForARowShowsTheVideoWindowAndTurnsTheSingerProfileOff)
{
    SetSingerProfileOn(true);
    FillOnline(2);
    const struct Case {
        const char *name;
        VSFlexGrid &grid;
        // The item handler to call on the fixture's Menu, with the index in the next field.
        void (Menu::*click)(int);
        int index;
        QString keyword;
    } cases[] = {
        {"play-list title", List(), &Menu::AccSinger_Click, 0, "two"},
        {"play-list singer", List(), &Menu::AccSinger_Click, 1, "未知"},
        {"online title", Online(), &Menu::AccSong_Click, 0, "online2"},
        {"online singer", Online(), &Menu::AccSong_Click, 1, "s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MTV->Hide();
        // Other windows are shown first so the test can check that the video search hides them
        // all.
        for (rt::Form *f :
             {static_cast<rt::Form *>(&*frmstate), static_cast<rt::Form *>(&*frmLrc),
              static_cast<rt::Form *>(&*PicList), static_cast<rt::Form *>(&*frmNet), static_cast<rt::Form *>(&*QQPai)})
            f->Show();
        // Turned back on for each case, so that each case proves it is switched off and saved as
        // "showartist=false".
        SetSingerProfileOn(true);
        RemoveConfig();
        server.clearRequests();
        c.grid.setRow(2);
        ((*Menu).*c.click)(c.index);
        EXPECT_TRUE(MTV->Visible());
        EXPECT_FALSE(frmstate->Visible() || frmLrc->Visible() || PicList->Visible() || frmNet->Visible() ||
                     QQPai->Visible());
        EXPECT_FALSE(SingerProfileOn());
        EXPECT_TRUE(ConfigText().contains("showartist=false"));
        EXPECT_EQ(MTV->Text2->Text(), c.keyword);
        // The search runs asynchronously, so the test waits up to ten seconds for its request.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().join(' ').contains("/mtv/search.php"); }, 10000))
            << "the video search ran";
    }
    // Other indexes do nothing.
    MTV->Hide();
    // Only indexes 0 and 1 act; index 2 leaves the video window hidden.
    Menu->AccSong_Click(2);
    EXPECT_FALSE(MTV->Visible());
}

} // namespace
