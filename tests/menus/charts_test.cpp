// The chart and radio menus: the chart table opened item by item against the fixture
// server, the playing row and the radio flag by what plays, the radio groups of a
// test station list, and the chart-index grid with its two menus and its marks.
#include "../player/main_window_fixture.h"

#include "lists/chartframe.h"
#include "lists/songsearch.h"
#include "menus/charttable.h"
#include "menus/radiolist.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/vsflexgrid.h"
#include "support/chart_pages.h"
#include "support/fixture_server.h"

#include <QTimer>
#include <QTest>

namespace {

// Text colour of an index-grid row that is not marked. Marked and Unmarked check it in columns 0
// and 1.
constexpr rt::WinColor kNormal = rt::RGB(76, 97, 143);
// Text colour of the index row opened last. Such a row also carries a picture in column 0.
constexpr rt::WinColor kMarked = rt::RGB(77, 163, 12);

// The expected table row for one chart. host and path are joined into the path the server must
// see, and Local alone leaves both empty.
struct Chart {
    const char *name;
    ChartReader reader;
    int sub;
    const char *host; // the key of its host
    const char *path;
};

using R = ChartReader;

// The chart menu, item by item.
const Chart kCharts[kChartCount] = {
    {"去听去听热门歌曲", R::Top, 0, "charttop", "/Top/cn.htm"},
    {"QQ163音乐排行榜", R::Group, 0, "chartgroup", "/music101.htm"},
    {"流行歌曲精选推荐", R::Group, 1, "chartgroup", "/music100.htm"},
    {"华语歌曲新歌推荐", R::Group, 2, "chartgroup", "/music103.htm"},
    {"欧美歌曲月排行", R::Group, 3, "chartgroup", "/top/top-7.htm"},
    {"日韩歌曲月排行", R::Group, 4, "chartgroup", "/top/top-5.htm"},
    {"百度歌曲TOP500", R::Resbody, 0, "chartresbody", "/topso/mp3topsong.html"},
    {"华人男歌手月排行", R::Group, 5, "chartgroup", "/top/top-1.htm"},
    {"华人女歌手月排行", R::Group, 6, "chartgroup", "/top/top-2.htm"},
    {"华人乐队组合月排行", R::Group, 7, "chartgroup", "/top/top-3.htm"},
    {"华人影视歌曲月排行", R::Group, 8, "chartgroup", "/top/top-6.htm"},
    {"华人DJ单曲月排行", R::Group, 9, "chartgroup", "/top/top-4.htm"},
    {"华人DJ单曲最新推荐", R::Group, 10, "chartgroup", "/music102.htm"},
    {"搜狗热搜歌曲TOP100", R::Rank, 0, "chartrank", "/sogou_phb/html/song/topsong.html"},
    {"非主流音乐排行", R::Category, 0, "chartcategory", "/feizhuliugequ/"},
    {"华语经典老歌排行榜", R::Rank, 1, "chartrank", "/sogou_phb/html/category/classic_zh.html"},
    {"欧美经典老歌排行榜", R::Rank, 2, "chartrank", "/sogou_phb/html/category/classic_en.html"},
    {"精选背景音乐集", R::Category, 1, "chartcategory", "/beijingyinle/"},
    {"精选搞笑音乐集", R::Category, 2, "chartcategory", "/gaoxiaogequ/"},
    {"摇滚歌曲榜", R::Resbody, 1, "chartresbody", "/list/yaogun.html"},
    {"热门对唱榜", R::Resbody, 2, "chartresbody", "/list/duichang.html?top9"},
    {"WOW玩家必听100", R::Local, -1, "", ""},
    {"163音乐网总排行", R::HotMusic, 0, "charthot1", "/paihang.htm"},
    {"网友评选歌曲推荐", R::HotMusic, 1, "charthot2", "/GaoFen.htm"},
    {"欧美音乐总排行", R::HotMusic, 2, "charthot2", "/oumei.htm"},
    {"日韩音乐总排行", R::HotMusic, 3, "charthot2", "/rihan.htm"},
    {"最新音乐推荐", R::Top, 1, "charttop", "/top/tuijian.html"},
    {"本月入围男歌手", R::Top, 2, "charttop", "/top/C1.htm"},
    {"本月入围女歌手", R::Top, 3, "charttop", "/top/C2.htm"},
    {"本月入榜单曲", R::Top, 4, "charttop", "/top/Week.htm"},
    {"本周入榜单曲", R::Top, 5, "charttop", "/top/Today.htm"},
    {"SOSO热门歌曲排行", R::Cached, 0, "chartcached", "/music/htm/ii_hotmusic.shtml"},
    {"新歌UP!UP!UP!", R::Cached, 1, "chartcached", "/music/htm/ii_newmusic.shtml"},
    {"华语流行魅力", R::Cached, 2, "chartcached", "/music/htm/ii_hkmusic.shtml"},
    {"欧美流行前沿", R::Cached, 3, "chartcached", "/music/htm/ii_foreignmusic.shtml"},
    {"流金岁月", R::Cached, 4, "chartcached", "/music/htm/ii_oldmusic.shtml"},
    {"搜狗新歌速递", R::Rank, 3, "chartrank", "/sogou_phb/html/song/newtop.html"},
    {"本年度总排行", R::Top, 6, "charttop", "/Top/Top100.htm"},
    {"似水年华", R::Top, 7, "charttop", "/Top/Month.htm"},
    {"日韩金曲月排行", R::Top, 8, "charttop", "/Top/krjp.htm"},
    {"欧美金曲月排行", R::Top, 9, "charttop", "/Top/oumei.htm"},
    {"华人乐队单曲排行", R::Top, 10, "charttop", "/Top/C3.htm"},
    {"九天音乐网TOP500", R::Player, 0, "chartplayer", "/top/210.htm"},
    {"新歌抢鲜听", R::Player, 1, "chartplayer", "/top/203.htm"},
    {"华语九天榜", R::Player, 2, "chartplayer", "/top/221.htm"},
    {"欧美九天榜", R::Player, 3, "chartplayer", "/top/223.htm"},
    {"日韩九天榜", R::Player, 4, "chartplayer", "/top/222.htm"},
};

// Each key is written to sites.ini pointing at its own prefix on the fixture server.
const char *const kHostKeys[] = {"charttop",  "chartgroup", "chartresbody", "chartrank",  "chartcategory",
                                 "charthot1", "charthot2",  "chartcached",  "chartplayer"};

// The test's station list.
const QStringList kRadioLines = {
    QStringLiteral("[zhongyang]"),
    QStringLiteral("A=u1"),
    QStringLiteral("B=u2"),
    QStringLiteral("[shanghai]"),
    QStringLiteral("上海新闻 =mms://127.0.0.1/sh?id=1=x"),
    QStringLiteral("这一行是注释"),
    QString(),
    QStringLiteral("东方 广播=http://127.0.0.1/df"),
    QStringLiteral("[bbc]"),
    QStringLiteral("BBC Radio=http://127.0.0.1/bbc"),
    QStringLiteral("[guowai]"),
    QStringLiteral("VOA=http://127.0.0.1/voa"),
};

} // namespace

