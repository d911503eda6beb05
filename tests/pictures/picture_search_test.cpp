// The picture search against the picture site: the kind and the query addresses, the
// page count from the first page, page 10 and the walk, the retry with the media's
// artist, the thumbnail page from cache and download, names that cannot be folders or
// files, and a newer search that supersedes one still fetching.
#include "picture_site.h"

#include "support/scripted_engine.h"
#include "support/test_helpers.h"

#include <QDirIterator>
#include <QTimer>

using picturepages::Query;
using namespace picsite;

namespace {

// The default singer for these searches.
const QString kSinger = QStringLiteral("王菲");

// Makes n thumbnails whose detail paths are detail?set=i and whose pictures are
// /thumbs/<prefix>i.jpg on the test server; n=2 gives t0.jpg and t1.jpg.
QList<Thumb> Thumbs(const FixtureServer &server, int n, const QString &prefix = QStringLiteral("t"))
{
    QList<Thumb> items;
    for (int i = 0; i < n; ++i)
        items.append({QStringLiteral("detail?set=%1").arg(i),
                      server.url(QStringLiteral("/thumbs/%1%2.jpg").arg(prefix).arg(i))});
    return items;
}

} // namespace

class PictureSearch : public PictureSite {
protected:
    // The site's result pages for a singer with `total` pages: page 1, 10 and every
    // page of the walk, each with the bar the site shows there.
    void RouteResults(const QString &singer, int total)
    {
        // Page 1's bar carries the page count; the walk checkpoints start at 10 and step by 9, so
        // 10, 19, 28 and so on up to 109, twelve pages in all, each with the bar the site shows
        // there.
        RouteQuery(Query::FirstResultPage, singer, 1, FixtureResponse::Text(ResultPage(SiteBar(1, total))));
        for (int n = 10; n <= 109; n += 9)
            RouteQuery(Query::WalkPage, singer, n, FixtureResponse::Text(ResultPage(SiteBar(n, total))));
    }
    // An empty thumbnail page 1 (so that the search ends quietly after the count).
    void RouteNoThumbnails(const QString &singer)
    {
        RouteQuery(Query::ThumbnailPage, singer, 1, FixtureResponse::Text(ThumbnailPage({})));
    }
    // The request order a whole search is expected to make: page 1, each walk page in turn, then
    // thumbnail page 1 unless the case ends before the thumbnails.
    QStringList ResultRequests(const QString &singer, const QList<int> &walk, bool thumbnails = true)
    {
        QStringList r{Get(Query(Query::FirstResultPage, singer))};
        for (int n : walk)
            r << Get(Query(Query::WalkPage, singer, n));
        if (thumbnails)
            r << Get(Query(Query::ThumbnailPage, singer, 1));
        return r;
    }
    QString Title() const { return PicList->Label5->Caption(); }
    QString Count() const { return PicList->Label3->Caption(); }
    // Reaches the player's scripted engine, so a test can give the playing media an artist.
    ScriptedEngine &Engine() { return *dynamic_cast<ScriptedEngine *>(frmMain->MP->engine()); }
};

TEST_F(PictureSearch, KindOfTheMenuMarksGoesIntoEveryQuery)
{
    // Each case sets the menu marks and names the kind, as mode and di, that both queries must
    // carry.
    struct Case {
        std::function<void()> choose;
        picturepages::PictureKind kind;
    } cases[] = {
        {[] {}, {5, 2}}, // at start: 壁纸 1024X768
        {[] { ::Menu->PicFormat_Click(3); }, {8, 2}},
        {[] { ::Menu->BiZhi_Click(7); }, {5, 8}},
        {[] { ::Menu->BiZhi[7].Checked = false; }, {5, 2}}, // none marked
    };
    // The routes are keyed by the case's kind, and the exact request list proves that both queries
    // carried it.
    for (const Case &c : cases) {
        c.choose();
        server.clearRequests();
        server.route(Query(Query::FirstResultPage, kSinger, 1, c.kind),
                     FixtureResponse::Text(ResultPage(SiteBar(1, 3))));
        server.route(Query(Query::ThumbnailPage, kSinger, 1, c.kind), FixtureResponse::Text(ThumbnailPage({})));
        Search(kSinger);
        EXPECT_EQ(server.requests(), QStringList({Get(Query(Query::FirstResultPage, kSinger, 1, c.kind)),
                                                  Get(Query(Query::ThumbnailPage, kSinger, 1, c.kind))}))
            << c.kind.mode << "/" << c.kind.di;
    }
}

