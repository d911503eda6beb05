// The HTTP layer against the fixture server: answers of every kind, refused
// addresses, redirects and the time-out that ends every wait.
#include "platform/http.h"
#include "support/fixture_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test depends on the server listening, so a failed start stops the test here before
        // any request goes out.
        ASSERT_TRUE(server.start());
        // The time-out is shared by every request, so each test starts from 10000 ms and TearDown
        // puts back 30000 ms after tests that lower it.
        rt::SetNetworkTimeoutMs(10000);
    }
    void TearDown() override { rt::SetNetworkTimeoutMs(30000); }
    // gtest builds a new fixture for each test, so each test has its own server object and its own
    // routes.
    FixtureServer server;
};

TEST_F(HttpTest, AnswersCarryStatusBodyAndFinalAddress)
{
    // The bare newline here arrives as CR LF in the body checked below, so a Text route converts
    // its text before sending and the body must be compared byte for byte.
    server.route("/page", FixtureResponse::Text(QStringLiteral("第一行\n二")));
    server.route("/missing", FixtureResponse::NotFound(QStringLiteral("not here")));
    server.route("/empty", FixtureResponse::Empty());
    server.route("/moved", FixtureResponse::Redirect(QStringLiteral("/page")));
    // The body goes out with no Content-Length, so the client has to read until the connection
    // ends and still get all 5000 bytes.
    server.route("/nolength", FixtureResponse::Text(QString(5000, QLatin1Char('z'))).withoutLength());

    rt::HttpResult r = rt::HttpGet(server.url("/page"));
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("\xb5\xda\xd2\xbb\xd0\xd0\r\n\xb6\xfe"));
    // The Text routes send "text/html", and contentType carries that header through.
    EXPECT_EQ(r.contentType, "text/html");

    r = rt::HttpGet(server.url("/missing"));
    // A 404 still counts as answered: answered says a whole response came, not that the status was
    // a success, and the error page's body is kept.
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "not here");

    r = rt::HttpGet(server.url("/empty"));
    EXPECT_TRUE(r.answered);
    // An empty body is still an answer; emptiness alone never marks a failure.
    EXPECT_TRUE(r.body.isEmpty());

    // The redirect is followed without being asked. finalUrl names /page, not /moved, and the 10
    // bytes are those of /page's body above.
    r = rt::HttpGet(server.url("/moved"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.finalUrl, server.url("/page"));
    EXPECT_EQ(r.body.size(), 10);

    r = rt::HttpGet(server.url("/nolength"));
    EXPECT_EQ(r.body.size(), 5000);

    // Five calls make six requests, because the redirect costs one request to /moved and one to
    // /page, in that order.
    EXPECT_EQ(server.requests(),
              (QStringList{"GET /page", "GET /missing", "GET /empty", "GET /moved", "GET /page", "GET /nolength"}));
}

// A request of its own size limit: an answer past it, announced or not, ends there
// unanswered; one within it comes whole. The page size limit still caps it.
TEST_F(HttpTest, ARequestsOwnSizeLimitCutsLargerAnswers)
{
    // The three routes test the limit in different ways. /big announces 5000 bytes, which is over
    // the 4096 limit. /endless gives no length, so the limit can only be hit while reading. /fits,
    // at 1000 bytes, stays under it.
    server.route("/big", FixtureResponse::Text(QString(5000, QLatin1Char('x'))));
    server.route("/endless", FixtureResponse::Text(QString(100000, QLatin1Char('x'))).withoutLength());
    server.route("/fits", FixtureResponse::Text(QString(1000, QLatin1Char('x'))));
    for (const char *path : {"/big", "/endless", "/fits"}) {
        const rt::HttpResult r = rt::HttpGet(server.url(QString::fromLatin1(path)), 4096);
        const bool fits = QByteArray(path) == "/fits";
        // An answer over the limit comes back as not answered with an empty body, not as a body
        // cut to 4096 bytes.
        EXPECT_EQ(r.answered, fits) << path;
        EXPECT_EQ(r.body.size(), fits ? 1000 : 0) << path;
    }
    // Without a second argument only the page size limit applies, and its 16 MiB lets the 5000
    // bytes through.
    EXPECT_EQ(rt::HttpGet(server.url("/big")).body.size(), 5000); // no limit of its own
    // The page size limit is global and still caps a request with its own limit. At 2048, /fits
    // (1000 bytes) is answered but /big (5000 bytes) is refused, even though the request itself
    // allows 1048576 bytes.
    rt::SetPageSizeLimit(2048);
    EXPECT_TRUE(rt::HttpGet(server.url("/fits"), 4096).answered);
    EXPECT_FALSE(rt::HttpGet(server.url("/big"), 1 << 20).answered);
    // Puts back the page size limit so later tests see 16 MiB.
    rt::SetPageSizeLimit(16 * 1024 * 1024);
}

