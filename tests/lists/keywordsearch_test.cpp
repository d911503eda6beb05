// The keyword search against result pages of the three engines served by the fixture
// server: rows per engine, the carry-over of the Baidu passes between pages, the
// failure end, padding, the query addresses and hostile pages.
#include "lists/keywordsearch.h"

#include "app/grids.h"
#include "platform/cp936.h"
#include "platform/vsflexgrid.h"
#include "player/main_window_fixture.h"
#include "support/fixture_server.h"

#include <QStringList>

namespace {

// Written as the sogouasf setting and expected verbatim at the end of every Sogou query. It is not
// the fixture server's address.
const QString kSogouAsf = QStringLiteral("music.example.test");

// One Sogou result entry: the title between the quotes of title=, the singer in the
// second link.
QString SogouEntry(const QString &title, const QString &singer)
{
    // The parts a Sogou parser can key on are the pb=t class=mr marker, the title between title="
    // and the following quote before action=, and the singer in <b> inside the second link. The
    // run-time-error and broken-page tests alter exactly these parts.
    return QStringLiteral("<tr><td><a pb=t class=mr style=\"w\" href=\"#\" onclick=\"o2('id%1');return(false);\""
                          " title=\"%1\" action=\"go\">%1</a></td><td><a href=\"s\" class=mr target=_blank>"
                          "<b>%2</b></a>&nbsp;</td></tr>\n")
        .arg(title, singer);
}

// One Baidu result entry: the title link ends with the entry marker's link text.
QString BaiduEntry(const QString &title, const QString &singer)
{
    // The title appears both in the href and in the <b> link text. The singer is the plain text of
    // the second link.
    return QStringLiteral("<tr><td><a href=\"http://x/%1.mp3\" onclick=\"return ow(event,this)\"  target=\"_blank\">"
                          "<b>%1</b></a></td><td><a href=\"s\" target=\"_blank\">%2</a>&nbsp;</td></tr>\n")
        .arg(title, singer);
}

QString Page(const QStringList &entries)
{
    // The entries are joined with no separator, because each one already ends with a newline.
    return QStringLiteral("<html><head><title>结果</title></head><body><table>\n") + entries.join(QString()) +
           QStringLiteral("</table></body></html>\n");
}

struct Song {
    QString title, singer;
};

QList<Song> Songs(const QString &prefix, int count)
{
    QList<Song> songs;
    for (int i = 1; i <= count; ++i)
        songs.append({QStringLiteral("%1歌%2").arg(prefix).arg(i), QStringLiteral("%1手%2").arg(prefix).arg(i)});
    return songs;
}

QString SogouPage(const QList<Song> &songs)
{
    QStringList entries;
    for (const Song &s : songs)
        entries << SogouEntry(s.title, s.singer);
    return Page(entries);
}

QString BaiduPage(const QList<Song> &songs)
{
    QStringList entries;
    for (const Song &s : songs)
        entries << BaiduEntry(s.title, s.singer);
    return Page(entries);
}

} // namespace