// With nine pages or fewer, page 1's bar is enough and no walk page is fetched.
TEST_F(PictureSearch, OneToNinePagesFetchNoFurtherResultPage)
{
    for (int total : {1, 2, 9}) {
        server.clearRequests();
        RouteResults(kSinger, total);
        RouteNoThumbnails(kSinger);
        Search(kSinger);
        EXPECT_EQ(server.requests(), ResultRequests(kSinger, {})) << total;
        EXPECT_EQ(Count(), QString::number(total));
        EXPECT_EQ(Title(), kSinger + QStringLiteral("-写真集(共%1页)").arg(total));
        // Next shows only when a page 2 exists; previous never shows on page 1.
        EXPECT_EQ(PicList->Image3->Visible(), total > 1);
        EXPECT_FALSE(PicList->Image2->Visible());
        EXPECT_EQ(PicList->Label1->Caption(), QStringLiteral("1"));
    }
}

TEST_F(PictureSearch, NoBarShowsTheMessageThenCountZeroWhilePageTenIsTried)
{
    // Page 1 has no bar, so the count starts from nothing and page 10 is tried.
    RouteQuery(Query::FirstResultPage, kSinger, 1, FixtureResponse::Text(ResultPage(QString())));
    // Page 10 stalls a little, so that the title can be seen while it is fetched.
    RouteQuery(Query::WalkPage, kSinger, 10, FixtureResponse::Stall(150, FixtureResponse::Empty()));
    QString titleMeanwhile;
    // Takes the title at the moment page 10 is asked for, while its answer stalls.
    OnRequest look(server, Query(Query::WalkPage, kSinger, 10), [&] { titleMeanwhile = Title(); });
    Search(kSinger);
    EXPECT_EQ(titleMeanwhile, kSinger + QStringLiteral("-写真集(共0页)"));
    // Page 10 did not come and the media has no artist: the search gives up with the
    // count of 0 and loads no thumbnails.
    EXPECT_EQ(server.requests(), ResultRequests(kSinger, {10}, false));
    EXPECT_EQ(Count(), QStringLiteral("0"));
}

// The walk fetches each checkpoint up to the count it reached: 12 asks only for 10, since 19 is
// past 12; 30 asks for 10, 19 and 28; 95 runs through 91, since 100 is past it. A count of 9 asks
// for none, as the test above shows.
TEST_F(PictureSearch, WalkFollowsTheCheckpointsWhileTheCountReachesThem)
{
    struct Case {
        int total;
        QList<int> walk;
        QString count;
    } cases[] = {
        {12, {10}, QStringLiteral("12")},
        {30, {10, 19, 28}, QStringLiteral("30")},
        {95, {10, 19, 28, 37, 46, 55, 64, 73, 82, 91}, QStringLiteral("95")},
    };
    for (const Case &c : cases) {
        // Routes are cleared as well, so an earlier case's bars cannot answer this one.
        server.clearRoutes();
        server.clearRequests();
        RouteResults(kSinger, c.total);
        RouteNoThumbnails(kSinger);
        Search(kSinger);
        EXPECT_EQ(server.requests(), ResultRequests(kSinger, c.walk)) << c.total;
        EXPECT_EQ(Count(), c.count);
        EXPECT_EQ(Title(), kSinger + QStringLiteral("-写真集(共") + c.count + QStringLiteral("页)"));
        EXPECT_TRUE(PicList->Image3->Visible());
    }
}

// Forty pages, with checkpoint 19 empty: the walk stops there, the count reads 19, and thumbnail
// page 1 still loads.
TEST_F(PictureSearch, WalkPageThatDoesNotComeKeepsTheCountReached)
{
    RouteResults(kSinger, 40);
    RouteQuery(Query::WalkPage, kSinger, 19, FixtureResponse::Empty());
    RouteNoThumbnails(kSinger);
    Search(kSinger);
    EXPECT_EQ(server.requests(), ResultRequests(kSinger, {10, 19}));
    EXPECT_EQ(Count(), QStringLiteral("19"));
}

