// The hidden browser: documents read with gumbo (no script runs), the nesting
// measure and pages that must not bring it down, and navigation against the fixture
// server, which always completes.
#include "platform/browser.h"
#include "platform/cp936.h"
#include "platform/htmldepth.h"
#include "support/fixture_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QPair>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Polls condition while running the event loop for at most 20 ms at a time, so network and server
// signals get delivered; it returns true as soon as the condition holds, even on the first check,
// and false once ms have passed.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

QString fixtureText(const char *name)
{
    QFile f(QStringLiteral(CW_FIXTURES_DIR "/") + QString::fromLatin1(name));
    // A fixture that cannot be opened gives an empty string, which parses as an empty page and
    // fails the assertions rather than crashing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

HtmlElement firstWithTag(const HtmlDocument &doc, const QString &tag)
{
    // Tag names are compared exactly, so callers pass the upper case that all() reports; the first
    // match in document order wins, and a null element stands for none.
    for (const HtmlElement &e : doc.all())
        if (e.tagName() == tag)
            return e;
    return HtmlElement();
}

// The depth of the element tree, walked with a stack of the test's own.
int treeDepth(const HtmlElement &root)
{
    int deepest = 0;
    // Each entry pairs an element with its depth, the root counting 1; taking from the end walks
    // depth first, with memory growing on the heap rather than the call stack, so the 200000-level
    // trees below can be measured.
    QList<QPair<HtmlElement, int>> pending{{root, 1}};
    while (!pending.isEmpty()) {
        const QPair<HtmlElement, int> next = pending.takeLast();
        deepest = qMax(deepest, next.second);
        for (const HtmlElement &child : next.first.children())
            pending.append({child, next.second + 1});
    }
    return deepest;
}

TEST(HtmlDocumentTest, ElementsAsABrowserReportsThem)
{
    const HtmlDocument doc = HtmlDocument::Parse(fixtureText("browser_links.html"),
                                                 QStringLiteral("http://127.0.0.1:1/dir/list.html"));
    const QList<HtmlElement> all = doc.all();
    ASSERT_FALSE(all.isEmpty());
    // Tag names come back in upper case, as a browser reports them.
    EXPECT_EQ(all.first().tagName(), "HTML");
    EXPECT_EQ(doc.title(), QStringLiteral("链接 页"));

    // The script did not run: the first "urla" anchor is the page's own.
    const HtmlElement urla = doc.getElementById("urla");
    EXPECT_EQ(urla.tagName(), "A");
    // href() is resolved against the page address, while getAttribute("HREF") returns the value as
    // written in the markup.
    EXPECT_EQ(urla.href(), "http://127.0.0.1:1/dir/song.html?id=1&type=mp3");
    EXPECT_EQ(urla.getAttribute("HREF"), "song.html?id=1&type=mp3");
    EXPECT_EQ(urla.innerText(), QStringLiteral("歌曲 & 歌手"));

    QStringList hrefs;
    for (const HtmlElement &a : doc.getElementsByTagName("a"))
        hrefs << a.href();
    EXPECT_EQ(hrefs, (QStringList{"http://127.0.0.1:1/dir/song.html?id=1&type=mp3", "http://127.0.0.1:1/abs/path",
                                  "http://other.example/x", "http://127.0.0.1:1/up.html#frag", ""}));
    EXPECT_EQ(firstWithTag(doc, "IMG").src(), "http://127.0.0.1:1/dir/pic/photo.jpg");

    const HtmlElement intro = doc.getElementById("intro");
    EXPECT_EQ(intro.tagName(), "P");
    // innerText joins the paragraph's two lines with \r\n, and the table's two pieces of text with
    // a tab.
    EXPECT_EQ(intro.innerText(), QStringLiteral("第一段 文字\r\n第二行"));
    EXPECT_TRUE(doc.getElementById("Intro").isNull()); // ids match exactly
    EXPECT_EQ(doc.getElementsByTagName("DIV").value(0).innerText(), "in line");
    EXPECT_EQ(doc.getElementsByTagName("table").value(0).innerText(), "a\tb");

    // The page text as the notice reader walks it: the HTML element's markup.
    const QString html = firstWithTag(doc, "HTML").innerHTML();
    // Searched in an upper-cased copy so the tag is found however the markup writes it; the slice
    // taken from there keeps its case and its escapes.
    const qsizetype option = html.toUpper().indexOf("<OPTION");
    ASSERT_GE(option, 0);
    EXPECT_TRUE(html.mid(option).startsWith(QStringLiteral("<option value=\"1\">最新公告 &lt;新&gt;</option>")));
    EXPECT_TRUE(doc.body().innerText().contains(QStringLiteral("第二行")));
    // The script's source text is not part of the body's text.
    EXPECT_FALSE(doc.body().innerText().contains("document.write"));
}

TEST(HtmlDocumentTest, BaseAddressesAndCharactersOutsideAscii)
{
    const HtmlDocument doc = HtmlDocument::Parse(
        QStringLiteral("<head><base href=\"http://h.example/b/\"></head><a href=\"s?k=歌&amp;x=1\">x</a>"
                       "<a href=\" /路径 \">y</a><a href=\"\">z</a>"),
        QStringLiteral("http://127.0.0.1:1/page"));
    // The second href has spaces around it, which are dropped before resolving, so no %20 appears
    // in its result.
    const QList<HtmlElement> a = doc.getElementsByTagName("A");
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].href(), "http://h.example/b/s?k=%B8%E8&x=1"); // the query in the page's code page
    EXPECT_EQ(a[1].href(), "http://h.example/%E8%B7%AF%E5%BE%84"); // the path in UTF-8
    // An empty href resolves to the base address itself.
    EXPECT_EQ(a[2].href(), "http://h.example/b/");

    // A default-constructed document already holds the three elements of an empty page.
    const HtmlDocument empty;
    EXPECT_EQ(empty.all().size(), 3); // html, head, body
    EXPECT_TRUE(empty.getElementById("x").isNull());
    // A missed lookup gives a null element whose accessors still answer, here with an empty href.
    EXPECT_EQ(empty.getElementById("x").href(), "");
}

