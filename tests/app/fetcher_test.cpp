// The page fetcher against the fixture server: the anti-cache query, the page file
// and its text, the answer, pages that end badly, and the waits that must end.
#include "app/fetcher.h"
#include "app/globals.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/textfile.h"
#include "support/fixture_server.h"
#include "support/test_helpers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture server, a 10 s network time-out, a cleared ForceRefresh with the
// force-update option on, and no temp.html in the system folder, so a test reads only what its own
// fetches wrote.
class FetcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // The 10 s time-out lets a test that expects no wait still end if the server misbehaves.
        // The tests that measure a wait lower it themselves.
        rt::SetNetworkTimeoutMs(10000);
        ForceRefresh = false;
        SetForceUpdateChecked(true);
        file = rt::SystemDir() + QStringLiteral("temp.html");
        QFile::remove(file);
    }
    void TearDown() override
    {
        // Puts back the values that single tests change (a 30000 ms time-out, the 16 MiB page
        // limit, an empty random source), so later tests don't inherit a 300 ms time-out or a
        // 4096-byte limit.
        rt::SetNetworkTimeoutMs(30000);
        rt::SetPageSizeLimit(16 * 1024 * 1024);
        rt::SetRandomSource({});
        ResetSharedState();
        SetForceUpdateChecked(true);
    }
    // An unreadable or absent file gives "<missing>", not an empty array, so a fetch that wrote
    // nothing can't pass as one that wrote an empty page.
    QByteArray fileBytes() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // With no recorded request the index is -1, and value() then gives an empty string rather than
    // failing.
    QString lastRequest() const { return server.requests().value(server.requests().size() - 1); }

    FixtureServer server;
    QString file;
};

TEST_F(FetcherTest, TheAntiCacheQueryNeedsTheOptionAndTheFlag)
{
    server.route("/chart", FixtureResponse::Text("chart"));
    struct Case {
        bool option, flag, query;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case &c : cases) {
        SetForceUpdateChecked(c.option);
        ForceRefresh = c.flag;
        EXPECT_TRUE(FetchPageToFile(server.url("/chart"), file));
        // The pattern allows a number without a leading zero; the next test pins the range to
        // 1..10000.
        if (c.query)
            EXPECT_TRUE(QRegularExpression("^GET /chart\\?fakeParam=[1-9][0-9]{0,4}$").match(lastRequest()).hasMatch())
                << lastRequest().toStdString();
        else
            EXPECT_EQ(lastRequest(), "GET /chart") << c.option << c.flag;
        // The direct fetcher never adds it.
        EXPECT_TRUE(FetchPageToFileDirect(server.url("/chart"), file));
        EXPECT_EQ(lastRequest(), "GET /chart");
    }
}

TEST_F(FetcherTest, TheQueryNumberRunsFromOneTo10000AndJoinsAnExistingQueryWithAnAmpersand)
{
    server.route("/chart", FixtureResponse::Text("chart"));
    SetForceUpdateChecked(true);
    ForceRefresh = true;
    // The three draws match floor(r × 10000) + 1: 0.0 gives 1, 0.5 gives 5001, and 0.99999
    // (9999.9) gives 10000.
    for (const auto &[r, n] : {std::pair{0.0, 1}, std::pair{0.5, 5001}, std::pair{0.99999, 10000}}) {
        // The init-capture copies r, because a structured-binding name can't be captured directly
        // in C++17.
        rt::SetRandomSource([r = r] { return r; });
        FetchPageToFile(server.url("/chart"), file);
        EXPECT_EQ(lastRequest(), QStringLiteral("GET /chart?fakeParam=%1").arg(n));
    }
    rt::SetRandomSource([] { return 0.25; });
    // With 0.25 the number is 2501; since the URL already has "?page=2", it is joined with "&".
    FetchPageToFile(server.url("/chart?page=2"), file);
    EXPECT_EQ(lastRequest(), "GET /chart?page=2&fakeParam=2501");
}