// A walk page with none of the expected markup takes the error exit.
TEST_F(PictureSearch, WalkPageWithoutItsSectionEndsTheSearch)
{
    RouteResults(kSinger, 40);
    RouteQuery(Query::WalkPage, kSinger, 19, FixtureResponse::Text(QStringLiteral("<html>no markers</html>")));
    RouteNoThumbnails(kSinger);
    Search(kSinger);
    // The error exit: no thumbnail page.
    EXPECT_EQ(server.requests(), ResultRequests(kSinger, {10, 19}, false));
}

TEST_F(PictureSearch, FailedFirstPageRetriesOnceWithTheMediaArtist)
{
    const QString artist = QStringLiteral("那英");
    // Gives the player a media address, so that its artist can be read.
    frmMain->MP->setURL(QStringLiteral("http://127.0.0.1:1/song.mp3"));
    // The artist is padded with spaces; the search box ends up with the trimmed name.
    Engine().meta.insert(QStringLiteral("artist"), QStringLiteral(" ") + artist + QStringLiteral(" "));
    RouteQuery(Query::FirstResultPage, kSinger, 1, FixtureResponse::Empty());

    // The artist's search fails too: the message, and the retry flag goes down.
    RouteQuery(Query::FirstResultPage, artist, 1, FixtureResponse::Empty());
    // Exactly one retry: the singer's page 1, then the artist's page 1, and nothing more.
    Search(kSinger);
    EXPECT_EQ(server.requests(),
              QStringList({Get(Query(Query::FirstResultPage, kSinger)), Get(Query(Query::FirstResultPage, artist))}));
    EXPECT_EQ(PicList->Text1->Text(), artist);
    // After the message, on the running title line, the page that could not be had.
    const QString notFound =
        QStringLiteral("很抱歉,未发现此类写真!\n无法获取网页: 127.0.0.1 (bin/sites.ini [sites] picturesite)");
    EXPECT_EQ(Title(), notFound);
    EXPECT_FALSE(PictureRetried);

    // The artist's search succeeds: it leaves the flag up, so the next failing search
    // gives up at once.
    server.clearRequests();
    // Now the retry succeeds: the singer's page 1, the artist's page 1 and the artist's thumbnail
    // page 1 make the three requests.
    RouteResults(artist, 2);
    RouteNoThumbnails(artist);
    Search(kSinger);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_EQ(Title(), artist + QStringLiteral("-写真集(共2页)"));
    EXPECT_TRUE(PictureRetried);
    server.clearRequests();
    // With the flag still up, a failing search makes its one request and shows the message without
    // retrying.
    Search(kSinger);
    EXPECT_EQ(server.requests(), QStringList({Get(Query(Query::FirstResultPage, kSinger))}));
    EXPECT_EQ(Title(), notFound);
}

// Forty pages, with page 10 empty: the count stops at 10, and because it is above 1, thumbnail
// page 1 is still fetched.
TEST_F(PictureSearch, FailedSearchWithACountAboveOneStillLoadsPageOne)
{
    RouteQuery(Query::FirstResultPage, kSinger, 1, FixtureResponse::Text(ResultPage(SiteBar(1, 40))));
    RouteQuery(Query::WalkPage, kSinger, 10, FixtureResponse::Empty());
    RouteNoThumbnails(kSinger);
    Search(kSinger);
    EXPECT_EQ(server.requests(), ResultRequests(kSinger, {10}));
    EXPECT_EQ(Count(), QStringLiteral("10"));
}

