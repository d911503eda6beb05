// The singer page readers on strings: the search result's link, the photo address and
// the profile fields, the biography, the song titles, and the repeated-list cut they
// share with the album pages.
#include "lists/pagecuts.h"
#include "info/singerpages.h"
#include "platform/cp936.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

using namespace singerpages;

namespace {

// The photo address is the text between the quotes after src=, found after the starIntro block
// opens; the " onerror=" that follows ends it, and the cut's rest starts there.
const QString kPhotoBlock = QStringLiteral(R"(<div class="starIntro"><img src="http://h/p/jay.jpg" onerror="x">)");
// Five profile fields in page order: the name inside dt, then four dd values, each after its label
// and a full-width colon; only the value text is expected back, so "专辑数：12" gives "12".
const QString kFields = QStringLiteral("<dl><dt>周杰伦</dt> <dd>英文名：Jay Chou</dd> <dd>所属地区：台湾</dd> "
                                       "<dd>专辑数：12</dd> <dd>单曲数：150</dd></dl>");

} // namespace

// A link is given only when the strong-and-anchor start and the target-and-font end are both
// found; the href value between them is the result, and any other case gives an absent optional
// rather than an empty string.
TEST(SingerPages, SearchResultGivesTheSingerPageLinkOnlyWithBothMarkers)
{
    struct Case {
        const char *page;
        std::optional<QString> link;
    } cases[] = {
        {R"(<p><strong><a href="/singer/1.html" target="_blank"><font>周</font></a></strong>)",
         QStringLiteral("/singer/1.html")},
        {R"(<strong><a href="/s/2.html"><font>)", std::nullopt},  // no end marker
        {R"(<a href="/s/3.html" target="_blank"><font>)", std::nullopt}, // no start marker
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Comparing with std::optional makes an empty-string link and no link two different
        // results.
        EXPECT_EQ(SingerPageLink(QString::fromUtf8(c.page)), c.link);
    }
}

TEST(SingerPages, SearchAddressSendsTheNameAsCodePage936)
{
    // The base address and the fixed query are joined as they are; the name is encoded in code
    // page 936 with its inner space kept, so nothing is trimmed here.
    EXPECT_EQ(SingerSearchAddress(QStringLiteral("http://m"), QStringLiteral("周 杰")),
              QStringLiteral("http://m/music.so?as=t&st=heat&query=") +
                  rt::PercentEncodeCP936(QStringLiteral("周 杰")));
    // Reserved ASCII is percent-encoded too ("&" as %26, "=" as %3D), so a typed name cannot add
    // its own query parameters.
    EXPECT_TRUE(SingerSearchAddress(QStringLiteral("http://m"), QStringLiteral("a&b=c")).endsWith("query=a%26b%3Dc"));
}

TEST(SingerPages, PhotoAddressLiesBetweenTheQuotesAndTheFieldsFollowIt)
{
    // The leading "<html>" shows that the photo block does not have to open the page.
    const PhotoCut cut = CutPhotoAddress(QStringLiteral("<html>") + kPhotoBlock + kFields);
    EXPECT_EQ(cut.address, QStringLiteral("http://h/p/jay.jpg"));
    // The rest begins right after the closing quote, so the field reader works on the text after
    // the photo and not on the whole page.
    EXPECT_TRUE(cut.rest.startsWith(QStringLiteral(" onerror=")));
    EXPECT_EQ(CutProfileFields(cut.rest),
              QStringList({QStringLiteral("周杰伦"), QStringLiteral("Jay Chou"), QStringLiteral("台湾"),
                           QStringLiteral("12"), QStringLiteral("150")}));
}

TEST(SingerPages, PageWithoutAPhotoStillHasItsFields)
{
    const QString fields = QStringLiteral("<dl><dt>A</dt> <dd>英文名：B</dd> <dd>所属地区：C</dd> <dd>专辑数：1</dd> "
                                          "<dd>单曲数：2</dd></dl>");
    // Each page breaks the marker sequence at a different point; in the last one " onerror=" comes
    // before the picture, so it cannot end an address.
    const QString pages[] = {
        QStringLiteral("<html><body>") + fields,                                         // no photo block
        QStringLiteral(R"(<div class="starIntro">)") + fields,                           // a block without a picture
        QStringLiteral(R"(<div class="starIntro"><img src="http://h/p.jpg">)") + fields, // no " onerror="
        QStringLiteral(R"(<div class="starIntro" onerror="x"><img src="http://h/p.jpg">)") + fields, // before it
    };
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        const PhotoCut cut = CutPhotoAddress(page);
        // No address is read, but the rest still holds the fields, so a failed photo cut never
        // costs the profile.
        EXPECT_FALSE(cut.address);
        EXPECT_EQ(CutProfileFields(cut.rest),
                  QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("1"),
                               QStringLiteral("2")}));
    }
    // An empty address is a photo without a name.
    EXPECT_EQ(CutPhotoAddress(QStringLiteral(R"(starIntro"><img src="" onerror="x">)")).address, QString());
}

// Fields are read in order, and reading stops at the first field whose end marker is not after its
// start marker.
TEST(SingerPages, FieldsAreCutUntilAnEndMarkerComesBeforeItsStart)
{
    struct Case {
        QString rest;
        // How many fields the cut returns.
        int cut;
    } cases[] = {
        {kFields, 5},
        // The region's end comes first: name and English name are cut, nothing after.
        {QStringLiteral("<dt>A</dt>x<dd>英文名：B</dd>x</dd><dd>所属地区：C</dd>"), 2},
        // No name end at all.
        {QStringLiteral("<dt>A <dd>英文名：B</dd>"), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rest.toStdString());
        // In the second case the "</dd>" after "x" comes before the region's "<dd>", so only the
        // name and the English name are counted.
        EXPECT_EQ(CutProfileFields(c.rest).size(), c.cut);
    }
}

TEST(SingerPages, BiographyItemsBecomeLines)
{
    // The second item loses its ">>阅读全部" tail, while tags inside an item stay; every item, the
    // last one too, ends with CRLF.
    const Biography three = ReadBiography(QStringLiteral(
        "<h3>歌手资料</h3><ul><li>生于台湾</li><li>2000年出道>>阅读全部</li><li>代表作<b>七里香</b></li></ul>"));
    EXPECT_TRUE(three.found);
    EXPECT_EQ(three.text, QStringLiteral("生于台湾\r\n2000年出道\r\n代表作<b>七里香</b>\r\n"));

    // The heading is there but the list ends before any item, so found is true and the text is
    // absent; the item after "</ul>" is not read.
    const Biography noList = ReadBiography(QStringLiteral("歌手资料 </ul> <li>x</li>"));
    EXPECT_TRUE(noList.found);
    EXPECT_FALSE(noList.text);
    // Without the heading nothing is found, even though the list has items.
    EXPECT_FALSE(ReadBiography(QStringLiteral("<ul><li>x</li></ul>")).found);
}

TEST(SingerPages, SongTitlesOfTheTable)
{
    // Titles come from each td's title attribute inside the hotsongTable table, in row order.
    EXPECT_EQ(ReadSongTitles(QStringLiteral(R"(<table id="hotsongTable"><tr><td title="晴天"><input/></td></tr>)"
                                            R"(<tr><td title="稻香"><input/></td></tr></table>)")),
              QStringList({QStringLiteral("晴天"), QStringLiteral("稻香")}));
    // A table with no rows gives an empty list, which differs from the absent result below.
    EXPECT_EQ(ReadSongTitles(QStringLiteral(R"(<table id="hotsongTable"></table>)")), QStringList());
    // Without the table marker the result is absent, even though a titled cell is present.
    EXPECT_FALSE(ReadSongTitles(QStringLiteral(R"(<td title="晴天"><input/>)")));
}

TEST(PageCuts, RepeatedItemsStopAtTheFirstMissingMarkerAndNeverSwallowTheNextRow)
{
    struct Case {
        const char *text;
        const char *lead;
        QStringList items;
    } cases[] = {
        {"<s>a<e><s>b<e>", "", {"a", "b"}},
        {"<s>a<e><s>b", "", {"a"}},                 // the last row has no end
        {"<s>a<s>b<e>", "", {"a", "b"}},             // a row cut short ends at the next row
        {"<s>x>a<e><s>y>b<e>", ">", {"a", "b"}},     // the lead is cut first
        {"<s>x a<e>", ">", {}},                      // no lead
        {"", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pagecuts::RepeatedItems(QString::fromUtf8(c.text), QStringLiteral("<s>"), QString::fromUtf8(c.lead),
                                          QStringLiteral("<e>")),
                  c.items);
    }

    // 200,000 rows whose ends are all missing but the last: linear, and no row holds
    // the rows after it.
    QString page = QStringLiteral("<s>x").repeated(200000) + QStringLiteral("<e>");
    // No lead is given and only the last row has an end marker; each row is still ended by the
    // next row's start.
    const QStringList items = pagecuts::RepeatedItems(page, QStringLiteral("<s>"), QString(), QStringLiteral("<e>"));
    // All 200,000 rows are kept, so the missing ends did not drop any row.
    ASSERT_EQ(items.size(), 200000);
    EXPECT_EQ(items.front(), QStringLiteral("x"));
    EXPECT_EQ(items.back(), QStringLiteral("x"));
}

// Blanks are skipped, then digits are read up to the first other character and capped at 30: "45"
// and a 20-digit run both give 30 with no wrap-around, "007张" gives 7, and text that opens with a
// non-digit gives 0.
TEST(PageCuts, LeadingNumberSkipsBlanksAndIsCapped)
{
    struct Case {
        const char *text;
        int number;
    } cases[] = {{"45", 30}, {" 3 ", 3}, {"", 0}, {"x3", 0}, {"99999999999999999999", 30}, {"007张", 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pagecuts::LeadingNumber(QString::fromUtf8(c.text), 30), c.number);
    }
}
