// The download control and its host window against the fixture server: real
// transfers with and without a length, HTTP errors, stalls, a server that closes
// mid-transfer, refused addresses, unwritable folders, and the download table.
#include "download_fixture.h"

#include "platform/http.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

TEST(DownloaderNameKey, FileNameUpToItsFirstFullStop)
{
    const struct {
        const char *path;
        const char *key;
    } cases[] = {
        {"/home/u/songs/a.b.mp3", "a"}, {"C:\\songs\\a.b.mp3", "a"}, {"/music/Song Title.mp3", "Song Title"},
        {"noextension", "noextension"}, {"/x/.hidden", ""},          {"/x/dir.d/file", "file"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Downloader::NameKey(QString::fromUtf8(c.path)), QString::fromUtf8(c.key)) << c.path;
}

// Only the file of the song or video save, while its flag is up, is the save: no cap,
// and its address as the player asks for it. Every other download is a picture.
TEST_F(DownloaderTest, TheSongSaveIsTheFileTheFlagNames)
{
    const QString address = QStringLiteral("http://h/a.mp3?n=晴天");
    const QString cp936 = QStringLiteral("http://h/a.mp3?n=%C7%E7%CC%EC");
    const struct Case {
        bool flag;
        const char *flagPath, *file;
        bool save;
    } cases[] = {
        {true, "/m/a.mp3", "/m/a.mp3", true},
        {true, "/m/a.mp3", "/m/pic.jpg", false}, // a picture while a song save runs
        {false, "/m/a.mp3", "/m/a.mp3", false},
        {true, "/m/a.mp3", "/m/A.mp3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        SongDownloading = c.flag;
        SongDownloadPath = QString::fromLatin1(c.flagPath);
        const QString file = QString::fromLatin1(c.file);
        EXPECT_EQ(Downloader::IsSongSave(file), c.save);
        EXPECT_EQ(Downloader::ReadCap(file), c.save ? 0 : rt::PageSizeLimit());
        EXPECT_EQ(Downloader::RequestAddress(address, file), c.save ? address : cp936);
    }
}

TEST_F(DownloaderTest, TableHasItsHeadingsAndWidths)
{
    auto *g = control->MSlabel.get();
    EXPECT_EQ(g->Cols(), 4);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("文件名"));
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("下载(KB)"));
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("总计(KB)"));
    EXPECT_EQ(g->TextMatrix(0, 3), QStringLiteral("下载路径"));
    EXPECT_EQ(g->ColWidth(0), 1350);
    EXPECT_EQ(g->ColWidth(1), 800);
    EXPECT_EQ(g->ColWidth(2), 800);
    EXPECT_EQ(g->Width(), control->Width());
    EXPECT_EQ(g->Height(), control->Height());
    EXPECT_FALSE(Donload->Visible());
}

TEST_F(DownloaderTest, WithALengthWritesTheFileAndRemovesItsRow)
{
    const QByteArray body = Bytes(250000);
    server.route("/song.mp3", FixtureResponse::Bytes(body, "audio/mpeg"));
    const QString file = Path("song.mp3");
    control->BeginDownload(server.url("/song.mp3"), file);
    EXPECT_EQ(Status(), QStringLiteral("正在尝试连接源,请稍候"));
    auto *g = control->MSlabel.get();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("song"));
    EXPECT_EQ(g->TextMatrix(1, 3), file);

    ASSERT_TRUE(WaitForCompletions(1));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().cur, 250000);
    EXPECT_EQ(progress.back().max, 250000);
    EXPECT_EQ(progress.back().file, file);
    EXPECT_EQ(completions[0].maxBytes, 250000);
    EXPECT_TRUE(completions[0].loadError);
    EXPECT_TRUE(control->LoadError);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), body);
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(Status(), QStringLiteral("文件下载完成!"));
    // The next download finds the heading row filled and adds a row of its own.
    server.route("/b.mp3", FixtureResponse::Stall(5000, FixtureResponse::Bytes(body, "audio/mpeg")));
    control->BeginDownload(server.url("/b.mp3"), Path("b.mp3"));
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("b"));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("文件名"));
}

