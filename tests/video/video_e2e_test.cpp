// Music videos from end to end on libmpv (null audio and video): while a song plays,
// the video button searches its title on the fixture site, a double-click resolves a
// result through the path script of the second server and plays the generated clip
// (the song pauses), the video goes full screen and back, and the row menu saves it
// through the download control.
#include "video_support.h"

#include "download/Donload.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/mpv_engine.h"
#include "support/clips.h"

#include <QFile>
#include <QTest>

namespace {

class VideoE2E : public VideoFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        realPlayers = true;
        VideoFixture::SetUp();
        rt::SetSleepHook([](int) {});
        Menu->Sets[0].Checked = false; // no connect time-out
        Menu->Sets[1].Checked = false; // short clips are no dead links here
    }
    void TearDown() override
    {
        rt::SetPopupResponder(nullptr);
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        if (MTV.IsLoaded())
            MTV->WMP->controls.stop();
        Donload.Unload();
        Donload.Reset();
        ResetSharedState();
        VideoFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    static QByteArray Bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(VideoE2E, FindWatchAndSaveAMusicVideo)
{
    const QString song = MakeWavClip(dir.path(), 20.0, QStringLiteral("song.wav"));
    const QString clip = MakeVideoClip(dir.path(), 8.0, QStringLiteral("clip.avi"));
    ASSERT_FALSE(song.isEmpty() || clip.isEmpty());
    const QByteArray clipBytes = Bytes(clip);
    site.route(QStringLiteral("/base/mtv/clip.avi"), FixtureResponse::Bytes(clipBytes, "video/x-msvideo"));
    // The path script, on its own server, names the site as server s1.
    scripts.route(QStringLiteral("/v/js/path.js"),
                  FixtureResponse::Text(QStringLiteral("s1=\"") + site.url(QStringLiteral("/base/")) +
                                        QStringLiteral("\";\r\nbad line\r\n")));
    RoutePage(
        QStringLiteral("%D4%C2%C1%C1%B4%FA%B1%ED%CE%D2%B5%C4%D0%C4"), 1,
        FixtureResponse::Text(QStringLiteral("总数：<b>1</b>") +
                              VideoEntry(QStringLiteral("mtv/1.html"), QStringLiteral("邓丽君"),
                                         QStringLiteral("<span class=\"searchhighlight\">月亮代表我的心</span>"))));
    site.route(
        QStringLiteral("/mtv/1.html"),
        FixtureResponse::Text(QStringLiteral("<script>\nvar url=s1;\nvar strFilename=\"mtv/clip.avi\";\n</script>")));

    // A song plays; its title goes into the video window's search box.
    CurrentTitle = QStringLiteral(" 月亮代表我的心 ");
    fm->MP->setURL(song);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fm->MP->playState() == rt::mpsPlaying; }, 15000));
    ASSERT_EQ(MTV->Text2->Text(), QStringLiteral("月亮代表我的心"));

    // The video button shows the window and searches the title.
    fm->MTV1_Click(0);
    EXPECT_TRUE(MTV->Visible());
    EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 1 条相关信息"));
    ASSERT_EQ(MTV->MSF->TextMatrix(1, 1), QStringLiteral("月亮代表我的心"));

    // A double-click plays the clip; the song pauses.
    MTV->MSF->setRow(1);
    MTV->MSF_DblClick();
    const QString media = site.url(QStringLiteral("/base/mtv/clip.avi"));
    EXPECT_EQ(MTV->WMP->URL(), media);
    ASSERT_TRUE(QTest::qWaitFor([] { return MTV->WMP->playState() == rt::mpsPlaying; }, 15000))
        << MTV->Label1->Caption().toStdString();
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("正在播放: 邓丽君 --- 月亮代表我的心"));
    EXPECT_EQ(fm->MP->playState(), rt::mpsPaused);

    // Full screen and back.
    MTV->Image4_DblClick();
    EXPECT_TRUE(MTV->WMP->fullScreen());
    MTV->WMP->setFullScreen(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MTV->Timer1.Enabled(); }, 5000));
    EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsPlaying);

    // The row menu saves the playing video with the song save's progress line.
    const QString file = dir.filePath(QStringLiteral("saved.avi"));
    dialogs->answerFile(file);
    rt::SetPopupResponder([](rt::MenuItem &menu, QPoint) { return &menu == &Menu->MTV001 ? &Menu->MTV002 : nullptr; });
    MTV->MSF_MouseUp(rt::vbRightButton, 0, 300, 300);
    const rt::DialogRecord &save = dialogs->records().back();
    EXPECT_EQ(save.defaultText, QStringLiteral("月亮代表我的心.avi"));
    EXPECT_TRUE(SongDownloading);
    ASSERT_TRUE(QTest::qWaitFor([] { return !SongDownloading; }, 15000));
    EXPECT_EQ(Bytes(file), clipBytes);
    EXPECT_FALSE(fm->Li1->Visible());

    // Closing the window stops the video.
    MTV->T1_Click();
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped);
}

TEST_F(VideoE2E, MediaThatIsNoVideoOrCutShortEndsWithoutHarm)
{
    const QString clip = MakeVideoClip(dir.path(), 4.0, QStringLiteral("clip.avi"));
    ASSERT_FALSE(clip.isEmpty());
    const QByteArray bytes = Bytes(clip);
    site.route(QStringLiteral("/default/garbage.wmv"), FixtureResponse::Garbage(5000, "video/x-ms-wmv"));
    site.route(QStringLiteral("/default/empty.wmv"), FixtureResponse::Empty());
    site.route(QStringLiteral("/default/cut.avi"),
               FixtureResponse::Bytes(bytes.left(bytes.size() / 3), "video/x-msvideo"));
    const struct {
        const char *file;
        bool error; // ends in the media error, or else plays what there is and stops
    } cases[] = {{"garbage.wmv", true}, {"empty.wmv", true}, {"cut.avi", false}};
    MTV->MSF->setTextMatrix(1, 1, QStringLiteral("坏"));
    MTV->MSF->setTextMatrix(1, 3, site.url(QStringLiteral("/mtv/2.html")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        site.route(
            QStringLiteral("/mtv/2.html"),
            FixtureResponse::Text(QStringLiteral("var url=s9;var strFilename=\"%1\";").arg(QLatin1String(c.file))));
        MTV->MSF->setRow(1);
        MTV->MSF_DblClick();
        const int end = c.error ? rt::mpsMediaError : rt::mpsStopped;
        ASSERT_TRUE(QTest::qWaitFor([&] { return MTV->WMP->playState() == end; }, 15000)) << MTV->WMP->playState();
        EXPECT_EQ(MTV->Label1->Caption(), c.error ? QStringLiteral("媒体错误") : QStringLiteral("播放已停止"));
    }
}

} // namespace
