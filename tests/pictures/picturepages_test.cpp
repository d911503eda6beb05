// The picture site's page readers on strings: the picture kind of the menu marks, the
// query addresses, result sections and page bars, thumbnail and detail pages, and
// pages that are odd, huge or hold no markers at all.
#include "pictures/picturepages.h"

#include "picture_site.h"
#include "platform/cp936.h"
#include "platform/text.h"
#include "support/test_helpers.h"

#include <gtest/gtest.h>

using namespace picturepages;

TEST(PictureKind, FirstMarkedItemDecidesWallpaperSizesBeforeKinds)
{
    struct Case {
        int size;  // marked wallpaper size, -1 none
        int kind;  // marked picture kind, -1 none
        PictureKind expected;
    } cases[] = {
        {-1, -1, {5, 2}},
        {0, -1, {5, 4}},
        {1, -1, {5, 3}},
        {2, -1, {5, 2}},
        {3, -1, {5, 1}},
        {4, -1, {5, 5}},
        {5, -1, {5, 6}},
        {6, -1, {5, 7}},
        {7, -1, {5, 8}},
        {-1, 0, {1, 2}},
        {-1, 1, {2, 2}},
        {-1, 2, {9, 2}},
        {-1, 3, {8, 2}},
        // Two marks (never made by the menu): the wallpaper size comes first.
        {7, 3, {5, 8}},
    };
    for (const Case &c : cases) {
        std::array<bool, 8> sizes{};
        std::array<bool, 4> kinds{};
        if (c.size >= 0)
            sizes[c.size] = true;
        if (c.kind >= 0)
            kinds[c.kind] = true;
        EXPECT_EQ(KindFromMarks(sizes, kinds), c.expected) << c.size << " " << c.kind;
    }
}

TEST(PictureQueries, AddressesCarryTheEncodedSingerKindAndPage)
{
    const QString root = QStringLiteral("http://pics.test/");
    const QString host = QStringLiteral("pics.test");
    // 王菲 in code page 936, a blank and an ampersand that must not start a parameter.
    const QString singer = QStringLiteral("王菲 & co");
    const QString name = QStringLiteral("%CD%F5%B7%C6%20%26%20co");
    EXPECT_EQ(QueryAddress(Query::FirstResultPage, root, host, singer, {5, 2}),
              root + "pics?query=" + name + "&mode=5&mood=0&dheight=768&dwidth=1024&di=2&_asf=pics.test&w=05009900");
    EXPECT_EQ(QueryAddress(Query::WalkPage, root, host, singer, {1, 2}, 19),
              root + "pics?query=" + name +
                  "&page=19&mood=0&dheight=768&dwidth=1024&mode=1&di=2&_asf=pics.test&w=05000000&dr=1");
    EXPECT_EQ(QueryAddress(Query::ThumbnailPage, root, host, singer, {5, 8}, 3),
              root + "pics?query=" + name + "&page=3&mood=0&mode=5&di=8&_asf=pics.test&w=05000000&dr=1");
    EXPECT_EQ(QueryAddress(Query::FirstResultPage, QString(), host, singer, {5, 2}), QString());
}

TEST(PictureQueries, WalkCheckpointsRunFrom19To109)
{
    QList<int> points;
    for (int k = 0; k <= 10; ++k)
        points << WalkCheckpoint(k);
    EXPECT_EQ(points, QList<int>({19, 28, 37, 46, 55, 64, 73, 82, 91, 100, 109}));
}

TEST(ResultPages, SectionRunsBetweenItsMarkers)
{
    const QString page = picsite::ResultPage(picsite::Bar(1, 1, 3, 3));
    const SectionBounds b = ResultSectionBounds(page);
    const QString section = ResultSection(page, b);
    EXPECT_TRUE(section.startsWith(QStringLiteral("</div>")));
    EXPECT_TRUE(section.contains(kPageBar));
    EXPECT_FALSE(section.contains(kRelated));

    struct Case {
        QString page;
        qsizetype start, end;
    } cases[] = {
        // Without the colour-search marker the section starts at the 11th character.
        {QStringLiteral("0123456789abc相关搜索"), 11, 14},
        {QStringLiteral("在结果中按照主色调搜索x相关搜索"), 12, 13},
        // The related marker missing, or before the start.
        {QStringLiteral("在结果中按照主色调搜索xyz"), 12, 0},
        {QStringLiteral("相关搜索在结果中按照主色调搜索"), 16, 1},
    };
    for (const Case &c : cases) {
        const SectionBounds got = ResultSectionBounds(c.page);
        EXPECT_EQ(got.start, c.start) << c.page.toStdString();
        EXPECT_EQ(got.end, c.end) << c.page.toStdString();
        if (got.end <= got.start) {
            EXPECT_EQ(ResultSection(c.page, got), QString());
        }
    }
}