// Unlike the end-to-end suite, this fixture keeps the base fixture's player engine. The online-row
// menu test expects that engine to be a ScriptedEngine.
class ChartMenus : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        QStringList sites{QStringLiteral("[sites]")};
        for (const char *key : kHostKeys)
            sites << QLatin1String(key) + QLatin1Char('=') + server.url(QLatin1String(key));
        // Shorter than the end-to-end timeout.
        sites << QStringLiteral("[network]") << QStringLiteral("timeout=5");
        WriteProgramFile(QStringLiteral("bin/sites.ini"), sites);
        WriteProgramFile(QStringLiteral("bin/radiolist.ini"), kRadioLines);
        main = &LoadMain();
        list = &frmList.peek();
        Menu->more[1].Checked = false;
        // Cleared so tests that expect nothing to open can check for an empty title.
        OnlineListTitle.clear();
        // Records each popped menu and returns `choose` as the user's pick, with nullptr choosing
        // nothing.
        rt::SetPopupResponder([this](rt::MenuItem &menu, QPoint) {
            popped.push_back(&menu);
            return choose;
        });
    }

    void TearDown() override
    {
        // Undone before the shared state is reset, because the responder captures this fixture and
        // a test may have set a song URL source.
        rt::SetPopupResponder(nullptr);
        SetSongUrlSource(nullptr);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // The helpers below call the menus' click handlers directly with an index, without popping any
    // menu.
    void OpenChart(int index)
    {
        rt::Integer i = rt::Integer(index);
        Menu->BList_Click(i);
    }
    void OpenGroup(int index)
    {
        rt::Integer i = rt::Integer(index);
        Menu->DList_Click(i);
    }
    void Load(int index)
    {
        rt::Integer i = rt::Integer(index);
        Menu->LoadBL_Click(i);
    }
    void ContextItem(int index)
    {
        rt::Integer i = rt::Integer(index);
        Menu->zongdan_Click(i);
    }
    // Selects the row and calls the double-click handler, with no mouse involved.
    void OpenIndexRow(int row)
    {
        list->MSF2->setRow(row);
        list->MSF2_DblClick();
    }

    VSFlexGrid &online() { return *list->MSF1; }
    VSFlexGrid &index() { return *list->MSF2; }

    // Number, title, singer, time and path of an online row, joined by "|".
    QString OnlineRow(int r)
    {
        // Columns 0 to 4 are number, title, singer, time and path.
        QStringList cells;
        for (int c = 0; c <= 4; ++c)
            cells << online().TextMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }

    // The indexes of the chart items, then of the radio items, that bear a check mark.
    static QList<int> Checked(rt::MenuArray &items)
    {
        // Lists, in the order Indexes() gives, the index of every item whose Checked flag is set.
        QList<int> on;
        for (int i : items.Indexes())
            if (items[i].Checked)
                on << i;
        return on;
    }

    bool Marked(int row)
    {
        // A marked row needs all three: a picture in column 0 and the marked colour in both text
        // columns.
        return !index().CellPicture(row, 0).isNull() && index().CellForeColor(row, 0) == kMarked &&
               index().CellForeColor(row, 1) == kMarked;
    }
    bool Unmarked(int row)
    {
        // An unmarked row has no picture in column 0 and the normal colour in both columns.
        return index().CellPicture(row, 0).isNull() && index().CellForeColor(row, 0) == kNormal &&
               index().CellForeColor(row, 1) == kNormal;
    }

    FixtureServer server;
    class frmMain *main = nullptr;
    class frmList *list = nullptr;
    std::vector<rt::MenuItem *> popped;
    rt::MenuItem *choose = nullptr;
};