TEST(HtmlDocumentTest, PagesDecodeAsCodePage936UnlessTheyNameUtf8)
{
    const QString text = QStringLiteral("歌曲·—");
    // The text as code page 936 bytes: with no charset, or with gb2312 named, the page decodes
    // back to it.
    const QByteArray gb = rt::ToCP936(text);
    EXPECT_EQ(DecodePage(gb, "text/html"), text);
    EXPECT_EQ(DecodePage(gb, "text/html; charset=gb2312"), text);
    EXPECT_EQ(DecodePage(text.toUtf8(), "text/html; charset=UTF-8"), text);
    // A charset named in a meta tag, in either form below, switches to UTF-8, and the tag stays in
    // the result.
    EXPECT_EQ(DecodePage("<meta charset=\"utf-8\">" + text.toUtf8(), ""), "<meta charset=\"utf-8\">" + text);
    EXPECT_EQ(DecodePage("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">" + text.toUtf8(), ""),
              "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">" + text);
    // A UTF-8 byte order mark selects UTF-8 and is dropped from the text.
    EXPECT_EQ(DecodePage("\xEF\xBB\xBF" + text.toUtf8(), ""), text);
}

TEST(HtmlDocumentTest, NoPageBringsTheBrowserDown)
{
    // Pages that crashed the program (on release, on load, on reading) or froze it.
    // Each is built down to the depth limit; what comes before the deep part reads as
    // on any page.
    const QString before = QStringLiteral("<p id=first>before</p>");
    struct Case {
        const char *name;
        QString page;
    } cases[] = {
        {"400,000 unclosed spans", before + QStringLiteral("<span>").repeated(400000)},
        {"1,000,000 unclosed spans with text", before + QStringLiteral("<span>x").repeated(1000000)},
        {"100,000 nested divs",
         before + QStringLiteral("<div>").repeated(100000) + QStringLiteral("</div>").repeated(100000)},
        {"100,000 self-closed divs", before + QStringLiteral("<div/>").repeated(100000)},
    };
    // MaxDepth is the limit every case is cut at.
    const int limit = HtmlDocument::MaxDepth();
    for (const Case &c : cases) {
        const HtmlDocument doc = HtmlDocument::Parse(c.page, QStringLiteral("http://127.0.0.1:1/"));
        EXPECT_EQ(doc.getElementById("first").innerText(), "before") << c.name;
        // The tree from HTML down reaches exactly the limit: each page nests past it and is cut
        // there.
        EXPECT_EQ(treeDepth(doc.documentElement()), limit) << c.name;
        EXPECT_EQ(doc.all().size(), limit + 2) << c.name; // with HEAD and the P
        EXPECT_TRUE(doc.body().innerText().startsWith("before")) << c.name;
        // What is kept is still closed off as a whole document.
        EXPECT_TRUE(doc.documentElement().outerHTML().endsWith("</body></html>")) << c.name;
    }
}

TEST(HtmlDocumentTest, DeepTreesAreReadWithoutRecursion)
{
    // Far deeper than any walk on the call stack survives.
    const int levels = 200000;
    // Raised above the page's depth so nothing is cut and the whole 200000-level tree is built.
    HtmlDocument::SetMaxDepth(levels + 10);
    {
        const HtmlDocument doc = HtmlDocument::Parse(QStringLiteral("<span>").repeated(levels) +
                                                         QStringLiteral("<a id=urla href=/deep>deep</a>"),
                                                     QStringLiteral("http://127.0.0.1:1/"));
        // levels spans plus HTML, HEAD, BODY and the A: levels + 4.
        EXPECT_EQ(doc.all().size(), levels + 4);
        EXPECT_EQ(doc.getElementById("urla").href(), "http://127.0.0.1:1/deep");
        const HtmlElement body = doc.body();
        EXPECT_EQ(body.getElementsByTagName("span").size(), levels);
        EXPECT_EQ(body.getElementsByTagName("a").value(0).href(), "http://127.0.0.1:1/deep");
        EXPECT_EQ(body.innerText(), "deep");
        const QString markup = QStringLiteral("<span>").repeated(levels) +
                               QStringLiteral("<a id=\"urla\" href=\"/deep\">deep</a>") +
                               QStringLiteral("</span>").repeated(levels);
        // Compared with == inside EXPECT_TRUE, so a failure reports no strings of millions of
        // characters.
        EXPECT_TRUE(body.innerHTML() == markup);
        EXPECT_TRUE(body.outerHTML() == "<body>" + markup + "</body>");
    } // and the tree is released
    // Set only after the block, so the documents are released under the raised limit and the
    // following tests run with 2000.
    HtmlDocument::SetMaxDepth(2000);
}

TEST(HtmlDocumentTest, APageThatFailsTheParsersOwnChecksReadsAsEmpty)
{
    // Foreign content holding selects in a table makes gumbo give up on the page.
    const HtmlDocument broken = HtmlDocument::Parse(
        QStringLiteral("<p id=a>text</p><table><math><select><mi><select><td>"), QStringLiteral("about:blank"));
    // Three elements, as in an empty document: the P before the failing part is not kept either.
    EXPECT_EQ(broken.all().size(), 3);
    EXPECT_TRUE(broken.getElementById("a").isNull());
    // The next page reads as usual.
    EXPECT_EQ(HtmlDocument::Parse(QStringLiteral("<p id=a>text</p>"), QStringLiteral("about:blank"))
                  .getElementById("a")
                  .innerText(),
              "text");
}

// How deep a page nests is measured before it is parsed: pages that only look long
// (thousands of unclosed list items, rows, paragraphs) measure as shallow as they
// are, deep ones are cut at the limit, and no measure is shallower than the document
// the parser builds from the same text.

QString times(const char *piece, int n)
{
    return QString::fromUtf8(piece).repeated(n);
}

TEST(HtmlNesting, PagesThatOnlyLookDeepAreMeasuredAsTheyAre)
{
    // More repetitions than the limit below, so that each wrongly kept element would
    // cut the page.
    const int n = 1500;
    struct Case {
        const char *name;
        QString page;
        int deepest;
    };
    // deepest counts HTML as 1, as treeDepth does: list items left open measure 4 for HTML, BODY,
    // UL and one LI, since each LI closes the one before.
    const Case cases[] = {
        {"list items left open", "<ul>" + times("<li>item", n), 4},
        {"nested lists", times("<ul><li>a<ul><li>b</ul></ul>", n), 6},
        {"paragraphs left open", times("<p>text", n), 3},
        {"rows and cells left open", "<table>" + times("<tr><td>a<td>b", n), 6},
        {"a closed table per row", times("<table><tr><td>x</td></tr></table>", n), 6},
        {"options left open", "<select>" + times("<option>x", n), 4},
        {"groups of options", "<select>" + times("<optgroup label=g><option>x", n), 5},
        {"terms and definitions", "<dl>" + times("<dt>a<dd>b", n), 4},
        {"headings left open", times("<h1>a<h2>b", n), 3},
        {"links left open", times("<a href=x>link", n), 3},
        {"fonts left open in paragraphs", times("<p><font color=red>x", n), 7},
        {"bold across blocks", times("<div><b>x</div>", n), 7},
        {"forms closed inside blocks", times("<form><div>x</form></div>", n), 4},
        {"shapes in a picture", "<svg>" + times("<path d='M0 0'/>", n) + "</svg>", 4},
        {"markup in scripts, comments and quotes",
         "<script>" + times("<div>", n) + "</script><!--" + times("<div>", n) + "-->" +
             times("<span title='<div>'>x</span>", n),
         3},
        {"closed elements", times("<div><span>x</span></div>", n), 4},
    };
    for (const Case &c : cases) {
        const QByteArray utf8 = c.page.toUtf8();
        // 1000 is the limit; keep is how many bytes to pass on, the whole page when nothing is
        // cut.
        const HtmlNesting nesting = MeasureHtmlNesting(utf8, 1000);
        EXPECT_EQ(nesting.keep, utf8.size()) << c.name;
        EXPECT_EQ(nesting.deepest, c.deepest) << c.name;
        // The measure may be deeper than the tree the parser builds but never shallower.
        EXPECT_GE(nesting.deepest, treeDepth(HtmlDocument::Parse(c.page, "about:blank").documentElement())) << c.name;
    }
}

TEST(HtmlNesting, DeepPagesAreCutAtTheTagPastTheLimit)
{
    const int limit = 1000;
    // Five times the limit, so every page nests well past it.
    const int n = 5000;
    struct Deep {
        const char *name;
        QString page;
        const char *piece; // the repeated piece; the cut falls before a piece
        int perPiece;      // the elements each piece opens
    } cases[] = {
        {"nested divs", times("<div>", n), "<div>", 1},
        {"self-closed divs", times("<div/>", n), "<div/>", 1},
        {"unclosed spans with text", times("<span>x", n), "<span>x", 1},
        {"end tags that cannot reach", times("<span><div></span>", n), "<span><div></span>", 2},
        {"tables in cells", times("<table><td>", n), "<table><td>", 4},
        {"bold left open", times("<b>", n), "<b>", 1},
        {"foreign content", "<svg>" + times("<g>", n), "<g>", 1},
    };
    for (const Deep &c : cases) {
        const QByteArray utf8 = c.page.toUtf8();
        const HtmlNesting nesting = MeasureHtmlNesting(utf8, limit);
        EXPECT_LT(nesting.keep, utf8.size()) << c.name;
        EXPECT_LE(nesting.deepest, limit) << c.name;
        // The cut falls before the piece that would pass the limit, so the depth lies within one
        // piece's elements of it: for tables in cells, which open 4 each, between 996 and 1000.
        EXPECT_GT(nesting.deepest, limit - c.perPiece - 1) << c.name;
        // The cut is at a tag, and what is kept parses no deeper than measured.
        EXPECT_EQ(utf8.at(nesting.keep), '<') << c.name;
        // The cut falls before an ASCII '<', so the kept bytes never end inside a UTF-8 character.
        const QString kept = QString::fromUtf8(utf8.left(nesting.keep));
        EXPECT_GE(nesting.deepest, treeDepth(HtmlDocument::Parse(kept, "about:blank").documentElement())) << c.name;
    }
}

// Each test gets its own fixture server and browser; the network timeout and page size limit are
// process-wide settings, so TearDown sets them to 30000 ms and 16 MiB for the tests that follow.
class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A server that cannot start ends the test before any navigation.
        ASSERT_TRUE(server.start());
        rt::SetNetworkTimeoutMs(10000);
    }
    void TearDown() override
    {
        rt::SetNetworkTimeoutMs(30000);
        rt::SetPageSizeLimit(16 * 1024 * 1024);
    }

    FixtureServer server;
    WebBrowser browser;
};