TEST_F(DownloaderTest, ProgressShowsWholeKilobytesOfAThousandBytes)
{
    server.route("/never", FixtureResponse::Never());
    const QString file = Path("x.mp3");
    control->BeginDownload(server.url("/never"), file);
    auto *g = control->MSlabel.get();
    const struct {
        long read, total;
        const char *kbRead, *kbTotal;
    } cases[] = {{999, 999, "0", "0"}, {1999, 2000, "1", "2"}, {0, 1000, "0", "1"}, {123456, 5000000, "123", "5000"}};
    for (const auto &c : cases) {
        control->AsyncReadProgress(c.read, c.total, file);
        EXPECT_EQ(g->TextMatrix(1, 1), QString::fromLatin1(c.kbRead)) << c.read;
        EXPECT_EQ(g->TextMatrix(1, 2), QString::fromLatin1(c.kbTotal)) << c.total;
        EXPECT_EQ(Status(), QStringLiteral("正在下载"));
    }
    // A total under 1 is no progress at all.
    Donload->Text1->setText(QString());
    const size_t before = progress.size();
    control->AsyncReadProgress(500, 0, file);
    EXPECT_EQ(progress.size(), before);
    EXPECT_EQ(Status(), QString());
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("123"));
}

TEST_F(DownloaderTest, AThousandBytesOrLessDownloadsWhole)
{
    server.route("/small.mp3", FixtureResponse::Bytes(Bytes(999), "audio/mpeg"));
    control->BeginDownload(server.url("/small.mp3"), Path("small.mp3"));
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_TRUE(completions[0].loadError);
    EXPECT_EQ(QFileInfo(Path("small.mp3")).size(), 999);
}

TEST_F(DownloaderTest, FilesSharingANameKeyShareTheirRows)
{
    server.route("/never", FixtureResponse::Never());
    const QString mp3 = Path("a.mp3"), lrc = Path("a.lrc");
    control->BeginDownload(server.url("/never"), mp3);
    control->BeginDownload(server.url("/never"), lrc);
    auto *g = control->MSlabel.get();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("a"));
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("a"));
    control->AsyncReadProgress(5000, 9000, lrc);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("5"));
    // A completion of either removes the first row with the key.
    control->AsyncReadComplete(QByteArray(), 0, lrc);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 3), lrc);
    // A completion whose key no row carries leaves the table alone.
    control->AsyncReadComplete(QByteArray(), 0, Path("other.mp3"));
    EXPECT_EQ(g->Rows(), 2);
}

TEST_F(DownloaderTest, TheSameFileAskedTwiceHasOneRow)
{
    const QByteArray body = Bytes(4000);
    server.route("/twice.mp3", FixtureResponse::Stall(200, FixtureResponse::Bytes(body, "audio/mpeg")));
    const QString file = Path("twice.mp3");
    control->BeginDownload(server.url("/twice.mp3"), file);
    control->BeginDownload(server.url("/twice.mp3"), file);
    auto *g = control->MSlabel.get();
    EXPECT_EQ(g->Rows(), 2);
    ASSERT_TRUE(WaitForCompletions(2));
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /twice.mp3")), 2);
    EXPECT_TRUE(completions[0].loadError);
    EXPECT_TRUE(completions[1].loadError);
    EXPECT_EQ(g->Rows(), 1); // the first completion removed the row, the second found none
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), body);
}