// Page 10 that gives nothing ends the count where it is: the title with the singer and
// that count is the search's result and stays, with no word of the page that failed.
TEST_F(PictureSearch, TheTitleWithItsCountStaysWhenPageTenFails)
{
    // A singer of its own, so these routes cannot match other tests' names.
    const QString singer = QStringLiteral("张学友");
    const struct Case {
        const char *name;
        QString firstBar; // the first page's bar ("" for none)
        FixtureResponse pageTen;
        QString title;
    } cases[] = {
        {"an empty page 10", SiteBar(1, 40), FixtureResponse::Empty(), singer + QStringLiteral("-写真集(共10页)")},
        {"page 10 not found", SiteBar(1, 40), FixtureResponse::NotFound(), singer + QStringLiteral("-写真集(共10页)")},
        {"no bar, page 10 not found", QString(), FixtureResponse::NotFound(),
         singer + QStringLiteral("-写真集(共0页)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRoutes();
        server.clearRequests();
        RouteQuery(Query::FirstResultPage, singer, 1, FixtureResponse::Text(ResultPage(c.firstBar)));
        RouteQuery(Query::WalkPage, singer, 10, c.pageTen);
        RouteNoThumbnails(singer);
        Search(singer);
        // Each case must really have asked for page 10 before the title is judged.
        EXPECT_TRUE(server.requests().contains(Get(Query(Query::WalkPage, singer, 10))));
        EXPECT_EQ(Title(), c.title);
    }
}

TEST_F(PictureSearch, ResultPageOverThirtyTwoKilobytesIsRead)
{
    // 60000 characters are put in front of the bar, so the count can only be read if the whole
    // page is read.
    const QString filler = QStringLiteral("<p>") + QString(60000, QChar(0x5199)) + QStringLiteral("</p>\n");
    QString page = ResultPage(SiteBar(1, 6));
    page.insert(page.indexOf(QStringLiteral("<div class=\"pagebar\">")), filler);
    RouteQuery(Query::FirstResultPage, kSinger, 1, FixtureResponse::Text(page));
    RouteNoThumbnails(kSinger);
    Search(kSinger);
    EXPECT_EQ(Count(), QStringLiteral("6"));
}

TEST_F(PictureSearch, ThumbnailsComeFromTheCacheOrThroughTheDownloadControl)
{
    // The picture tab is marked active, as in the other tests here that wait for thumbnails to
    // download.
    PictureTabActive = true;
    RouteResults(kSinger, 2);
    const QList<Thumb> items = Thumbs(server, 7);
    RouteQuery(Query::ThumbnailPage, kSinger, 1, FixtureResponse::Text(ThumbnailPage(items)));
    // Even thumbnails are JPEG and odd ones PNG, so both formats pass through the download.
    for (int i = 0; i < 7; ++i)
        server.route(QStringLiteral("/thumbs/t%1.jpg").arg(i), Picture(i % 2 ? "PNG" : "JPEG", 160, 120));
    // Thumbnail 3 is in the cache already: it shows at once and is not downloaded.
    WriteFile(CacheFolder(kSinger) + QStringLiteral("t3.jpg"), PictureBytes("BMP", 20, 10));
    Search(kSinger);
    // Checked right after the search, before any waiting, so it is the cache that gave the
    // picture.
    EXPECT_FALSE(PicList->Image1[3]->Picture().isNull());

    ASSERT_TRUE(WaitFor([&] {
        for (int i = 0; i < 7; ++i)
            if (PicList->Image1[i]->Picture().isNull())
                return false;
        return true;
    }));
    // Slots 0 to 6 carry the detail address, the cache path and a file on disk; slots 7 to 19 stay
    // empty.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        if (i < 7) {
            EXPECT_EQ(PicList->Image1[i]->Tag(), server.url(QStringLiteral("/detail?set=%1").arg(i)));
            EXPECT_EQ(ThumbFiles[i], CacheFolder(kSinger) + QStringLiteral("t%1.jpg").arg(i));
            EXPECT_TRUE(QFileInfo::exists(ThumbFiles[i]));
        } else {
            EXPECT_TRUE(PicList->Image1[i]->Tag().isEmpty());
            EXPECT_TRUE(PicList->Image1[i]->Picture().isNull());
            EXPECT_TRUE(ThumbFiles[i].isEmpty());
        }
    }
    // No request for t3 proves that the cached copy was used.
    EXPECT_FALSE(server.requests().contains(Get(QStringLiteral("/thumbs/t3.jpg"))));
}

