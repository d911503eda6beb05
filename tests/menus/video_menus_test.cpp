// The video menus: the player menu's play/pause, stop and full screen by play state,
// and the save of the playing video (proposed name, cancel, overwrite question, the
// download with the song save's flag).
#include "../video/video_support.h"

#include "download/Donload.h"
#include "platform/dialogs.h"
#include "support/save_notes.h"

#include <QFile>
#include <QTest>

namespace {

class VideoMenus : public VideoFixture {
protected:
    void TearDown() override
    {
        Donload.Unload();
        Donload.Reset();
        VideoFixture::TearDown();
    }

    // The video player in a state: 1 stopped, 2 paused, 3 playing, 6 buffering.
    void VideoIn(int state, const QString &url)
    {
        MTV->WMP->setURL(url);
        video->started();
        video->loaded(30);
        if (state != rt::mpsBuffering)
            video->restarted();
        if (state == rt::mpsPaused)
            MTV->WMP->controls.pause();
        if (state == rt::mpsStopped)
            MTV->WMP->controls.stop();
        ASSERT_EQ(MTV->WMP->playState(), state);
    }

    const rt::DialogRecord *SaveDialog() const
    {
        for (const auto &r : dialogs->records())
            if (r.kind == rt::DialogKind::Save)
                return &r;
        return nullptr;
    }
};

TEST_F(VideoMenus, PlayerMenuActsByPlayState)
{
    const QString url = site.url(QStringLiteral("/v.wmv"));
    const struct Case {
        const char *name;
        int state; // 0: no address
        int item;
        int after;
    } cases[] = {
        {"play/pause without an address", 0, 0, rt::mpsUndefined},
        {"play/pause while buffering", rt::mpsBuffering, 0, rt::mpsBuffering},
        {"play/pause while playing", rt::mpsPlaying, 0, rt::mpsPaused},
        {"play/pause while paused", rt::mpsPaused, 0, rt::mpsPlaying},
        {"play/pause while stopped", rt::mpsStopped, 0, rt::mpsTransitioning},
        {"stop while playing", rt::mpsPlaying, 1, rt::mpsStopped},
        {"full screen while paused", rt::mpsPaused, 2, rt::mpsPaused},
        {"save while paused", rt::mpsPaused, 3, rt::mpsPaused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MTV.Unload();
        MTV.Reset();
        auto engine = std::make_unique<ScriptedEngine>();
        video = engine.get();
        MTV->WMP->setEngine(std::move(engine));
        if (c.state != 0)
            VideoIn(c.state, url);
        const qsizetype loads = video->loads.size();
        Menu->abc1_Click(c.item);
        EXPECT_EQ(MTV->WMP->playState(), c.after);
        EXPECT_EQ(video->loads.size(), loads + (c.state == rt::mpsStopped && c.item == 0 ? 1 : 0));
        EXPECT_FALSE(MTV->WMP->fullScreen());
        EXPECT_FALSE(MTV->Timer1.Enabled());
    }
    EXPECT_TRUE(dialogs->records().empty());

    // Full screen while playing; the window's timer gives the controls back later.
    VideoIn(rt::mpsPlaying, url);
    Menu->abc1_Click(2);
    EXPECT_TRUE(MTV->WMP->fullScreen());
    EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("none"));
    EXPECT_TRUE(MTV->Timer1.Enabled());
}

TEST_F(VideoMenus, SaveProposesTheTitleWithTheAddressesExtension)
{
    const struct {
        const char *title;
        const char *path;
        const char *proposed;
    } cases[] = {
        {"月亮代表我的心", "/media/clip.flv", "月亮代表我的心.flv"},
        {"月亮代表我的心", "/media/clip.rm", "月亮代表我的心.rm"},
        {"红豆", "/media/CLIP.WMV", "红豆.wmv"},
        {"AC/DC", "/media/a.asf", "AC_DC.asf"},
        {"..", "/media/a/b.c", ".._b.c"}, // the address's tail cannot point into a folder
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        dialogs->clear();
        VideoIn(rt::mpsPlaying, site.url(QString::fromLatin1(c.path)));
        MTV->MTVNames = QString::fromUtf8(c.title);
        dialogs->cancelFile();
        Menu->MTV002_Click();
        const rt::DialogRecord *save = SaveDialog();
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->defaultText, QString::fromUtf8(c.proposed));
        EXPECT_EQ(save->title, QStringLiteral("下载歌曲文件"));
        EXPECT_FALSE(save->unexpected);
    }
    // A cancelled dialog starts nothing.
    EXPECT_FALSE(SongDownloading);
    EXPECT_FALSE(Donload.IsLoaded());
    EXPECT_FALSE(fm->C.CancelError);
}

