// The song address search against a local web server that plays the three engines:
// the query addresses, the entries cut from result pages, the three resolutions of a
// slot, the monitor marks, and bad pages.
#include "../player/main_window_fixture.h"

#include "lists/songsearch.h"
#include "platform/http.h"
#include "platform/safety.h"
#include "platform/vsflexgrid.h"
#include "support/fixture_server.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

namespace {

enum { kSogou = 0, kBaidu = 1, kSoso = 2 };
constexpr rt::WinColor kMarked = rt::RGB(77, 163, 12);

class SongUrl : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        const QString base = server.base() + QLatin1Char('/');
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("sogou=") + base, QStringLiteral("baidu=") + base,
                          QStringLiteral("soso=") + base, QStringLiteral("sogoulisten=") + base,
                          QStringLiteral("placeholder=")});
        LoadMain();
        list = &frmList.peek();
        class Menu &menu = *::Menu;
        for (int i = 0; i <= menu.geshi.UBound(); ++i)
            menu.geshi[i].Checked = false;
        menu.geshi[0].Checked = true;
        menu.more[2].Checked = false;
        menu.Sets[4].Checked = true;
        AnchorWaitActive = AnchorWaitAbort = AnchorHrefReady = false;
        Song("Song");
        server.clearRequests();
    }

    void TearDown() override
    {
        rt::SetNetworkTimeoutMs(30000);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // Row 1 of the online grid becomes the playing song, not searched yet.
    void Song(const QString &title, const QString &singer = QStringLiteral("Singer"), int row = 1)
    {
        VSFlexGrid &on = *list->MSF1;
        on.setTextMatrix(row, 1, title);
        on.setTextMatrix(row, 2, singer);
        on.setRow(row);
        PlayingRow = row;
        PlayingList = 2;
        RowAddresses.Redim(on.Rows());
        StoredAddressCount = 0;
        StoredAddressIndex = 0;
        StoredAddresses.fill(QString());
    }

    // Runs fn once, as soon as a result-link wait is running.
    static void OnWait(std::function<void()> fn)
    {
        auto *timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, fn] {
            if (!AnchorWaitActive)
                return;
            timer->stop();
            timer->deleteLater();
            fn();
        });
        timer->start();
    }

    QString Url(const QString &path) const { return server.url(path); }

    int Requests(const QString &path) const
    {
        int n = 0;
        for (const QString &line : server.requests())
            if (line.startsWith(QStringLiteral("GET ") + path))
                ++n;
        return n;
    }

    QStringList Slots(int n) const
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << RowAddresses.rows[PlayingRow][i];
        return out;
    }

    bool MonitorMarked(int row) const
    {
        VSFlexGrid &grid = *frmstate.peek().MSF;
        return grid.CellPicture(row, 0) == list->NowPlay->Picture() && grid.CellForeColor(row, 2) == kMarked;
    }

    // Result pages built from the engines' markers.
    static QString SosoRecord(const QString &pieces) { return "<div id=\"meta_info_1\">" + pieces + ";;|$|</div>\n"; }
    QString BaiduLink(const QString &link) const
    {
        return "<tr><td class=d><a href=\"" + link + "\" title=\"请点击左键打开\">x</a></td></tr>\n";
    }
    static QString SogouLink(const QString &id)
    {
        return "<a pb=t class=mr style=\"c\" href=\"#\" onclick=\"o2('" + id + "');return(false);\">listen</a>\n";
    }
    static QString ListenPage(const QString &media)
    {
        return "<script>\nurl\":\"http://127.0.0.1:1/first.mp3\"}]};\nvar b = "
               "{\"url\":\"http://127.0.0.1:1/open.mp3\"\n"
               "var a = {\"songs\":[{\"name\":\"x\",\"url\":\"" +
               media + "\"}]};\n</script>\n";
    }

    FixtureServer server;
    class frmList *list = nullptr;
};

