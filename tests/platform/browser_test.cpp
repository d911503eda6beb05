// The hidden browser: documents read with gumbo (no script runs) and navigation
// against the fixture server, which always completes.
#include "platform/browser.h"
#include "platform/cp936.h"
#include "support/fixture_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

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
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

HtmlElement firstWithTag(const HtmlDocument &doc, const QString &tag)
{
    for (const HtmlElement &e : doc.all())
        if (e.tagName() == tag)
            return e;
    return HtmlElement();
}

TEST(HtmlDocumentTest, ElementsAsABrowserReportsThem)
{
    const HtmlDocument doc =
        HtmlDocument::Parse(fixtureText("browser_links.html"), QStringLiteral("http://127.0.0.1:1/dir/list.html"));
    const QList<HtmlElement> all = doc.all();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().tagName(), "HTML");
    EXPECT_EQ(doc.title(), QStringLiteral("链接 页"));

    // The script did not run: the first "urla" anchor is the page's own.
    const HtmlElement urla = doc.getElementById("urla");
    EXPECT_EQ(urla.tagName(), "A");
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
    EXPECT_EQ(intro.innerText(), QStringLiteral("第一段 文字\r\n第二行"));
    EXPECT_TRUE(doc.getElementById("Intro").isNull()); // ids match exactly
    EXPECT_EQ(doc.getElementsByTagName("DIV").value(0).innerText(), "in line");
    EXPECT_EQ(doc.getElementsByTagName("table").value(0).innerText(), "a\tb");

    // The page text as the notice reader walks it: the HTML element's markup.
    const QString html = firstWithTag(doc, "HTML").innerHTML();
    const qsizetype option = html.toUpper().indexOf("<OPTION");
    ASSERT_GE(option, 0);
    EXPECT_TRUE(html.mid(option).startsWith(QStringLiteral("<option value=\"1\">最新公告 &lt;新&gt;</option>")));
    EXPECT_TRUE(doc.body().innerText().contains(QStringLiteral("第二行")));
    EXPECT_FALSE(doc.body().innerText().contains("document.write"));
}

TEST(HtmlDocumentTest, BaseAddressesAndCharactersOutsideAscii)
{
    const HtmlDocument doc = HtmlDocument::Parse(
        QStringLiteral("<head><base href=\"http://h.example/b/\"></head><a href=\"s?k=歌&amp;x=1\">x</a>"
                       "<a href=\" /路径 \">y</a><a href=\"\">z</a>"),
        QStringLiteral("http://127.0.0.1:1/page"));
    const QList<HtmlElement> a = doc.getElementsByTagName("A");
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].href(), "http://h.example/b/s?k=%B8%E8&x=1"); // the query in the page's code page
    EXPECT_EQ(a[1].href(), "http://h.example/%E8%B7%AF%E5%BE%84"); // the path in UTF-8
    EXPECT_EQ(a[2].href(), "http://h.example/b/");

    const HtmlDocument empty;
    EXPECT_EQ(empty.all().size(), 3); // html, head, body
    EXPECT_TRUE(empty.getElementById("x").isNull());
    EXPECT_EQ(empty.getElementById("x").href(), "");
}

TEST(HtmlDocumentTest, PagesDecodeAsCodePage936UnlessTheyNameUtf8)
{
    const QString text = QStringLiteral("歌曲·—");
    const QByteArray gb = rt::ToCP936(text);
    EXPECT_EQ(DecodePage(gb, "text/html"), text);
    EXPECT_EQ(DecodePage(gb, "text/html; charset=gb2312"), text);
    EXPECT_EQ(DecodePage(text.toUtf8(), "text/html; charset=UTF-8"), text);
    EXPECT_EQ(DecodePage("<meta charset=\"utf-8\">" + text.toUtf8(), ""), "<meta charset=\"utf-8\">" + text);
    EXPECT_EQ(DecodePage("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">" + text.toUtf8(), ""),
              "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">" + text);
    EXPECT_EQ(DecodePage("\xEF\xBB\xBF" + text.toUtf8(), ""), text);
}

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        rt::SetNetworkTimeoutMs(10000);
    }
    void TearDown() override { rt::SetNetworkTimeoutMs(30000); }

    FixtureServer server;
    WebBrowser browser;
};

TEST_F(WebBrowserTest, NavigationFollowsRedirectsAndCompletesWithTheDocument)
{
    server.route("/link", FixtureResponse::Redirect("/dir/list.html"));
    server.route("/dir/list.html", FixtureResponse::Template("browser_links.html"));
    QStringList events;
    QObject::connect(&browser, &WebBrowser::NavigateComplete2, [&](const QString &u) { events << "nav " + u; });
    QObject::connect(&browser, &WebBrowser::DocumentComplete, [&](const QString &u) {
        events << "doc " + u;
        // The handler reads the document as the song search does.
        events << browser.Document().getElementById("urla").href();
    });

    browser.Navigate(server.url("/link"));
    EXPECT_TRUE(browser.Busy());
    EXPECT_EQ(browser.ReadyState(), 1);
    ASSERT_TRUE(waitFor([&] { return events.size() >= 3; }));
    const QString final = server.url("/dir/list.html");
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
    rt::SetNetworkTimeoutMs(300);

    for (const QString &address : {server.url("/stall"), QStringLiteral("about:blank"), QString(),
                                   QStringLiteral("file:///etc/passwd")}) {
        done.clear();
        browser.Navigate(address);
        ASSERT_TRUE(waitFor([&] { return done.size() == 1; })) << address.toStdString();
        EXPECT_FALSE(browser.Busy());
        EXPECT_EQ(browser.ReadyState(), 4);
        EXPECT_TRUE(browser.Document().body().innerText().isEmpty());
        EXPECT_TRUE(browser.Document().getElementsByTagName("A").isEmpty());
    }
}

TEST_F(WebBrowserTest, ANewNavigationReplacesTheOneStillLoading)
{
    server.route("/slow", FixtureResponse::Stall(300, FixtureResponse::Text("<a id=urla href=/old>old</a>")));
    server.route("/fast", FixtureResponse::Text("<a id=urla href=/new>new</a>"));
    QStringList completed;
    QObject::connect(&browser, &WebBrowser::DocumentComplete, [&](const QString &u) { completed << u; });
    browser.Navigate(server.url("/slow"));
    browser.Navigate(server.url("/fast"));
    ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); }));
    // Give a stray completion of the first load the time to show up, bounded.
    waitFor([&] { return completed.size() > 1; }, 600);
    EXPECT_EQ(completed, QStringList{server.url("/fast")});
    EXPECT_EQ(browser.Document().getElementById("urla").href(), server.url("/new"));
}

TEST_F(WebBrowserTest, APictureLoadsAsADocumentHoldingOneImage)
{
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
    server.route("/u", FixtureResponse::Bytes(QStringLiteral("<title>标题</title>").toUtf8(),
                                              "text/html; charset=utf-8"));
    QSignalSpy done(&browser, &WebBrowser::DocumentComplete);
    browser.Navigate(server.url("/u"));
    ASSERT_TRUE(waitFor([&] { return done.size() == 1; }));
    EXPECT_EQ(browser.Document().title(), QStringLiteral("标题"));
}

} // namespace