// A body cut short of its length is no answer, whatever the network reports about the
// closed connection (now and then it reports a clean end: tried a few times). A body
// that comes whole, in one piece or in several, is one.
TEST_F(HttpTest, ABodyCutShortOfItsLengthIsNoAnswer)
{
    // The page size limit is global, so it is saved here and restored at the end.
    const qint64 savedLimit = rt::PageSizeLimit();
    // At 4 MiB the limit is above both 2000000 and 3000000, so only the short body, never the
    // limit, can end /cut.
    rt::SetPageSizeLimit(4 * 1024 * 1024);
    // The head announces 3000000 bytes, but only 2000000 are sent before the connection ends.
    FixtureResponse cut = FixtureResponse::Bytes(QByteArray(2000000, 'c'), "text/html").announcing(3000000);
    cut.ranges = false;
    server.route("/cut", cut);
    // The 300000 bytes go out in several writes and must come back as a single body.
    server.route("/whole", FixtureResponse::Bytes(QByteArray(300000, 'w'), "text/html").inPieces(3, 20));
    // Every one of the 16 rounds must fail; a single round reported as answered fails the test.
    for (int round = 0; round < 16; ++round) {
        const rt::HttpResult r = rt::HttpGet(server.url("/cut"));
        EXPECT_FALSE(r.answered) << round;
        EXPECT_TRUE(r.body.isEmpty()) << round;
    }
    const rt::HttpResult whole = rt::HttpGet(server.url("/whole"));
    EXPECT_TRUE(whole.answered);
    EXPECT_EQ(whole.body, QByteArray(300000, 'w'));
    rt::SetPageSizeLimit(savedLimit);
}

// A check of the head, when asked for: an answer it refuses ends at its head, unanswered,
// its connection dropped before the body; one it accepts comes whole. It is put to the
// final answer's head alone, never to a redirect's.
TEST_F(HttpTest, AnAnswerWhoseHeadTheCheckRefusesEndsAtItsHead)
{
    // The stream never ends by itself, so only a refusal by the head check can finish this
    // request.
    server.route("/stream", FixtureResponse::Endless("audio/mpeg").dripping(160, 10));
    server.route("/page", FixtureResponse::Text("a page"));
    server.route("/moved", FixtureResponse::Redirect(QStringLiteral("/page")));
    const struct {
        const char *path;
        QList<int> heads; // the statuses of the heads put to the check
        QByteArray body;  // of an accepted answer
    } cases[] = {
        {"/stream", {200}, {}},
        {"/page", {200}, "a page"},
        {"/moved", {200}, "a page"},
    };
    // Each case builds a new request, so no check or result carries over from one case to the
    // next.
    for (const auto &c : cases) {
        QList<int> heads;
        rt::HttpRequest request;
        // The check receives a head-only result, not yet answered and with no body, and the lambda
        // requires that too. Requiring "text/html" is what refuses the audio/mpeg stream.
        request.setHeadCheck([&heads](const rt::HttpResult &head) {
            heads.append(head.status);
            return head.contentType == "text/html" && !head.answered && head.body.isEmpty();
        });
        bool done = false;
        // finished sets done, and qWaitFor runs the event loop while it polls for it.
        QObject::connect(&request, &rt::HttpRequest::finished, [&done] { done = true; });
        // Cleared before each start so that the server's records read below come from this case
        // alone.
        server.clearRequests();
        request.start(server.url(QString::fromLatin1(c.path)));
        // ASSERT, because without finished the rest of the case would read a result that is not
        // ready.
        ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000)) << c.path;
        // For /moved the list holds a single 200 and no redirect status, which shows the
        // redirect's head never reaches the check.
        EXPECT_EQ(heads, c.heads) << c.path;
        // An empty expected body marks a refused case, which must come back not answered.
        EXPECT_EQ(request.result().answered, !c.body.isEmpty()) << c.path;
        EXPECT_EQ(request.result().body, c.body) << c.path;
        // For the endless stream the connection closes only if the client drops it, so this wait
        // shows the drop happened.
        EXPECT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 0; }, 5000)) << c.path;
        // The stream keeps dripping while its connection is open, so fewer than 16 KiB sent shows
        // it was cut at the head. value(0) gives 0 when nothing was recorded.
        EXPECT_LT(server.bodyBytesSent().value(0), 16 * 1024) << c.path;
    }
}