TEST_F(SongUrl, QueryAddressCarriesEncodedWordsAndFormatKey)
{
    struct Case {
        int engine;
        int format; // -1: no format item checked
        bool combined;
        QString title, singer;
        QString request, words;
    };
    const QString soso = QStringLiteral("&sc=mus&ch=w.m.soso");
    const Case cases[] = {
        {kSogou, 0, false, "Song", "S", "/music.so?w=02210201&query=Song&pf=mp3", "Song"},
        {kSogou, 1, false, "Song", "S", "/music.so?w=02210201&query=Song&pf=wma", "Song"},
        {kSogou, 2, false, "Song", "S", "/music.so?w=02210201&query=Song&pf=rm", "Song"},
        {kSogou, -1, false, "Song", "S", "/music.so?w=02210201&query=Song&pf=", "Song"},
        {kBaidu, 0, false, "Song", "S", "/m?f=ms&rn=&tn=baidump3&ct=134217728&word=Song&lm=0", "Song"},
        {kBaidu, 1, false, "Song", "S", "/m?f=ms&rn=&tn=baidump3&ct=134217728&word=Song&lm=2", "Song"},
        {kBaidu, 2, false, "Song", "S", "/m?f=ms&rn=&tn=baidump3&ct=134217728&word=Song&lm=1", "Song"},
        {kBaidu, -1, false, "Song", "S", "/m?f=ms&rn=&tn=baidump3&ct=134217728&word=Song&lm=-1", "Song"},
        {kSoso, 0, false, "Song", "S", "/music.cgi?w=Song" + soso + "&clz=mp3", "Song"},
        {kSoso, 1, false, "Song", "S", "/music.cgi?w=Song" + soso + "&clz=wma", "Song"},
        {kSoso, 2, false, "Song", "S", "/music.cgi?w=Song" + soso + "&clz=rm", "Song"},
        {kSoso, -1, false, "Song", "S", "/music.cgi?w=Song" + soso + "&clz=", "Song"},
        // Combined search: the cleaned title, a blank, the singer without "未知".
        {kSoso, 0, true, " 歌(Live) ", "未知", "/music.cgi?w=%B8%E8%20" + soso + "&clz=mp3", "歌 "},
        {kSoso, 0, true, "Song", " A未知B ", "/music.cgi?w=Song%20%20AB%20" + soso + "&clz=mp3", "Song  AB "},
        // A title that begins with a cut character searches with empty words.
        {kSoso, 0, false, "(Intro) Song", "S", "/music.cgi?w=" + soso + "&clz=mp3", ""},
        // Query characters in a title stay inside the value.
        {kBaidu, 0, false, "A&B#C?D/E..", "S", "/m?f=ms&rn=&tn=baidump3&ct=134217728&word=A%26B%23C%3FD%2FE..&lm=0",
         "A&B#C?D/E.."},
    };
    for (const char *path : {"/music.cgi", "/m", "/music.so"})
        server.route(QString::fromLatin1(path), FixtureResponse::Empty());
    for (const Case &c : cases) {
        SearchEngineIndex = c.engine;
        for (int i = 0; i <= 2; ++i)
            ::Menu->geshi[i].Checked = i == c.format;
        ::Menu->more[2].Checked = c.combined;
        Song(c.title, c.singer);
        server.clearRequests();
        // An empty page is a failed fetch: nothing is stored or marked.
        EXPECT_EQ(GetSongUrl(), QString()) << c.request.toStdString();
        EXPECT_EQ(server.requests(), QStringList{"GET " + c.request});
        EXPECT_EQ(SearchText, c.words);
        EXPECT_EQ(StoredAddressCount, 0);
        EXPECT_FALSE(MonitorMarked(16));
    }
}

TEST_F(SongUrl, BlankRowSearchesNothingButKeepsItsWords)
{
    SearchEngineIndex = kSoso;
    Song(QStringLiteral("   "));
    EXPECT_EQ(GetSongUrl(), QString());
    list->MSF1->setRow(0);
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(MonitorMarked(16));
}