TEST_F(ChartMenus, EveryChartOpensOnItsHostAndPathWithItsReader)
{
    ASSERT_EQ(Menu->BList.Count(), kChartCount);
    // Written before the loop so the Local chart reads it. "1,本地手-本地歌1" splits at "-" into singer
    // 本地手 and title 本地歌1. "2,本地歌2" has no "-" and gets the singer wow玩家必听.
    WriteProgramFile(QStringLiteral("bin/wowlist.jc"),
                     {QStringLiteral("1,本地手-本地歌1"), QStringLiteral("2,本地歌2")});
    for (int i = 0; i < kChartCount; ++i) {
        const Chart &c = kCharts[i];
        SCOPED_TRACE(testing::Message() << "chart " << i << " " << c.name);
        EXPECT_EQ(ChartTable()[std::size_t(i)].Reader, c.reader);
        EXPECT_EQ(ChartTable()[std::size_t(i)].Sub, c.sub);
        // Captions are the 1-based number padded to two digits, then ". " and the name. For
        // example, i = 0 gives "01. 去听去听热门歌曲".
        EXPECT_EQ(Menu->BList[i].Caption,
                  QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')) + QString::fromUtf8(c.name));

        QList<ChartSong> songs;
        QString asked;
        if (c.reader == R::Local) {
            songs = {{QStringLiteral("本地歌1"), QStringLiteral("本地手")},
                     {QStringLiteral("本地歌2"), QStringLiteral("wow玩家必听")}};
        } else {
            // Two songs per chart, built with the chart's number, are served at the chart's host
            // and path.
            songs = ChartSongs(2, QString::number(i));
            asked = QLatin1Char('/') + QLatin1String(c.host) + QLatin1String(c.path);
            server.route(asked, FixtureResponse::Text(ChartPageText(c.reader, c.sub, songs)));
        }
        // The log is cleared so only this chart's request is compared.
        server.clearRequests();
        // Set beforehand so the expectation below shows that opening a chart clears it.
        RadioListActive = true;
        OpenChart(i);

        // A chart makes exactly one GET of its own path. Local asks nothing.
        EXPECT_EQ(server.requests(), asked.isEmpty() ? QStringList() : QStringList{QStringLiteral("GET ") + asked});
        EXPECT_EQ(OnlineListTitle, QString::fromUtf8(c.name));
        EXPECT_EQ(Checked(Menu->BList), QList<int>{i});
        EXPECT_TRUE(Checked(Menu->DList).isEmpty());
        EXPECT_FALSE(RadioListActive);
        EXPECT_EQ(SelectedTab, 1);
        // The grid is padded to 20 rows. Row 3 has no number, so nothing past the two songs was
        // filled.
        ASSERT_EQ(online().Rows(), 20);
        for (int r = 0; r < songs.size(); ++r)
            EXPECT_EQ(OnlineRow(r + 1), QStringLiteral("%1|%2|%3|00:00|")
                                            .arg(r + 1, 3, 10, QLatin1Char('0'))
                                            .arg(songs[r].Title, songs[r].Singer));
        EXPECT_TRUE(online().TextMatrix(3, 0).isEmpty());
    }
}

TEST_F(ChartMenus, PlayingRowAndRadioFlagFollowWhatFillsTheList)
{
    server.route(QStringLiteral("/charttop/Top/cn.htm"),
                 FixtureResponse::Text(ChartPageText(R::Top, 0, ChartSongs(3))));
    struct Case {
        int playingList;
        bool chart; // a chart, else radio group 0
        long rowAfter;
        bool radioAfter;
    };
    // Only PlayingList 2 clears the playing row when a list is opened, whether it is a chart or a
    // group. The radio flag follows what filled the list. For example, {2, true, 0, false} turns
    // row 5 into 0 and leaves the flag false.
    const Case cases[] = {
        {2, true, 0, false}, {1, true, 5, false}, {0, true, 5, false},
        {2, false, 0, true}, {1, false, 5, true}, {0, false, 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "playing list " << c.playingList << (c.chart ? " chart" : " radio"));
        PlayingList = c.playingList;
        PlayingRow = 5;
        // Started at the opposite of the expected value so the change is visible.
        RadioListActive = !c.radioAfter;
        if (c.chart)
            OpenChart(0);
        else
            OpenGroup(0);
        EXPECT_EQ(PlayingRow, c.rowAfter);
        EXPECT_EQ(PlayingList, c.playingList);
        EXPECT_EQ(RadioListActive, c.radioAfter);
    }
    // A station row plays its own address; after a chart the rows are searched again.
    SetSongUrlSource([] { return QStringLiteral("http://127.0.0.1/searched.mp3"); });
    // Row 2 of group 0 is station B, so it plays u2 directly with source 11, and the search source
    // is not used.
    OpenGroup(0);
    online().setRow(2);
    list->MSF1_DblClick();
    EXPECT_EQ(SongSource, 11);
    EXPECT_EQ(main->MP->URL(), QStringLiteral("u2"));
    // A chart row goes through the search instead, so it plays the searched address with source 2.
    OpenChart(0);
    online().setRow(1);
    list->MSF1_DblClick();
    EXPECT_EQ(SongSource, 2);
    EXPECT_EQ(main->MP->URL(), QStringLiteral("http://127.0.0.1/searched.mp3"));
}

TEST_F(ChartMenus, RadioGroupsListTheirStations)
{
    struct Case {
        int group;
        QString title;
        QStringList rows; // number|title|singer|time|path
        // 20 when the grid was padded. It is 2 when nothing was cut out and the grid stays as set
        // up.
        int gridRows;
    };
    const QString a = QStringLiteral("001|A|%1|00:00|u1"), b = QStringLiteral("002|B|%1|00:00|u2");
    const Case cases[] = {
        {0, QStringLiteral("中央广播电台"), {a.arg(QStringLiteral("中央电台")), b.arg(QStringLiteral("中央电台"))}, 20},
        // Blanks stay; the address ends at its own "="; a line without "=" is no station.
        {1,
         QStringLiteral("上海广播电台"),
         {QStringLiteral("001|上海新闻 |上海电台|00:00|mms://127.0.0.1/sh?id"),
          QStringLiteral("002|东方 广播|上海电台|00:00|http://127.0.0.1/df")},
         20},
        // No "广播" in its name: the singer is the whole name.
        {21,
         QStringLiteral("TOP100优秀电台"),
         {QStringLiteral("001|BBC Radio|TOP100优秀电台|00:00|http://127.0.0.1/bbc")},
         20},
        // A key that is not in the list: no stations, the grid tidied as for an empty group.
        {17, QStringLiteral("西部地区广播电台"), {}, 20},
        // No "[" after the group: the grid stays as set up, unpadded.
        {24, QStringLiteral("国外广播电台"), {}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        OpenGroup(c.group);
        EXPECT_EQ(OnlineListTitle, c.title);
        EXPECT_EQ(Checked(Menu->DList), QList<int>{c.group});
        EXPECT_TRUE(Checked(Menu->BList).isEmpty());
        EXPECT_TRUE(RadioListActive);
        EXPECT_EQ(SelectedTab, 1);
        ASSERT_EQ(online().Rows(), c.gridRows);
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(OnlineRow(r + 1), c.rows[r]);
        // Where the grid was padded, the row after the last station is checked to be empty.
        if (c.gridRows > c.rows.size() + 1)
            EXPECT_TRUE(online().TextMatrix(int(c.rows.size()) + 1, 0).isEmpty());
    }

    // Without the list file (not found at start) a group opens nothing.
    OpenGroup(0);
    // With the list marked absent, opening group 1 changes nothing. The check, the rows and the
    // cleared radio flag all stay as they were.
    RadioListExists = false;
    RadioListActive = false;
    OpenGroup(1);
    EXPECT_EQ(Checked(Menu->DList), QList<int>{0});
    EXPECT_EQ(OnlineRow(1), a.arg(QStringLiteral("中央电台")));
    EXPECT_FALSE(RadioListActive);
}

TEST_F(ChartMenus, TheRadioCutTakesWhatTheListText)
{
    // The main window stores the list file as its lines, each followed by "**".
    const QString text = kRadioLines.join(QStringLiteral("**")) + QStringLiteral("**");
    EXPECT_EQ(text, RadioListText); // as the main window read the file
    const struct {
        QString text, key;
        std::optional<QStringList> stations; // name|address
    } cases[] = {
        {text, QStringLiteral("[zhongyang]"), QStringList{QStringLiteral("A|u1"), QStringLiteral("B|u2")}},
        {text, QStringLiteral("[guowai]"), std::nullopt},
        {QStringLiteral("[a]**x=1=2=3**[b]"), QStringLiteral("[a]"), QStringList{QStringLiteral("x|1")}},
        {QStringLiteral("[a]**st[at]ion=u**[b]"), QStringLiteral("[a]"), QStringList{}},
        {QStringLiteral("[a]**=u**n=**==**[b]"), QStringLiteral("[a]"),
         QStringList{QStringLiteral("|u"), QStringLiteral("n|"), QStringLiteral("|")}},
        {QStringLiteral("[a]**") + QString(1 << 20, QLatin1Char('n')) + QStringLiteral("=mms://x**[b]"),
         QStringLiteral("[a]"), QStringList{QString(1 << 20, QLatin1Char('n')) + QStringLiteral("|mms://x")}},
        // A key that is not in the text: a group without stations.
        {QString(), QStringLiteral("[a]"), QStringList{}},
        {QStringLiteral("[b]**x=1**[c]"), QStringLiteral("[a]"), QStringList{}},
        // An empty key is found at the start: the text up to the first "[" (none).
        {QStringLiteral("[a]"), QString(), QStringList{}},
    };
    for (const auto &c : cases) {
        // nullopt means the key is found but no "[" follows it. An empty list means a group
        // without stations.
        const auto got = CutRadioGroup(c.text, c.key);
        ASSERT_EQ(got.has_value(), c.stations.has_value()) << c.text.toStdString();
        if (!got)
            continue;
        QStringList shown;
        for (const RadioStation &s : *got)
            shown << s.Name + QLatin1Char('|') + s.Address;
        EXPECT_EQ(shown, *c.stations) << c.text.toStdString();
    }
    // RadioGroupKey maps a group index to its key; the 25 groups run from 0 to 24.
    EXPECT_EQ(RadioGroupKey(0), QStringLiteral("[zhongyang]"));
    EXPECT_EQ(RadioGroupKey(12), QStringLiteral("[xiamen]"));
    EXPECT_EQ(RadioGroupKey(24), QStringLiteral("[guowai]"));
}

TEST_F(ChartMenus, TheLoadMenuSwitchesTheIndexGridBetweenChartsAndGroups)
{
    // At start the index grid already lists the 47 charts under a heading.
    ASSERT_EQ(index().Rows(), 48);
    // A marker cell shows whether a later step empties the online grid.
    online().setTextMatrix(1, 1, QStringLiteral("在线"));
    const int onlineRows = online().Rows();

    // Right after start, the chart list only shows its tab.
    list->TabSel(0);
    Load(0);
    EXPECT_EQ(SelectedTab, 2);
    EXPECT_EQ(index().Rows(), 48);
    EXPECT_EQ(online().TextMatrix(1, 1), QStringLiteral("在线"));
    EXPECT_EQ(online().Rows(), onlineRows);

    // The groups: 25 names, the online grid emptied to 20 rows, the mark moved.
    Load(1);
    ASSERT_EQ(index().Rows(), 26);
    EXPECT_EQ(index().TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(index().TextMatrix(1, 1), QStringLiteral("中央广播电台"));
    EXPECT_EQ(index().TextMatrix(25, 0), QStringLiteral("025"));
    EXPECT_EQ(index().TextMatrix(25, 1), QStringLiteral("国外广播电台"));
    EXPECT_EQ(online().Rows(), 20);
    EXPECT_TRUE(online().TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(Menu->LoadBL[1].Checked);
    EXPECT_FALSE(Menu->LoadBL[0].Checked);
    EXPECT_EQ(Menu->IndexGridMode, 1);
    // In group mode, row 1 opens group 0.
    OpenIndexRow(1);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("中央广播电台"));
    EXPECT_EQ(Checked(Menu->DList), QList<int>{0});

    // Back to the charts: 47 names.
    Load(0);
    ASSERT_EQ(index().Rows(), 48);
    EXPECT_EQ(index().TextMatrix(1, 1), QStringLiteral("去听去听热门歌曲"));
    EXPECT_EQ(index().TextMatrix(47, 0), QStringLiteral("047"));
    EXPECT_EQ(index().TextMatrix(47, 1), QStringLiteral("日韩九天榜"));
    EXPECT_TRUE(Menu->LoadBL[0].Checked);
    EXPECT_FALSE(Menu->LoadBL[1].Checked);
    EXPECT_EQ(Menu->IndexGridMode, 0);

    // The context menu's load items do the same.
    ContextItem(3);
    EXPECT_EQ(index().Rows(), 26);
    ContextItem(2);
    EXPECT_EQ(index().Rows(), 48);
}

TEST_F(ChartMenus, ASwitchWhileAnOnlineSongPlaysForgetsItsRowAndNothingElse)
{
    // A group is opened first so the title, the check and the radio flag can be seen to survive
    // the switch.
    OpenGroup(0);
    PlayingList = 2;
    PlayingRow = 2;
    // With an online song playing, the switch clears only the playing row. The list, the flag, the
    // title and the group check stay, while the grid is still emptied.
    Load(1);
    EXPECT_EQ(PlayingRow, 0);
    EXPECT_EQ(PlayingList, 2);
    EXPECT_TRUE(RadioListActive);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("中央广播电台"));
    EXPECT_EQ(Checked(Menu->DList), QList<int>{0});
    EXPECT_EQ(online().Rows(), 20);
    EXPECT_TRUE(online().TextMatrix(1, 1).isEmpty());

    // A switch also stops a chart that still waits for its page.
    server.route(QStringLiteral("/charttop/Top/cn.htm"),
                 FixtureResponse::Stall(600, FixtureResponse::Text(ChartPageText(R::Top, 0, ChartSongs(4)))));
    QTimer watch;
    bool fired = false;
    // Once the chart's request reaches the server, the timer loads the charts once. It can only
    // fire if OpenChart processes events while it waits.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!fired && !server.requests().isEmpty()) {
            fired = true;
            Load(0);
        }
    });
    watch.start(5);
    OpenChart(0);
    watch.stop();
    ASSERT_TRUE(fired);
    // The stalled page never fills the grid. The switch's empty 20-row grid and tab 2 remain.
    EXPECT_EQ(online().Rows(), 20);
    EXPECT_TRUE(online().TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(index().Rows(), 48);
    EXPECT_EQ(SelectedTab, 2);
}

