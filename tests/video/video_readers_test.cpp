// The video site's page readers on strings: the result total, the result entries with
// their highlighting, the path script's server lines, the video page's server and
// file, the media address they make and the search address.
#include "platform/textfile.h"
#include "video/videosearch.h"
#include "video_pages.h"

#include <gtest/gtest.h>

using namespace video;

TEST(VideoReaders, TotalIsTheLeadingNumberBetweenItsMarkersWithinSixteenBits)
{
    const struct {
        const char *page;
        int total;
    } cases[] = {
        {"x 总数：<b>41</b> y", 41},
        {"总数：<b>  7 条</b>", 7},
        {"总数：<b>32767</b>", 32767},
        {"总数：<b>32768</b>", 0},   // beyond the 16-bit range
        {"总数：<b>1e300</b>", 0},
        {"总数：<b>1e999</b>", 0},   // too large for any number
        {"总数：<b>-5</b>", -5},
        {"总数：<b>2.5</b>", 2},     // rounded half to even
        {"总数：<b>many</b>", 0},
        {"总数：<b></b>", 0},
        {"总数:<b>12</b>", 0},       // a plain colon is no marker
        {"总数：<b>12", 0},          // no end
        {"</b>12 总数：<b>", 0},     // the end must follow the marker
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadVideoTotal(QString::fromUtf8(c.page)), c.total) << c.page;
}

TEST(VideoReaders, ResultEntriesUntilAMarkerIsMissing)
{
    const QString hl = QStringLiteral("<span class=\"searchhighlight\">月亮</span>");
    const QString page = QStringLiteral("<html>总数：<b>3</b>") +
                         VideoEntry("mtv/1.html", "邓丽君", hl + "代表我的心") +
                         VideoEntry("mtv/2.html", " <span class=\"searchhighlight\">王菲</span> ", "  红豆  ") +
                         VideoEntry("a.html", "", "") +
                         // no link marker follows: reading ends
                         QStringLiteral("· <a href=\"/mtv/4.html\">[x] y</a>");
    const std::vector<VideoResult> rows = ReadVideoResults(page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Path, QStringLiteral("mtv/1.html"));
    EXPECT_EQ(rows[0].Singer, QStringLiteral("邓丽君"));
    EXPECT_EQ(rows[0].Title, QStringLiteral("月亮代表我的心"));
    // The singer stays as the entry gives it: neither trimmed nor stripped.
    EXPECT_EQ(rows[1].Singer, QStringLiteral(" <span class=\"searchhighlight\">王菲</span> "));
    EXPECT_EQ(rows[1].Title, QStringLiteral("  红豆  "));
    EXPECT_EQ(rows[2].Path, QStringLiteral("a.html"));
    EXPECT_TRUE(rows[2].Title.isEmpty());

    // The next entry is looked for from the title on, so a row marker inside a title
    // starts the next entry.
    const QString nested = VideoEntry("p1", "s1",
                                      QStringLiteral("t · <a href=\"/p2\" target=\"_blank\" "
                                                     "class=\"searchtitle\">[s2] t2"));
    const std::vector<VideoResult> two = ReadVideoResults(nested);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].Path, QStringLiteral("p2"));
    EXPECT_EQ(two[1].Title, QStringLiteral("t2"));

    // A limit stops the reading.
    EXPECT_EQ(ReadVideoResults(page, 2).size(), 2u);
    EXPECT_TRUE(ReadVideoResults(page, 0).empty());

    // Entries whose link marker is missing give no rows at all.
    EXPECT_TRUE(ReadVideoResults(QStringLiteral("· <a href=\"/x.html\">[a] b</a>")).empty());
    EXPECT_TRUE(ReadVideoResults(QString()).empty());

    QString text = QStringLiteral("<span class=\"searchhighlight\">a</span>b</span><span class=\"searchhighlight\">");
    EXPECT_EQ(StripHighlight(text), QStringLiteral("ab"));
    EXPECT_EQ(text, QStringLiteral("ab"));
}

TEST(VideoReaders, PathScriptLinesNameServers)
{
    const struct {
        const char *line;
        bool accepted;
        const char *name;
        const char *base;
    } cases[] = {
        {"s1=\"base/\";", true, "s1", "base/"},
        {"  var s2 =\" http://127.0.0.1:8080/mtv/ \"; ", true, "var s2", "http://127.0.0.1:8080/mtv/"},
        {"s1 = \"base/\";", false, "", ""},   // a blank before the equals sign: no marker
        {"s1=\"a\";s2=\"b\";", false, "", ""}, // two assignment markers
        {"s1=\"base/\"", false, "", ""},      // no end marker after the assignment
        {"s3=\"x\";y\";", true, "s3", "xy"},   // every end marker goes
        {"=\"\";", true, "", ""},
        {"<script>alert(1)</script>", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<VideoServer> servers = ReadPathScript({QString::fromUtf8(c.line)});
        ASSERT_EQ(servers.size(), c.accepted ? 1u : 0u);
        if (c.accepted) {
            EXPECT_EQ(servers[0].Name, QString::fromUtf8(c.name));
            EXPECT_EQ(servers[0].Base, QString::fromUtf8(c.base));
        }
    }
    const std::vector<VideoServer> order = ReadPathScript({"a=\"1\";", "junk", "b=\"2\";", "a=\"3\";"});
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2].Base, QStringLiteral("3"));
}