TEST_F(HttpTest, AddressesThatAreNotHttpNeverGoOut)
{
    // A local file, another scheme, a script, an empty string, about:blank and a relative path;
    // none of them names an http host.
    for (const QString &address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x"),
                                   QStringLiteral("javascript:alert(1)"), QString(), QStringLiteral("about:blank"),
                                   QStringLiteral("/relative/path")}) {
        const rt::HttpResult r = rt::HttpGet(address);
        EXPECT_FALSE(r.answered) << address.toStdString();
        EXPECT_TRUE(r.body.isEmpty()) << address.toStdString();
    }
    // The server's log stays empty: not one of these addresses turned into a request.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HttpTest, RedirectsToAddressesThatAreNotHttpAreNotFollowed)
{
    // A real local file with known content, so a redirect followed to it would show that content
    // in the body.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("local secret");
    }
    // The redirect target is the absolute file address of that file.
    server.route("/tofile", FixtureResponse::Redirect(QUrl::fromLocalFile(secret).toString()));
    server.route("/toftp", FixtureResponse::Redirect(QStringLiteral("ftp://127.0.0.1:1/x")));
    for (const char *path : {"/tofile", "/toftp"}) {
        const rt::HttpResult r = rt::HttpGet(server.url(QString::fromLatin1(path)));
        EXPECT_FALSE(r.body.contains("local secret")) << path;
        // finalUrl stays on the fixture server's http address, because the redirect to another
        // scheme is not followed.
        EXPECT_TRUE(r.finalUrl.startsWith(QLatin1String("http://127.0.0.1:")))
            << path << " " << r.finalUrl.toStdString();
    }
}

TEST_F(HttpTest, TestsReachNoHostButTheLoopbackAddress)
{
    // Whatever a setting or a page names, a test never leaves this machine.
    const rt::HttpResult r = rt::HttpGet(QStringLiteral("http://mp3.sogou.com/music.so?query=x"));
    // The call ends without an answer and without any body from that host.
    EXPECT_FALSE(r.answered);
    EXPECT_TRUE(r.body.isEmpty());
}

TEST_F(HttpTest, AClosedPortAndASilentServerEndWithinTheTimeOut)
{
    // A port that had a listener a moment ago and has none now, so a connection to it is refused.
    quint16 closedPort;
    {
        QTcpServer probe;
        // Port 0 lets the system choose a free port; the probe closes when its scope ends.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    // The refused connection must end within the 3000 ms time-out plus 2000 ms of slack.
    rt::SetNetworkTimeoutMs(3000);
    QElapsedTimer clock;
    clock.start();
    rt::HttpResult r = rt::HttpGet(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort));
    EXPECT_FALSE(r.answered);
    EXPECT_LT(clock.elapsed(), 3000 + 2000);

    // Never accepts the request but never answers, so only the time-out can end the wait.
    server.route("/stall", FixtureResponse::Never());
    rt::SetNetworkTimeoutMs(300);
    clock.restart();
    r = rt::HttpGet(server.url("/stall"));
    EXPECT_FALSE(r.answered);
    EXPECT_TRUE(r.body.isEmpty());
    // At least 250 ms shows the wait really ran close to the 300 ms time-out rather than failing
    // at once.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 300 + 5000);
}