TEST_F(ChartMenus, OpeningAnIndexRowMovesTheMark)
{
    server.route(QStringLiteral("/charttop/Top/cn.htm"),
                 FixtureResponse::Text(ChartPageText(R::Top, 0, ChartSongs(2))));
    // An empty row, or the heading, opens nothing and leaves the marks.
    index().setRows(49);
    list->MSF2->setRow(48);
    // Context item 0 opens the selected row, here the empty one, so the title stays empty.
    ContextItem(0);
    EXPECT_TRUE(OnlineListTitle.isEmpty());
    OpenIndexRow(0);
    EXPECT_TRUE(OnlineListTitle.isEmpty());
    // The extra row is removed again.
    index().setRows(48);

    // Index row 3 holds chart 2, whose name is 流行歌曲精选推荐. After opening, the selection returns to
    // row 0 and ChartIndexRow remembers 3.
    OpenIndexRow(3);
    EXPECT_TRUE(Marked(3));
    EXPECT_EQ(list->ChartIndexRow, 3);
    EXPECT_EQ(index().Row(), 0);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("流行歌曲精选推荐"));
    // Opening the marked row again keeps its mark.
    OpenIndexRow(3);
    EXPECT_TRUE(Marked(3));
    OpenIndexRow(1);
    EXPECT_TRUE(Unmarked(3));
    EXPECT_TRUE(Marked(1));
    // Only the last chart opened is checked in the chart menu.
    EXPECT_EQ(Checked(Menu->BList), QList<int>{0});

    // After a switch to the groups the row opened last is gone; groups still open.
    OpenIndexRow(40);
    Load(1);
    OpenIndexRow(2);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("上海广播电台"));
    EXPECT_TRUE(Marked(2));
    EXPECT_EQ(list->ChartIndexRow, 2);
    OpenIndexRow(1);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("中央广播电台"));
    EXPECT_TRUE(Unmarked(2));
}