TEST(ResultPages, BarsCountTheirPagesAndShowTheirLastPage)
{
    struct Case {
        QString bar;
        int pieces;
        int count;
        int last; // -1: fewer than three pieces
    } cases[] = {
        // One page: no link at all.
        {picsite::Bar(1, 1, 1, 1), 1, 1, -1},
        // "[5]" holds no number in its first two of the last three characters.
        {picsite::Bar(1, 1, 5, 5), 6, 5, 0},
        {picsite::Bar(1, 1, 10, 40), 11, 10, 10},
        // The previous and next links do not count; the text after the last link does.
        {picsite::SiteBar(10, 40), 21, 19, 19},
        {picsite::SiteBar(19, 40), 21, 19, 28},
        // On the last page (no next link) the current page is in the text after the
        // last link, and the third-to-last piece is two pages before it.
        {picsite::SiteBar(40, 40), 11, 10, 38},
        // A three-digit page reads as its last two digits ("[109]": 9).
        {picsite::SiteBar(100, 120), 21, 19, 9},
    };
    for (const Case &c : cases) {
        const auto pieces = PageBarPieces(QStringLiteral("<p>") + c.bar + QStringLiteral("<div>"));
        ASSERT_TRUE(pieces.has_value()) << c.bar.toStdString();
        EXPECT_EQ(pieces->size(), c.pieces) << c.bar.toStdString();
        EXPECT_EQ(CountBarPages(*pieces), c.count) << c.bar.toStdString();
        if (c.last < 0)
            EXPECT_EQ(ErrorNumberOf([&] { LastBarPage(*pieces); }), rt::errSubscript);
        else
            EXPECT_EQ(LastBarPage(*pieces), c.last) << c.bar.toStdString();
    }
    EXPECT_FALSE(PageBarPieces(QStringLiteral("<div>no bar here</div>")).has_value());
    // A marker at the very end leaves an empty bar: no pieces.
    EXPECT_EQ(PageBarPieces(QStringLiteral("<div class=pagebar")), QStringList());
}

TEST(ResultPages, OddBarsCountWithoutFailing)
{
    // Pieces ending in the previous/next words only, an unclosed bar and a huge bar.
    EXPECT_EQ(CountBarPages(*PageBarPieces(QStringLiteral("pagebar>上一页</a>下一页</a>下一页"))), 0);
    EXPECT_EQ(CountBarPages(*PageBarPieces(QStringLiteral("pagebar><a>1<a>2<a>3"))), 1);
    QString huge = QStringLiteral("pagebar>");
    for (int i = 0; i < 40000; ++i)
        huge += QStringLiteral("<a>[1]</a>");
    // A count past a 16-bit integer is an overflow.
    EXPECT_EQ(ErrorNumberOf([&] { CountBarPages(*PageBarPieces(huge)); }), rt::errOverflow);
}

TEST(ThumbnailPages, ItemsGiveDetailLinksAndThumbnailAddresses)
{
    const QString page = picsite::ThumbnailPage({{QStringLiteral("detail?s=1"), QStringLiteral("http://t/a/1.jpg")},
                                                 {QStringLiteral("detail?s=2"),
                                                  QStringLiteral("http://t/a/2.gif?x=1")}});
    QString list = ThumbnailList(page);
    QStringList links, addresses;
    while (const auto link = NextDetailLink(list)) {
        links << *link;
        addresses << NextThumbnailAddress(list);
    }
    EXPECT_EQ(links, QStringList({"detail?s=1", "detail?s=2"}));
    EXPECT_EQ(addresses, QStringList({"http://t/a/1.jpg", "http://t/a/2.gif?x=1"}));

    // Without the list marker the page less its first 55 characters is the list.
    EXPECT_EQ(ThumbnailList(QString(60, QLatin1Char('x'))), QStringLiteral("xxxxx"));
    EXPECT_EQ(ThumbnailList(QStringLiteral("short")), QString());
}