TEST_F(HttpTest, TheWaitKeepsTimersAndEventsRunning)
{
    // Stall holds back the Text answer before sending it.
    server.route("/slow", FixtureResponse::Stall(400, FixtureResponse::Text("late")));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // The 20 ms timer can only tick during HttpGet if the wait keeps processing events; at least 3
    // ticks are required.
    timer.start(20);
    const rt::HttpResult r = rt::HttpGet(server.url("/slow"));
    EXPECT_EQ(r.body, "late");
    EXPECT_GE(ticks, 3);
}

TEST_F(HttpTest, AFetchStartedInsideTheWaitEndsFirst)
{
    server.route("/outer", FixtureResponse::Stall(300, FixtureResponse::Text("outer")));
    server.route("/inner", FixtureResponse::Text("inner"));
    QByteArray inner;
    // The single shot fires while the outer HttpGet is waiting and starts a second HttpGet inside
    // that wait.
    QTimer::singleShot(50, [&] { inner = rt::HttpGet(server.url("/inner")).body; });
    EXPECT_EQ(rt::HttpGet(server.url("/outer")).body, "outer");
    // inner is already set when the outer call returns, and each call got its own body, so the
    // nested fetch finished first.
    EXPECT_EQ(inner, "inner");
}

TEST_F(HttpTest, TheFixtureServerAnswersRangesAndQueries)
{
    QByteArray clip(1000, '\0');
    // Byte i holds i % 251, so a slice from the wrong offset differs: byte 100 is 100, while byte
    // 351 is also 100 but byte 352 is 101 only after wrapping.
    for (int i = 0; i < clip.size(); ++i)
        clip[i] = static_cast<char>(i % 251);
    server.route("/clip.mp3", FixtureResponse::Bytes(clip, "audio/mpeg"));
    server.route("/q", FixtureResponse::Text("path only"));
    server.route("/q?a=1", FixtureResponse::Text("exact"));

    QNetworkRequest request(QUrl(server.url("/clip.mp3")));
    // A plain Qt request, not HttpGet, so this checks the fixture server itself.
    request.setRawHeader("Range", "bytes=100-199");
    QNetworkReply *reply = rt::NetworkManager()->get(request);
    QElapsedTimer clock;
    clock.start();
    // Polls events in 20 ms steps until the reply finishes or 5 s pass.
    while (!reply->isFinished() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 206);
    // The range 100-199 is inclusive, which makes 100 bytes.
    EXPECT_EQ(reply->rawHeader("Content-Range"), "bytes 100-199/1000");
    EXPECT_EQ(reply->readAll(), clip.mid(100, 100));
    delete reply;

    // The program's own request for a byte range, uncompressed.
    rt::HttpRequest ranged;
    // 990-1099 runs past the end of the 1000-byte clip, so the server answers 990-999, which is 10
    // bytes.
    ranged.setRange(990, 1099);
    bool done = false;
    QObject::connect(&ranged, &rt::HttpRequest::finished, [&done] { done = true; });
    ranged.start(server.url("/clip.mp3"));
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
    EXPECT_EQ(server.lastRequestHeaders().value("range"), "bytes=990-1099");
    // Header names are looked up in lower case; the request asks for an uncompressed body.
    EXPECT_EQ(server.lastRequestHeaders().value("accept-encoding"), "identity");
    EXPECT_EQ(ranged.result().status, 206);
    EXPECT_EQ(ranged.result().contentRange, "bytes 990-999/1000");
    EXPECT_EQ(ranged.result().body, clip.mid(990));

    // The route with the exact query wins over the path-only /q route.
    EXPECT_EQ(rt::HttpGet(server.url("/q?a=1")).body, "exact");
    // Text in a query goes as code page 936 bytes, the rest as it stands.
    server.route("/q?a=%D6%DC&b=%E5%91%A8", FixtureResponse::Text("code page 936"));
    // Matching the route key shows the raw character was turned into the key's escaped bytes,
    // while the text that was already escaped passed unchanged.
    EXPECT_EQ(rt::HttpGet(server.url(QStringLiteral("/q?a=周&b=%E5%91%A8"))).body, "code page 936");
    // A query with no route of its own falls back to the path-only route.
    EXPECT_EQ(rt::HttpGet(server.url("/q?b=2")).body, "path only");
    EXPECT_EQ(rt::HttpGet(server.url("/nowhere")).status, 404);
}

} // namespace