TEST_F(PictureSearch, UnreadableCachedThumbnailEndsThePageThere)
{
    RouteResults(kSinger, 2);
    const QList<Thumb> items = Thumbs(server, 5);
    RouteQuery(Query::ThumbnailPage, kSinger, 1, FixtureResponse::Text(ThumbnailPage(items)));
    // t0 is a valid picture, t1 is junk bytes under the same kind of name.
    WriteFile(CacheFolder(kSinger) + QStringLiteral("t0.jpg"), PictureBytes("JPEG", 16, 16));
    WriteFile(CacheFolder(kSinger) + QStringLiteral("t1.jpg"), QByteArray("not a picture at all"));
    Search(kSinger);
    EXPECT_FALSE(PicList->Image1[0]->Picture().isNull());
    EXPECT_TRUE(PicList->Image1[1]->Picture().isNull());
    // Thumbnail 1 got its detail address and its web address, nothing after it.
    EXPECT_EQ(ThumbFiles[1], items[1].address);
    EXPECT_FALSE(PicList->Image1[1]->Tag().isEmpty());
    EXPECT_TRUE(PicList->Image1[2]->Tag().isEmpty());
    EXPECT_TRUE(ThumbFiles[2].isEmpty());
    // The download list holds only its headings and an empty row, so nothing was queued.
    EXPECT_EQ(Donload->Downloader1->MSlabel->Rows(), 2); // headings and one empty row: nothing started
}

TEST_F(PictureSearch, SingersThatCannotBeFoldersEndThePageAndPicturesThatCannotBeFilesAreSkipped)
{
    // 130 characters of three bytes each make 390 bytes, past the 255-byte limit for a name.
    const QString tooLong(130, QChar(0x738B)); // 390 bytes in UTF-8
    const QString singers[] = {QStringLiteral(".."),  QStringLiteral("."),    QStringLiteral("a:b"),
                               QStringLiteral("a/b"), QStringLiteral("a\\b"), tooLong};
    for (const QString &singer : singers) {
        SCOPED_TRACE(singer.toStdString());
        RouteResults(singer, 2);
        RouteQuery(Query::ThumbnailPage, singer, 1, FixtureResponse::Text(ThumbnailPage(Thumbs(server, 3))));
        Search(singer);
        // The singer is still recorded, but slot 0 stays empty and no thumbnail file is set past
        // it.
        EXPECT_EQ(PictureSinger, singer);
        EXPECT_TRUE(PicList->Image1[0]->Picture().isNull());
        EXPECT_TRUE(ThumbFiles[1].isEmpty());
    }
    // File names from the page: empty, "..", one with ":", one over 255 bytes. Each is
    // skipped alone: its thumbnail stays empty and the one after it comes.
    PictureTabActive = true;
    server.route(QStringLiteral("/thumbs/good.jpg"), Picture("JPEG", 30, 20));
    // The bad names: "/thumbs/" gives an empty name, ".." a parent, "a:b.jpg" a colon, and 300 n's
    // plus ".jpg" make 304 bytes.
    const QString bad[] = {server.url(QStringLiteral("/thumbs/")), server.url(QStringLiteral("/thumbs/..")),
                           server.url(QStringLiteral("/thumbs/a:b.jpg")),
                           server.url(QStringLiteral("/thumbs/") + QString(300, QLatin1Char('n')) + ".jpg")};
    for (const QString &address : bad) {
        SCOPED_TRACE(address.toStdString());
        RouteResults(kSinger, 2);
        RouteQuery(Query::ThumbnailPage, kSinger, 1,
                   FixtureResponse::Text(ThumbnailPage({{QStringLiteral("d1"), address},
                                                        {QStringLiteral("d2"), server.url("/thumbs/good.jpg")}})));
        Search(kSinger);
        EXPECT_TRUE(ThumbFiles[0].isEmpty());
        EXPECT_TRUE(PicList->Image1[0]->Picture().isNull());
        // The good thumbnail after each bad one is still cached as good.jpg in slot 1.
        EXPECT_EQ(ThumbFiles[1], CacheFolder(kSinger) + QStringLiteral("good.jpg"));
        ASSERT_TRUE(WaitFor([] { return !PicList->Image1[1]->Picture().isNull(); }));
    }
    // Only the good thumbnail was written, into the singer's folder.
    EXPECT_EQ(QDir(rt::AppPath() + QStringLiteral("bin/PicTmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Album"), kSinger}));
    EXPECT_EQ(QDir(CacheFolder(kSinger)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("good.jpg")}));
}

