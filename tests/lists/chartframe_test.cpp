// The frame around the chart readers, against chart pages of the fixture server: the
// fetch with its retries and the anti-cache query, the end steps, row numbers, the
// local chart list, fills of the online list that overlap, and pages that are broken.
#include "../player/main_window_fixture.h"

#include "app/sites.h"
#include "info/playchosen.h"
#include "lists/chartframe.h"
#include "lists/keywordsearch.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/vsflexgrid.h"
#include "support/chart_pages.h"
#include "support/fixture_server.h"
#include "support/test_helpers.h"

#include <QTimer>
#include <functional>

namespace {

// Chart indexes of the menu used here, with their pages.
constexpr int kTopChart = 0;        // /Top/cn.htm
constexpr int kCachedChart = 31;    // /music/htm/ii_hotmusic.shtml
constexpr int kResbodyLong = 19;    // /list/yaogun.html, up to 1000 passes
constexpr int kLocalChart = 21;
constexpr int kHotChart = 22;       // /paihang.htm on the first hot-music host

const QString kTopPath = QStringLiteral("/Top/cn.htm");
const QString kCachedPath = QStringLiteral("/music/htm/ii_hotmusic.shtml");

// A page text of exactly n characters once its lines are joined (no line ends in it).
QString PageOfLength(const QList<ChartSong> &songs, qsizetype n)
{
    QString text = ChartPageText(ChartReader::Top, 0, songs, 0);
    text.remove(QLatin1Char('\n'));
    if (text.size() > n)
        return QString();
    return text + QString(n - text.size(), QLatin1Char(' '));
}

} // namespace

class ChartFrame : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        const QString base = server.base();
        QStringList sites{QStringLiteral("[sites]"), QStringLiteral("soso=") + base + QLatin1Char('/')};
        for (const char *key : {"charttop", "chartgroup", "chartresbody", "chartrank", "chartcategory", "charthot1",
                                "charthot2", "chartcached", "chartplayer"})
            sites << QLatin1String(key) + QLatin1Char('=') + base;
        // A page that does not answer fails after a second.
        sites << QStringLiteral("[network]") << QStringLiteral("timeout=1");
        WriteProgramFile(QStringLiteral("bin/sites.ini"), sites);
        LoadSites();
        LoadMain();
        Menu->more[1].Checked = false; // no anti-cache query unless a test asks
    }

    void TearDown() override
    {
        watch.stop();
        ResetSharedState();
        rt::SetNetworkTimeoutMs(30000);
        MainWindowFixture::TearDown();
    }

    void Open(int index)
    {
        rt::Integer i = rt::Integer(index);
        Menu->BList_Click(i);
    }

    VSFlexGrid &grid() { return *frmList->MSF1; }

    // The titles and singers of rows 1 to the last row that has a number.
    QStringList Rows()
    {
        QStringList out;
        for (int r = 1; r < grid().Rows() && !grid().TextMatrix(r, 0).isEmpty(); ++r)
            out << grid().TextMatrix(r, 1) + QLatin1Char('/') + grid().TextMatrix(r, 2);
        return out;
    }

    static QStringList Shown(const QList<ChartSong> &songs)
    {
        QStringList out;
        for (const ChartSong &s : songs)
            out << s.Title + QLatin1Char('/') + s.Singer;
        return out;
    }

    // The grid ends as the end steps leave it: the rows, then empty rows up to 20; the
    // status label hidden, or saying why the page could not be had.
    void ExpectTidied(const QList<ChartSong> &songs, const QString &problem = QString())
    {
        EXPECT_EQ(Rows(), Shown(songs));
        EXPECT_EQ(grid().Rows(), qMax(20, int(songs.size()) + 1));
        for (int r = int(songs.size()) + 1; r < grid().Rows(); ++r)
            EXPECT_TRUE(grid().TextMatrix(r, 0).isEmpty() && grid().TextMatrix(r, 1).isEmpty()) << r;
        EXPECT_EQ(frmList->Loads->Visible(), !problem.isEmpty());
        if (!problem.isEmpty())
            EXPECT_EQ(frmList->Loads->Caption(), problem);
    }

    // Runs action once, from inside the waits of whatever runs, as soon as the server
    // has been asked for path.
    void WhenAsked(const QString &path, std::function<void()> action)
    {
        fired = false;
        QObject::disconnect(&watch, nullptr, nullptr, nullptr);
        QObject::connect(&watch, &QTimer::timeout, [this, path, action] {
            for (const QString &line : server.requests()) {
                if (!fired && line.startsWith(QStringLiteral("GET ") + path)) {
                    fired = true;
                    watch.stop();
                    action();
                    return;
                }
            }
        });
        watch.start(5);
    }

    FixtureServer server;
    QTimer watch;
    bool fired = false;
};

