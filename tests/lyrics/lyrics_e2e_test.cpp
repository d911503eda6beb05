// Lyrics from end to end, with the player on libmpv (null audio and video) and the
// lyrics engine served by the fixture server: a song without lyrics starts, the search
// fills the chooser and downloads the lyrics of the singer the song's tags name, the
// heartbeat's file watch loads them and the display follows the song; dragging the
// lyrics seeks; a result picked in the chooser replaces the file; a saved offset comes
// back with the next load.
#include "player/main_window_fixture.h"

#include "app/grids.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyrics_pages.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/mpv_engine.h"
#include "platform/vsflexgrid.h"
#include "support/clips.h"
#include "support/fixture_server.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

void Mouse(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class LyricsE2E : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        frmMain::SetEngineFactory(nullptr);
        ASSERT_TRUE(server.start());
        WriteProgramFile(QStringLiteral("bin/sites.ini"),
                         {QStringLiteral("[sites]"), QStringLiteral("lrcsite=") + server.url(QStringLiteral("/lrc/")),
                          QStringLiteral("[network]"), QStringLiteral("timeout=10")});
        // A clip whose tags name the singer, served like any song of the web.
        const QString file = MakeMp3Clip(dir.path(), 62.0, QStringLiteral("晴天"), QStringLiteral("周杰伦"));
        if (file.isEmpty())
            GTEST_SKIP() << "lame is not installed";
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        server.route(QStringLiteral("/media/sunny.mp3"), FixtureResponse::Bytes(f.readAll(), "audio/mpeg"));
        clip = server.url(QStringLiteral("/media/sunny.mp3"));
        rt::SetSleepHook([](int) {});
        LoadMain();
        Menu->cige[0].Checked = true;
        Menu->cige[1].Checked = false;
        Menu->Sets[6].Checked = true;  // automatic lyrics download
        Menu->Sets[7].Checked = false;
        frmLrc->Show();
    }
    void TearDown() override
    {
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        ResetSharedState();
        MainWindowFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    QString Requests() const { return server.requests().join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    QString clip;
    FixtureServer server;
};

TEST_F(LyricsE2E, LyricsAreFoundFollowedSoughtReplacedAndTheirOffsetKept)
{
    const std::vector<PageHit> hits = {{QStringLiteral("晴天"), QStringLiteral("某乐队"), QStringLiteral("dl/1.lrc")},
                                       {QStringLiteral("晴天"), QStringLiteral("周杰伦"), QStringLiteral("dl/2.lrc")}};
    server.route(QStringLiteral("/lrc/"), FixtureResponse::Text(Engine0Page(2, hits)));
    for (int i : {1, 2})
        server.route(
            QStringLiteral("/lrc/dl/%1.lrc").arg(i),
            FixtureResponse::Text(LyricsLines(20, 61, {QStringLiteral("[ar:%1]").arg(i)}).join(QLatin1Char('\n'))));

    // A song of the play list that does not know its singer, with no lyrics file yet.
    AddSongToPlayList(QStringLiteral("晴天"), QStringLiteral("未知"), QStringLiteral("01:02"), clip, false);
    frmList->MSF->setRow(1);
    frmList->MSF_DblClick();
    const QString target = LyricsFilePath(QStringLiteral("晴天"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmMain->MP->playState() == rt::mpsPlaying; }, 15000));

    // The search lists both results and downloads the one of the singer the clip's
    // tags name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 15000)) << Requests().toStdString();
    VSFlexGrid &grid = *LrcDown->MSF;
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("周杰伦"));
    EXPECT_EQ(server.requests().filter(QStringLiteral("/lrc/dl/")), QStringList{QStringLiteral("GET /lrc/dl/2.lrc")});

    // The heartbeat's file watch loads it and the display follows the song.
    LRC &lrc = *frmLrc->LRC1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return LrcLoaded && lrc.LoadedFile() == target; }, 5000));
    EXPECT_EQ(lrc.InfoTag(QStringLiteral("ar")), QStringLiteral("2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lrc.CurrentLine() >= 0; }, 5000));

    // Dragging the lyrics five lines on seeks the song there, once it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frmMain->MP->network.downloadProgress() == 100; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lrc.ScrollPosition() == lrc.ScrollTarget(); }, 5000));
    const int from = int(std::floor(lrc.ScrollPosition() / lrc.LineHeight()));
    const QPointF start(lrc.width() / 2.0, lrc.height() / 2.0);
    const QPointF end = start - QPointF(0, 5 * lrc.LineHeight());
    Mouse(&lrc, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(&lrc, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(&lrc, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    Mouse(&lrc, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    const double sought = double(lrc.LineTime(std::min(from + 5, lrc.LineCount() - 1))) / 1000.0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(frmMain->MP->controls.currentPosition() - sought) < 1.5; }, 5000))
        << frmMain->MP->controls.currentPosition() << " vs " << sought;

    // The other result, picked by hand, replaces the file and is loaded (by the pick
    // itself, or by the heartbeat's file watch when it ticks in the pick's middle).
    LrcDown->Show();
    grid.setRow(1);
    LrcDown->Image3_Click(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return LrcLoaded && lrc.LoadedFile() == target && lrc.InfoTag(QStringLiteral("ar")) == "1"; }, 5000))
        << lrc.InfoTag(QStringLiteral("ar")).toStdString();

    // Two steps earlier, saved into the file, come back with the next load.
    Menu->Lrcp.Click(0);
    Menu->Lrcp.Click(0);
    dialogs->answerMsgBox(rt::vbOK);
    Menu->Lrcp.Click(3);
    ASSERT_FALSE(dialogs->records().empty());
    EXPECT_EQ(dialogs->records().back().title, QStringLiteral("操作已成功"));
    frmMain->ShowLrcNow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return LrcLoaded && LrcOffset == 1000; }, 5000)) << LrcOffset;
    EXPECT_TRUE(QTest::qWaitFor([&] { return frmLrc->CheckLabel[2]->Caption() == QStringLiteral("offset=1000"); },
                                5000));
}

} // namespace
