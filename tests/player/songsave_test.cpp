// Saving the playing song: the proposed name, the radio refusal, the overwrite
// question, and the progress line that the download moves and ends.
#include "main_window_fixture.h"

#include "download/Donload.h"
#include "platform/safety.h"
#include "support/fixture_server.h"
#include "support/save_notes.h"
#include "support/test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

class SongSave : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(dir.isValid());
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        SongSource = 0;
        SongDownloading = false;
        SongDownloadPath.clear();
        CurrentTitle = QStringLiteral("Song");
    }

    void TearDown() override
    {
        Donload.Unload();
        Donload.Reset();
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    void Playing(const QString &url)
    {
        fm->MP->setURL(url);
        engine->started();
        engine->loaded(200, true);
        engine->restarted();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }

    const rt::DialogRecord *LastSaveDialog() const
    {
        const rt::DialogRecord *found = nullptr;
        for (const auto &r : dialogs->records())
            if (r.kind == rt::DialogKind::Save)
                found = &r;
        return found;
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    FixtureServer server;
    QTemporaryDir dir;
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(SongSave, ProposesTheTitleWithTheExtensionOfTheAddress)
{
    const struct {
        const char *title;
        const char *url;
        const char *proposed;
    } cases[] = {
        {"Song", "http://127.0.0.1:9/dir/song.MP3", "Song.mp3"},
        {"Song", "http://127.0.0.1:9/a.rm", "Song.rm"},
        {"Song", "http://127.0.0.1:9/x.ogg", "Song.ogg"},
        {"Song", "http://127.0.0.1:9/get?id=7", "Songid=7"},
        {"Song", "http://127.0.0.1:9/a.WAV", "Song.wav"},
        {"Song", "http://127.0.0.1:9/a.wma", "Song.wma"},
        {"  Blank Song  ", "http://127.0.0.1:9/a.mid", "Blank Song.mid"},
        {"AC/DC: Live", "http://127.0.0.1:9/a.mp3", "AC_DC_ Live.mp3"},
        {"..", "http://127.0.0.1:9/a.rm", "...rm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        CurrentTitle = QString::fromUtf8(c.title);
        Playing(QString::fromLatin1(c.url));
        dialogs->cancelFile();
        fm->down_Click(0);
        const rt::DialogRecord *save = LastSaveDialog();
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->defaultText, QString::fromUtf8(c.proposed));
        EXPECT_EQ(save->title, QStringLiteral("下载歌曲文件"));
        // The dialog offers the main window's media filter; the save does not set one.
        EXPECT_EQ(save->filter,
                  QStringLiteral("媒体文件|*.mid;*.wma;*.wav;*.avi;*.mpg;*.wmv;*.asf;*.mp3;*.ogg;*.m3u;*.dat"));
        EXPECT_FALSE(save->unexpected);
    }
    // A cancelled dialog starts nothing.
    EXPECT_FALSE(SongDownloading);
    EXPECT_FALSE(Donload.IsLoaded());
    EXPECT_FALSE(fm->C.CancelError);
}

TEST_F(SongSave, AnIdlePlayerDoesNothingAndARadioStationIsRefused)
{
    ASSERT_NE(fm->MP->playState(), rt::mpsPlaying);
    fm->C.FileName = QStringLiteral("kept");
    fm->down_Click(0);
    EXPECT_TRUE(dialogs->records().empty()); // no dialog, no message
    EXPECT_EQ(fm->C.FileName, QString());

    Playing(server.url("/station"));
    SongSource = 11;
    dialogs->answerMsgBox(rt::vbOK);
    fm->down_Click(0);
    ExpectStreamCannotBeSavedNote(dialogs->records());
    EXPECT_FALSE(SongDownloading);
    EXPECT_FALSE(Donload.IsLoaded());
}

TEST_F(SongSave, DecliningTheOverwriteLeavesTheFileAlone)
{
    const QString file = Path("Song.mp3");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    server.route("/song.mp3", FixtureResponse::Bytes(QByteArray(3000, 'n'), "audio/mpeg"));
    Playing(server.url("/song.mp3"));
    fm->down[0]->setPicture(fm->down[3]->Picture());
    dialogs->answerFile(file).answerMsgBox(rt::vbCancel);
    fm->down_Click(0);
    ASSERT_EQ(dialogs->records().size(), 2u);
    const rt::DialogRecord &ask = dialogs->records()[1];
    EXPECT_EQ(ask.prompt, QStringLiteral("媒体文件已存在,确认覆盖?"));
    EXPECT_EQ(ask.title, QStringLiteral("提示"));
    EXPECT_EQ(ask.flags, rt::vbOKCancel | rt::vbInformation | rt::vbSystemModal);
    EXPECT_TRUE(fm->down[0]->Picture() == fm->down[2]->Picture());
    EXPECT_FALSE(SongDownloading);
    EXPECT_TRUE(server.requests().isEmpty());
    QTest::qWait(50);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));

    // Agreeing replaces it.
    dialogs->answerFile(file).answerMsgBox(rt::vbOK);
    fm->down_Click(0);
    EXPECT_TRUE(SongDownloading);
    EXPECT_EQ(SongDownloadPath, file);
    ASSERT_TRUE(QTest::qWaitFor([] { return !SongDownloading; }, 10000));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(3000, 'n'));
    EXPECT_FALSE(Donload->Visible());
}