TEST_F(ChartFrame, AShortPageIsAskedOnceMoreWithoutTheAntiCacheQuery)
{
    const QList<ChartSong> songs = ChartSongs(3);
    struct Case {
        qsizetype length;
        bool forceUpdate;
        QStringList requests; // "?" stands for the anti-cache query
    };
    const Case cases[] = {
        {999, true, {kTopPath + QStringLiteral("?"), kTopPath}},
        {999, false, {kTopPath, kTopPath}},
        {1000, true, {kTopPath + QStringLiteral("?")}},
        {1000, false, {kTopPath}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " characters, force update " << c.forceUpdate);
        const QString page = PageOfLength(songs, c.length);
        ASSERT_FALSE(page.isEmpty());
        server.route(kTopPath, FixtureResponse::Text(page));
        server.clearRequests();
        Menu->more[1].Checked = c.forceUpdate;
        Open(kTopChart);
        QStringList asked;
        for (QString line : server.requests()) {
            line.remove(0, 4); // "GET "
            const qsizetype q = line.indexOf(QStringLiteral("?fakeParam="));
            if (q >= 0) {
                const int n = line.mid(q + 11).toInt();
                EXPECT_TRUE(n >= 1 && n <= 10000) << line.toStdString();
                line = line.left(q + 1);
            }
            asked << line;
        }
        EXPECT_EQ(asked, c.requests);
        // The second copy is read whatever its length.
        ExpectTidied(songs);
    }
}

TEST_F(ChartFrame, BothFetchesFailingLeaveTwentyEmptyRows)
{
    server.route(kTopPath, FixtureResponse::Empty());
    // Rows of the list before are gone.
    grid().setTextMatrix(1, 1, QStringLiteral("旧的"));
    Menu->more[1].Checked = true;
    Open(kTopChart);
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[0].contains(QStringLiteral("?fakeParam=")));
    EXPECT_EQ(server.requests()[1], QStringLiteral("GET ") + kTopPath);
    EXPECT_FALSE(ForceRefresh);
    ExpectTidied({}, QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] charttop)"));
    // A chart whose host is not set is not asked: the same end, naming the key.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("charttop=")});
    server.clearRequests();
    Open(kTopChart);
    EXPECT_TRUE(server.requests().isEmpty());
    ExpectTidied({}, QStringLiteral("未设置网站地址: bin/sites.ini [sites] charttop"));
    // The next fill of the online list, one that does not use the label, takes the
    // reason away.
    PlayChosenSongs({QStringLiteral("甲")}, QStringLiteral("某人"), QStringLiteral("某人"), [] {});
    EXPECT_FALSE(frmList->Loads->Visible());
}

TEST_F(ChartFrame, TheEndStepsKeepTheSongsAndPadToTwentyRows)
{
    for (int n : {0, 1, 18, 19, 20, 25}) {
        SCOPED_TRACE(n);
        const QList<ChartSong> songs = ChartSongs(n);
        server.route(kCachedPath, FixtureResponse::Text(ChartPageText(ChartReader::Cached, 0, songs)));
        Open(kCachedChart);
        ExpectTidied(songs);
        EXPECT_EQ(OnlineListTitle, QStringLiteral("SOSO热门歌曲排行"));
    }
}

TEST_F(ChartFrame, UntitledLastRowsAreDropped)
{
    // One song, then two records whose titles cannot be cut: both rows go with the
    // spare row, and the grid is padded with rows that hold nothing, numbers included.
    const QString page =
        ChartFiller(1200) + QStringLiteral("<!--hot music here-->\n") +
        ChartRecord(ChartLayout::HotMusic, 1, {QStringLiteral("后来"), QStringLiteral("刘若英")}) +
        QStringLiteral("2. <A href='/2' target=htmlplay>没有结尾<br>\n3. <A href='/3' target=htmlplay>也没有<br>\n"
                       "4. <A href='/more'>更多</A>");
    server.route(QStringLiteral("/paihang.htm"), FixtureResponse::Text(page));
    Open(kHotChart);
    ExpectTidied({{QStringLiteral("后来"), QStringLiteral("刘若英")}});
}