// The file always ends in CRLF. The answer is false for no bytes, spaces only, pages past the
// limit and pages cut short, and in those cases the file holds only CRLF. A tab, a line break or a
// 404 body count as text.
TEST_F(FetcherTest, TheFileHoldsTheTextAndALineBreakAndTheAnswerIsWhetherTextCame)
{
    struct Case {
        const char *name;
        FixtureResponse response;
        QByteArray fileBytes;
        bool result;
    } cases[] = {
        {"empty", FixtureResponse::Empty(), "\r\n", false},
        {"blanks", FixtureResponse::Bytes("   ", "text/html"), "   \r\n", false},
        {"line break", FixtureResponse::Bytes("\r\n", "text/html"), "\r\n\r\n", true},
        {"tab", FixtureResponse::Bytes("\t", "text/html"), "\t\r\n", true},
        {"404 page", FixtureResponse::NotFound("<h1>gone</h1>"), "<h1>gone</h1>\r\n", true},
        {"no length", FixtureResponse::Text("long page").withoutLength(), "long page\r\n", true},
        // Pages past the size limit, and pages the connection cut short, are no pages.
        {"at the limit", FixtureResponse::Bytes(QByteArray(4096, 'x'), "text/html"), QByteArray(4096, 'x') + "\r\n",
         true},
        {"past the limit", FixtureResponse::Bytes(QByteArray(4097, 'x'), "text/html"), "\r\n", false},
        {"past the limit, no length", FixtureResponse::Text(QString(100000, QLatin1Char('x'))).withoutLength(), "\r\n",
         false},
        {"cut short", FixtureResponse::Text("half a page").announcing(5000), "\r\n", false},
    };
    // A 4096-byte limit: the 4096-byte case passes and the 4097-byte case fails, with or without a
    // Content-Length.
    rt::SetPageSizeLimit(4096);
    for (const Case &c : cases) {
        server.route("/p", c.response);
        EXPECT_EQ(FetchPageToFile(server.url("/p"), file), c.result) << c.name;
        EXPECT_EQ(fileBytes(), c.fileBytes) << c.name;
        // The direct fetcher must give the same answer and the same file for every case.
        EXPECT_EQ(FetchPageToFileDirect(server.url("/p"), file), c.result) << c.name;
        EXPECT_EQ(fileBytes(), c.fileBytes) << c.name;
    }
}

