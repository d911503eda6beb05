// A web song's tags read from its own bytes by ranged requests: the same fields as the
// same bytes read from a local file, and nothing from a server that cannot serve them.
#include "platform/filetags.h"
#include "platform/http.h"
#include "platform/webtags.h"
#include "support/fixture_server.h"
#include "support/tag_bytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fields read, or "(nothing)".
QString Shown(const std::optional<QHash<QString, QString>> &tags)
{
    return tags ? ShownTags(*tags) : QStringLiteral("(nothing)");
}

class WebTags : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { rt::SetNetworkTimeoutMs(30000); }

    // The tags the reader gives for the address, once it has finished.
    std::optional<QHash<QString, QString>> Read(const QString &url)
    {
        rt::WebTagReader reader;
        QSignalSpy finished(&reader, &rt::WebTagReader::finished);
        reader.start(url);
        EXPECT_EQ(finished.count(), 0) << "never from inside start()";
        EXPECT_TRUE(finished.wait(20000)) << url.toStdString();
        QTest::qWait(20);
        EXPECT_EQ(finished.count(), 1) << url.toStdString();
        return reader.tags();
    }

    FixtureServer server;
    QTemporaryDir dir;
};

TEST(WebTagsRange, TheBytesOfAnAnswerComeFromItsContentRange)
{
    const struct {
        const char *header;
        std::optional<qint64> first, last, total;
    } cases[] = {
        {"bytes 0-9/5000", 0, 9, 5000},
        {"bytes 4990-4999/5000", 4990, 4999, 5000},
        {" bytes 0-0/1 ", 0, 0, 1},
        {"bytes 0-9/*", {}, {}, {}},
        {"bytes */5000", {}, {}, {}},
        {"bytes 10-9/5000", {}, {}, {}},
        {"bytes 0-5000/5000", {}, {}, {}},
        {"bytes 0-9", {}, {}, {}},
        {"items 0-9/5000", {}, {}, {}},
        {"bytes -1-9/5000", {}, {}, {}},
        {"bytes 0-99999999999999999999/5000", {}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const auto &c : cases) {
        const std::optional<rt::ByteRange> range = rt::ContentRangeOf(c.header);
        ASSERT_EQ(range.has_value(), c.first.has_value()) << c.header;
        if (range) {
            EXPECT_EQ(range->first, *c.first) << c.header;
            EXPECT_EQ(range->last, *c.last) << c.header;
            EXPECT_EQ(range->total, *c.total) << c.header;
        }
    }
}

// An answer's head holds the bytes asked for (here 100 to 199) when it is a 206 from the
// first of them to one of them, of the file's length as known so far.
TEST(WebTagsRange, AHeadHoldsTheBytesAskedForFromTheFirstOnWithinTheRest)
{
    const struct {
        int status;
        const char *contentRange;
        std::optional<qint64> knownTotal;
        bool holds;
    } cases[] = {
        {206, "bytes 100-199/5000", {}, true},
        {206, "bytes 100-150/5000", 5000, true},
        {206, "bytes 100-100/101", {}, true},
        {206, "bytes 100-200/5000", {}, false},
        {206, "bytes 99-199/5000", {}, false},
        {206, "bytes 0-4999/5000", {}, false},
        {206, "bytes 100-199/5000", 6000, false},
        {206, "bytes 100-199/*", {}, false},
        {206, "", {}, false},
        {200, "bytes 100-199/5000", {}, false},
        {200, "", {}, false},
        {416, "bytes */5000", {}, false},
    };
    for (const auto &c : cases) {
        const std::optional<rt::ByteRange> range = rt::RangeAnswered(c.status, c.contentRange, 100, 199, c.knownTotal);
        EXPECT_EQ(range.has_value(), c.holds) << c.status << " " << c.contentRange;
    }
}

// The same bytes, read from a file and from the fixture server (which answers ranged
// requests), give the same fields; of a tag larger than the start read, the frames
// beyond are found without the body of the cover before them.
TEST_F(WebTags, ASongServedGivesTheFieldsOfTheSameFileLocal)
{
    const QByteArray audio(20000, '\x55');
    const QByteArray cover = Id3v2Frame(3, "APIC", 0, QByteArray(5 * 1024 * 1024, 'x'));
    const QByteArray bjork = QByteArray("\xFF\xFE") + QByteArray("B\0j\0\xF6\0r\0k\0", 10);
    const struct {
        const char *name;
        QByteArray bytes;
        const char *tags;
    } songs[] = {
        {"frames", Id3v2Tag(3, Id3v2Frame(3, "TIT2", 1, bjork) + Id3v2Frame(3, "TPE1", 0, CP("路"))) + audio,
         "artist=路|title=Björk"},
        {"a trailer", audio + Id3v1Trailer(CP("陆"), CP("茫茫")), "artist=茫茫|title=陆"},
        {"a Latin-1 trailer", audio + Id3v1Trailer("Caf\xE9", "Beyonc\xE9"), "artist=Beyoncé|title=Café"},
        {"a cover, then frames",
         Id3v2Tag(3, cover + Id3v2Frame(3, "TIT2", 1, bjork)) + audio + Id3v1Trailer(CP("陆"), CP("忙")),
         "artist=忙|title=Björk"},
        {"a cover, then a trailer", Id3v2Tag(3, cover) + audio + Id3v1Trailer(CP("忙"), CP("陆")),
         "artist=陆|title=忙"},
        {"an APE tag",
         Id3v2Tag(3, Id3v2Frame(3, "TIT2", 0, CP("晴天"))) + audio + ReplayGainApeTag() +
             Id3v1Trailer(CP("陆"), CP("周杰伦")),
         "artist=周杰伦|title=晴天"},
        {"no tags", audio, ""},
        {"a short file", QByteArray("ID3"), ""},
    };
    int n = 0;
    for (const auto &song : songs) {
        const QString name = QStringLiteral("/song%1.mp3").arg(++n);
        const QString path = dir.filePath(name.mid(1));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(song.bytes);
        f.close();
        server.route(name, FixtureResponse::Bytes(song.bytes, "audio/mpeg"));
        EXPECT_EQ(Shown(rt::ReadFileTags(path)).toStdString(), song.tags) << song.name;
        server.clearRequests();
        EXPECT_EQ(Shown(Read(server.url(name))).toStdString(), song.tags) << song.name;
        EXPECT_LE(server.allRequests().size(), 4) << song.name;
    }
    // Of the cover, its start up to the most read, and no more.
    const QByteArray big = Id3v2Tag(3, cover + Id3v2Frame(3, "TIT2", 1, bjork)) + audio;
    server.route("/big.mp3", FixtureResponse::Bytes(big, "audio/mpeg"));
    server.clearRequests();
    EXPECT_EQ(Shown(Read(server.url("/big.mp3"))).toStdString(), "title=Björk");
    EXPECT_EQ(server.allRequests().size(), 4); // the head, the rest of the start, the tail, the frames after the cover
}

// A server that does not answer with the bytes asked for and the file's length gives
// nothing: one without ranges, an error, an answer of other bytes, a silence longer than
// the network time-out, a stream without end or length (a radio station); as does an
// address that is not http.
TEST_F(WebTags, AServerThatCannotServeTheBytesGivesNothing)
{
    const QByteArray song = QByteArray(1000, '\x55') + Id3v1Trailer(CP("陆"), CP("忙"));
    FixtureResponse whole = FixtureResponse::Bytes(song, "audio/mpeg");
    whole.ranges = false;
    FixtureResponse otherBytes = FixtureResponse::Bytes(song, "audio/mpeg");
    otherBytes.ranges = false;
    otherBytes.status = 206;
    otherBytes.headers.append(qMakePair(QByteArray("Content-Range"), QByteArray("bytes 5-1004/1128")));
    server.route("/whole.mp3", whole);
    server.route("/other.mp3", otherBytes);
    server.route("/silent.mp3", FixtureResponse::Stall(3000, FixtureResponse::Bytes(song, "audio/mpeg")));
    rt::SetNetworkTimeoutMs(500);
    for (const QString &url :
         {server.url("/whole.mp3"), server.url("/missing.mp3"), server.url("/other.mp3"), server.url("/silent.mp3"),
          QStringLiteral("rtsp://127.0.0.1/x"), QStringLiteral("file:///etc/passwd")})
        EXPECT_EQ(Shown(Read(url)).toStdString(), "(nothing)") << url.toStdString();
    rt::SetNetworkTimeoutMs(10000);
    {
        // A server of its own: it goes on sending for a while after the reader stops.
        FixtureServer radio;
        ASSERT_TRUE(radio.start());
        radio.route("/radio", FixtureResponse::Endless("audio/mpeg"));
        EXPECT_EQ(Shown(Read(radio.url("/radio"))).toStdString(), "(nothing)");
    }

    // A reading started anew drops the one under way, whose answer, coming later, gives
    // nothing.
    server.route("/song.mp3", FixtureResponse::Bytes(song, "audio/mpeg"));
    server.route("/slow.mp3", FixtureResponse::Stall(300, FixtureResponse::Bytes(QByteArray(1000, 'x'), "audio/mpeg")));
    rt::WebTagReader reader;
    QSignalSpy finished(&reader, &rt::WebTagReader::finished);
    reader.start(server.url("/slow.mp3"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.allRequests().contains("GET /slow.mp3"); }, 5000));
    reader.start(server.url("/song.mp3"));
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(Shown(reader.tags()).toStdString(), "artist=忙|title=陆");
    EXPECT_FALSE(finished.wait(600)) << "the dropped reading gives nothing";
    EXPECT_EQ(Shown(reader.tags()).toStdString(), "artist=忙|title=陆");
}