TEST_F(ChartFrame, RowNumbersGetAFourthDigitFromRowOneThousand)
{
    const QList<ChartSong> songs = ChartSongs(1000);
    server.route(QStringLiteral("/list/yaogun.html"),
                 FixtureResponse::Text(ChartPageText(ChartReader::Resbody, 1, songs)));
    Open(kResbodyLong);
    ASSERT_EQ(grid().Rows(), 1001);
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(grid().TextMatrix(999, 0), QStringLiteral("999"));
    EXPECT_EQ(grid().TextMatrix(1000, 0), QStringLiteral("1000"));
    EXPECT_EQ(grid().TextMatrix(1000, 1), songs.last().Title);
    EXPECT_EQ(grid().TextMatrix(1000, 3), QStringLiteral("00:00"));
    EXPECT_TRUE(grid().TextMatrix(1000, 4).isEmpty());
}

TEST_F(ChartFrame, ALoneLineFeedStaysInTheTitle)
{
    QString page = ChartPageText(ChartReader::Top, 0, {{QStringLiteral("七里\n香"), QStringLiteral("周杰伦")}});
    page.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    page.replace(QStringLiteral("七里\r\n香"), QStringLiteral("七里\n香"));
    server.route(kTopPath, FixtureResponse::Bytes(rt::ToCP936(page), "text/html"));
    Open(kTopChart);
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("七里\n香/周杰伦")});
}

TEST_F(ChartFrame, TheLocalListReadsTheProgramsListFile)
{
    // Without the file: the end steps alone.
    grid().setTextMatrix(1, 1, QStringLiteral("旧的"));
    Open(kLocalChart);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("WOW玩家必听100"));
    ExpectTidied({});
    EXPECT_TRUE(server.requests().isEmpty());

    WriteProgramFile(QStringLiteral("bin/wowlist.jc"),
                     {QStringLiteral("1,Singer_A-Song_B"), QString(), QStringLiteral("2,Song_C"),
                      QStringLiteral("no comma here"), QStringLiteral("3,A-B-C,x"), QStringLiteral("4,_Song_D_ ")});
    Open(kLocalChart);
    ExpectTidied({{QStringLiteral("Song B"), QStringLiteral("Singer A")},
                  {QStringLiteral("Song C"), QStringLiteral("wow玩家必听")},
                  {QStringLiteral("B"), QStringLiteral("A")},
                  {QStringLiteral("Song D"), QStringLiteral("wow玩家必听")}});

    // A line whose song field is empty ends the reading.
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QStringLiteral("%1,歌手%1-歌%1").arg(i);
    lines.insert(22, QStringLiteral("23,"));
    WriteProgramFile(QStringLiteral("bin/wowlist.jc"), lines);
    Open(kLocalChart);
    QList<ChartSong> songs;
    for (int i = 1; i <= 22; ++i)
        songs.append({QStringLiteral("歌%1").arg(i), QStringLiteral("歌手%1").arg(i)});
    ExpectTidied(songs);
}

// The list is the user's own file: written by hand here its lines end in LF, and
// reading it closes no other file of the program.
TEST_F(ChartFrame, TheLocalListTakesLineFeedsAsLineEndsAndClosesOnlyItsOwnFile)
{
    const QList<ChartSong> songs{{QStringLiteral("Song B"), QStringLiteral("Singer A")},
                                 {QStringLiteral("歌"), QStringLiteral("wow玩家必听")},
                                 {QStringLiteral("B"), QStringLiteral("A")},
                                 {QStringLiteral("Song D"), QStringLiteral("歌手")}};
    const QString path = rt::AppPath() + QStringLiteral("bin/wowlist.jc");
    const QString other = rt::AppPath() + QStringLiteral("bin/other.txt");
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"LF", QStringLiteral("1,Singer_A-Song_B\n2,歌\n\n3,A-B-C,x\n4,歌手-Song_D\n")},
        {"mixed, no last line end", QStringLiteral("1,Singer_A-Song_B\r\n2,歌\n\r3,A-B-C,x\r4,歌手-Song_D")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(path, rt::ToCP936(c.text)));
        rt::TextFile open(other, rt::TextFile::Mode::Output);
        Open(kLocalChart);
        ExpectTidied(songs);
        EXPECT_TRUE(open.IsOpen());
        EXPECT_EQ(ErrorNumberOf([&] { open.Print(QStringLiteral("still open")); }), 0);
        open.Close();
        EXPECT_EQ(FileBytes(other), QByteArray("still open\r\n"));
    }
}

