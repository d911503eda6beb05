// Downloads with no bound from the server: an endless body, a body past the picture
// cap, an error page without end, a body cut short. The control reads them in bounded
// pieces while the event loop keeps turning, a picture stops at the page size limit
// and an error answer at once.
#include "download_fixture.h"

#include "platform/http.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace {

class DownloadBounds : public DownloaderTest {};

constexpr qint64 kMB = 1024 * 1024;

// A song save of an endless body: the bytes reach the disk in bounded pieces and a
// timer of the window keeps firing between them.
TEST_F(DownloadBounds, AnEndlessSongIsReadInBoundedPiecesWhileTheEventLoopTurns)
{
    server.route("/endless.mp3", FixtureResponse::Endless("audio/mpeg"));
    const QString file = Path("endless.mp3");
    SongDownloading = true;
    SongDownloadPath = file;

    control->BeginDownload(server.url("/endless.mp3"), file);
    // A timer that is due at every turn of the event loop notes what is on disk.
    qint64 seen = 0, largestStep = 0;
    const qint64 enough = 192 * kMB;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = WrittenSoFar(file);
        largestStep = std::max(largestStep, now - seen);
        seen = std::max(seen, now);
        if (seen >= enough)
            loop.quit();
    });
    QTimer::singleShot(180000, &loop, &QEventLoop::quit);
    turn.start();
    loop.exec();
    turn.stop();

    ASSERT_GE(seen, enough) << "the download stalled";
    EXPECT_TRUE(completions.empty()) << "an endless body never completes";
    EXPECT_LE(largestStep, 16 * kMB) << "one turn of the event loop took in too much";
    control->CancelAsyncRead();
}

// Pictures (every download but the song or video save) stop at the page size limit:
// an endless body, a body past the limit with or without its length, and a length
// announced past it. Each counts as failed and leaves no file; the song save of the
// same body is not capped.
TEST_F(DownloadBounds, APictureStopsAtThePageSizeLimitAndLeavesNoFile)
{
    rt::SetPageSizeLimit(200000);
    const QByteArray past = Bytes(200001);
    FixtureResponse announced = FixtureResponse::Bytes(Bytes(1000), "image/jpeg").announcing(5000000);
    announced.ranges = false;
    const struct Case {
        const char *route;
        FixtureResponse response;
    } cases[] = {
        {"/endless.jpg", FixtureResponse::Endless("image/jpeg")},
        {"/past.jpg", FixtureResponse::Bytes(past, "image/jpeg")},
        {"/pastnolength.jpg", FixtureResponse::Bytes(past, "image/jpeg").withoutLength()},
        {"/announced.jpg", announced},
    };
    size_t n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.route);
        // Each case has a server that goes with it: the network layer closes a cut
        // connection gracefully and reads on until the server closes it, which a body
        // without end never does, and the next request to that server would wait.
        FixtureServer own;
        ASSERT_TRUE(own.start());
        own.route(QString::fromLatin1(c.route), c.response);
        const QString file = Path(QStringLiteral("pic%1.jpg").arg(n));
        control->BeginDownload(own.url(QString::fromLatin1(c.route)), file);
        ASSERT_TRUE(WaitForCompletions(++n, 20000));
        EXPECT_FALSE(completions.back().loadError);
        EXPECT_NE(completions.back().maxBytes, 0) << "bytes came: no second try through the browser";
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(Status(), QStringLiteral("很抱歉!\r\n下载") + file + QStringLiteral("发生错误！\r\n"));
        EXPECT_EQ(control->MSlabel->Rows(), 1);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A picture of exactly the limit is whole.
    server.route("/limit.jpg", FixtureResponse::Bytes(Bytes(200000), "image/jpeg"));
    control->BeginDownload(server.url("/limit.jpg"), Path("limit.jpg"));
    ASSERT_TRUE(WaitForCompletions(++n));
    EXPECT_TRUE(completions.back().loadError);
    EXPECT_EQ(QFileInfo(Path("limit.jpg")).size(), 200000);

    // The song or video save of a body past the limit keeps every byte.
    const QString song = Path("song.mp3");
    SongDownloading = true;
    SongDownloadPath = song;
    server.route("/past.jpg", FixtureResponse::Bytes(past, "image/jpeg"));
    control->BeginDownload(server.url("/past.jpg"), song);
    ASSERT_TRUE(WaitForCompletions(++n));
    EXPECT_TRUE(completions.back().loadError);
    EXPECT_EQ(FileBytes(song), past);
}

// An HTTP error is no file, however long its body: an error page without end ends the
// download at once as failed (total 0), for a picture and for a song save alike.
TEST_F(DownloadBounds, AnErrorAnswerWithoutEndFailsAtOnce)
{
    FixtureResponse endless = FixtureResponse::Endless("text/html");
    endless.status = 404;
    const QString picture = Path("gone.jpg"), song = Path("gone.mp3");
    size_t n = 0;
    for (const QString &file : {picture, song}) {
        // A server for each, gone with its endless answer (see above).
        FixtureServer own;
        ASSERT_TRUE(own.start());
        own.route("/gone.jpg", endless);
        SongDownloading = file == song;
        SongDownloadPath = song;
        control->BeginDownload(own.url("/gone.jpg"), file);
        ASSERT_TRUE(WaitForCompletions(++n, 20000));
    }
    for (const Completion &c : completions) {
        EXPECT_FALSE(c.loadError) << c.saveFile.toStdString();
        EXPECT_EQ(c.maxBytes, 0) << c.saveFile.toStdString();
    }
    EXPECT_EQ(control->MSlabel->Rows(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A body cut short of its announced length: a failure, nothing written, for a picture
// and for a song save alike. The network reports such an end as clean now and then,
// so each is tried a few times.
TEST_F(DownloadBounds, ABodyCutShortLeavesNoFile)
{
    FixtureResponse cut = FixtureResponse::Bytes(Bytes(300000), "image/jpeg").announcing(900000);
    cut.ranges = false;
    server.route("/cut.jpg", cut);
    size_t n = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString picture = Path(QStringLiteral("cut%1.jpg").arg(round));
        control->BeginDownload(server.url("/cut.jpg"), picture);
        ASSERT_TRUE(WaitForCompletions(++n));
        const QString song = Path(QStringLiteral("cut%1.mp3").arg(round));
        SongDownloading = true;
        SongDownloadPath = song;
        control->BeginDownload(server.url("/cut.jpg"), song);
        ASSERT_TRUE(WaitForCompletions(++n));
    }
    for (const Completion &c : completions) {
        EXPECT_FALSE(c.loadError) << c.saveFile.toStdString();
        EXPECT_EQ(c.maxBytes, 0) << c.saveFile.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