TEST_F(VideoMenus, SaveRefusesAStreamAndSaysSo)
{
    // From the row menu's save item and from the player menu's: the song save's note,
    // no file asked for, nothing fetched, the song-download flag down.
    const std::function<void()> saves[] = {[] { Menu->MTV002_Click(); }, [] { Menu->abc1_Click(3); }};
    for (const char *url : {"mms://127.0.0.1/v.wmv", "mmsh://127.0.0.1/v.asf", "rtsp://127.0.0.1/v.rm"}) {
        for (const auto &save : saves) {
            SCOPED_TRACE(url);
            dialogs->clear();
            VideoIn(rt::mpsPlaying, QString::fromLatin1(url));
            save();
            ExpectStreamCannotBeSavedNote(dialogs->records());
            EXPECT_FALSE(SongDownloading);
            EXPECT_FALSE(Donload.IsLoaded());
        }
    }
}

TEST_F(VideoMenus, SaveAsksBeforeReplacingAFileAndDownloadsThePlayingVideo)
{
    const QByteArray clip(70000, 'v');
    site.route(QStringLiteral("/media/clip.wmv"), FixtureResponse::Bytes(clip, "video/x-ms-wmv"));
    VideoIn(rt::mpsPlaying, site.url(QStringLiteral("/media/clip.wmv")));
    MTV->MTVNames = QStringLiteral("歌");
    const QString file = dir.filePath(QStringLiteral("歌.wmv"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    site.clearRequests();
    dialogs->answerFile(file).answerMsgBox(rt::vbCancel);
    Menu->MTV002_Click();
    ASSERT_EQ(dialogs->records().size(), 2u);
    const rt::DialogRecord &ask = dialogs->records()[1];
    EXPECT_EQ(ask.prompt, QStringLiteral("媒体文件已存在,确认覆盖?"));
    EXPECT_EQ(ask.title, QStringLiteral("提示"));
    EXPECT_EQ(ask.flags, rt::vbOKCancel | rt::vbInformation | rt::vbSystemModal);
    EXPECT_FALSE(SongDownloading);
    QTest::qWait(50);
    EXPECT_TRUE(site.requests().isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    f.close();

    // Agreeing downloads the playing address with the song-download flag up, through
    // the row menu's save item (the player menu's runs the same).
    dialogs->answerFile(file).answerMsgBox(rt::vbOK);
    rt::SetPopupResponder([](rt::MenuItem &menu, QPoint) { return menu.Name == "MTV001" ? &Menu->MTV002 : nullptr; });
    MTV->MSF->setTextMatrix(1, 1, QStringLiteral("歌"));
    MTV->MSF->setRow(1);
    MTV->PlayingVideoRow = 1;
    MTV->MSF_MouseUp(rt::vbRightButton, 0, 10, 10);
    rt::SetPopupResponder(nullptr);
    EXPECT_TRUE(SongDownloading);
    EXPECT_EQ(SongDownloadPath, file);
    ASSERT_TRUE(QTest::qWaitFor([] { return !SongDownloading; }, 10000));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), clip);
    EXPECT_FALSE(Donload->Visible());
    EXPECT_FALSE(fm->Li1->Visible()); // the progress line went with the end
}

} // namespace