TEST_F(WebBrowserTest, NavigationFollowsRedirectsAndCompletesWithTheDocument)
{
    // /link answers with a redirect, so the navigation ends at a different address than it started
    // from.
    server.route("/link", FixtureResponse::Redirect("/dir/list.html"));
    server.route("/dir/list.html", FixtureResponse::Template("browser_links.html"));
    QStringList events;
    QObject::connect(&browser, &WebBrowser::NavigateComplete2, [&](const QString &u) { events << "nav " + u; });
    // The handler reads the new document inside DocumentComplete, so the document must be in place
    // before the signal is sent.
    QObject::connect(&browser, &WebBrowser::DocumentComplete, [&](const QString &u) {
        events << "doc " + u;
        // The handler reads the document as the song search does.
        events << browser.Document().getElementById("urla").href();
    });

    browser.Navigate(server.url("/link"));
    // Navigate starts the load and returns at once: busy, at ready state 1.
    EXPECT_TRUE(browser.Busy());
    EXPECT_EQ(browser.ReadyState(), 1);
    ASSERT_TRUE(waitFor([&] { return events.size() >= 3; }));
    const QString final = server.url("/dir/list.html");
    // NavigateComplete2 comes before DocumentComplete, both with the address after the redirect,
    // and the link read in the handler is resolved against that address.
    EXPECT_EQ(events, (QStringList{"nav " + final, "doc " + final, server.url("/dir/song.html?id=1&type=mp3")}));
    EXPECT_FALSE(browser.Busy());
    EXPECT_EQ(browser.ReadyState(), 4);
    EXPECT_EQ(browser.LocationURL(), final);
    EXPECT_EQ(browser.Document().title(), QStringLiteral("链接 页")); // served as code page 936
    // Only the page itself was loaded: no script, no picture.
    EXPECT_EQ(server.requests(), (QStringList{"GET /link", "GET /dir/list.html"}));
}