TEST_F(ChartFrame, AChartOpenedWhileAnotherWaitsIsTheOnlyOneListed)
{
    const QList<ChartSong> older = ChartSongs(5, QStringLiteral("旧")), newer = ChartSongs(3, QStringLiteral("新"));
    server.route(kTopPath,
                 FixtureResponse::Stall(600, FixtureResponse::Text(ChartPageText(ChartReader::Top, 0, older))));
    server.route(kCachedPath, FixtureResponse::Text(ChartPageText(ChartReader::Cached, 0, newer)));
    WhenAsked(kTopPath, [this] { Open(kCachedChart); });
    Open(kTopChart);
    ASSERT_TRUE(fired);
    ExpectTidied(newer);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("SOSO热门歌曲排行"));
    EXPECT_TRUE(Menu->BList[kCachedChart].Checked);
    EXPECT_FALSE(Menu->BList[kTopChart].Checked);
    // The older chart stopped after its fetch: it asked for nothing more.
    EXPECT_EQ(server.requests().filter(kTopPath).size(), 1);
}

TEST_F(ChartFrame, AChartOverAKeywordSearchStopsTheSearch)
{
    const QList<ChartSong> chart = ChartSongs(4);
    server.route(kCachedPath, FixtureResponse::Text(ChartPageText(ChartReader::Cached, 0, chart)));
    SearchEngineIndex = 2; // its pages are not read: 20 rows a page
    // The search's first page answers late; then, in the second case, not at all.
    for (bool searchFails : {false, true}) {
        SCOPED_TRACE(searchFails);
        server.clearRequests();
        server.route(QStringLiteral("/music.cgi"),
                     FixtureResponse::Stall(600, searchFails
                                                     ? FixtureResponse::Empty()
                                                     : FixtureResponse::Text(QStringLiteral("<html>结果</html>"))));
        frmMain->txtKey->setText(QStringLiteral("晴天"));
        WhenAsked(QStringLiteral("/music.cgi"), [this] { Open(kCachedChart); });
        frmMain->I1_Click(9);
        ASSERT_TRUE(fired);
        ExpectTidied(chart);
        // Neither the search's failure end (the box emptied) nor another page.
        EXPECT_EQ(frmMain->txtKey->Text(), QStringLiteral("晴天"));
        EXPECT_EQ(server.requests().filter(QStringLiteral("/music.cgi")).size(), 1);
        EXPECT_FALSE(RadioListActive);
    }
}

TEST_F(ChartFrame, AKeywordSearchOverAChartStopsTheChart)
{
    server.route(kTopPath,
                 FixtureResponse::Stall(600, FixtureResponse::Text(ChartPageText(ChartReader::Top, 0, ChartSongs(5)))));
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>结果</html>")));
    SearchEngineIndex = 2;
    frmMain->txtKey->setText(QStringLiteral("晴天"));
    WhenAsked(kTopPath, [] { frmMain->I1_Click(9); });
    Open(kTopChart);
    ASSERT_TRUE(fired);
    // The search's 60 rows and its spare row: the chart neither added rows nor ran
    // its end steps.
    EXPECT_EQ(grid().Rows(), 62);
    EXPECT_EQ(grid().TextMatrix(60, 1), QStringLiteral("晴天"));
    EXPECT_FALSE(frmList->Loads->Visible());
    EXPECT_EQ(server.requests().filter(kTopPath).size(), 1);
}

TEST_F(ChartFrame, ASingersChosenSongsOverAChartStopTheChart)
{
    server.route(kTopPath,
                 FixtureResponse::Stall(600, FixtureResponse::Text(ChartPageText(ChartReader::Top, 0, ChartSongs(5)))));
    SearchEngineIndex = 2;
    WhenAsked(kTopPath, [] {
        PlayChosenSongs({QStringLiteral("甲"), QStringLiteral("乙")}, QStringLiteral("某人"), QStringLiteral("某人"),
                        {});
    });
    Open(kTopChart);
    ASSERT_TRUE(fired);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("甲/某人"), QStringLiteral("乙/某人")}));
    EXPECT_EQ(grid().Rows(), 20);
    EXPECT_EQ(OnlineListTitle, QStringLiteral("某人"));
}

