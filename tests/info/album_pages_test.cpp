// The album page readers on strings: chart page addresses and cells, an album's own
// page, a singer page's album list, and the introduction's markup.
#include "info/albumpages.h"

#include <gtest/gtest.h>

using namespace albumpages;

namespace {

// The root is passed to ChartPageAddress and AbsoluteAlbumLink and then compared against kRoot
// plus a path, so these tests only need it to agree with itself.
const QString kRoot = QStringLiteral("http://m.test");

// One album cell of a chart page, as the site writes it.
QString ChartCellHtml(int n, const QString &cover)
{
    // The first arg replaces every %1, so each field of cell n carries n: for n = 2 the link is
    // /album/2.html, the title 专辑2 and the date 2008-2. The second arg then fills %2 with the
    // cover address, which ReadChartPage expects to be closed by "/>.
    return QStringLiteral(
               R"(<td width="33%"><a href="/album/%1.html"><img src="%2"/></a><dl><dt><a href="/album/%1.html">)"
               R"(专辑%1</a></dt><dd><strong>歌手：</strong><a href="#">歌手%1</a></dd>)"
               R"(<dd><strong>时间：</strong>2008-%1</dd><dd><strong>主打歌：</strong><a href="#">主打%1</a></dd></dl></td>)")
        .arg(n)
        .arg(cover);
}

// The table carrying class newsplist is the marker ReadChartPage needs; the same cells without
// this wrapper make it return nothing.
QString ChartPage(const QString &cells)
{
    return QStringLiteral(R"(<html><table class="newsplist"><tr>)") + cells + QStringLiteral("</tr></table></html>");
}

// With withCover false the item has no img, so a reader searching for src=" runs on into the next
// item. The date is "2009-0" plus n, which reads as 2009-01 to 2009-09 only for n under 10.
QString SingerAlbumHtml(int n, bool withCover = true)
{
    QString html = QStringLiteral(R"(<li><a href="/album/%1.html" title="专辑%1">专辑%1</a>)").arg(n);
    if (withCover)
        html += QStringLiteral(R"(<img src="http://c/%1.jpg"/>)").arg(n);
    return html + QStringLiteral("<li>2009-0%1</li></li>").arg(n);
}

} // namespace

// Category 0 ignores the type, categories 1 to 3 take types 0 to 9, and any other category or type
// gives an empty address.
TEST(AlbumPages, ChartPageAddresses)
{
    struct Case {
        int category, page, type;
        const char *path;
    } cases[] = {
        {1, 3, 0, "/sogou_phb/html/album/newalbum_zhlx3.html"},
        {0, 2, 0, "/sogou_phb/html/album/moviealbum_2.html"},
        {0, 2, 7, "/sogou_phb/html/album/moviealbum_2.html"}, // category 0 has no types
        {1, 1, 5, "/sogou_phb/html/album/newalbum_zhyhdm1.html"},
        {2, 1, 5, "/sogou_phb/html/album/newalbum_enyhyl1.html"},
        {3, 1, 6, "/sogou_phb/html/album/newalbum_jkxcyl1.html"},
        {1, 1, 9, "/sogou_phb/html/album/newalbum_zhqyl1.html"},
        {2, 1, 8, "/sogou_phb/html/album/newalbum_enqyl1.html"}, // "qyl" twice
        {3, 10, 9, "/sogou_phb/html/album/newalbum_jkldyl10.html"},
        {1, 1, 1, "/sogou_phb/html/album/newalbum_zhRBHipHop1.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChartPageAddress(kRoot, c.category, c.page, c.type), kRoot + QLatin1String(c.path));
    }
    EXPECT_TRUE(ChartPageAddress(kRoot, 4, 1, 0).isEmpty());
    EXPECT_TRUE(ChartPageAddress(kRoot, 1, 1, 10).isEmpty());
}

// The root is prefixed unless it occurs anywhere in the link: the third case holds it only in a
// query and is still left as it is.
TEST(AlbumPages, AlbumLinksAreMadeAbsoluteUnlessTheyHoldTheRoot)
{
    EXPECT_EQ(AbsoluteAlbumLink(kRoot, QStringLiteral("/album/123.html")), kRoot + QStringLiteral("/album/123.html"));
    EXPECT_EQ(AbsoluteAlbumLink(kRoot, kRoot + QStringLiteral("/a.html")), kRoot + QStringLiteral("/a.html"));
    EXPECT_EQ(AbsoluteAlbumLink(kRoot, QStringLiteral("http://x/?u=") + kRoot), QStringLiteral("http://x/?u=") + kRoot);
}

// 31 cells are built but only 30 are read, so the page result always has 30 slots.
TEST(AlbumPages, ChartPageReadsThirtyCells)
{
    QString cells;
    for (int n = 1; n <= 31; ++n)
        cells += ChartCellHtml(n, QStringLiteral("http://c/%1.jpg").arg(n));
    const auto page = ReadChartPage(ChartPage(cells));
    ASSERT_TRUE(page);
    const ChartCell &first = (*page)[0];
    EXPECT_EQ(first.link, QStringLiteral("/album/1.html"));
    EXPECT_EQ(first.coverUrl, QStringLiteral("http://c/1.jpg"));
    EXPECT_EQ(first.title, QStringLiteral("专辑1"));
    EXPECT_EQ(first.singer, QStringLiteral("歌手1"));
    EXPECT_EQ(first.releaseDate, QStringLiteral("2008-1"));
    EXPECT_EQ(first.mainSong, QStringLiteral("主打1"));
    // The 31st cell is not read.
    EXPECT_EQ((*page)[29].title, QStringLiteral("专辑30"));

    // Bare cells without the table marker give no page at all.
    EXPECT_FALSE(ReadChartPage(cells));
    // The marker without cells: 30 empty cells.
    const auto empty = ReadChartPage(ChartPage(QString()));
    ASSERT_TRUE(empty);
    EXPECT_FALSE((*empty)[0].link);
}

// Renaming img to span removes cell 1's "<img src" marker. The cover search for entry 0 then takes
// cell 2's cover and text, while the link stays cell 1's own.
TEST(AlbumPages, CellWithoutPictureTakesTheNextCellsCoverAndText)
{
    QString second = ChartCellHtml(2, QStringLiteral("http://c/2.jpg"));
    QString cells = ChartCellHtml(1, QStringLiteral("http://c/1.jpg"))
                        .replace(QStringLiteral("<img src"), QStringLiteral("<span src")) +
                    second + ChartCellHtml(3, QStringLiteral("http://c/3.jpg"));
    const auto page = ReadChartPage(ChartPage(cells));
    ASSERT_TRUE(page);
    EXPECT_EQ((*page)[0].link, QStringLiteral("/album/1.html"));
    EXPECT_EQ((*page)[0].coverUrl, QStringLiteral("http://c/2.jpg"));
    EXPECT_EQ((*page)[0].title, QStringLiteral("专辑2"));
    // Its own pass then finds the album after it.
    EXPECT_EQ((*page)[1].title, QStringLiteral("专辑3"));
    // Cells 1 and 2 were used by entry 0 and cell 3 by entry 1, so entry 2 finds no link.
    EXPECT_FALSE((*page)[2].link);
}

TEST(AlbumPages, LinksAndCoverAddressesEndInTheirCell)
{
    // Cell 1's cover and cell 3's link have no end in their cells: cell 1 has no cover
    // but its text, cell 3 stops at its link; cells 2 and 4 are read as they stand.
    QString one = ChartCellHtml(1, QStringLiteral("http://c/1.jpg"));
    // Turning "/> into "> leaves the cover with no end inside its cell: entry 0 gets no cover but
    // still reads its own text.
    one.replace(QStringLiteral("\"/>"), QStringLiteral("\">"));
    // This link is closed by a single quote, so its "> end is missing and the pass for this slot
    // stops with no link and no cover.
    const QString three = QStringLiteral(R"(<td width="33%"><a href="/album/3.html'><span>no link end</span></td>)");
    const QString cells = one + ChartCellHtml(2, QStringLiteral("http://c/2.jpg")) + three +
                          ChartCellHtml(4, QStringLiteral("http://c/4.jpg"));
    const auto page = ReadChartPage(ChartPage(cells));
    ASSERT_TRUE(page);
    EXPECT_EQ((*page)[0].link, QStringLiteral("/album/1.html"));
    EXPECT_EQ((*page)[0].coverUrl, QString());
    EXPECT_EQ((*page)[0].title, QStringLiteral("专辑1"));
    EXPECT_EQ((*page)[0].mainSong, QStringLiteral("主打1"));
    EXPECT_EQ((*page)[1].coverUrl, QStringLiteral("http://c/2.jpg"));
    EXPECT_EQ((*page)[1].title, QStringLiteral("专辑2"));
    EXPECT_FALSE((*page)[2].link);
    EXPECT_FALSE((*page)[2].coverUrl);
    EXPECT_EQ((*page)[3].link, QStringLiteral("/album/4.html"));
    EXPECT_EQ((*page)[3].title, QStringLiteral("专辑4"));
}

// Each of the three readers applies the same bound: an address of exactly kMaxAddressLength
// characters is kept, and one character more counts as no address.
TEST(AlbumPages, OverLongAddressesCountAsNone)
{
    const QString longest = QStringLiteral("http://c/") + QString(kMaxAddressLength - 9, QLatin1Char('a'));
    const QString tooLong = longest + QStringLiteral("b");
    // A chart cell and a singer's album: no cover, the rest read.
    for (const auto &[cover, kept] : {std::pair{longest, true}, std::pair{tooLong, false}}) {
        SCOPED_TRACE(cover.size());
        const auto chart = ReadChartPage(ChartPage(ChartCellHtml(1, cover)));
        ASSERT_TRUE(chart);
        EXPECT_EQ((*chart)[0].coverUrl, kept ? cover : QString());
        EXPECT_EQ((*chart)[0].title, QStringLiteral("专辑1"));
        QString album = SingerAlbumHtml(1);
        album.replace(QStringLiteral("http://c/1.jpg"), cover);
        const auto albums = ReadSingerAlbums(QStringLiteral("全部专辑<em>(共1张)</em>") + album);
        // The singer list still yields its one album with its date, so only the cover is dropped.
        ASSERT_TRUE(albums && albums->size() == 1);
        EXPECT_EQ(albums->at(0).coverUrl, kept ? cover : QString());
        EXPECT_EQ(albums->at(0).releaseDate, QStringLiteral("2009-01"));
        const auto detail = ReadAlbumDetailPage(QStringLiteral(R"(<div id="main"><img src=")") + cover +
                                                QStringLiteral(R"("/><caption>x</caption>)"));
        ASSERT_TRUE(detail);
        // The detail reader's cover is an optional: none when over the bound, rather than an empty
        // string.
        EXPECT_EQ(detail->coverUrl, kept ? std::optional<QString>(cover) : std::nullopt);
        EXPECT_EQ(detail->facts[0], QStringLiteral("x"));
    }
    // A link past the bound is none: its cell's pass stops there.
    const auto chart = ReadChartPage(ChartPage(QStringLiteral(R"(<td width="33%"><a href="/)") +
                                               QString(kMaxAddressLength, QLatin1Char('l')) +
                                               QStringLiteral(R"("><img src="http://c/1.jpg"/>)")));
    ASSERT_TRUE(chart);
    // The link is "/" plus kMaxAddressLength letters, one past the bound, so the slot has no link.
    EXPECT_FALSE((*chart)[0].link);
}

// The 29 bare cells have no text block, so their title search runs on into the last cell's block.
// The three checked slots, 0, 28 and 29, all take the same title or all lose it.
TEST(AlbumPages, TextFieldsEndWithinTheirBound)
{
    // Every cell without a text block of its own reads the last cell's, which runs to
    // the page's end. The block is read as far as kMaxAlbumTextLength characters: a
    // title that ends within them is read, one that ends past them is missing.
    const QString bare =
        QStringLiteral(R"(<td width="33%"><a href="/album/1.html"><img src="http://c/1.jpg"/></a></td>)");
    const QString last = QStringLiteral(R"(<td width="33%"><a href="/album/9.html"><img src="http://c/9.jpg"/></a>)"
                                        R"(<dl><dt><a)");
    const QString link = QStringLiteral(R"( href="/album/9.html">)"), end = QStringLiteral("</a></dt>");
    // link, title and end together fill kMaxAlbumTextLength exactly, so a title of fits characters
    // ends on the bound and fits + 1 ends one character past it.
    const qsizetype fits = kMaxAlbumTextLength - link.size() - end.size();
    for (const auto &[title, kept] :
         {std::pair{QString(fits, QLatin1Char('t')), true}, std::pair{QString(fits + 1, QLatin1Char('t')), false}}) {
        SCOPED_TRACE(title.size());
        const auto chart = ReadChartPage(ChartPage(bare.repeated(29) + last + link + title + end));
        ASSERT_TRUE(chart);
        for (const int k : {0, 28, 29})
            EXPECT_EQ((*chart)[k].title, kept ? title : QString()) << k;
    }
    // A singer's album whose title or date ends past the bound: an entry without a
    // title is the last one read; a date that does not end there is none.
    const QString far(kMaxAlbumTextLength, QLatin1Char('x'));
    // The first album's title attribute runs far past the bound. That entry is read with no title
    // and reading stops there, so album 2 is never reached although 2 are announced.
    const auto untitled =
        ReadSingerAlbums(QStringLiteral(R"(全部专辑<em>(共2张)<li><a href="/album/1.html" title="专辑1)") + far +
                         QStringLiteral(R"(">)") + SingerAlbumHtml(2));
    ASSERT_TRUE(untitled);
    ASSERT_EQ(untitled->size(), 1);
    EXPECT_FALSE(untitled->at(0).title);
    // The date's closing </li></li> is pushed past the bound by far, so the title is still read
    // but the release date is none.
    QString late = SingerAlbumHtml(1);
    late.replace(QStringLiteral("</li></li>"), far + QStringLiteral("</li></li>"));
    const auto undated = ReadSingerAlbums(QStringLiteral("全部专辑<em>(共1张)</em>") + late);
    ASSERT_TRUE(undated && undated->size() == 1);
    EXPECT_EQ(undated->at(0).title, QStringLiteral("专辑1"));
    EXPECT_FALSE(undated->at(0).releaseDate);
}

// On a chart page a blank cover is kept exactly as written, three spaces, unlike the detail page
// below where a blank address counts as none.
TEST(AlbumPages, BlankCoverStillGivesTheText)
{
    const auto page = ReadChartPage(ChartPage(ChartCellHtml(1, QStringLiteral("   "))));
    ASSERT_TRUE(page);
    EXPECT_EQ((*page)[0].coverUrl, QStringLiteral("   "));
    EXPECT_EQ((*page)[0].mainSong, QStringLiteral("主打1"));
}

// The facts come in a fixed order that differs from the page: index 4 holds the third cell of the
// second row and index 5 the second. The caption, the company and the last value lose their
// surrounding spaces and line breaks.
TEST(AlbumPages, AlbumPageFacts)
{
    const QString page = QStringLiteral(
        "<div id=\"main\"><img src=\"http://c/big.jpg\" alt=\"\"/><table><caption>\r\n  魔杰座\n </caption>"
        "<tr><td>歌手：<a href=\"#\">周杰伦</a></td><td>公司： 杰威尔 </td></tr>"
        "<tr><td>时间：2008-10-15</td><td>语种：国语</td><td>地区：港台</td><td>曲风：流行\r\n</td></tr></table>"
        "<p class=\"spIntroText\">一&nbsp;二<br>三<p>四</p><BR><P>五</P> </p></div>"
        "<td class=\"musicName\"><a href=\"#\">龙战骑士</a></td><td class=\"musicName\"><a>给我一首歌的时间</a></td>");
    const auto detail = ReadAlbumDetailPage(page);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->coverUrl, QStringLiteral("http://c/big.jpg"));
    const char *facts[] = {"魔杰座", "周杰伦", "杰威尔", "2008-10-15", "港台", "国语", "流行"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(detail->facts[i], QString::fromUtf8(facts[i])) << i;
    // Capitals stay, and so does the blank before the end.
    EXPECT_EQ(detail->introduction, QStringLiteral("一 二\r\n三四<BR><P>五</P> "));
    EXPECT_EQ(detail->tracks, QStringList({QStringLiteral("龙战骑士"), QStringLiteral("给我一首歌的时间")}));

    // The main marker needs the quoted id: an unquoted one gives no detail at all.
    EXPECT_FALSE(ReadAlbumDetailPage(QStringLiteral("<div id=main><caption>x</caption>")));
}

// A cover needs a non-blank address closed by a quote. An empty or blank address, or one with no
// closing quote, is none.
TEST(AlbumPages, AlbumPageCoverNeedsAQuotedAddress)
{
    struct Case {
        const char *page;
        std::optional<QString> cover;
    } cases[] = {
        {R"(<div id="main"><caption>x</caption>)", std::nullopt},
        {R"(<div id="main"><img src=""/>)", std::nullopt},
        {R"(<div id="main"><img src="  "/>)", std::nullopt},
        {R"(<div id="main"><img src="a/b.jpg)", std::nullopt}, // no closing quote
        {R"(<div id="main"><img src="a/b.jpg"/>)", QStringLiteral("a/b.jpg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const auto detail = ReadAlbumDetailPage(QString::fromUtf8(c.page));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->coverUrl, c.cover);
    }
}

// The singer marker is absent, so facts[1] is none. Every other field is read on its own wherever
// its marker is present.
TEST(AlbumPages, MissingFieldMarkersLeaveOnlyTheirFieldsOut)
{
    const auto detail =
        ReadAlbumDetailPage(QStringLiteral("<div id=\"main\"><caption>专辑</caption>公司：A</td>曲风：B"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->facts[0], QStringLiteral("专辑"));
    EXPECT_FALSE(detail->facts[1]);
    EXPECT_EQ(detail->facts[2], QStringLiteral("A"));
    // The last value has no </td> after it, so it is dropped although its start marker is present.
    EXPECT_FALSE(detail->facts[6]); // its end marker is missing
    EXPECT_FALSE(detail->introduction);
    EXPECT_TRUE(detail->tracks.isEmpty());
}

// head is formatted with the announced count. The reader takes the smaller of that count and 30,
// and stops early when the list runs out.
TEST(AlbumPages, SingerAlbumList)
{
    const QString head = QStringLiteral("<h3>全部专辑<em>(共%1张)</em></h3><ul>");
    QString list;
    for (int n = 1; n <= 9; ++n)
        list += SingerAlbumHtml(n);

    // 45 announced: all that are listed, at most 30.
    QString many;
    for (int n = 1; n <= 40; ++n)
        many += SingerAlbumHtml(n);
    const auto thirty = ReadSingerAlbums(head.arg(45) + many);
    ASSERT_TRUE(thirty);
    EXPECT_EQ(thirty->size(), 30);

    // 3 announced, 2 listed: the list ends after the second.
    const auto two = ReadSingerAlbums(head.arg(3) + SingerAlbumHtml(1) + SingerAlbumHtml(2));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2);
    EXPECT_EQ(two->at(1).link, QStringLiteral("/album/2.html"));
    EXPECT_EQ(two->at(1).title, QStringLiteral("专辑2"));
    EXPECT_EQ(two->at(1).coverUrl, QStringLiteral("http://c/2.jpg"));
    EXPECT_EQ(two->at(1).releaseDate, QStringLiteral("2009-02"));

    // An album without src=" takes the next album's cover.
    const auto shifted = ReadSingerAlbums(head.arg(2) + SingerAlbumHtml(1, false) + SingerAlbumHtml(2));
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->at(0).coverUrl, QStringLiteral("http://c/2.jpg"));

    // Without the heading marker there is no result at all.
    EXPECT_FALSE(ReadSingerAlbums(list));
    // A heading cut off inside the count also gives no result.
    EXPECT_FALSE(ReadSingerAlbums(QStringLiteral("全部专辑<em>(共3")));
    // A count that is not a number gives an empty list, not a missing one, so the caller can tell
    // a bad count from a page without the heading.
    const auto none = ReadSingerAlbums(head.arg(QStringLiteral("零")) + list);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

// Only the lowercase &nbsp;, <br>, <p> and </p> are turned into text: each &nbsp; becomes a space
// and <br> becomes CR LF. Capitalised forms and other tags pass through unchanged.
TEST(AlbumPages, IntroductionMarkupAsPlainText)
{
    QString text = QStringLiteral("a&nbsp;&nbsp;b<br><p>c</p><BR><P>&NBSP;<b>d</b>");
    EXPECT_EQ(HtmlToPlainText(text), QStringLiteral("a  b\r\nc<BR><P>&NBSP;<b>d</b>"));
    // The argument itself is rewritten, and the same text is returned.
    EXPECT_EQ(text, QStringLiteral("a  b\r\nc<BR><P>&NBSP;<b>d</b>")); // changed in place too
}