TEST_F(WebBrowserTest, FailuresAndTimeOutsStillCompleteWithAnEmptyDocument)
{
    server.route("/stall", FixtureResponse::Never());
    QSignalSpy done(&browser, &WebBrowser::DocumentComplete);
    // Short enough that the stalled route times out well within the wait.
    rt::SetNetworkTimeoutMs(300);

    // A route that never answers, about:blank, an empty address and a file address each complete
    // exactly once with an empty document.
    for (const QString &address :
         {server.url("/stall"), QStringLiteral("about:blank"), QString(), QStringLiteral("file:///etc/passwd")}) {
        // Cleared per address so each wait counts only its own completion.
        done.clear();
        browser.Navigate(address);
        ASSERT_TRUE(waitFor([&] { return done.size() == 1; })) << address.toStdString();
        EXPECT_FALSE(browser.Busy());
        EXPECT_EQ(browser.ReadyState(), 4);
        EXPECT_TRUE(browser.Document().body().innerText().isEmpty());
        EXPECT_TRUE(browser.Document().getElementsByTagName("A").isEmpty());
    }
}

TEST_F(WebBrowserTest, PagesPastTheSizeLimitOrCutShortLoadAsEmptyDocuments)
{
    const QString link = QStringLiteral("<a id=urla href=/song>song</a>");
    server.route("/big", FixtureResponse::Text(link + QString(5000, QLatin1Char('x'))));
    server.route("/endless", FixtureResponse::Text(link + QString(100000, QLatin1Char('x'))).withoutLength());
    server.route("/short", FixtureResponse::Text(link).announcing(5000));
    server.route("/fits", FixtureResponse::Text(link + QString(1000, QLatin1Char('x'))));
    // Against a 4096-byte limit: /big is over 5000 characters, /endless sends 100000 with no
    // length given, /short is announced as 5000 but sends only the link, and /fits stays under.
    rt::SetPageSizeLimit(4096);
    QSignalSpy done(&browser, &WebBrowser::DocumentComplete);
    for (const char *path : {"/big", "/endless", "/short", "/fits"}) {
        done.clear();
        browser.Navigate(server.url(QString::fromLatin1(path)));
        ASSERT_TRUE(waitFor([&] { return done.size() == 1; })) << path;
        const bool fits = QByteArray(path) == "/fits";
        // Only /fits gives a document holding the link and a body; the others give neither.
        EXPECT_EQ(browser.Document().getElementById("urla").isNull(), !fits) << path;
        EXPECT_EQ(browser.ResponseBody().isEmpty(), !fits) << path;
    }
}