TEST_F(PictureSearch, AddressesOutsideTheGateAreNotFetched)
{
    PictureTabActive = true;
    RouteResults(kSinger, 2);
    // The file and ftp addresses are refused, and only the http one is fetched, into slot 2.
    RouteQuery(Query::ThumbnailPage, kSinger, 1,
               FixtureResponse::Text(ThumbnailPage({{QStringLiteral("d0"), QStringLiteral("file:///etc/passwd")},
                                                    {QStringLiteral("d1"), QStringLiteral("ftp://127.0.0.1/x.jpg")},
                                                    {QStringLiteral("d2"),
                                                     server.url(QStringLiteral("/thumbs/ok.jpg"))}})));
    server.route(QStringLiteral("/thumbs/ok.jpg"), Picture("JPEG", 30, 20));
    Search(kSinger);
    EXPECT_TRUE(ThumbFiles[0].isEmpty());
    EXPECT_TRUE(ThumbFiles[1].isEmpty());
    EXPECT_EQ(ThumbFiles[2], CacheFolder(kSinger) + QStringLiteral("ok.jpg"));
    ASSERT_TRUE(WaitFor([&] { return !PicList->Image1[2]->Picture().isNull(); }));
    // The only file in the cache folder is the one fetched over http.
    EXPECT_EQ(QDir(CacheFolder(kSinger)).entryList(QDir::Files), QStringList({QStringLiteral("ok.jpg")}));
}

TEST_F(PictureSearch, NewerSearchSupersedesOneStillFetching)
{
    // Two single-character names, so that the older and newer routes stay apart.
    const QString older = QStringLiteral("甲"), newer = QStringLiteral("乙");
    RouteQuery(Query::FirstResultPage, older, 1,
               FixtureResponse::Stall(200, FixtureResponse::Text(ResultPage(SiteBar(1, 7)))));
    RouteNoThumbnails(older);
    RouteResults(newer, 3);
    RouteNoThumbnails(newer);
    // The newer search starts while the older one waits for its first page.
    OnRequest start(server, Query(Query::FirstResultPage, older), [&] { Search(newer); });
    Search(older);
    EXPECT_TRUE(start.done);
    // The result is the newer one's, and the older search never reaches its thumbnail page.
    EXPECT_EQ(Title(), newer + QStringLiteral("-写真集(共3页)"));
    EXPECT_EQ(Count(), QStringLiteral("3"));
    EXPECT_FALSE(server.requests().contains(Get(Query(Query::ThumbnailPage, older))));
    EXPECT_TRUE(server.requests().contains(Get(Query(Query::ThumbnailPage, newer))));

    // A page load started meanwhile supersedes a search too.
    server.clearRequests();
    RouteQuery(Query::FirstResultPage, older, 1,
               FixtureResponse::Stall(200, FixtureResponse::Text(ResultPage(SiteBar(1, 7)))));
    // Thumbnail page 2 is routed for the page load started during the wait.
    RouteQuery(Query::ThumbnailPage, older, 2, FixtureResponse::Text(ThumbnailPage({})));
    // Loading page 2 while the older search waits cancels that search.
    OnRequest page(server, Query(Query::FirstResultPage, older), [] {
        rt::Integer two = 2;
        LoadPicturePage(two);
    });
    Search(older);
    EXPECT_TRUE(page.done);
    // The title stays in its waiting form and the count at 1: the superseded search wrote nothing
    // more.
    EXPECT_EQ(Title(), older + QStringLiteral("-写真集(请稍候...)"));
    EXPECT_EQ(Count(), QStringLiteral("1"));
}