class KeywordSearch : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        const QString base = server.url(QStringLiteral("/"));
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("sogou=") + base, QStringLiteral("baidu=") + base,
                          QStringLiteral("soso=") + base, QStringLiteral("sogoulisten=") + base,
                          QStringLiteral("sogouasf=") + kSogouAsf, QStringLiteral("[network]"),
                          QStringLiteral("timeout=10")});
        fm = &LoadMain();
        SetFormat(0);
        ::Menu->more[1].Checked = false;
        SongFormatIndex = 0;
    }

    void TearDown() override
    {
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    static void SetFormat(int index) // -1: no format item bears the mark
    {
        for (int i = 0; i <= 3; ++i)
            ::Menu->geshi[i].Checked = (i == index);
    }

    // The main window's preparation, then the search.
    void Search(int engine, const QString &words)
    {
        // Each call sets up a fresh result grid before searching. A second search in the same test
        // therefore shows only its own rows.
        SearchEngineIndex = engine;
        fm->txtKey->setText(words);
        SetupResultGrid();
        SearchSongs();
    }

    VSFlexGrid &grid() { return *frmList->MSF1; }

    // The rows that hold a number (the rows the search added).
    int AddedRows()
    {
        // Padding and spare rows carry no number in column 0. This count is therefore the number
        // of rows the search added, however far the grid was padded.
        int n = 0;
        for (int r = 1; r < grid().Rows(); ++r)
            if (!grid().TextMatrix(r, 0).isEmpty())
                ++n;
        return n;
    }

    void ExpectRows(const QList<Song> &songs)
    {
        ASSERT_EQ(AddedRows(), songs.size());
        for (int i = 0; i < songs.size(); ++i) {
            const int r = i + 1;
            EXPECT_EQ(grid().TextMatrix(r, 0), QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0')));
            EXPECT_EQ(grid().TextMatrix(r, 1), songs[i].title) << "row " << r;
            EXPECT_EQ(grid().TextMatrix(r, 2), songs[i].singer) << "row " << r;
            EXPECT_EQ(grid().TextMatrix(r, 3), QStringLiteral("00:00")) << "row " << r;
            EXPECT_EQ(grid().TextMatrix(r, 4), QString()) << "row " << r;
        }
    }

    // The fixture server records each request as "GET " followed by the path and query.
    static QString Get(const QString &pathAndQuery) { return QStringLiteral("GET ") + pathAndQuery; }

    FixtureServer server;
    class frmMain *fm = nullptr;
};

TEST_F(KeywordSearch, SosoGivesTwentyRowsAPageWithTheWordsAsTitle)
{
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>结果</html>")));
    // Through the main window's search button, as the user starts it.
    SearchEngineIndex = 2;
    RadioListActive = true;
    fm->txtKey->setText(QStringLiteral("  晴天 "));
    fm->I1_Click(9);
    EXPECT_EQ(SelectedTab, 1);
    EXPECT_EQ(SongSource, 2);
    EXPECT_FALSE(RadioListActive);

    ASSERT_EQ(AddedRows(), 60);
    EXPECT_EQ(grid().Rows(), 62); // heading and spare row: no trailing row dropped
    for (int r = 1; r <= 60; ++r) {
        EXPECT_EQ(grid().TextMatrix(r, 1), QStringLiteral("  晴天 ")); // as typed, blanks kept
        EXPECT_EQ(grid().TextMatrix(r, 2), QStringLiteral("未知"));
        EXPECT_EQ(grid().TextMatrix(r, 3), QStringLiteral("00:00"));
    }
    EXPECT_FALSE(frmList->Loads->Visible());
    // The blanks go into the query, encoded with the words' code page 936 bytes.
    const QString word = QStringLiteral("%20%20%C7%E7%CC%EC%20");
    EXPECT_EQ(rt::PercentEncodeCP936(QStringLiteral("  晴天 ")), word);
    QStringList expected;
    for (int p = 1; p <= 3; ++p)
        expected << Get(QStringLiteral("/music.cgi?w=%1&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=mp3&pg=%2").arg(word).arg(p));
    EXPECT_EQ(server.requests(), expected);
}

TEST_F(KeywordSearch, SogouReadsEachEntryOnceFirstEntryFirstAndPadsToTwenty)
{
    const QList<Song> page1 = Songs(QStringLiteral("甲"), 30);
    const QList<Song> page2 = Songs(QStringLiteral("乙"), 4);
    const QString query = QStringLiteral("/music.so?as=false&query=abc&page=%1&pf=mp3&w=02009900&_asf=") + kSogouAsf;
    server.route(query.arg(1), FixtureResponse::Text(SogouPage(page1)));
    server.route(query.arg(2), FixtureResponse::Text(SogouPage(page2)));
    server.route(query.arg(3), FixtureResponse::Text(SogouPage({}))); // a page without entries

    Search(0, QStringLiteral("abc"));
    ExpectRows(page1 + page2);
    EXPECT_EQ(server.requests(), QStringList({Get(query.arg(1)), Get(query.arg(2)), Get(query.arg(3))}));

    // Few rows: padded to 20, the label hidden.
    server.clearRequests();
    server.route(query.arg(1), FixtureResponse::Text(SogouPage(Songs(QStringLiteral("丙"), 3))));
    server.route(query.arg(2), FixtureResponse::Text(SogouPage({})));
    Search(0, QStringLiteral("abc"));
    ExpectRows(Songs(QStringLiteral("丙"), 3));
    EXPECT_EQ(grid().Rows(), 20);
    EXPECT_FALSE(frmList->Loads->Visible());
}

TEST_F(KeywordSearch, BaiduCarriesEntriesOverToTheNextPageAndGivesEightySeven)
{
    const QList<Song> p1 = Songs(QStringLiteral("一"), 30), p2 = Songs(QStringLiteral("二"), 30),
                      p3 = Songs(QStringLiteral("三"), 30);
    const QString query = QStringLiteral("/m?f=ms&rn=&tn=baidump3&ct=134217728&word=abc&pn=%1&lm=2");
    server.route(query.arg(0), FixtureResponse::Text(BaiduPage(p1)));
    server.route(query.arg(30), FixtureResponse::Text(BaiduPage(p2)));
    server.route(query.arg(60), FixtureResponse::Text(BaiduPage(p3)));
    SetFormat(1);

    Search(1, QStringLiteral("abc"));
    // Page 1's passes read its entries 1..29, page 2's its 30th and page 2's 1..28,
    // page 3's page 2's last two and page 3's 1..27: the entries in order, 87 of them.
    ExpectRows(p1 + p2 + p3.mid(0, 27));
    EXPECT_EQ(server.requests(), QStringList({Get(query.arg(0)), Get(query.arg(30)), Get(query.arg(60))}));
    EXPECT_EQ(grid().Rows(), 89);
}

TEST_F(KeywordSearch, FailedSecondPageIsTriedTwiceThenEmptiesTheListAndTheBox)
{
    const QString query = QStringLiteral("/music.cgi?w=abc&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=mp3&pg=%1");
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>x</html>")));
    server.route(query.arg(2), FixtureResponse::Empty());

    Search(2, QStringLiteral("abc"));
    EXPECT_EQ(server.requests(), QStringList({Get(query.arg(1)), Get(query.arg(2)), Get(query.arg(2))}));
    EXPECT_EQ(fm->txtKey->Text(), QString());
    EXPECT_EQ(grid().Rows(), 20);
    for (int r = 1; r < 20; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(grid().TextMatrix(r, c), QString()) << r << "," << c;
    EXPECT_EQ(AddedRows(), 0);
    // The status label says which page could not be had, and which setting feeds it.
    EXPECT_TRUE(frmList->Loads->Visible());
    EXPECT_EQ(frmList->Loads->Caption(), QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] soso)"));
}

TEST_F(KeywordSearch, EngineWithoutAnAddressTakesTheFailureEndWithoutAsking)
{
    server.route(QStringLiteral("/music.so"), FixtureResponse::Text(SogouPage(Songs(QStringLiteral("甲"), 3))));
    // A number that is no engine, then Sogou with its address emptied: nothing is fetched.
    struct Case {
        const char *what;
        int engine;
        bool clearSogou;
        const char *status; // the status label's text ("" hidden)
    };
    for (const Case c : {Case{"no such engine", 7, false, ""}, Case{"below the engines", -1, false, ""},
                         Case{"sogou without an address", 0, true, "未设置网站地址: bin/sites.ini [sites] sogou"}}) {
        SCOPED_TRACE(c.what);
        if (c.clearSogou)
            WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("sogou=")});
        server.clearRequests();
        Search(c.engine, QStringLiteral("abc"));
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_EQ(fm->txtKey->Text(), QString());
        EXPECT_EQ(grid().Rows(), 20);
        EXPECT_EQ(AddedRows(), 0);
        EXPECT_EQ(frmList->Loads->Visible(), *c.status != 0);
        if (*c.status)
            EXPECT_EQ(frmList->Loads->Caption(), QString::fromUtf8(c.status));
    }
}