TEST_F(ChartFrame, PlayingRowIsForgottenWhenAKeywordSearchRefillsTheList)
{
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>结果</html>")));
    SearchEngineIndex = 2;
    const struct {
        int list;
        int rowAfter;
    } cases[] = {{2, 0}, {1, 7}};
    for (const auto &c : cases) {
        PlayingList = c.list;
        PlayingRow = 7;
        frmMain->txtKey->setText(QStringLiteral("晴天"));
        frmMain->I1_Click(9);
        EXPECT_EQ(PlayingRow, c.rowAfter) << c.list;
        EXPECT_EQ(PlayingList, c.list);
    }
}

TEST_F(ChartFrame, BrokenPagesGiveNoRowsOfAnotherListAndEndTheFill)
{
    const QString good = ChartPageText(ChartReader::Cached, 0, ChartSongs(3));
    QByteArray invalid = rt::ToCP936(good);
    invalid.replace(rt::ToCP936(QStringLiteral("榜歌002")), QByteArray("\x81\x20\xFF\xFEok"));
    // The list cut in the middle of its second record, after 5 MB of other text.
    QString huge = ChartPageText(ChartReader::Cached, 0, ChartSongs(3), 5 * 1024 * 1024);
    huge.truncate(huge.indexOf(QStringLiteral("榜歌002")) + 2);
    struct Case {
        const char *what;
        FixtureResponse response;
        int rows; // -1: the first song at most (a fetch may refuse so long a page)
        bool had; // the page came: the status label goes
    };
    const Case cases[] = {
        {"a 404 with a body", FixtureResponse::NotFound(), 0, false},
        {"no answer", FixtureResponse::Never(), 0, false},
        {"invalid code page 936 bytes", FixtureResponse::Bytes(invalid, "text/html"), 3, true},
        {"5 MB cut in the middle of its list", FixtureResponse::Text(huge), -1, true},
        {"the list start only", FixtureResponse::Text(ChartFiller(1200) + QStringLiteral("No.1—12")), 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A list is there before; none of its rows may stay.
        server.route(kTopPath,
                     FixtureResponse::Text(ChartPageText(ChartReader::Top, 0, ChartSongs(30, QStringLiteral("旧")))));
        Open(kTopChart);
        ASSERT_EQ(grid().Rows(), 31);
        server.route(kCachedPath, c.response);
        Open(kCachedChart);
        if (c.rows >= 0)
            EXPECT_EQ(Rows().size(), c.rows);
        else
            EXPECT_LE(Rows().size(), 1);
        EXPECT_GE(grid().Rows(), 20);
        for (int r = 1; r < grid().Rows(); ++r)
            EXPECT_FALSE(grid().TextMatrix(r, 1).startsWith(QStringLiteral("旧"))) << r;
        EXPECT_EQ(frmList->Loads->Visible(), !c.had);
        if (!c.had)
            EXPECT_EQ(frmList->Loads->Caption(),
                      QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] chartcached)"));
    }
}

TEST_F(ChartFrame, TitlesFromPagesStayTextAndReachTheSearchEncoded)
{
    const QString title = QStringLiteral("<b>歌</b>/../a&amp;b&c");
    server.route(kCachedPath,
                 FixtureResponse::Text(
                     ChartPageText(ChartReader::Cached, 0, {{QStringLiteral("x"), QStringLiteral("y")}})
                         .replace(QStringLiteral("\">x</a>"), QStringLiteral("\">") + title + QStringLiteral("</a>"))));
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>无结果</html>")));
    Open(kCachedChart);
    ASSERT_EQ(grid().TextMatrix(1, 1), title);
    SearchEngineIndex = 2;
    Menu->Sets[4].Checked = false; // the title goes into the query whole
    Menu->more[2].Checked = false;
    server.clearRequests();
    grid().setRow(1);
    frmList->MSF1_DblClick();
    const QStringList asked = server.requests().filter(QStringLiteral("/music.cgi"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("GET /music.cgi?w=") + rt::PercentEncodeCP936(title) +
                                    QStringLiteral("&sc=mus")))
        << asked[0].toStdString();
    // The title's "/" and ".." made no file or folder in the program folder.
    EXPECT_FALSE(QFileInfo::exists(rt::AppPath() + QStringLiteral("a&amp;b&c")));
    PlayingList = 0;
}