TEST_F(WebBrowserTest, ANewNavigationReplacesTheOneStillLoading)
{
    // The slow route answers only after 300 ms, so it is still loading when /fast is requested.
    server.route("/slow", FixtureResponse::Stall(300, FixtureResponse::Text("<a id=urla href=/old>old</a>")));
    server.route("/fast", FixtureResponse::Text("<a id=urla href=/new>new</a>"));
    QStringList completed;
    QObject::connect(&browser, &WebBrowser::DocumentComplete, [&](const QString &u) { completed << u; });
    browser.Navigate(server.url("/slow"));
    browser.Navigate(server.url("/fast"));
    ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); }));
    // Give a stray completion of the first load the time to show up, bounded.
    waitFor([&] { return completed.size() > 1; }, 600);
    // Only the second navigation completed, and its document is the one kept.
    EXPECT_EQ(completed, QStringList{server.url("/fast")});
    EXPECT_EQ(browser.Document().getElementById("urla").href(), server.url("/new"));
}

TEST_F(WebBrowserTest, APictureLoadsAsADocumentHoldingOneImage)
{
    // Bytes that look like a JPEG but are not a picture: they come back unchanged, and the
    // document only wraps the address in one IMG.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a picture");
    server.route("/photo.jpg", FixtureResponse::Bytes(jpeg, "image/jpeg"));
    QSignalSpy done(&browser, &WebBrowser::NavigateComplete2);
    browser.Navigate(server.url("/photo.jpg"));
    ASSERT_TRUE(waitFor([&] { return done.size() == 1; }));
    const QList<HtmlElement> images = browser.Document().getElementsByTagName("img");
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].src(), server.url("/photo.jpg"));
    EXPECT_EQ(browser.ResponseBody(), jpeg);
    EXPECT_EQ(browser.ContentType(), "image/jpeg");
}

TEST_F(WebBrowserTest, Utf8PagesAreReadAsUtf8)
{
    // The charset in the Content-Type header selects UTF-8 over the code page 936 default.
    server.route("/u",
                 FixtureResponse::Bytes(QStringLiteral("<title>标题</title>").toUtf8(), "text/html; charset=utf-8"));
    QSignalSpy done(&browser, &WebBrowser::DocumentComplete);
    browser.Navigate(server.url("/u"));
    ASSERT_TRUE(waitFor([&] { return done.size() == 1; }));
    EXPECT_EQ(browser.Document().title(), QStringLiteral("标题"));
}

} // namespace