TEST_F(SongSave, TheDownloadMovesAndEndsTheProgressLine)
{
    server.route("/never.mp3", FixtureResponse::Never());
    Playing(server.url("/never.mp3"));
    const QString file = Path("Song.mp3");
    dialogs->answerFile(file);
    fm->down_Click(0);
    ASSERT_TRUE(SongDownloading);
    ASSERT_EQ(SongDownloadPath, file);
    Downloader *control = Donload->Downloader1;
    auto &li1 = *fm->Li1, &li2 = *fm->Li2;
    const double x1 = li1.X1(), stub = li1.X2();
    const double track = li2.X2() - li2.X1();
    ASSERT_GT(track, 0);
    EXPECT_FALSE(li1.Visible());

    // Under a thousand bytes the line shows but does not move.
    control->AsyncReadProgress(999, 999, file);
    EXPECT_TRUE(li1.Visible());
    EXPECT_TRUE(li2.Visible());
    EXPECT_EQ(li1.X2(), stub);
    control->AsyncReadProgress(50000, 100000, file);
    EXPECT_EQ(li1.X2(), x1 + std::floor(track * 50 / 100));
    control->AsyncReadProgress(100000, 300000, file);
    EXPECT_EQ(li1.X2(), x1 + std::floor(track * 100 / 300));
    const double moved = li1.X2();

    // A picture's download does not touch the song's line, nor does its end.
    control->BeginDownload(server.url("/never.mp3"), Path("pic.jpg"));
    control->AsyncReadProgress(10000, 20000, Path("pic.jpg"));
    control->AsyncReadComplete(QByteArray(20000, 'p'), 20000, Path("pic.jpg"));
    EXPECT_EQ(li1.X2(), moved);
    EXPECT_TRUE(li1.Visible());
    EXPECT_TRUE(SongDownloading);

    // A failed end leaves the line and the flag.
    control->AsyncReadComplete(QByteArray(), 0, file);
    EXPECT_TRUE(li1.Visible());
    EXPECT_EQ(li1.X2(), moved);
    EXPECT_TRUE(SongDownloading);
    EXPECT_FALSE(QFileInfo::exists(file));

    // A successful end takes the line back to its stub and lowers the flag.
    control->AsyncReadComplete(QByteArray(300000, 's'), 300000, file);
    EXPECT_FALSE(li1.Visible());
    EXPECT_FALSE(li2.Visible());
    EXPECT_EQ(li1.X2(), x1 + 20);
    EXPECT_FALSE(SongDownloading);
    EXPECT_EQ(QFileInfo(file).size(), 300000);
}

TEST_F(SongSave, ASecondSaveWhileOneRunsTakesOverTheProgressLine)
{
    // The first answer waits a second, so that the second save surely starts before it.
    server.route("/first.mp3",
                 FixtureResponse::Stall(1000, FixtureResponse::Bytes(QByteArray(5000, '1'), "audio/mpeg")));
    server.route("/second.mp3", FixtureResponse::Never());
    const QString first = Path("First.mp3"), second = Path("Second.mp3");
    Playing(server.url("/first.mp3"));
    dialogs->answerFile(first);
    fm->down_Click(0);
    ASSERT_EQ(SongDownloadPath, first);

    // The next song's save starts before the first download has ended.
    Playing(server.url("/second.mp3"));
    dialogs->answerFile(second);
    fm->down_Click(0);
    EXPECT_TRUE(SongDownloading);
    EXPECT_EQ(SongDownloadPath, second);

    // The first download still ends in its file, but neither moves nor ends the line
    // that now follows the second one.
    ASSERT_TRUE(QTest::qWaitFor([] { return Donload->Text1->Text() == QStringLiteral("文件下载完成!"); }, 10000));
    EXPECT_EQ(QFileInfo(first).size(), 5000);
    EXPECT_TRUE(SongDownloading);
    EXPECT_EQ(SongDownloadPath, second);
    EXPECT_FALSE(fm->Li1->Visible());
    EXPECT_FALSE(QFileInfo::exists(second));
    QStringList asked = server.requests();
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"GET /first.mp3", "GET /second.mp3"}));
}