// Answers that carry no file (no bytes at all, HTTP errors, a connection closed
// before its announced length, a refused redirect): nothing written, no progress, a
// failure report.
TEST_F(DownloaderTest, AnswersWithoutAFileReportFailure)
{
    FixtureResponse noBytes = FixtureResponse::Bytes(QByteArray(), "audio/mpeg");
    noBytes.noLength = true;
    FixtureResponse cutShort = FixtureResponse::Bytes(Bytes(100), "audio/mpeg");
    cutShort.noLength = true;
    cutShort.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray("100000")));
    const struct {
        const char *route;
        FixtureResponse response;
    } cases[] = {
        {"/nobytes.mp3", noBytes},
        {"/missing.mp3", FixtureResponse::NotFound()},
        {"/error.mp3", FixtureResponse::Text(QStringLiteral("oops"), 500)},
        {"/cut.mp3", cutShort},
        {"/tofile.mp3", FixtureResponse::Redirect(QStringLiteral("file:///etc/passwd"))},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        server.route(QString::fromLatin1(c.route), c.response);
        const QString file = Path(QStringLiteral("f%1.mp3").arg(n));
        progress.clear();
        Donload->Text1->setText(QString());
        control->BeginDownload(server.url(QString::fromLatin1(c.route)), file);
        ASSERT_TRUE(WaitForCompletions(size_t(++n)));
        const Completion &done = completions.back();
        EXPECT_EQ(done.maxBytes, 0);
        EXPECT_FALSE(done.loadError);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_EQ(Status(), QStringLiteral("很抱歉!\r\n下载") + file + QStringLiteral("发生错误！\r\n"));
        if (QString::fromLatin1(c.route) != QStringLiteral("/cut.mp3")) {
            EXPECT_TRUE(progress.empty());
        }
        EXPECT_EQ(control->MSlabel->Rows(), 1);
    }
}

// An answer without a length that ends cleanly is complete: its bytes are its total.
TEST_F(DownloaderTest, AnAnswerWithoutALengthIsCompleteWhenItEndsCleanly)
{
    const QByteArray body = Bytes(3000);
    server.route("/nolength.jpg", FixtureResponse::Bytes(body, "image/jpeg").withoutLength());
    const QString file = Path("photo.jpg");
    control->BeginDownload(server.url("/nolength.jpg"), file);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(completions[0].maxBytes, 3000);
    EXPECT_TRUE(completions[0].loadError);
    EXPECT_TRUE(control->LoadError);
    EXPECT_TRUE(progress.empty()) << "no length, no progress";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), body);
    EXPECT_EQ(Status(), QStringLiteral("文件下载完成!"));
    EXPECT_EQ(control->MSlabel->Rows(), 1);
}

// The bytes go into the file's replacement as they arrive: while the server pauses
// half-way, the first half is on disk already (not in memory), and the old file is
// still the old one until the end.
TEST_F(DownloaderTest, BytesAreWrittenAsTheyArriveAndTheFileReplacedAtTheEnd)
{
    const int size = 4 * 1024 * 1024, half = size / 2;
    const QByteArray body = Bytes(size);
    for (bool length : {true, false}) {
        SCOPED_TRACE(length);
        FixtureResponse paused = FixtureResponse::PauseAfter(half, 2500, FixtureResponse::Bytes(body, "video/x-flv"));
        paused.noLength = !length;
        server.route("/video.flv", paused);
        const QString file = Path(QStringLiteral("video%1.flv").arg(length));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const size_t before = completions.size();
        control->BeginDownload(server.url("/video.flv"), file);
        EXPECT_TRUE(QTest::qWaitFor([&] { return WrittenSoFar(file) >= half; }, 2000));
        EXPECT_EQ(completions.size(), before) << "the server was still pausing";
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        old.close();
        ASSERT_TRUE(WaitForCompletions(before + 1));
        EXPECT_TRUE(completions.back().loadError);
        EXPECT_EQ(completions.back().maxBytes, size);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_TRUE(old.readAll() == body);
    }
}