TEST(ThumbnailPages, ItemsWithoutTheirEndsFailWithoutChangingTheList)
{
    struct Case {
        QString list;
        bool linkFails;
    } cases[] = {
        {QStringLiteral("<li><a href=\"detail?s=1\" alt=x><img src=\"a.jpg\" title=t>"), true},
        // " class=" right after the quote leaves no link to take.
        {QStringLiteral("<li><a href=\" class=x>"), true},
        {QStringLiteral("<li><a href=\"d\" class=x><img src=\"a.jpg\" alt=t>"), false},
    };
    for (const Case &c : cases) {
        QString list = c.list;
        if (c.linkFails) {
            EXPECT_EQ(ErrorNumberOf([&] { NextDetailLink(list); }), rt::errInvalidCall);
            EXPECT_EQ(list, c.list);
        } else {
            ASSERT_TRUE(NextDetailLink(list).has_value());
            const QString before = list;
            EXPECT_EQ(ErrorNumberOf([&] { NextThumbnailAddress(list); }), rt::errInvalidCall);
            EXPECT_EQ(list, before);
        }
    }
}

TEST(DetailPages, SectionListsThePicturesOfTheSet)
{
    const QString page = picsite::DetailPage({QStringLiteral("http://p/x/1.jpg"), QStringLiteral("http://p/x/2.bmp")});
    QString section = SetSection(page);
    QStringList addresses;
    while (const auto a = NextPictureAddress(section))
        addresses << *a;
    EXPECT_EQ(addresses, QStringList({"http://p/x/1.jpg", "http://p/x/2.bmp"}));

    // No "dl?url=": no picture. No related marker, or one before the start: a failure.
    QString none = SetSection(QStringLiteral("正在加载图片<a>保存此图</a>相关搜索"));
    EXPECT_FALSE(NextPictureAddress(none).has_value());
    EXPECT_EQ(ErrorNumberOf([] { SetSection(QStringLiteral("正在加载图片 dl?url=x\">保存此图")); }),
              rt::errInvalidCall);
    EXPECT_EQ(ErrorNumberOf([] { SetSection(QStringLiteral("相关搜索 正在加载图片")); }), rt::errInvalidCall);
    // An item without its end.
    QString open = QStringLiteral("dl?url=http://p/x/1.jpg");
    EXPECT_EQ(ErrorNumberOf([&] { NextPictureAddress(open); }), rt::errInvalidCall);
}

TEST(PictureFiles, NameIsTheAddressAfterItsLastSlash)
{
    const struct {
        const char *address, *name;
    } cases[] = {
        {"http://p/x/1.jpg", "1.jpg"}, {"http://p/x/1.jpg?size=big", "1.jpg?size=big"},
        {"http://p/x/", ""},           {"noslash.gif", "noslash.gif"},
        {"http://p/x/..", ".."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureFileName(QString::fromUtf8(c.address)), QString::fromUtf8(c.name)) << c.address;
}

TEST(PicturePagesBadInput, HugeAndGarbledPagesAreReadWholeOrEndCleanly)
{
    // A result page far past 32 KB still has its bar read.
    const QString filler(200000, QLatin1Char('x'));
    const QString big = QStringLiteral("在结果中按照主色调搜索") + filler + picsite::Bar(1, 1, 4, 4) +
                        QStringLiteral("相关搜索");
    const auto pieces = PageBarPieces(ResultSection(big, ResultSectionBounds(big)));
    ASSERT_TRUE(pieces.has_value());
    EXPECT_EQ(CountBarPages(*pieces), 4);

    // Invalid code page 936 bytes decode as replacement characters; the markers around
    // them still cut.
    const QByteArray bytes = rt::ToCP936(QStringLiteral("正在加载图片")) + QByteArray("\x81\xff\x80 dl?url=http://p/") +
                             QByteArray("\xfe/a.jpg\">") + rt::ToCP936(QStringLiteral("保存此图相关搜索"));
    QString section = SetSection(rt::FromCP936(bytes));
    const auto a = NextPictureAddress(section);
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(a->startsWith(QStringLiteral("http://p/")));
    EXPECT_TRUE(a->endsWith(QStringLiteral("/a.jpg")));

    // Pages without any marker.
    for (const QString &page : {QString(), QStringLiteral("<html></html>"), QString(70, QChar(0xFFFD))}) {
        QString list = ThumbnailList(page);
        EXPECT_FALSE(NextDetailLink(list).has_value());
        EXPECT_FALSE(PageBarPieces(ResultSection(page, ResultSectionBounds(page))).has_value());
        EXPECT_NE(ErrorNumberOf([&] { SetSection(page); }), 0);
    }
}