// A playing local file is the user's own: it is copied, not fetched; the flag stays
// down and the copy ends as a download does (status text, the progress line ended).
TEST_F(SongSave, ALocalFileIsCopiedAndEndsLikeADownload)
{
    QByteArray bytes(2 * 1024 * 1024 + 5, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31);
    const QString source = Path("playing.mp3");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString file = Path("Song.mp3");
    Playing(source);
    // A failed download before left the line showing; the copy's end takes it back.
    fm->Li1->setVisible(true);
    fm->Li2->setVisible(true);
    fm->Li1->setX2(fm->Li1->X1() + 300);
    dialogs->answerFile(file);
    fm->down_Click(0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_FALSE(SongDownloading);
    EXPECT_EQ(SongDownloadPath, file);
    EXPECT_EQ(Donload->Text1->Text(), QStringLiteral("文件下载完成!"));
    EXPECT_FALSE(fm->Li1->Visible());
    EXPECT_FALSE(fm->Li2->Visible());
    EXPECT_EQ(fm->Li1->X2(), fm->Li1->X1() + 20);
    EXPECT_FALSE(Donload->Visible());
    EXPECT_TRUE(server.requests().isEmpty());
}

// A "file:" URL (a play-list row the user typed, or a name the list file keeps as one)
// is the local file it names: the tag button opens the tag editor on that file, and the
// save copies it.
TEST_F(SongSave, AFileUrlIsTheLocalFileItNames)
{
    const QString source = Path(QStringLiteral("노래 \"1\".mp3"));
    const QByteArray bytes = QByteArray(5000, 'm') + "TAG" + QByteArray("Title") + QByteArray(120, ' ');
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    Playing(rt::FileUrlOf(source));
    EXPECT_EQ(engine->loads.last(), source);
    EXPECT_EQ(fm->ID3TAG[0]->Tag(), QStringLiteral("编辑ID3-Tag"));
    fm->ID3TAG_Click(0);
    ASSERT_TRUE(frmID3Tag.IsLoaded());
    EXPECT_FALSE(frmID3Tag->Label5->Visible());
    EXPECT_EQ(frmID3Tag->txtFileName->Text(), source);
    EXPECT_EQ(frmID3Tag->txtSongName->Text(), QStringLiteral("Title"));
    frmID3Tag.Unload();

    const QString file = Path("Song.mp3");
    dialogs->answerFile(file);
    fm->down_Click(0);
    EXPECT_EQ(FileBytes(file), bytes);
    EXPECT_FALSE(SongDownloading);
    EXPECT_TRUE(server.requests().isEmpty());
}

// A copy that cannot be made whole (a full disk) keeps the file it was to replace and
// ends as a failed download; a stream address is not fetched, so the flag stays down.
TEST_F(SongSave, ACopyThatFallsShortOrAStreamStartsNothingThatLingers)
{
    const QString source = Path("playing.mp3");
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 's'));
    }
    const QString file = Path("Song.mp3");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    Playing(source);
    dialogs->answerFile(file).answerMsgBox(rt::vbOK);
    {
        const FileSizeLimit disk(4096);
        fm->down_Click(0);
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_FALSE(SongDownloading);
    EXPECT_TRUE(Donload->Text1->Text().startsWith(QStringLiteral("很抱歉!")));

    Playing(QStringLiteral("mms://127.0.0.1:9/live"));
    dialogs->answerFile(Path("Live.mp3"));
    fm->down_Click(0);
    EXPECT_FALSE(SongDownloading);
    EXPECT_FALSE(QFileInfo::exists(Path("Live.mp3")));
}

TEST_F(SongSave, ButtonPictures)
{
    fm->down_MouseDown(0, 1, 0, 10, 10);
    EXPECT_TRUE(fm->down[0]->Picture() == fm->down[3]->Picture());
    fm->down_MouseMove(0, 0, 0, 10, 10);
    EXPECT_TRUE(fm->down[0]->Picture() == fm->down[1]->Picture());
}

} // namespace
