// Real playback: libmpv with null audio and video plays a play list of short clips
// (local files and one address on the fixture server) from one song to the next by
// play mode, driven by the heartbeat's own timer; a garbage file and a 404 address
// take the error path (status text, red row, next song).
#include "main_window_fixture.h"

#include "platform/events.h"
#include "platform/mpv_engine.h"
#include "platform/vsflexgrid.h"
#include "support/clips.h"
#include "support/fixture_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr rt::WinColor kRed = 255;

class PlaybackIntegration : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frmMain::SetEngineFactory(nullptr); // the player makes its libmpv engine
        ASSERT_TRUE(server.start());
        // The pause before the next song is recorded with the status line it follows.
        rt::SetSleepHook([this](int ms) {
            if (frmMain.IsLoaded())
                pauses << QStringLiteral("%1 %2").arg(ms).arg(frmMain->Echo1->Caption());
        });
        LoadMain();
    }
    void TearDown() override
    {
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    void SetRow(int row, const QString &title, const QString &path)
    {
        VSFlexGrid &g = *frmList->MSF;
        g.setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
        g.setTextMatrix(row, 1, title);
        g.setTextMatrix(row, 2, QStringLiteral("未知"));
        g.setTextMatrix(row, 3, QStringLiteral("00:00"));
        g.setTextMatrix(row, 4, path);
    }

    void Start(int row)
    {
        frmList->MSF->setRow(row);
        frmList->MSF_DblClick();
    }

    // Pumps events (the heartbeat's timer included) until `done`, at most until the
    // deadline. The program does not handle the player's play-state changes, so the
    // test listens to them: each row that reaches the playing state is recorded.
    bool Follow(const std::function<bool()> &done, int ms) { return QTest::qWaitFor(done, ms); }
    void Record()
    {
        frmMain->MP->PlayStateChange = [this](int state) {
            if (state == rt::mpsPlaying)
                started << PlayingRow;
        };
    }

    QTemporaryDir dir;
    FixtureServer server;
    QStringList pauses;
    QList<int> started;
};

TEST_F(PlaybackIntegration, SequentialPlayGoesThroughTheListAndStartsAgainAtRowOne)
{
    const QString a = MakeWavClip(dir.path(), 1.0, QStringLiteral("a.wav"));
    const QString b = MakeWavClip(dir.path(), 1.2, QStringLiteral("b.wav"));
    const QString served = MakeWavClip(dir.path(), 1.0, QStringLiteral("c.wav"));
    ASSERT_FALSE(a.isEmpty() || b.isEmpty() || served.isEmpty());
    QFile f(served);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    server.route(QStringLiteral("/c.wav"), FixtureResponse::Bytes(f.readAll(), "audio/wav"));

    SetRow(1, QStringLiteral("甲"), a);
    SetRow(2, QStringLiteral("乙"), b);
    SetRow(3, QStringLiteral("丙"), server.url(QStringLiteral("/c.wav")));
    Menu->Sets[1].Checked = false; // short clips are no dead links here
    PlayMode = 2;

    Record();
    Start(1);
    ASSERT_TRUE(Follow([&] { return started.size() >= 4; }, 20000)) << "rows started: " << started.size();
    EXPECT_EQ(started.mid(0, 4), (QList<int>{1, 2, 3, 1}));
    // Each song's row was completed from its media on the way.
    EXPECT_EQ(frmList->MSF->TextMatrix(2, 3), QStringLiteral("00:01"));
    EXPECT_EQ(frmList->MSF->TextMatrix(3, 3), QStringLiteral("00:01"));
    EXPECT_TRUE(pauses.isEmpty()) << pauses.join(QLatin1Char('|')).toStdString();
}

// A play-list row that knows neither title nor singer takes them from the song's
// code page 936 tag, read through the engine, also when the bytes form UTF-8 too
// ("路" is "·" in UTF-8, "茫茫" "ãã").
TEST_F(PlaybackIntegration, AChineseTagCompletesTheRowAsText)
{
    const struct {
        const char *title, *singer;
    } cases[] = {{"晴天", "周杰伦"}, {"路", "茫茫"}};
    int n = 0;
    for (const auto &c : cases) {
        const QString title = QString::fromUtf8(c.title), singer = QString::fromUtf8(c.singer);
        SCOPED_TRACE(c.title);
        const QString mp3 = MakeMp3Clip(dir.path(), 1.0, QString(), QString(), QStringLiteral("tag%1.mp3").arg(++n));
        if (mp3.isEmpty())
            GTEST_SKIP() << "lame is not installed";
        ASSERT_TRUE(AppendId3v1Tag(mp3, title, singer));
        SetRow(1, QStringLiteral("未知"), mp3);
        Menu->Sets[1].Checked = false; // a short clip is no dead link here
        Start(1);
        VSFlexGrid &g = *frmList->MSF;
        ASSERT_TRUE(Follow([&] { return g.TextMatrix(1, 2) != QStringLiteral("未知"); }, 10000));
        EXPECT_EQ(g.TextMatrix(1, 2), singer);
        EXPECT_EQ(g.TextMatrix(1, 1), title);
        EXPECT_TRUE(frmMain->Echo1->Caption().endsWith(QStringLiteral(" ----- ") + singer))
            << frmMain->Echo1->Caption().toStdString();
    }
}

TEST_F(PlaybackIntegration, GarbageFileAndMissingAddressArePaintedRedAndSkipped)
{
    const QString good = MakeWavClip(dir.path(), 2.0, QStringLiteral("good.wav"));
    const QString garbage = MakeGarbageFile(dir.path());
    ASSERT_FALSE(good.isEmpty() || garbage.isEmpty());

    SetRow(1, QStringLiteral("坏文件"), garbage);
    SetRow(2, QStringLiteral("死链"), server.url(QStringLiteral("/missing.mp3"))); // 404
    SetRow(3, QStringLiteral("好歌"), good);
    Menu->Sets[1].Checked = true;
    Menu->Sets[0].Checked = true;
    PlayMode = 3;

    Record();
    Start(1);
    ASSERT_TRUE(Follow([&] { return started.contains(3); }, 10000))
        << "pauses: " << pauses.join(QLatin1Char('|')).toStdString();
    const QString mediaError = QStringLiteral("1500 媒体错误,1秒后切换下一首");
    ASSERT_GE(pauses.size(), 2);
    EXPECT_EQ(pauses.mid(0, 2), (QStringList{mediaError, mediaError}));
    VSFlexGrid &g = *frmList->MSF;
    for (int col = 0; col <= 3; ++col) {
        EXPECT_EQ(g.Cell(flexcpForeColor, 1, col).toUInt(), kRed) << col;
        EXPECT_EQ(g.Cell(flexcpForeColor, 2, col).toUInt(), kRed) << col;
    }
    EXPECT_NE(g.Cell(flexcpForeColor, 3, 1).toUInt(), kRed);
    EXPECT_EQ(started.first(), 3);
}

} // namespace