// An answer whose head says that it is not the bytes asked for ends the reading there:
// the connection is dropped before the body, so that a radio station's stream does not
// stay open beside the player's own, nor a file served whole come for nothing.
TEST_F(WebTags, AnAnswerOfOtherBytesEndsTheReadingAtItsHead)
{
    // 16 KB a second, as a radio station sends: the 64 KiB that the first request may
    // read would take four seconds.
    const auto paced = [](FixtureResponse response) { return response.dripping(160, 10); };
    FixtureResponse file = FixtureResponse::Bytes(QByteArray(5 * 1024 * 1024, '\x55'), "audio/mpeg");
    file.ranges = false;
    FixtureResponse small = FixtureResponse::Bytes(QByteArray(48 * 1024, '\x55'), "audio/mpeg");
    small.ranges = false;
    const struct {
        const char *name;
        FixtureResponse response;
    } servers[] = {
        {"a radio station", paced(FixtureResponse::Endless("audio/mpeg"))},
        {"a large file served whole", paced(file)},
        {"a large file served whole without its length", paced(file).withoutLength()},
        {"a small file served whole", paced(small)},
    };
    rt::SetNetworkTimeoutMs(10000);
    for (const auto &s : servers) {
        server.route("/song.mp3", s.response);
        server.clearRequests();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(Shown(Read(server.url("/song.mp3"))).toStdString(), "(nothing)") << s.name;
        EXPECT_LT(clock.elapsed(), 2000) << s.name;
        EXPECT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 0; }, 5000)) << s.name;
        EXPECT_EQ(server.allRequests().size(), 1) << s.name;
        EXPECT_LT(server.bodyBytesSent().value(0), 16 * 1024) << s.name;
    }
}

} // namespace