TEST_F(KeywordSearch, ForceUpdateAsksPastTheCacheUntilARetry)
{
    ::Menu->more[1].Checked = true;
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Empty()); // every page fails
    Search(2, QStringLiteral("abc"));
    const QStringList requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].contains(QStringLiteral("&pg=1&fakeParam="))) << requests[0].toStdString();
    EXPECT_EQ(requests[1], Get(QStringLiteral("/music.cgi?w=abc&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=mp3&pg=1")));
    EXPECT_FALSE(ForceRefresh);
}

TEST_F(KeywordSearch, RunTimeErrorEndsTheSearchKeepingItsRowsUnpadded)
{
    // The third entry's " action=" comes too soon after " title=": the title cut
    // fails after its row was added.
    QString page = SogouPage(Songs(QStringLiteral("甲"), 2));
    page.replace(QStringLiteral("</table>"),
                 QStringLiteral("<a pb=t class=mr style=\"w\" onclick=\"o2('x');return(false);\" title=\" action=\"y\">"
                                "</table>"));
    server.route(QStringLiteral("/music.so"), FixtureResponse::Text(page));

    Search(0, QStringLiteral("abc"));
    EXPECT_EQ(server.requests().size(), 1); // the later pages are not fetched
    EXPECT_EQ(AddedRows(), 3);
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("甲歌2"));
    EXPECT_EQ(grid().TextMatrix(3, 1), QString()); // the row keeps only its number
    EXPECT_EQ(grid().Rows(), 5);                    // not padded
    EXPECT_FALSE(frmList->Loads->Visible());        // the search no longer looks as if it ran on
    EXPECT_EQ(fm->txtKey->Text(), QStringLiteral("abc"));
}