TEST_F(ChartMenus, ARightClickSelectsTheRowBeforeTheMenuOpensIt)
{
    server.route(QStringLiteral("/chartgroup/music100.htm"),
                 FixtureResponse::Text(ChartPageText(R::Group, 1, ChartSongs(2))));
    list->TabSel(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->widget()));
    VSFlexGrid &g = index();
    constexpr int target = 3;
    // Row 1 is selected first, so the opened title shows that the right-click moved the selection
    // to row 3.
    g.setRow(1);
    g.ShowCell(target, 1);
    QCoreApplication::processEvents();
    // The same row-middle position as DoubleClickRow computes, aimed at row 3.
    int y = g.RowHeight(0) + g.RowHeight(target) / 2;
    for (int r = g.TopRow(); r < target; ++r)
        y += g.RowHeight(r);
    const QPoint at(rt::TwipsToPixels(g.ColWidth(0) + 300), rt::TwipsToPixels(y));

    // The popup picks context item 0, which opens the selected row.
    choose = &Menu->zongdan[0];
    QTest::mouseClick(g.viewport(), Qt::RightButton, Qt::NoModifier, at);
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0], &Menu->zong);
    // The menu's load items copy the chart-loading menu's marks.
    EXPECT_TRUE(Menu->zongdan[2].Checked);
    EXPECT_FALSE(Menu->zongdan[3].Checked);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("流行歌曲精选推荐"));
    EXPECT_TRUE(Marked(target));

    // After the groups are loaded, the same menu mirrors the groups' check.
    Load(1);
    list->TabSel(2);
    // Nothing is picked, so this popup opens no row.
    choose = nullptr;
    list->MSF2_MouseUp(rt::vbRightButton, 0, 100, 100);
    EXPECT_FALSE(Menu->zongdan[2].Checked);
    EXPECT_TRUE(Menu->zongdan[3].Checked);
    // Other buttons pop nothing up.
    list->MSF2_MouseUp(rt::vbLeftButton, 0, 100, 100);
    EXPECT_EQ(popped.size(), 2u);
}