TEST_F(SongUrl, SosoRecordsGiveEveryHttpPieceUpToTwenty)
{
    SearchEngineIndex = kSoso;
    QString many;
    for (int i = 1; i <= 19; ++i)
        many += QStringLiteral("t;http://127.0.0.1/r%1.mp3;").arg(i);
    struct Case {
        QString page;
        QStringList first; // the first entries, in order
        int count;          // entries found
    };
    const Case cases[] = {
        // No "连通率": the records are read from the start of the page.
        {SosoRecord("title;x http://127.0.0.1/a.mp3;singer;ftp://no;http://127.0.0.1/b.wma;file:///etc/passwd") +
             SosoRecord("n;http://127.0.0.1/c.mp3"),
         {"http://127.0.0.1/a.mp3", "http://127.0.0.1/b.wma", "http://127.0.0.1/c.mp3"},
         3},
        // A record before "连通率" is not read.
        {SosoRecord("n;http://127.0.0.1/early.mp3") + "连通率" + SosoRecord("n;http://127.0.0.1/late.mp3"),
         {"http://127.0.0.1/late.mp3"},
         1},
        // Two pieces, then a record that would pass twenty: it gives only the rest.
        {SosoRecord("http://127.0.0.1/1.mp3;http://127.0.0.1/2.mp3") + SosoRecord(many) +
             SosoRecord("http://127.0.0.1/never.mp3"),
         {"http://127.0.0.1/1.mp3", "http://127.0.0.1/2.mp3", "http://127.0.0.1/r1.mp3"},
         20},
        // A marker that ends the page cannot be dropped: T stays, and every pass left
        // reads the last record again.
        {SosoRecord("n;http://127.0.0.1/a.mp3") + "<div id=\"meta_info_",
         {"http://127.0.0.1/a.mp3", "http://127.0.0.1/a.mp3", "http://127.0.0.1/a.mp3"},
         20},
        // A record without its end mark and a page without records.
        {"<div id=\"meta_info_1\">n;http://127.0.0.1/open.mp3", {}, 0},
        {"<html>nothing here</html>", {}, 0},
    };
    for (const Case &c : cases) {
        server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(c.page));
        Song(QStringLiteral("Song"));
        const QString played = GetSongUrl();
        EXPECT_EQ(played, c.first.value(0)) << c.page.left(60).toStdString();
        EXPECT_EQ(StoredAddressCount, 20);
        const QStringList stored = Slots(RowAddressTable::kSlots);
        EXPECT_EQ(stored.mid(0, c.first.size()), c.first);
        for (int i = 0; i < RowAddressTable::kSlots; ++i) {
            EXPECT_EQ(stored[i].isEmpty(), i >= c.count) << i;
            if (i < 20) {
                EXPECT_EQ(StoredAddresses[i], stored[i]) << i;
            }
        }
        EXPECT_FALSE(stored.join(' ').contains(QStringLiteral("never")));
        EXPECT_FALSE(stored.join(' ').contains(QStringLiteral("file:")));
    }
}

TEST_F(SongUrl, SearchedSongResolvesLaterSlotsWithoutFetchingAgain)
{
    SearchEngineIndex = kSoso;
    server.route(
        QStringLiteral("/music.cgi"),
        FixtureResponse::Text(SosoRecord("http://127.0.0.1/0.mp3;http://127.0.0.1/1.mp3;http://127.0.0.1/2.mp3")));
    EXPECT_EQ(GetSongUrl(), QStringLiteral("http://127.0.0.1/0.mp3"));
    EXPECT_TRUE(MonitorMarked(16));
    StoredAddressIndex = 1;
    EXPECT_EQ(GetSongUrl(), QStringLiteral("http://127.0.0.1/1.mp3"));
    EXPECT_TRUE(MonitorMarked(16));
    EXPECT_TRUE(MonitorMarked(17));
    EXPECT_FALSE(MonitorMarked(18));
    // Slots past the three found are empty.
    for (int slot : {3, 19}) {
        StoredAddressIndex = slot;
        EXPECT_EQ(GetSongUrl(), QString()) << slot;
        EXPECT_TRUE(MonitorMarked(16 + slot));
    }
    EXPECT_EQ(Requests(QStringLiteral("/music.cgi")), 1);
    EXPECT_EQ(StoredAddressCount, 20);
}

TEST_F(SongUrl, FailedResultFetchLeavesCountSoTheNextTrySearchesAgain)
{
    SearchEngineIndex = kSoso;
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Empty());
    AnchorWaitActive = true; // the wait flags are not touched by a failed fetch
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_EQ(StoredAddressCount, 0);
    EXPECT_TRUE(AnchorWaitActive);
    EXPECT_FALSE(MonitorMarked(16));
    AnchorWaitActive = false;

    server.route(QStringLiteral("/music.cgi"),
                 FixtureResponse::Text(SosoRecord("http://127.0.0.1/0.mp3;http://127.0.0.1/1.mp3")));
    StoredAddressIndex = 1; // the slot moved on meanwhile
    EXPECT_EQ(GetSongUrl(), QStringLiteral("http://127.0.0.1/1.mp3"));
    EXPECT_EQ(Slots(2), (QStringList{"http://127.0.0.1/0.mp3", "http://127.0.0.1/1.mp3"}));
    EXPECT_EQ(Requests(QStringLiteral("/music.cgi")), 2);

    // An engine without an address is not asked at all.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("soso=")});
    Song(QStringLiteral("Other"));
    server.clearRequests();
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(StoredAddressCount, 0);
}

