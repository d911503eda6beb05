// The online notice page: the text of its first OPTION element in the monitor
// window's "Online" row, and the retry timer that loads the page again on its sixth
// tick after a failed load, for as long as loads fail.
#include "menus_fixture.h"

#include "app/sites.h"
#include "lists/frmstate.h"
#include "menus/noticepage.h"
#include "platform/cp936.h"
#include "platform/http.h"

namespace {

TEST(NoticeReader, TakesTheFirstOptionElementAsItStands)
{
    const struct Case {
        const char *name;
        QString page;
        std::optional<QString> notice;
    } cases[] = {
        {"attributes",
         QStringLiteral("<html><body><select><OPTION value=\"1\" selected>欢迎使用 Chartwave</OPTION></select>"),
         QStringLiteral("欢迎使用 Chartwave")},
        {"mixed case", QStringLiteral("<Option Class=n>Mixed Case Text</oPtIoN>"), QStringLiteral("Mixed Case Text")},
        {"markup and references", QStringLiteral("<option>a &amp; b <b>bold</b> &#20013;</option><option>2nd</option>"),
         QStringLiteral("a &amp; b <b>bold</b> &#20013;")},
        {"empty element", QStringLiteral("<option></option>"), QString()},
        {"an end tag first", QStringLiteral("</OPTION><OPTION>x</OPTION>"), QStringLiteral("x")},
        {"left open", QStringLiteral("<select><option>left open</select></body></html>"), std::nullopt},
        {"tag not closed", QStringLiteral("<option value=1"), std::nullopt},
        {"no option", QStringLiteral("<html><body>no notice</body></html>"), std::nullopt},
        {"empty page", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadNoticeText(c.page), c.notice);
    }
}

class NoticePage : public MenusFixture {
protected:
    // Starts the program with the notice page at /online.asp served as given.
    void StartWithNotice(const FixtureResponse &page, int timeoutSeconds = 10)
    {
        server.route(QStringLiteral("/online.asp"), page);
        WriteSites({QStringLiteral("notice=") + server.url(QStringLiteral("/online.asp"))}, timeoutSeconds);
        Start();
        LoadSites();
        ASSERT_TRUE(Settled());
    }

    // After the start: a notice that came while the program was starting is asked for
    // again on the sixth tick.
    void SettleAfterStart()
    {
        if (Menu->Timer1.Enabled() && Online().isEmpty()) {
            ASSERT_TRUE(Ticks(6));
            ASSERT_TRUE(Settled());
        }
    }

    // The load that runs has been handled: the notice shown or the retry timer on.
    bool Settled(int ms = 20000)
    {
        return QTest::qWaitFor(
            [] { return !Menu->WebBrowser2.Busy() && (Menu->Timer1.Enabled() || !Online().isEmpty()); }, ms);
    }

    static QString Online() { return frmstate->MSF->TextMatrix(9, 2); }

    int Requests() const { return server.requests().count(QStringLiteral("GET /online.asp")); }

    // Runs the retry timer's ticks; true when the last one started a reload.
    static bool Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Menu->Timer1.Fire();
        return Menu->WebBrowser2.Busy();
    }

    void TearDown() override
    {
        rt::SetNetworkTimeoutMs(30000);
        MenusFixture::TearDown();
    }
};

TEST_F(NoticePage, TheNoticeShowsInTheOnlineRowAndEndsTheCycle)
{
    StartWithNotice(FixtureResponse::Text(QStringLiteral(
        "<html><body><form><SELECT name=s><OPTION Value=\"n\" selected>今日公告: <b>新版</b> &amp; 更多</OPTION>"
        "<OPTION>第二条</OPTION></SELECT></form></body></html>")));
    SettleAfterStart();
    EXPECT_EQ(Online(), "今日公告: <b>新版</b> &amp; 更多");
    EXPECT_FALSE(Menu->Timer1.Enabled());
    EXPECT_FALSE(Menu->Timer1.IsRunning());
    EXPECT_EQ(Menu->Timer1.Interval(), 5000);
}

TEST_F(NoticePage, ANoticeBeforeTheMonitorIsSetUpIsAskedForAgain)
{
    // The menu form loads first at start; the monitor window and its grid come later.
    server.route(QStringLiteral("/online.asp"), FixtureResponse::Text(QStringLiteral("<option>early</option>")));
    WriteSites({QStringLiteral("notice=") + server.url(QStringLiteral("/online.asp"))});
    Menu.peek().Load();
    ASSERT_TRUE(QTest::qWaitFor([] { return Menu->Timer1.Enabled(); }, 20000));
    EXPECT_FALSE(frmstate.IsLoaded()) << "the monitor window is not loaded for it";
    Start();
    ASSERT_TRUE(Ticks(6));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Online(), "early");
    EXPECT_EQ(Requests(), 2);
}

