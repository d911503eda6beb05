// The picture of the README: the main, list and lyrics windows while a chart song
// plays, every page from the fixture site (the chart, the song search, the listen page
// and the song itself), played by the real engine with null audio. It is taken only
// when CHARTWAVE_SCREENSHOT names the picture file to write, by tools/screenshot on
// Xvfb, where the picture is what the display server shows.
#include "main_window_fixture.h"

#include "app/sites.h"
#include "lyrics/lrcfiles.h"
#include "platform/events.h"
#include "platform/mpv_engine.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "support/chart_pages.h"
#include "support/clips.h"
#include "support/fixture_server.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

class ReadmeScreenshot : public MainWindowFixture {};

QRect ScreenRect(rt::Form &form)
{
    QWidget *w = form.widget();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

TEST_F(ReadmeScreenshot, MainListAndLyricsWindowsPlayingAChartSong)
{
    const QString out = qEnvironmentVariable("CHARTWAVE_SCREENSHOT");
    if (out.isEmpty())
        GTEST_SKIP() << "CHARTWAVE_SCREENSHOT names no picture to write";

    // The fixture site: a chart of ten songs, the song search's result and listen
    // pages, and a song of a minute and a half.
    FixtureServer server;
    ASSERT_TRUE(server.start());
    const QList<ChartSong> songs = {
        {QStringLiteral("夏夜的风"), QStringLiteral("林小雨")},
        {QStringLiteral("远方的信"), QStringLiteral("陈默")},
        {QStringLiteral("城市灯火"), QStringLiteral("白鹭乐队")},
        {QStringLiteral("第一场雪"), QStringLiteral("苏晴")},
        {QStringLiteral("旧时光"), QStringLiteral("周远")},
        {QStringLiteral("海边的歌"), QStringLiteral("林小雨")},
        {QStringLiteral("晚安"), QStringLiteral("何夕")},
        {QStringLiteral("春日来信"), QStringLiteral("陈默")},
        {QStringLiteral("山那边"), QStringLiteral("白鹭乐队")},
        {QStringLiteral("星河"), QStringLiteral("苏晴")},
    };
    server.route(QStringLiteral("/Top/cn.htm"), FixtureResponse::Text(ChartPageText(ChartReader::Top, 0, songs)));
    server.route(QStringLiteral("/music.so"), FixtureResponse::Template(QStringLiteral("songsearch/sogou.html")));
    server.route(QStringLiteral("/listenV2.jsp"),
                 FixtureResponse::Template(QStringLiteral("songsearch/sogou_listen.html")));
    QTemporaryDir dir;
    const QString clip = MakeWavClip(dir.path(), 90.0);
    QFile clipFile(clip);
    ASSERT_TRUE(clipFile.open(QIODevice::ReadOnly));
    server.route(QStringLiteral("/media/sogou.wav"), FixtureResponse::Bytes(clipFile.readAll(), "audio/wav"));
    const QString site = server.url(QStringLiteral("/"));
    WriteProgramFile(QStringLiteral("bin/sites.ini"),
                     {QStringLiteral("[sites]"), QStringLiteral("charttop=") + server.base(),
                      QStringLiteral("sogou=") + site, QStringLiteral("sogoulisten=") + site,
                      QStringLiteral("sogouasf=127.0.0.1")});

    // The song's lyrics lie in the lyrics folder already.
    const QString title = songs[0].Title;
    QStringList lyrics{QStringLiteral("[ti:") + title + QLatin1Char(']'), QStringLiteral("[ar:林小雨]"),
                       QStringLiteral("[al:夏夜]"), QStringLiteral("[by:Chartwave]")};
    const char *const lines[] = {"晚风吹过小城的街道", "路灯一盏一盏亮起来", "你说夏天还很长很长", "我们慢慢走回家",
                                 "蝉声落在旧屋檐下",   "星星挂满了整片天涯", "夏夜的风 轻轻地吹",  "吹散所有的牵挂",
                                 "河边的萤火忽明忽暗", "像你眼里的光",       "多想把这一刻留下",   "写进明天的信笺",
                                 "远处传来一首老歌",   "唱着我们的从前",     "夏夜的风 轻轻地吹",  "吹过你我的心田",
                                 "等到秋天来的时候",   "还记得这个夏天"};
    for (int i = 0; i < 18; ++i) {
        const int at = 2 + 4 * i;
        lyrics << QStringLiteral("[%1:%2.00]")
                          .arg(at / 60, 2, 10, QLatin1Char('0'))
                          .arg(at % 60, 2, 10, QLatin1Char('0')) +
                      QString::fromUtf8(lines[i]);
    }
    lyrics << QStringLiteral("[01:25.00]");
    WriteProgramFile(QStringLiteral("Lrc/") + title + QStringLiteral(".lrc"), lyrics);

    rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null"));
    frmMain::SetEngineFactory(nullptr);
    class frmMain &fm = LoadMain();
    frmLrc->Show();

    // The first chart of the chart index, then its first song.
    frmList->TabSel(2);
    frmList->MSF2->setRow(1);
    frmList->MSF2_DblClick();
    ASSERT_EQ(frmList->MSF1->TextMatrix(1, 1), title);
    frmList->MSF1->setRow(1);
    frmList->MSF1_DblClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fm.MP->controls.currentPosition() >= 11.0; }, 30000))
        << "state " << fm.MP->playState() << " status " << fm.Echo1->Caption().toStdString();
    rt::DoEvents();

    const QRect shown = ScreenRect(fm) | ScreenRect(*frmList) | ScreenRect(*frmLrc);
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height()).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(out, "PNG"));
    fm.Timer1.setEnabled(false);
    fm.MP->controls.stop();
}

} // namespace