// Only a result page that came is read: an error page, even one that lists addresses,
// stores nothing, and the search tells that it could not reach its site.
TEST_F(SongUrl, AnAnswerThatIsNoResultPageIsNotReadAndLeavesTheSiteUnreached)
{
    SearchEngineIndex = kSoso;
    const QString listed = SosoRecord("n;" + Url("/a.mp3"));
    const struct Case {
        const char *name;
        FixtureResponse page;
        bool unreached;
    } cases[] = {
        {"a 404 that lists an address", FixtureResponse::NotFound(listed), true},
        {"an empty answer", FixtureResponse::Empty(), true},
        {"a page without addresses", FixtureResponse::Text(QStringLiteral("<html>没有结果</html>")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/music.cgi"), c.page);
        Song(QStringLiteral("Song"));
        EXPECT_EQ(GetSongUrl(), QString());
        EXPECT_EQ(SongSearchUnreached(), c.unreached);
        EXPECT_EQ(StoredAddressCount, c.unreached ? 0 : 20);
        EXPECT_EQ(Slots(1), QStringList{QString()});
    }
    // An engine without an address is not reached either.
    WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("soso=")});
    Song(QStringLiteral("Song"));
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_TRUE(SongSearchUnreached());
}

// A Sogou result page's songs need their listen pages: with the listen host's key
// empty, or holding an address the fetcher does not ask (no scheme, ftp), none can be
// asked, so nothing is stored (a later try searches afresh) and the search could not
// reach its site. A page without songs needs no listen page, and a listen page that
// was asked and did not come, or an empty slot, leaves the site reached.
TEST_F(SongUrl, AListenHostKeyThatIsNotAskedStoresNothingAndLeavesTheSiteUnreached)
{
    SearchEngineIndex = kSogou;
    const QString base = server.base() + QLatin1Char('/');
    const QString bare = base.mid(base.indexOf(QLatin1String("//")) + 2); // 127.0.0.1:PORT/
    const struct Case {
        const char *name;
        QString listen; // the listen host's key
        QString page;
        int slot;
        bool unreached;
        int count;     // the search's count of entries
        QString first; // the entry stored first
    } cases[] = {
        {"songs, the key empty", QString(), SogouLink("id=1") + SogouLink("id=2"), 0, true, 0, QString()},
        {"songs, the key empty, a later slot", QString(), SogouLink("id=1") + SogouLink("id=2"), 1, true, 0, QString()},
        {"songs, the key without its scheme", bare, SogouLink("id=1"), 0, true, 0, QString()},
        {"songs, an ftp key", "ftp://" + bare, SogouLink("id=1"), 0, true, 0, QString()},
        {"no songs, the key empty", QString(), QStringLiteral("<html>没有结果</html>"), 0, false, 25, QString()},
        {"a listen page that answers 404", base, SogouLink("id=404"), 0, false, 25, Url("/listenV2.jsp?id=404")},
        {"an empty slot", base, SogouLink("id=1"), 1, false, 25, Url("/listenV2.jsp?id=1")},
    };
    server.route(QStringLiteral("/listenV2.jsp?id=404"), FixtureResponse::NotFound());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteProgramFile(QStringLiteral("bin/sites.ini"), {QStringLiteral("[sites]"), QStringLiteral("sogou=") + base,
                                                           QStringLiteral("sogoulisten=") + c.listen});
        server.route(QStringLiteral("/music.so"), FixtureResponse::Text(c.page));
        Song(QStringLiteral("Song"));
        StoredAddressIndex = c.slot;
        server.clearRequests();
        EXPECT_EQ(GetSongUrl(), QString());
        EXPECT_EQ(SongSearchUnreached(), c.unreached);
        EXPECT_EQ(StoredAddressCount, c.count);
        EXPECT_EQ(Slots(2), (QStringList{c.first, QString()}));
        EXPECT_EQ(Requests(QStringLiteral("/music.so")), 1);
        EXPECT_EQ(Requests(QStringLiteral("/listenV2.jsp")),
                  c.slot == 0 && !c.listen.isEmpty() && !c.unreached ? 1 : 0);
    }
}