// A full disk: the download stops, the file it was to replace stays as it was, and the
// end is a failure.
TEST_F(DownloaderTest, AFileThatCannotTakeTheBytesKeepsTheOldOne)
{
    server.route("/song.mp3", FixtureResponse::Bytes(Bytes(300000), "audio/mpeg"));
    const QString file = Path("song.mp3");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        const FileSizeLimit disk(100000);
        control->BeginDownload(server.url("/song.mp3"), file);
        ASSERT_TRUE(WaitForCompletions(1));
    }
    EXPECT_FALSE(completions[0].loadError);
    EXPECT_EQ(completions[0].maxBytes, 300000);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"song.mp3"});
}

TEST_F(DownloaderTest, AStallWithinTheTimeOutStillDownloads)
{
    const int saved = rt::NetworkTimeoutMs();
    rt::SetNetworkTimeoutMs(3000);
    server.route("/slow.mp3", FixtureResponse::Stall(600, FixtureResponse::Bytes(Bytes(2000), "audio/mpeg")));
    server.route("/silent.mp3", FixtureResponse::Never());
    control->BeginDownload(server.url("/slow.mp3"), Path("slow.mp3"));
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_TRUE(completions[0].loadError);
    EXPECT_EQ(QFileInfo(Path("slow.mp3")).size(), 2000);
    // A server that never answers ends at the time-out, as a failure.
    rt::SetNetworkTimeoutMs(300);
    control->BeginDownload(server.url("/silent.mp3"), Path("silent.mp3"));
    ASSERT_TRUE(WaitForCompletions(2));
    EXPECT_FALSE(completions[1].loadError);
    EXPECT_FALSE(QFileInfo::exists(Path("silent.mp3")));
    rt::SetNetworkTimeoutMs(saved);
}

TEST_F(DownloaderTest, ARefusedAddressEndsQuietly)
{
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/x.mp3", "javascript:alert(1)", ""}) {
        control->BeginDownload(QString::fromLatin1(address), Path("refused.mp3"));
        EXPECT_EQ(control->MSlabel->Rows(), 2) << address; // the empty first row stays empty
        EXPECT_TRUE(control->MSlabel->TextMatrix(1, 0).isEmpty()) << address;
    }
    QTest::qWait(100);
    EXPECT_TRUE(completions.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(QFileInfo::exists(Path("refused.mp3")));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloaderTest, AFileThatCannotBeWrittenReportsFailure)
{
    server.route("/song.mp3", FixtureResponse::Bytes(Bytes(3000), "audio/mpeg"));
    // A folder path through a plain file, and a folder that does not exist: neither can
    // take the file, whoever runs the test.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString files[] = {Path("plain/song.mp3"), Path("no/such/folder/song.mp3")};
    size_t n = 0;
    for (const QString &file : files) {
        control->BeginDownload(server.url("/song.mp3"), file);
        ASSERT_TRUE(WaitForCompletions(++n));
        EXPECT_EQ(completions.back().maxBytes, 3000);
        EXPECT_FALSE(completions.back().loadError) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(Status().startsWith(QStringLiteral("很抱歉!"))) << file.toStdString();
    }
}

// A picture address of a page with text in its query: the text goes out as code page
// 936 bytes, the rest of the address as it stands.
TEST_F(DownloaderTest, TextInTheQueryOfAnAddressGoesOutInCodePage936)
{
    server.route("/pic.jpg?n=%D6%DC%BD%DC%C2%D7&s=1%202", FixtureResponse::Bytes(Bytes(3000), "image/jpeg"));
    control->BeginDownload(server.url(QStringLiteral("/pic.jpg?n=周杰伦&s=1%202")), Path("pic.jpg"));
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_TRUE(completions[0].loadError) << server.requests().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(server.requests(), QStringList{"GET /pic.jpg?n=%D6%DC%BD%DC%C2%D7&s=1%202"});
}