TEST_F(ChartMenus, TheOnlineRowMenuOffersAddAndSaveOnlyOnThePlayingOnlineSong)
{
    // The base fixture's engine is used here, with playThrough driving its playback.
    auto *engine = dynamic_cast<ScriptedEngine *>(main->MP->engine());
    ASSERT_NE(engine, nullptr);
    // The chart song's search resolves to this address, so the row plays from it.
    SetSongUrlSource([] { return QStringLiteral("http://127.0.0.1/song.mp3"); });
    server.route(QStringLiteral("/charttop/Top/cn.htm"),
                 FixtureResponse::Text(ChartPageText(R::Top, 0, ChartSongs(3))));
    OpenChart(0);
    online().setRow(2);
    list->MSF1_DblClick();
    engine->playThrough(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->MP->playState() == rt::mpsPlaying; }, 5000));

    // True only if exactly the BRLs menu popped and both BRL[2] and BRL[3] were enabled.
    const auto menuOn = [&](int row) {
        popped.clear();
        online().setRow(row);
        list->MSF1_MouseUp(rt::vbRightButton, 0, 10, 10);
        return popped.size() == 1 && popped[0] == &Menu->BRLs && Menu->BRL[2].Enabled && Menu->BRL[3].Enabled;
    };
    EXPECT_TRUE(menuOn(2));
    // Row 1 still pops the menu, but with those items off, because row 2 is the song that plays.
    EXPECT_FALSE(menuOn(1));
    EXPECT_EQ(popped.size(), 1u);
    // A row without a title shows no menu.
    popped.clear();
    // Row 10 lies past the three songs and has no title.
    online().setRow(10);
    list->MSF1_MouseUp(rt::vbRightButton, 0, 10, 10);
    EXPECT_TRUE(popped.empty());
    // Paused: off.
    main->MP->controls.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->MP->playState() == rt::mpsPaused; }, 5000));
    EXPECT_FALSE(menuOn(2));
    // The same row number while a play-list song plays: off.
    main->MP->controls.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->MP->playState() == rt::mpsPlaying; }, 5000));
    // The row number is unchanged but the playing song is now counted as from list 1, not the
    // online list.
    PlayingList = 1;
    EXPECT_FALSE(menuOn(2));
}