TEST(PictureCache, SingerFoldersOnlyForNamesThatCanBeFolders)
{
    // The cache root that every singer folder must sit under.
    const QString bin = rt::AppPath() + QStringLiteral("bin/PicTmp/");
    const struct {
        QString singer;
        bool ok;
    } cases[] = {
        {QStringLiteral("王菲"), true},
        {QStringLiteral("Faye Wong"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QString(86, QChar(0x738B)), false}, // 258 bytes
        {QString(85, QChar(0x738B)), true},  // 255 bytes
    };
    // A valid name gives the thumbnail folder, its StarShow set folder, and that same folder with
    // a trailing slash for ShowPic; an invalid one raises errBadFileName, and ShowPic gives an
    // empty string.
    for (const auto &c : cases) {
        PictureSinger = c.singer;
        if (c.ok) {
            EXPECT_EQ(SingerThumbFolder(), bin + c.singer);
            EXPECT_EQ(SingerSetFolder(), bin + c.singer + QStringLiteral("/StarShow"));
            EXPECT_EQ(ShowPic::PictureFolder(), bin + c.singer + QStringLiteral("/StarShow/"));
        } else {
            EXPECT_EQ(ErrorNumberOf([] { SingerThumbFolder(); }), rt::errBadFileName) << c.singer.size();
            EXPECT_EQ(ShowPic::PictureFolder(), QString());
        }
    }
    // Clears the global singer, so that later tests start without one.
    PictureSinger.clear();
}

TEST_F(PictureSearch, HostilePagesEndCleanlyAndWriteOnlyIntoTheCache)
{
    // The program folder's files before: afterwards only the picture cache may differ.
    auto files = [] {
        QStringList all;
        QDirIterator it(rt::AppPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // The picture cache is left out, because it is the one place a search may write.
            if (!f.contains(QStringLiteral("/bin/PicTmp/")))
                all << f;
        }
        all.sort();
        return all;
    };
    const QStringList before = files();
    // 70000 bytes, each with a value from 0 to 250, made by a fixed formula, so every run sends
    // the same noise.
    QByteArray noise(70000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const FixtureResponse garbage = FixtureResponse::Bytes(noise, "text/html");
    // Cases: all noise; a broken bar with noise after it; a bare "pagebar" walk page and a
    // thumbnail item that has only an address; and thumbnails with a mailto address, an address
    // without a scheme and empty fields.
    struct Case {
        FixtureResponse first, walk, thumbs;
    } cases[] = {
        {garbage, garbage, garbage},
        {FixtureResponse::Text(ResultPage(QStringLiteral("<i class=pagebar></a></a></a>下一页</a>"))), garbage,
         garbage},
        {FixtureResponse::Text(ResultPage(SiteBar(1, 40))),
         FixtureResponse::Text(ResultPage(QStringLiteral("pagebar"))),
         FixtureResponse::Text(QStringLiteral("<li><a href=\"x\" class=y><img src=\"http://127.0.0.1:1/\" title=t>"))},
        {FixtureResponse::Text(ResultPage(SiteBar(1, 3))), garbage,
         FixtureResponse::Text(ThumbnailPage({{QStringLiteral("d"), QStringLiteral("mailto:x@y")},
                                              {QStringLiteral("d"), QStringLiteral("//127.0.0.1/a.jpg")},
                                              {QString(), QString()}}))},
    };
    for (const Case &c : cases) {
        server.clearRequests();
        RouteQuery(Query::FirstResultPage, kSinger, 1, c.first);
        for (int n = 10; n <= 109; n += 9)
            RouteQuery(Query::WalkPage, kSinger, n, c.walk);
        RouteQuery(Query::ThumbnailPage, kSinger, 1, c.thumbs);
        Search(kSinger);
        // Every request must be a /pics query: no address taken from these pages was followed.
        for (const QString &r : server.requests())
            EXPECT_TRUE(r.startsWith(QStringLiteral("GET /pics?"))) << r.toStdString();
    }
    // No file outside the cache changed, was added or was removed.
    EXPECT_EQ(files(), before);
    // The download list still holds only its headings and an empty row.
    EXPECT_EQ(Donload->Downloader1->MSlabel->Rows(), 2);
}