TEST(VideoReaders, PathScriptsWithLineFeedsAloneNameTheSameServers)
{
    // The script's text cut into lines as the resolution reads the file.
    const struct {
        const char *name;
        const char *text;
    } cases[] = {
        {"CR LF", "s1=\"http://h/\";\r\ns2=\"x\";\r\n"},
        {"LF alone", "s1=\"http://h/\";\ns2=\"x\";\n"},
        {"LF alone, no end", "s1=\"http://h/\";\ns2=\"x\";"},
        {"an empty line between", "s1=\"http://h/\";\n\ns2=\"x\";\n"},
        {"mixed", "s1=\"http://h/\";\r\ns2=\"x\";\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<VideoServer> servers = ReadPathScript(rt::SplitLines(QString::fromUtf8(c.text)));
        ASSERT_EQ(servers.size(), 2u);
        EXPECT_EQ(servers[0].Name, QStringLiteral("s1"));
        EXPECT_EQ(servers[0].Base, QStringLiteral("http://h/"));
        EXPECT_EQ(servers[1].Name, QStringLiteral("s2"));
        EXPECT_EQ(servers[1].Base, QStringLiteral("x"));
    }
}

TEST(VideoReaders, VideoPagesNameAServerAndAFileThatMakeTheMediaAddress)
{
    const std::vector<VideoServer> servers = ReadPathScript({"s1=\"http://h1/base/\";", "s2=\" \";",
                                                             "s1=\"http://h2/\";"});
    const QString def = QStringLiteral("http://video:8080/mtv/");
    const struct {
        const char *page;
        const char *media; // "" for a failed resolution
    } cases[] = {
        {"var url=s1; var strFilename=\"a/b.wmv\";", "http://h1/base/a/b.wmv"},
        {"x\r\nvar url=s9;\nvar strFilename=\"a/b.wmv\"; y", "http://video:8080/mtv/a/b.wmv"},
        {"var url= s1;var strFilename=\"a/b.wmv\";", "http://video:8080/mtv/a/b.wmv"}, // a leading blank
        {"var url=s2;var strFilename=\"c.asf\";", "http://video:8080/mtv/c.asf"},     // a blank base
        {"var url=;var strFilename=\"c.asf\";", "http://video:8080/mtv/c.asf"},
        {"var strFilename=\"a.wmv\"; var url=s1;", ""}, // the file marker must follow the server's
        {"var url=s1 var strFilename=\"a.wmv\"", ""},
        {"var url=s1; var strFilename=\"a.wmv\"", ""},
        {"var url=s1;", ""},
        {"<html>404</html>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        const std::optional<VideoFile> file = ReadVideoPage(QString::fromUtf8(c.page));
        const QString media = file ? VideoMediaAddress(servers, *file, def) : QString();
        EXPECT_EQ(media, QString::fromUtf8(c.media));
    }
    EXPECT_EQ(VideoMediaAddress({}, {QStringLiteral("s1"), QStringLiteral("x.rm")}, def), def + QStringLiteral("x.rm"));
}

TEST(VideoReaders, SearchAddressEncodesTheKeywordAsCodePage936)
{
    EXPECT_EQ(VideoSearchAddress(QStringLiteral("http://127.0.0.1:1/"), QStringLiteral("月亮 a&b"), 3),
              QStringLiteral("http://127.0.0.1:1/mtv/search.php?search=1&keywords=%D4%C2%C1%C1%20a%26b&page=3"));
    EXPECT_EQ(VideoSearchAddress(QString(), QStringLiteral("x"), 1), QString());
}

TEST(VideoReaders, PagesOfJunkNeverBreakTheReaders)
{
    // Pages cut together from marker pieces, very long lines and script: whatever the
    // readers make of them stays within the page and never fails.
    const QStringList pieces = {kTotalMarker,
                                kTotalEnd,
                                kRowMarker,
                                kLinkMarker,
                                kSingerMarker,
                                kEntryEnd,
                                kHighlightStart,
                                kHighlightEnd,
                                kAssignMarker,
                                kEndMarker,
                                kServerMarker,
                                kFileMarker,
                                QStringLiteral(";"),
                                QStringLiteral("<script>eval('x')</script>"),
                                QStringLiteral("99999999999999999999"),
                                QString(40000, QLatin1Char('x')),
                                QStringLiteral("\r\n"),
                                QStringLiteral("月")};
    quint32 seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 120; ++round) {
        QString page;
        const int n = int(next() % 40);
        for (int i = 0; i < n; ++i)
            page += pieces[int(next() % pieces.size())];
        const int total = ReadVideoTotal(page);
        EXPECT_GE(total, -32768);
        EXPECT_LE(total, 32767);
        for (const VideoResult &r : ReadVideoResults(page))
            EXPECT_LE(r.Path.size() + r.Singer.size() + r.Title.size(), page.size());
        const std::vector<VideoServer> servers = ReadPathScript(page.split(QStringLiteral("\r\n")));
        for (const VideoServer &s : servers)
            EXPECT_FALSE(s.Base.contains(kEndMarker));
        if (const std::optional<VideoFile> f = ReadVideoPage(page)) {
            EXPECT_TRUE(page.contains(f->File));
        }
    }
}