// The song or video save fetches the playing address as the player asks for it (its
// characters as UTF-8): the file saved is the media that plays.
TEST_F(DownloaderTest, TheSongSaveAsksForTheAddressAsThePlayerDoes)
{
    server.route("/song.mp3?n=%E6%99%B4%E5%A4%A9&s=1%202", FixtureResponse::Bytes(Bytes(3000), "audio/mpeg"));
    const QString song = Path("song.mp3");
    SongDownloading = true;
    SongDownloadPath = song;
    control->BeginDownload(server.url(QStringLiteral("/song.mp3?n=晴天&s=1%202")), song);
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_TRUE(completions[0].loadError) << server.requests().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(server.requests(), QStringList{"GET /song.mp3?n=%E6%99%B4%E5%A4%A9&s=1%202"});
    EXPECT_EQ(FileBytes(song), Bytes(3000));
}

TEST_F(DownloaderTest, TableClickShowsTheCellAsTip)
{
    server.route("/never", FixtureResponse::Never());
    control->BeginDownload(server.url("/never"), Path("tip.mp3"));
    control->MSlabel->setRow(1);
    control->MSlabel->setCol(3);
    control->MSlabel_Click();
    EXPECT_EQ(control->MSlabel->ToolTipText(), Path("tip.mp3"));
}

TEST_F(DownloaderTest, ARedirectWithinTheWebIsFollowed)
{
    const QByteArray body = Bytes(3000);
    server.route("/moved.mp3", FixtureResponse::Redirect(server.url("/song.mp3")));
    server.route("/song.mp3", FixtureResponse::Bytes(body, "audio/mpeg"));
    control->BeginDownload(server.url("/moved.mp3"), Path("moved.mp3"));
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_TRUE(completions[0].loadError);
    QFile f(Path("moved.mp3"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), body);
}

TEST_F(DownloaderTest, ACancelledReadReportsNothingAndKeepsItsRow)
{
    // Without the cancel the first read would end long before the second.
    server.route("/first.mp3", FixtureResponse::Stall(200, FixtureResponse::Bytes(Bytes(2000), "audio/mpeg")));
    server.route("/second.mp3", FixtureResponse::Stall(1000, FixtureResponse::Bytes(Bytes(2000), "audio/mpeg")));
    control->BeginDownload(server.url("/first.mp3"), Path("first.mp3"));
    EXPECT_FALSE(control->CancelAsyncRead());
    control->BeginDownload(server.url("/second.mp3"), Path("second.mp3"));
    ASSERT_TRUE(WaitForCompletions(1));
    EXPECT_EQ(completions[0].saveFile, Path("second.mp3"));
    for (const Progress &p : progress)
        EXPECT_EQ(p.file, Path("second.mp3"));
    EXPECT_FALSE(QFileInfo::exists(Path("first.mp3")));
    // Only a completion removes a row.
    ASSERT_EQ(control->MSlabel->Rows(), 2);
    EXPECT_EQ(control->MSlabel->TextMatrix(1, 3), Path("first.mp3"));
}

TEST_F(DownloaderTest, HostWindowDragsByItsTitleStripAndClearsItsText)
{
    Donload->Move(1500, 1500);
    Donload->Image5_MouseDown(rt::vbLeftButton, 0, 100, 50.6); // Y rounded: 51
    Donload->Image5_MouseMove(rt::vbLeftButton, 0, 145, 81);
    EXPECT_EQ(Donload->Left(), 1545);
    EXPECT_EQ(Donload->Top(), 1530);
    // Only the left button drags.
    Donload->Image5_MouseMove(rt::vbRightButton, 0, 500, 500);
    Donload->Image5_MouseDown(rt::vbRightButton, 0, 0, 0);
    Donload->Image5_MouseMove(rt::vbLeftButton, 0, 100, 51);
    EXPECT_EQ(Donload->Left(), 1545);
    EXPECT_EQ(Donload->Top(), 1530);

    Donload->Text1_DblClick();
    EXPECT_EQ(Status(), QString());
    Donload->Show();
    Donload->Image15_Click();
    EXPECT_FALSE(Donload->Visible());
}

} // namespace