TEST_F(NoticePage, AMissLeavesTheRowAndAsksAgainOnTheSixthTick)
{
    StartWithNotice(
        FixtureResponse::Text(QStringLiteral("<html><body><select><option>never closed</select></body></html>")));
    frmstate->MSF->setTextMatrix(9, 2, QStringLiteral("earlier"));
    EXPECT_TRUE(Menu->Timer1.Enabled());
    EXPECT_EQ(Online(), "earlier");

    // Every failure waits six ticks again: the count starts from 0 after each reload.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(Ticks(5));
        EXPECT_EQ(Requests(), round);
        EXPECT_TRUE(Ticks(1));
        EXPECT_FALSE(Menu->Timer1.Enabled()) << "off while the page loads";
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Requests(), round + 1);
        EXPECT_TRUE(Menu->Timer1.Enabled());
        EXPECT_EQ(Online(), "earlier");
    }

    // A good page ends the retries.
    server.route(QStringLiteral("/online.asp"), FixtureResponse::Text(QStringLiteral("<option>back</option>")));
    Ticks(6);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Online(), "back");
    EXPECT_FALSE(Menu->Timer1.Enabled());
}

TEST_F(NoticePage, FailedLoadsOfEveryKindKeepTheCycleGoing)
{
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 131) % 256);
    const struct Case {
        const char *name;
        FixtureResponse page;
    } cases[] = {
        {"404", FixtureResponse::NotFound()},
        {"empty", FixtureResponse::Empty()},
        {"binary", FixtureResponse::Bytes(binary, "application/octet-stream")},
        {"no answer within the time-out",
         FixtureResponse::Stall(3000, FixtureResponse::Text(QStringLiteral("<option>late</option>")))},
    };
    StartWithNotice(FixtureResponse::NotFound(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route(QStringLiteral("/online.asp"), c.page);
        ASSERT_TRUE(Ticks(6));
        ASSERT_TRUE(Settled());
        EXPECT_TRUE(Menu->Timer1.Enabled());
        EXPECT_TRUE(Online().isEmpty());
    }
}

TEST_F(NoticePage, NoServerAsksEveryThirtySecondsForAsLongAsItRuns)
{
    auto gone = std::make_unique<FixtureServer>();
    ASSERT_TRUE(gone->start());
    const QString address = gone->url(QStringLiteral("/online.asp"));
    gone.reset(); // nothing answers on its port any more
    WriteSites({QStringLiteral("notice=") + address});
    Start();
    ASSERT_TRUE(Settled());
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(Menu->Timer1.Enabled());
        EXPECT_EQ(Menu->Timer1.Interval() * 6, 30000);
        ASSERT_TRUE(Ticks(6));
        ASSERT_TRUE(Settled());
    }
    EXPECT_TRUE(Online().isEmpty());
}

TEST_F(NoticePage, LargeHugeAndUndecodablePages)
{
    QByteArray large(1024 * 1024, 'x');
    large.prepend("<html><body>");
    large.append(rt::ToCP936(QStringLiteral("<option>最后的公告</option></body></html>")));
    StartWithNotice(FixtureResponse::Bytes(large, "text/html"));
    SettleAfterStart();
    EXPECT_EQ(Online(), "最后的公告");

    // A page past the page size limit (16 MB unless set) counts as a miss, however good
    // its notice: the row keeps what it had and the cycle goes on.
    QByteArray huge(16 * 1024 * 1024, 'y');
    huge.prepend(rt::ToCP936(QStringLiteral("<html><body><option>巨大</option>")));
    frmstate->MSF->setTextMatrix(9, 2, QStringLiteral("earlier"));
    Menu->Timer1.setEnabled(true);
    server.route(QStringLiteral("/online.asp"), FixtureResponse::Bytes(huge, "text/html"));
    ASSERT_TRUE(Ticks(6));
    ASSERT_TRUE(Settled(60000));
    EXPECT_EQ(Online(), QStringLiteral("earlier"));
    EXPECT_TRUE(Menu->Timer1.Enabled());

    // Bytes that are no code page 936 read as replacement characters; the rest stands.
    Menu->Timer1.setEnabled(true);
    server.route(QStringLiteral("/online.asp"),
                 FixtureResponse::Bytes(QByteArray("<option>\x81\x20ok\xff</option>"), "text/html"));
    ASSERT_TRUE(Ticks(6));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Online().endsWith(QStringLiteral("ok\uFFFD"))) << Online().toStdString();
}

TEST_F(NoticePage, WithoutAnAddressNothingIsAskedAndNothingRetried)
{
    Start();
    EXPECT_EQ(Menu->WebBrowser2.ReadyState(), 0);
    EXPECT_FALSE(Menu->Timer1.Enabled());
    EXPECT_FALSE(Ticks(6));
    EXPECT_EQ(Menu->WebBrowser2.ReadyState(), 0);

    // An address that is no web page is never asked for; it counts as a failed load.
    UnloadEverything();
    WriteSites({QStringLiteral("notice=file:///etc/passwd")});
    Start();
    EXPECT_EQ(Menu->WebBrowser2.ReadyState(), 0);
    EXPECT_TRUE(Menu->Timer1.Enabled());
    EXPECT_FALSE(Ticks(6));
    EXPECT_EQ(Menu->WebBrowser2.ReadyState(), 0);
}

} // namespace