TEST_F(SongUrl, SogouListenPagesGiveTheMediaAddress)
{
    SearchEngineIndex = kSogou;
    const QString prefix = Url(QStringLiteral("/listenV2.jsp?"));
    ASSERT_EQ(SogouListenPrefix(), prefix);
    server.route(QStringLiteral("/music.so"),
                 FixtureResponse::Text(SogouLink("id=1&s=a") + SogouLink("id=2") + SogouLink("id=3")));
    server.route(QStringLiteral("/listenV2.jsp?id=1&s=a"), FixtureResponse::Text(ListenPage(Url("/clip.mp3"))));
    server.route(QStringLiteral("/listenV2.jsp?id=2"), FixtureResponse::Text(ListenPage("file:///etc/passwd")));
    server.route(QStringLiteral("/listenV2.jsp?id=3"), FixtureResponse::Text("<html>no address</html>"));

    EXPECT_EQ(GetSongUrl(), Url(QStringLiteral("/clip.mp3")));
    EXPECT_EQ(StoredAddressCount, 25);
    // The passes end with the links: the last one is not repeated.
    EXPECT_EQ(Slots(4), (QStringList{prefix + "id=1&s=a", prefix + "id=2", prefix + "id=3", QString()}));
    EXPECT_EQ(StoredAddresses[0], prefix + "id=1&s=a");
    struct Case {
        int slot;
        QString played;
    };
    for (const Case &c : {Case{1, QString()}, Case{2, QString()}, Case{3, QString()}}) {
        StoredAddressIndex = c.slot;
        EXPECT_EQ(GetSongUrl(), c.played) << c.slot;
    }
    // A listen page that cannot be fetched ends the call at once: the wait flags stay.
    StoredAddressIndex = 4;
    AnchorWaitActive = AnchorWaitAbort = true;
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_TRUE(AnchorWaitActive);
    EXPECT_TRUE(AnchorWaitAbort);
    AnchorWaitActive = AnchorWaitAbort = false;
    EXPECT_EQ(Requests(QStringLiteral("/music.so")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/listenV2.jsp")), 3); // the empty slot 3 fetches nothing
    EXPECT_EQ(Requests(QStringLiteral("/clip.mp3")), 0);
}

// The listen query is the page's own text: its singer goes out as code page 936
// bytes, the rest of the query as it stands.
TEST_F(SongUrl, TheListenQueryOfThePageGoesOutInCodePage936)
{
    SearchEngineIndex = kSogou;
    server.route(QStringLiteral("/music.so"),
                 FixtureResponse::Text(SogouLink(QStringLiteral("id=9&s=潘玮柏&t=a%20b"))));
    server.route(QStringLiteral("/listenV2.jsp?id=9&s=%C5%CB%E7%E2%B0%D8&t=a%20b"),
                 FixtureResponse::Text(ListenPage(Url("/clip.mp3"))));
    EXPECT_EQ(GetSongUrl(), Url(QStringLiteral("/clip.mp3")));
    EXPECT_EQ(Requests(QStringLiteral("/listenV2.jsp?id=9&s=%C5%CB%E7%E2%B0%D8&t=a%20b")), 1)
        << server.requests().join(QLatin1Char(' ')).toStdString();
}

TEST_F(SongUrl, SogouTakesAtMostTwentyFiveEntries)
{
    SearchEngineIndex = kSogou;
    QString page;
    for (int i = 0; i < 30; ++i)
        page += SogouLink(QStringLiteral("id=%1").arg(i));
    server.route(QStringLiteral("/music.so"), FixtureResponse::Text(page));
    GetSongUrl();
    EXPECT_EQ(RowAddresses.rows[1][24], SogouListenPrefix() + "id=24");
    EXPECT_TRUE(RowAddresses.rows[1][25].isEmpty());
    EXPECT_EQ(StoredAddressCount, 25);

    // A marker that ends the page has no link after it: the last link is not cut again.
    server.route(QStringLiteral("/music.so"), FixtureResponse::Text(SogouLink("id=1") + "<a pb=t class=mr style="));
    Song(QStringLiteral("Song"));
    GetSongUrl();
    EXPECT_EQ(Slots(2), (QStringList{SogouListenPrefix() + "id=1", QString()}));
}

TEST_F(SongUrl, BaiduLinksAreStoredWithTheirDisplayCopies)
{
    SearchEngineIndex = kBaidu;
    const QStringList links = {
        Url("/link?a=1&word=ab,cd,ef"), // up to the first comma goes
        Url("/link?a=2&word=xyz"),      // no comma: the text less its first character
        Url("/link?a=3"),               // no "&word=": the whole link
        "javascript:alert(1)",          // stored and shown, never opened
    };
    QString page = "<table>";
    for (const QString &l : links)
        page += BaiduLink(l);
    page += "<td class=d><a href=\"" + Url("/link?a=9") + "\">no title mark</a>";
    server.route(QStringLiteral("/m"), FixtureResponse::Text(page));
    server.route(QStringLiteral("/link"), FixtureResponse::Text("<html><body>none</body></html>"));
    GetSongUrl();
    EXPECT_EQ(StoredAddressCount, 25);
    EXPECT_EQ(Slots(5), links + QStringList{QString()});
    const QStringList copies = {"UrlEncode0=cd,ef", "UrlEncode1=yz", "UrlEncode2=" + links[2],
                                "UrlEncode3=javascript:alert(1)"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(StoredAddresses[i], copies[i]);
    EXPECT_TRUE(StoredAddresses[4].isEmpty());

    StoredAddressIndex = 3;
    server.clearRequests();
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SongUrl, BaiduLinkPageHandsOverTheUrlaAnchor)
{
    SearchEngineIndex = kBaidu;
    struct Case {
        QString body;
        QString played;
    };
    const Case cases[] = {
        // The id is compared exactly, the tag in any case; the href comes absolute
        // and decoded.
        {"<a id=\"URLA\" href=\"/wrong.mp3\">1</a><A ID=\"urla\" HREF=\"/media/right.mp3?x=1&amp;y=2\">2</A>"
         "<a id=\"urla\" href=\"/second.mp3\">3</a>",
         Url("/media/right.mp3?x=1&y=2")},
        {"<div id=\"urla\" href=\"/div.mp3\"></div><a id=\"Urla\" href=\"/case.mp3\">x</a>", QString()},
        {"<a id=\"urla\" href=\"file:///etc/passwd\">x</a>", QString()}, // handed over, not played
        {"<a id=\"urla\" href=\"mms://127.0.0.1/stream\">x</a>", "mms://127.0.0.1/stream"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString link = Url(QStringLiteral("/link%1").arg(++n));
        server.route(QStringLiteral("/m"), FixtureResponse::Text(BaiduLink(link)));
        server.route(QStringLiteral("/link%1").arg(n),
                     FixtureResponse::Text("<html><body>" + c.body + "</body></html>"));
        Song(QStringLiteral("Song"));
        frmMain->Echo1->setCaption(QString());
        EXPECT_EQ(GetSongUrl(), c.played) << c.body.toStdString();
        EXPECT_EQ(frmMain->Echo1->Caption(), QStringLiteral("解码百度地址..."));
        EXPECT_TRUE(AnchorHrefReady);
        EXPECT_FALSE(AnchorWaitActive);
        EXPECT_FALSE(AnchorWaitAbort);
    }
    EXPECT_EQ(AnchorHref, QStringLiteral("mms://127.0.0.1/stream"));
}

TEST_F(SongUrl, BaiduWaitsEndOnEmptySlotsFailuresTimeOutAndAbort)
{
    SearchEngineIndex = kBaidu;
    server.route(QStringLiteral("/m"),
                 FixtureResponse::Text(BaiduLink(Url("/dead")) + BaiduLink(Url("/stall")) + BaiduLink(Url("/never"))));
    server.route(QStringLiteral("/dead"), FixtureResponse::NotFound());
    server.route(QStringLiteral("/stall"), FixtureResponse::Stall(20000, FixtureResponse::Text("<a id=urla href=/x>")));
    server.route(QStringLiteral("/never"), FixtureResponse::Never());
    rt::SetNetworkTimeoutMs(300);
    QElapsedTimer clock;

    // A failed page: the browser completes with what it got, no anchor.
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_EQ(StoredAddressCount, 25);

    // No answer within the time-out: a failure.
    StoredAddressIndex = 1;
    clock.start();
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_LT(clock.elapsed(), 15000);

    // An empty slot: "" at once, the browser is not sent anywhere.
    StoredAddressIndex = 5;
    server.clearRequests();
    AnchorHrefReady = true;
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_FALSE(AnchorHrefReady);
    EXPECT_TRUE(server.requests().isEmpty());

    // A new song's start ends a running wait.
    rt::SetNetworkTimeoutMs(30000);
    StoredAddressIndex = 2;
    bool aborted = false;
    OnWait([&] {
        AnchorWaitAbort = true;
        aborted = true;
    });
    clock.start();
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_TRUE(aborted);
    EXPECT_FALSE(AnchorWaitActive);
    EXPECT_FALSE(AnchorWaitAbort);

    // A load dropped without completing hands over nothing more: the wait ends too.
    OnWait([] { ::Menu->WebBrowser1.Stop(); });
    clock.start();
    EXPECT_EQ(GetSongUrl(), QString());
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_FALSE(AnchorWaitActive);
}

TEST_F(SongUrl, NewSongInsideAWaitEndsItAndStillResolvesItsOwnLink)
{
    SearchEngineIndex = kBaidu;
    server.route(QStringLiteral("/m"), FixtureResponse::Text(BaiduLink(Url("/never"))));
    server.route(QStringLiteral("/m?f=ms&rn=&tn=baidump3&ct=134217728&word=Second&lm=0"),
                 FixtureResponse::Text(BaiduLink(Url("/fast"))));
    server.route(QStringLiteral("/never"), FixtureResponse::Never());
    server.route(QStringLiteral("/fast"), FixtureResponse::Text("<a id=\"urla\" href=\"/second.mp3\">x</a>"));
    list->MSF1->setTextMatrix(2, 1, QStringLiteral("Second"));

    QString inner;
    OnWait([&] {
        // What the online grid's double-click does for another row during the wait.
        AnchorWaitAbort = true;
        Song(QStringLiteral("Second"), QStringLiteral("S"), 2);
        inner = GetSongUrl();
    });
    QElapsedTimer clock;
    clock.start();
    GetSongUrl(); // the outer song's answer is dropped by its caller
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(inner, Url(QStringLiteral("/second.mp3")));
    EXPECT_FALSE(AnchorWaitActive);
    EXPECT_FALSE(AnchorWaitAbort);
}

TEST_F(SongUrl, BadPagesStoreNoForeignAddressAndNeverCrash)
{
    QByteArray invalid("\xff\xfe\x80<div id=\"meta_info_1\">n;http://127.0.0.1/\x81\xfe.mp3;;|$|\xa1");
    QString huge;
    huge.reserve(3 << 20);
    while (huge.size() < (3 << 20))
        huge += QStringLiteral("<div id=\"meta_info_<td class=d><a href=\"<a pb=t class=mr style=o2('x");
    struct Case {
        int engine;
        FixtureResponse page;
    };
    const Case cases[] = {
        {kSoso, FixtureResponse::Text("连通率<div id=\"meta_info_")},
        {kSoso, FixtureResponse::Bytes(invalid, "text/html")},
        {kSoso, FixtureResponse::Text(huge)},
        {kBaidu, FixtureResponse::Text("<td class=d><a href=\"")},
        {kBaidu, FixtureResponse::Text(huge)},
        {kBaidu, FixtureResponse::Text(BaiduLink("file:///etc/passwd"))},
        {kSogou, FixtureResponse::Text("<a pb=t class=mr style=o2('")},
        {kSogou, FixtureResponse::Text(huge)},
        {kSogou, FixtureResponse::Text(SogouLink("@127.0.0.2/x"))},
    };
    for (const Case &c : cases) {
        SearchEngineIndex = c.engine;
        for (const char *path : {"/music.cgi", "/m", "/music.so"})
            server.route(QString::fromLatin1(path), c.page);
        Song(QStringLiteral("Song"));
        server.clearRequests();
        const QString played = GetSongUrl();
        EXPECT_TRUE(played.isEmpty() || rt::IsAllowedAddress(played, rt::AddressUse::Play)) << played.toStdString();
        EXPECT_EQ(StoredAddressCount, c.engine == kSoso ? 20 : 25);
        // A cut text stays in the query of the listen page.
        for (const QString &line : server.requests())
            EXPECT_TRUE(QRegularExpression("^GET /(music\\.cgi|m|music\\.so|listenV2\\.jsp)\\?").match(line).hasMatch())
                << line.toStdString();
        EXPECT_FALSE(AnchorWaitActive);
    }
}

TEST_F(SongUrl, NumberThatNamesNoEngineAsksNothing)
{
    const QString page = SosoRecord("n;" + Url("/a.mp3")) + SogouLink("id=1") + BaiduLink(Url("/link"));
    for (const char *path : {"/music.cgi", "/m", "/music.so"})
        server.route(QString::fromLatin1(path), FixtureResponse::Text(page));
    for (int engine : {-1, 3, 7}) {
        SearchEngineIndex = engine;
        Song(QStringLiteral("Song"));
        server.clearRequests();
        EXPECT_EQ(GetSongUrl(), QString()) << engine;
        EXPECT_TRUE(server.requests().isEmpty()) << engine;
        EXPECT_EQ(StoredAddressCount, 0) << engine;
        EXPECT_FALSE(MonitorMarked(16)) << engine;
    }
}

TEST_F(SongUrl, SearchOvertakenByANewerSongStoresNothing)
{
    // The older song's result page comes late; the newer song starts while the older
    // search waits for it, and its own page is empty. The older search must leave the
    // newer song's row alone, or the newer song's next try would play the older
    // song's second address under the newer title.
    SetSongUrlSource(nullptr);
    SearchEngineIndex = kSoso;
    const QString query = QStringLiteral("&sc=mus&ch=w.m.soso&clz=mp3");
    server.route("/music.cgi?w=Old" + query,
                 FixtureResponse::Stall(1000, FixtureResponse::Text(SosoRecord("n;" + Url("/old0.mp3") + ";" +
                                                                               Url("/old1.mp3")))));
    server.route("/music.cgi?w=New" + query, FixtureResponse::Empty());
    VSFlexGrid &online = *list->MSF1;
    online.setTextMatrix(1, 1, QStringLiteral("Old"));
    online.setTextMatrix(2, 1, QStringLiteral("New"));
    PlayingRow = 0;
    PlayingList = 0;

    // The newer song starts as soon as the older one's page has been asked for.
    bool newerStarted = false;
    auto *watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [&, watch] {
        if (Requests(QStringLiteral("/music.cgi?w=Old")) == 0)
            return;
        watch->stop();
        watch->deleteLater();
        online.setRow(2);
        list->MSF1_DblClick();
        newerStarted = true;
    });
    watch->start();
    online.setRow(1);
    list->MSF1_DblClick();
    ASSERT_TRUE(newerStarted);

    EXPECT_EQ(PlayingRow, 2);
    EXPECT_EQ(CurrentTitle, QStringLiteral("New"));
    EXPECT_EQ(StoredAddressCount, 0);
    for (const auto &row : RowAddresses.rows)
        for (const QString &slot : row)
            EXPECT_TRUE(slot.isEmpty()) << slot.toStdString();
    for (const QString &copy : StoredAddresses)
        EXPECT_TRUE(copy.isEmpty()) << copy.toStdString();
    EXPECT_FALSE(MonitorMarked(16));
    EXPECT_EQ(frmMain->MP->URL(), QString());

    // The newer song is tried again: its page did not come, so it is searched again
    // from its first address, and nothing of the older song is played.
    list->MSF1_DblClick();
    frmMain->Timer1.setEnabled(false);
    EXPECT_EQ(StoredAddressIndex, 0);
    EXPECT_GE(Requests(QStringLiteral("/music.cgi?w=New")), 2);
    EXPECT_EQ(Requests(QStringLiteral("/music.cgi?w=Old")), 1);
    EXPECT_EQ(frmMain->MP->URL(), QString());
    const auto *engine = dynamic_cast<ScriptedEngine *>(frmMain->MP->engine());
    ASSERT_NE(engine, nullptr);
    for (const QString &load : engine->loads)
        EXPECT_FALSE(load.contains(QStringLiteral("/old"))) << load.toStdString();
}

TEST_F(SongUrl, PlayListSongStartedDuringAResultLinkWaitEndsIt)
{
    // A play-list song raises no abort flag; the older search's wait sees the newer
    // start after its pass and ends there, while the result link still loads.
    SetSongUrlSource(nullptr);
    SearchEngineIndex = kBaidu;
    rt::SetNetworkTimeoutMs(3000);
    server.route(QStringLiteral("/m"), FixtureResponse::Text(BaiduLink(Url("/never"))));
    server.route(QStringLiteral("/never"), FixtureResponse::Never());
    list->MSF->setTextMatrix(1, 1, QStringLiteral("Own song"));
    list->MSF->setTextMatrix(1, 4, QStringLiteral("/music/own.mp3"));
    PlayingRow = 0;
    PlayingList = 0;
    OnWait([&] {
        list->MSF->setRow(1);
        list->MSF_DblClick();
    });
    list->MSF1->setRow(1);
    list->MSF1_DblClick();
    EXPECT_TRUE(::Menu->WebBrowser1.Busy());
    EXPECT_FALSE(AnchorWaitActive);
    EXPECT_EQ(PlayingList, 1);
    EXPECT_EQ(frmMain->MP->URL(), QStringLiteral("/music/own.mp3"));
    ::Menu->WebBrowser1.Stop();
}

TEST_F(SongUrl, OnlineDoubleClickPlaysTheResolvedAddress)
{
    SetSongUrlSource(nullptr);
    SearchEngineIndex = kSoso;
    server.route(QStringLiteral("/music.cgi"), FixtureResponse::Text(SosoRecord("n;" + Url("/clip.mp3"))));
    PlayingRow = 0;
    PlayingList = 0;
    list->MSF1->setRow(1);
    list->MSF1_DblClick();
    EXPECT_EQ(frmMain->MP->URL(), Url(QStringLiteral("/clip.mp3")));
    EXPECT_EQ(frmstate.peek().MSF->TextMatrix(16, 2), Url(QStringLiteral("/clip.mp3")));
}

} // namespace