TEST_F(FetcherTest, ACodePage936PageReachesTheFileByteForByteAndReplacesIt)
{
    // A1AA and A1A4 are the characters glibc's GB2312 maps differently.
    const QByteArray page = "<td>\xA1\xAA\xA1\xA4\xD6\xDC\xBD\xDC\xC2\xD7</td>\r\n<td>\x81\x40</td>";
    server.route("/gb", FixtureResponse::Bytes(page, "text/html; charset=gb2312"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    ASSERT_TRUE(FetchPageToFile(server.url("/gb"), file));
    const QByteArray first = fileBytes();
    EXPECT_EQ(first, page + "\r\n");
    // mid(4, 5) skips the four characters of "<td>" and takes the five decoded characters that
    // follow.
    EXPECT_EQ(FetchText(server.url("/gb"), "GB2312").mid(4, 5), QStringLiteral("—·周杰伦"));
    ASSERT_TRUE(FetchPageToFile(server.url("/gb"), file));
    EXPECT_EQ(fileBytes(), first);
}

// A full disk: a page file that cannot be written whole raises, and the page file
// keeps its old text (a reader never reads a cut page as a whole one).
TEST_F(FetcherTest, APageFileThatCannotBeWrittenWholeRaisesAndKeepsTheOldPage)
{
    server.route("/big", FixtureResponse::Text(QString(20000, QLatin1Char('x'))));
    server.route("/small", FixtureResponse::Text("old page"));
    ASSERT_TRUE(FetchPageToFile(server.url("/small"), file));
    const QByteArray before = fileBytes();
    int error = 0;
    {
        // A 4096-byte file size limit against a 20000-character page, lifted when the scope ends.
        const FileSizeLimit disk(4096);
        error = ErrorNumberOf([&] { FetchPageToFile(server.url("/big"), file); });
    }
    EXPECT_EQ(error, rt::errDiskFull);
    // The page fetched before the failed one must still be there byte for byte.
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(FetcherTest, OnlySilenceEndsAWait)
{
    // A page that keeps coming for about a second, against a time-out of 400 ms.
    const QString page = QStringLiteral("<tr><td>歌</td></tr>").repeated(60);
    struct Case {
        const char *name;
        int pieces, gapMs;
        bool whole;
    } cases[] = {{"steady", 24, 40, true}, {"silent past the time-out", 2, 700, false}};
    rt::SetNetworkTimeoutMs(400);
    for (const Case &c : cases) {
        server.route("/slow", FixtureResponse::Text(page).inPieces(c.pieces, c.gapMs));
        EXPECT_EQ(FetchPageToFile(server.url("/slow"), file), c.whole) << c.name;
        // A whole page reaches the file as its code-page 936 bytes plus CRLF.
        EXPECT_EQ(fileBytes(), c.whole ? rt::ToCP936(page) + "\r\n" : QByteArray("\r\n")) << c.name;
    }
}

TEST_F(FetcherTest, WaitsEndAsEmptyPages)
{
    // The server never answers, so only the 300 ms time-out can end the fetch. The 5000 ms bound
    // is only a generous ceiling.
    server.route("/stall", FixtureResponse::Never());
    rt::SetNetworkTimeoutMs(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FetchPageToFile(server.url("/stall"), file));
    EXPECT_EQ(fileBytes(), "\r\n");
    EXPECT_LT(clock.elapsed(), 5000);

    quint16 closedPort;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    clock.restart();
    EXPECT_FALSE(FetchPageToFileDirect(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), file));
    EXPECT_LT(clock.elapsed(), 5000);
    // A file: URL gives an empty text.
    EXPECT_EQ(FetchText(QStringLiteral("file:///etc/hostname"), "GB2312"), "");
}

TEST_F(FetcherTest, AFileThatCannotBeCreatedRaises)
{
    server.route("/p", FixtureResponse::Text("page"));
    // ADD_FAILURE is reached only if the fetch returns instead of raising.
    try {
        FetchPageToFile(server.url("/p"), rt::SystemDir() + "no/such/folder/temp.html");
        ADD_FAILURE() << "no error raised";
    } catch (const rt::RuntimeError &e) {
        EXPECT_EQ(e.number(), rt::errPathNotFound);
    }
}

TEST_F(FetcherTest, AFetchInsideAnEventPumpLeavesTheProgramsOtherFilesOpen)
{
    // A play list being read, and one being written, while a timer fetches a page.
    server.route("/p", FixtureResponse::Text("page"));
    const QString list = rt::SystemDir() + "list.lst";
    {
        rt::TextFile out(list, rt::TextFile::Mode::Output);
        for (const char *row : {"one", "two", "three"})
            out.Print(QString::fromLatin1(row));
    }
    // The input file is left open after its first line, and the output file is open too, before
    // the fetch runs.
    rt::TextFile reading(list, rt::TextFile::Mode::Input);
    rt::TextFile writing(rt::SystemDir() + "saved.lst", rt::TextFile::Mode::Output);
    EXPECT_EQ(reading.LineInput(), "one");

    bool fetched = false;
    // The zero-delay timer only queues the fetch; DoEvents runs it, so the fetch happens inside an
    // event pump.
    QTimer::singleShot(0, [&] { fetched = FetchPageToFile(server.url("/p"), file); });
    rt::DoEvents();
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fileBytes(), "page\r\n");

    // Reading resumes at the second line and writing still works, so the fetch left both files
    // open and in place.
    EXPECT_EQ(reading.LineInput(), "two");
    EXPECT_EQ(reading.LineInput(), "three");
    EXPECT_TRUE(reading.Eof());
    EXPECT_NO_THROW(writing.Print("still open"));
}

TEST(BytesToTextTest, CharsetNames)
{
    const QString text = QStringLiteral("歌词—·");
    // The three names are treated as the same code page.
    for (const char *name : {"GB2312", "gbk", "CP936"})
        EXPECT_EQ(BytesToText(rt::ToCP936(text), QString::fromLatin1(name)), text) << name;
    // A leading UTF-8 byte-order mark is dropped from the text.
    EXPECT_EQ(BytesToText("\xEF\xBB\xBF" + text.toUtf8(), "UTF-8"), text);
    EXPECT_EQ(BytesToText(text.toUtf8(), "utf-8"), text);
    // An unknown charset name still decodes these bytes as code page 936 here.
    EXPECT_EQ(BytesToText(rt::ToCP936(text), "no-such-charset"), text);
}

} // namespace
