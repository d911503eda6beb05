// Hostile pages for the singer and album readers: cut short anywhere, markers missing
// or repeated by the hundred thousand, bytes that are no code page 936, picture names
// that make no file name, addresses of other schemes, a cover that is no picture and
// a server that stalls. Nothing crashes or hangs, no request leaves the address gate
// and no picture lands outside bin/PicTmp.
#include "info_fixture.h"

#include "info/QQPai.h"
#include "info/albumpages.h"
#include "info/frmNet.h"
#include "lists/pagecuts.h"
#include "info/singerpages.h"
#include "platform/http.h"

#include <QDirIterator>
#include <QFile>

namespace {

// Reads a fixture file as UTF-8 with its line breaks removed; a file that cannot be opened gives
// an empty string.
QString FixtureText(const QString &name)
{
    QFile f(QStringLiteral(CW_FIXTURES_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).remove(QLatin1Char('\n')) : QString();
}

// Every file under the program folder but the picture cache, with its size.
QStringList ProgramFiles()
{
    QStringList files;
    QDirIterator it(rt::AppPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The trailing slash in the prefix leaves out only the cache folder's contents.
        if (!path.startsWith(rt::AppPath() + QStringLiteral("bin/PicTmp/")))
            files << path;
    }
    // Sorted so that the snapshot taken in SetUp compares with a later one whatever the order of
    // the walk.
    files.sort();
    return files;
}

// Paths relative to the program folder, such as "bin/PicTmp/Album/c1.png", sorted.
QStringList CachedPictures()
{
    QStringList files;
    QDirIterator it(rt::AppPath() + QStringLiteral("bin/PicTmp"), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(rt::AppPath().size());
    files.sort();
    return files;
}

} // namespace

// Every prefix of each page, from empty to whole, goes through every reader, and the results are
// thrown away; the test passes if none of them crashes or hangs.
TEST(BadPages, ReadersTakeEveryCutOfTheirPages)
{
    QString chart = ChartPageText(ChartCells(4));
    const QString singer = FixtureText(QStringLiteral("info/singer.html"));
    const QString album = FixtureText(QStringLiteral("info/album.html"));
    // The singer fixture must have been read, or the loop would test only an empty page for it.
    ASSERT_FALSE(singer.isEmpty());
    for (const QString &page : {chart, singer, album}) {
        for (qsizetype n = 0; n <= page.size(); ++n) {
            const QString cut = page.left(n);
            (void)albumpages::ReadChartPage(cut);
            (void)albumpages::ReadAlbumDetailPage(cut);
            (void)albumpages::ReadSingerAlbums(cut);
            (void)singerpages::SingerPageLink(cut);
            (void)singerpages::ReadBiography(cut);
            (void)singerpages::ReadSongTitles(cut);
            // The profile fields are cut from what follows the photo address, and this call runs
            // inside rt::ErrorExit.
            rt::ErrorExit([&] { (void)singerpages::CutProfileFields(singerpages::CutPhotoAddress(cut).rest); });
        }
    }
    SUCCEED();
}

TEST(BadPages, MarkersRepeatedByTheHundredThousand)
{
    struct Case {
        const char *name;
        QString page;
    } cases[] = {
        {"chart cells without pictures", QStringLiteral(R"(<table class="newsplist">)") +
                                             QStringLiteral(R"(<td width="33%"><a href="x">)").repeated(100000)},
        {"text blocks without ends",
         QStringLiteral(R"(<table class="newsplist">)") +
             QStringLiteral(R"(<td width="33%"><a href="x"><img src="y"/><dt><a>)").repeated(100000)},
        {"songs without ends", QStringLiteral("hotsongTable ") + QStringLiteral("<td title=\"").repeated(200000) +
                                   QStringLiteral("\"><input")},
        {"tracks without ends", QStringLiteral("<div id=\"main\">") +
                                    QStringLiteral("<td class=\"musicName\"><a>x").repeated(200000) +
                                    QStringLiteral("</a></td>")},
        {"albums announced",
         QStringLiteral("全部专辑<em>(共999999999999张)") + QStringLiteral("href=\"").repeated(100000)},
        {"biography items",
         QStringLiteral("歌手资料 ") + QStringLiteral("<li>").repeated(200000) + QStringLiteral("</ul>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each page goes through every reader, whichever page kind it imitates.
        const auto chart = albumpages::ReadChartPage(c.page);
        const auto detail = albumpages::ReadAlbumDetailPage(c.page);
        const auto albums = albumpages::ReadSingerAlbums(c.page);
        const auto songs = singerpages::ReadSongTitles(c.page);
        const auto bio = singerpages::ReadBiography(c.page);
        if (songs) {
            qsizetype chars = 0;
            for (const QString &s : *songs)
                chars += s.size();
            // The titles taken together can be no longer than the page.
            EXPECT_LE(chars, c.page.size()); // no row holds the rows after it
        }
        if (detail) {
            // Likewise, the tracks taken together can be no longer than the page.
            EXPECT_LE(detail->tracks.join(QString()).size(), c.page.size());
        }
        if (albums) {
            // However many albums the page announces, at most 30 are read.
            EXPECT_LE(albums->size(), 30);
        }
        (void)chart, (void)bio;
    }
}

class BadInput : public InfoWindowsFixture {
protected:
    void SetUp() override
    {
        InfoWindowsFixture::SetUp();
        // A short network time-out, so that a stalling server ends the waits soon.
        rt::SetNetworkTimeoutMs(1000);
        QQPai->Show();
        // The files outside the picture cache before the test, for comparison at its end.
        before = ProgramFiles();
    }

    void TearDown() override
    {
        // Set back to 30000 ms for the tests that follow.
        rt::SetNetworkTimeoutMs(30000);
        InfoWindowsFixture::TearDown();
    }

    void LoadChart()
    {
        // Category 1, page 1, type 0 reads newalbum_zhlx1.html.
        rt::Integer category = 1, page = 1, type = 0;
        FetchAlbumPage(category, page, type);
    }

    // Every request went to the fixture server by http.
    void ExpectOnlyFixtureRequests(const QStringList &allowedPaths)
    {
        // Each logged request must start with "GET " and one of the allowed path prefixes, so
        // "/sogou_phb/" admits every chart page.
        for (const QString &line : server.requests()) {
            bool allowed = false;
            for (const QString &path : allowedPaths)
                allowed = allowed || line.startsWith(QStringLiteral("GET ") + path);
            EXPECT_TRUE(allowed) << line.toStdString();
        }
    }

    QStringList before;
};

TEST_F(BadInput, CoverNamesAndAddressesThatMakeNoCacheFile)
{
    const QString base = server.base();
    // A name of 256 letters plus ".png", 260 characters in all.
    const QString longName = QString(256, QLatin1Char('a')) + QStringLiteral(".png");
    const QString covers[] = {
        base + QStringLiteral("/c/"),                   // empty name
        base + QStringLiteral("/c/."),
        base + QStringLiteral("/c/.."),
        base + QStringLiteral("/c/a:b.png"),
        base + QStringLiteral("/c/a") + QChar(0) + QStringLiteral("b.png"),
        base + QStringLiteral("/c/") + longName,         // past 255 bytes
        QStringLiteral("file:///etc/hosts.png"),         // other schemes
        QStringLiteral("ftp://127.0.0.1/c/ftp.png"),
        QStringLiteral("javascript:alert(1)/js.png"),
        base + QStringLiteral("/c/notapicture.png"),     // a cover that is no picture
        base + QStringLiteral("/c/../../../../escape.png"),
    };
    QString cells;
    // Each cover gets its own cell, numbered from 1.
    for (int k = 0; k < int(std::size(covers)); ++k)
        cells += ChartCell(k + 1, QStringLiteral("/album/%1.html").arg(k + 1), covers[k]);
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"),
                 FixtureResponse::Text(ChartPageText(cells)));
    // This cover is served as HTML text instead of a picture.
    server.route(QStringLiteral("/c/notapicture.png"), FixtureResponse::Text(QStringLiteral("<html>no</html>")));
    // Routed so that a request whose dots collapse gets a real picture; wherever it comes from, no
    // file may land outside the cache.
    server.route(QStringLiteral("/escape.png"), FixtureResponse::Bytes(PngBytes(), "image/png"));
    LoadChart();

    ASSERT_TRUE(QQPai->Frame1->Visible()) << RequestLog().toStdString();
    // The first nine covers, from the empty name to the javascript address, show no picture.
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(QQPai->Pic1[k]->Picture().isNull()) << k;
    // The covers spoil none of the cells' text.
    EXPECT_EQ(Albums[9].Title, QStringLiteral("专辑10")); // the cells are read all the same
    ExpectOnlyFixtureRequests({QStringLiteral("/sogou_phb/"), QStringLiteral("/c/notapicture.png"),
                               QStringLiteral("/escape.png"), QStringLiteral("/c/../../../../escape.png")});
    // No file outside the picture cache was added, removed or renamed, and every cached picture
    // lies in the Album folder.
    EXPECT_EQ(ProgramFiles(), before);
    for (const QString &file : CachedPictures())
        EXPECT_TRUE(file.startsWith(QStringLiteral("bin/PicTmp/Album/"))) << file.toStdString();
}

TEST_F(BadInput, ChartPageWhoseCoverAddressesRunToItsEnd)
{
    // No cover ends in its cell: the only end marker lies past a megabyte of filler.
    QString cells = ChartCells(30);
    // With "\"/>" turned into "\">", no cover address ends in its cell; the one end marker comes
    // after 1 MiB of filler.
    cells.replace(QStringLiteral("\"/>"), QStringLiteral("\">"));
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"),
                 FixtureResponse::Text(ChartPageText(cells) + QString(1 << 20, QLatin1Char('x')) +
                                       QStringLiteral("\"/>")));
    LoadChart();
    ASSERT_TRUE(QQPai->Frame1->Visible()) << RequestLog().toStdString();
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        // With no end in its cell, no cover address is kept, every thumbnail shows the default,
        // and the titles are still read.
        EXPECT_TRUE(Albums[k].CoverUrl.isEmpty());
        EXPECT_EQ(Albums[k].Title, QStringLiteral("专辑%1").arg(k + 1));
        EXPECT_EQ(QQPai->Pic1[k]->Picture(), QQPai->Picture2->Picture()); // the default thumbnail
    }
    // No cover was requested, only the chart page.
    ExpectOnlyFixtureRequests({QStringLiteral("/sogou_phb/")});
}

TEST_F(BadInput, HugeBiographyAndIntroductionAreShownCut)
{
    // Three hundred thousand copies of one character.
    const QString huge(300000, QChar(0x5B57));
    // What the window shows: the first 100000 characters followed by an ellipsis.
    const QString shown = QString(100000, QChar(0x5B57)) + QStringLiteral("…");
    RouteSingerSearch(QStringLiteral("X"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
    server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Text(QStringLiteral("<dt>X</dt>歌手资料 <ul><li>") +
                                                                         huge + QStringLiteral("</li></ul>")));
    frmNet->L1->setCaption(QString());
    frmNet->Text2->setText(QStringLiteral("X"));
    rt::Integer typed = 1;
    // The profile and then the details are read for the typed name.
    FetchSingerProfile(typed);
    FetchSingerDetails();
    EXPECT_EQ(frmNet->Text1->Text(), shown);

    server.route(QStringLiteral("/album/9.html"),
                 FixtureResponse::Text(QStringLiteral(R"(<div id="main"><p class="spIntroText">)") + huge +
                                       QStringLiteral("</p></div>")));
    QString album = server.url(QStringLiteral("/album/9.html"));
    // An album introduction of the same length is cut in the same way.
    FetchAlbumDetail(album);
    EXPECT_EQ(QQPai->Text1->Text(), shown);
}

TEST_F(BadInput, PhotoNamesAndAddressesThatMakeNoCacheFile)
{
    const QString photos[] = {
        server.url(QStringLiteral("/p/")),         server.url(QStringLiteral("/p/..")),
        server.url(QStringLiteral("/p/a:b.png")),  QStringLiteral("file:///etc/passwd"),
        QStringLiteral("mms://127.0.0.1/p/x.png"),
    };
    for (const QString &photo : photos) {
        SCOPED_TRACE(photo.toStdString());
        // The routes are set again for each photo address, so each case reads its own page.
        RouteSingerSearch(QStringLiteral("X"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
        server.route(QStringLiteral("/singer/1.html"),
                     FixtureResponse::Text(QStringLiteral(R"(<div class="starIntro"><img src=")") + photo +
                                           QStringLiteral(R"(" onerror="x"><dt>X</dt><dd>英文名：x</dd>)")));
        frmNet->L1->setCaption(QString());
        frmNet->Text2->setText(QStringLiteral("X"));
        rt::Integer typed = 1;
        FetchSingerProfile(typed);
        FetchSingerDetails();
        // Gives any photo download that was started time to end before the picture is checked.
        QTest::qWait(100);
        // The photo stays the ReadyIMG picture for every one of these addresses.
        EXPECT_EQ(frmNet->Image1->Picture(), frmNet->ReadyIMG->Picture());
        // The photo alone is skipped: the fields are read all the same.
        EXPECT_EQ(frmNet->L3->Caption(), QStringLiteral("x"));
    }
    // Only the search and the singer page were requested, and no program file changed.
    ExpectOnlyFixtureRequests({QStringLiteral("/music.so"), QStringLiteral("/singer/1.html")});
    EXPECT_EQ(ProgramFiles(), before);
}

TEST_F(BadInput, BytesThatAreNoCodePage936)
{
    QByteArray page = QByteArrayLiteral("<html><table class=\"newsplist\"><tr>");
    // Each title holds bytes that are not valid in code page 936, followed by the cell's number.
    for (int k = 1; k <= 3; ++k)
        page += QByteArrayLiteral("<td width=\"33%\"><a href=\"/album/") + QByteArray::number(k) +
                QByteArrayLiteral(".html\"><img src=\"\"/></a><dl><dt><a>\x81\x20\xFF\xFE\x80") +
                QByteArray::number(k) + QByteArrayLiteral("</a></dt></dl></td>");
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"),
                 FixtureResponse::Bytes(page + QByteArrayLiteral("\xA1"), "text/html"));
    LoadChart();
    ASSERT_TRUE(QQPai->Frame1->Visible());
    // The title still ends with its cell's number, so the reading goes on past the bad bytes; the
    // empty cover address gives the default thumbnail.
    EXPECT_TRUE(Albums[2].Title.endsWith(QLatin1Char('3')));
    EXPECT_EQ(QQPai->Pic1[2]->Picture(), QQPai->Picture2->Picture());
}

TEST_F(BadInput, StallingServerEndsEveryWait)
{
    // A chart page that never comes, then covers that never come.
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"), FixtureResponse::Never());
    // The chart page never comes; after the one-second time-out the failure strip shows and Timer1
    // is stopped.
    LoadChart();
    EXPECT_TRUE(QQPai->Frame3->Visible());
    EXPECT_FALSE(QQPai->Timer1.Enabled());

    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html"),
                 FixtureResponse::Text(ChartPageText(ChartCells(2))));
    server.route(QStringLiteral("/cover/c1.png"), FixtureResponse::Never());
    server.route(QStringLiteral("/cover/c2.png"), FixtureResponse::Bytes(PngBytes(), "image/png"));
    // The page comes but c1.png never does: its thumbnail stays empty and it leaves no cache file,
    // c2.png is shown, and CoverBusy ends false.
    LoadChart();
    EXPECT_TRUE(QQPai->Frame1->Visible());
    EXPECT_TRUE(QQPai->Pic1[0]->Picture().isNull());
    EXPECT_FALSE(QQPai->Pic1[1]->Picture().isNull());
    EXPECT_FALSE(QFileInfo::exists(PicTmp(QStringLiteral("Album/c1.png"))));
    EXPECT_FALSE(CoverBusy);

    // A singer search that never answers fails the lookup.
    RouteSingerSearch(QStringLiteral("X"), FixtureResponse::Never());
    // A search that never answers ends with the caption 获取失败 and Frame3 hidden.
    frmNet->Text2->setText(QStringLiteral("X"));
    rt::Integer typed = 1;
    FetchSingerProfile(typed);
    FetchSingerDetails();
    EXPECT_EQ(frmNet->L3->Caption(), QStringLiteral("获取失败"));
    EXPECT_FALSE(frmNet->Frame3->Visible());
}