TEST_F(KeywordSearch, FormatOfThePreviousSearchWhenNoItemBearsAMark)
{
    server.route(QStringLiteral("/music.so"), FixtureResponse::Text(SogouPage({})));
    SetFormat(2);
    Search(0, QStringLiteral("abc"));
    EXPECT_EQ(SongFormatIndex, 2);
    server.clearRequests();
    SetFormat(-1);
    Search(0, QStringLiteral("abc"));
    ASSERT_EQ(server.requests().size(), 3);
    for (const QString &r : server.requests())
        EXPECT_TRUE(r.contains(QStringLiteral("&pf=rm&w="))) << r.toStdString();
}

TEST_F(KeywordSearch, QueryAddressesPerEngineAndFormat)
{
    const QString base = server.url(QStringLiteral("/"));
    struct Case {
        int engine, format, page;
        QString tail;
    };
    const Case cases[] = {
        {0, 0, 1, "music.so?as=false&query=k&page=1&pf=mp3&w=02009900&_asf=" + kSogouAsf},
        {0, 1, 2, "music.so?as=false&query=k&page=2&pf=wma&w=02009900&_asf=" + kSogouAsf},
        {0, 3, 3, "music.so?as=false&query=k&page=3&pf=&w=02009900&_asf=" + kSogouAsf},
        {1, 0, 1, "m?f=ms&rn=&tn=baidump3&ct=134217728&word=k&pn=0&lm=0"},
        {1, 1, 2, "m?f=ms&rn=&tn=baidump3&ct=134217728&word=k&pn=30&lm=2"},
        {1, 2, 3, "m?f=ms&rn=&tn=baidump3&ct=134217728&word=k&pn=60&lm=1"},
        {1, 3, 1, "m?f=ms&rn=&tn=baidump3&ct=134217728&word=k&pn=0&lm=-1"},
        {2, 2, 2, "music.cgi?w=k&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=rm&pg=2"},
        {2, 3, 3, "music.cgi?w=k&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=&pg=3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeywordSearchAddress(c.engine, QStringLiteral("k"), c.page, c.format), base + c.tail);
    // An engine without an address is not asked.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("baidu=")});
    EXPECT_EQ(KeywordSearchAddress(1, QStringLiteral("k"), 1, 0), QString());
}

TEST_F(KeywordSearch, PunctuationInTheWordsStaysInsideTheQueryValue)
{
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(QStringLiteral("<html>x</html>")));
    for (const QString &words : {QStringLiteral("a&b=c"), QStringLiteral("#frag"), QStringLiteral("what?"),
                                 QStringLiteral("../../etc/passwd"), QStringLiteral("a/b")}) {
        server.clearRequests();
        Search(2, words);
        const QStringList requests = server.requests();
        ASSERT_EQ(requests.size(), 3) << words.toStdString();
        const QString expected = Get(QStringLiteral("/music.cgi?w=") + rt::PercentEncodeCP936(words) +
                                     QStringLiteral("&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=mp3&pg=1"));
        EXPECT_EQ(requests[0], expected);
        EXPECT_EQ(grid().TextMatrix(1, 1), words);
    }
}

TEST_F(KeywordSearch, BrokenPagesEndQuietly)
{
    QByteArray invalid = rt::ToCP936(SogouPage(Songs(QStringLiteral("甲"), 3)));
    invalid.insert(200, QByteArray("\x81\xff\xfe\x80\x00\x01", 6));
    invalid.append("\xa1", 1); // a lead byte without its trail
    const QString sogouTruncated = SogouPage(Songs(QStringLiteral("甲"), 2)) + QStringLiteral("<a pb=t class=mr st");
    const QString sogouMarkerAtEnd = SogouPage(Songs(QStringLiteral("甲"), 2)) +
                                     QStringLiteral("<a pb=t class=mr style=");
    const QString sogouNoTitle =
        QStringLiteral("<a pb=t class=mr style=\"w\" onclick=\"o2('x');return(false);\">x</a>");
    const QString baiduNoEnd =
        BaiduPage(Songs(QStringLiteral("乙"), 3)).replace(QStringLiteral("</a></td>"), QString());
    const QString baiduTruncated = BaiduPage(Songs(QStringLiteral("乙"), 3)).left(300);
    struct Case {
        int engine;
        FixtureResponse page;
    };
    const Case cases[] = {
        {0, FixtureResponse::Text(QStringLiteral("<html>nothing here</html>"))},
        {0, FixtureResponse::Text(sogouTruncated)},
        {0, FixtureResponse::Text(sogouMarkerAtEnd)},
        {0, FixtureResponse::Text(sogouNoTitle)},
        {0, FixtureResponse::Bytes(invalid, "text/html")},
        {0, FixtureResponse::Text(QString(300000, QLatin1Char('<')))},
        {1, FixtureResponse::Text(baiduNoEnd)},
        {1, FixtureResponse::Text(baiduTruncated)},
        {1,
         FixtureResponse::Bytes(QByteArray("\xff\xfe\x81", 3) + rt::ToCP936(BaiduPage(Songs(QStringLiteral("乙"), 2))),
                                "text/html")},
    };
    // Counts the cases so a failing check names its case.
    int i = 0;
    for (const Case &c : cases) {
        server.clearRoutes();
        server.route(QStringLiteral("/music.so"), c.page);
        server.route(QStringLiteral("/m"), c.page);
        Search(c.engine, QStringLiteral("abc"));
        EXPECT_GE(grid().Rows(), 2) << "case " << i;
        for (int r = 1; r < grid().Rows(); ++r)
            EXPECT_FALSE(grid().TextMatrix(r, 1).contains(QLatin1Char('<'))) << "case " << i << " row " << r;
        ++i;
    }
}
