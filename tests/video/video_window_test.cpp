// The video window against the fixture site with scripted players: the search over
// every result page, its failures and a newer search that takes over; the resolution
// of a row's video page; the grid's clicks and menu; the status line by play state,
// full screen and closing.
#include "video_support.h"

#include "platform/menus.h"
#include "player/SysTray.h"
#include "support/menu_describe.h"
#include "video/videosearch.h"

#include <QTest>
#include <QTimer>

namespace {

const QString kMoon = QStringLiteral("%D4%C2%C1%C1"); // 月亮 in code page 936
const QString kFailed = QStringLiteral("信息获取失败,无此MTV或者您可能遇到网络故障.");

class VideoWindow : public VideoFixture {
protected:
    void TearDown() override
    {
        rt::SetPopupResponder(nullptr);
        SysTray.Unload();
        SysTray.Reset();
        VideoFixture::TearDown();
    }

    // The end of a search: the panel hidden or failed, the animation stopped on a rest
    // frame; a failed one's message says under it why a page could not be had, when
    // one could not (reason).
    void ExpectPanelAtRest(bool failed, const QString &reason = QString())
    {
        EXPECT_EQ(MTV->Frame3->Visible(), failed);
        EXPECT_FALSE(MTV->Timer2.Enabled());
        EXPECT_TRUE(MTV->Animal == 1 || MTV->Animal == 4 || MTV->Animal == 7) << MTV->Animal;
        EXPECT_EQ(MTV->Label10->Caption(), !failed            ? QStringLiteral("信息获取中,请稍候...")
                                           : reason.isEmpty() ? kFailed
                                                              : kFailed + QLatin1Char('\n') + reason);
    }

    // A row of the grid made by hand: title, singer and page address.
    void SetRow(int row, const QString &title, const QString &singer, const QString &page)
    {
        MTV->MSF->setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
        MTV->MSF->setTextMatrix(row, 1, title);
        MTV->MSF->setTextMatrix(row, 2, singer);
        MTV->MSF->setTextMatrix(row, 3, page);
    }
};

TEST_F(VideoWindow, SearchReadsEveryResultPageAndNumbersAcrossThem)
{
    const struct Case {
        const char *name;
        int total;
        QList<int> perPage; // results on each page served
        QList<int> requested;
        int rows;     // grid rows afterwards, the heading row included
    } cases[] = {
        {"20 results: two pages", 20, {20, 0}, {1, 2}, 21},
        {"19 results: one page", 19, {19}, {1}, 20},
        {"1 result: padded to 8 rows", 1, {1}, {1}, 8},
        {"41 results: three pages", 41, {20, 20, 1}, {1, 2, 3}, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        site.clearRoutes();
        site.clearRequests();
        int first = 1;
        for (int p = 0; p < c.perPage.size(); ++p) {
            RoutePage(kMoon, p + 1,
                      FixtureResponse::Text(VideoResultPage(QString::number(c.total), first, c.perPage[p])));
            first += c.perPage[p];
        }
        Search(QStringLiteral("  月亮  "));
        EXPECT_EQ(RequestedPages(), c.requested);
        EXPECT_EQ(MTV->MSF->Rows(), c.rows);
        const int found = first - 1;
        EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 %1 条相关信息").arg(found));
        EXPECT_EQ(GridRow(0), (QStringList{"No.", "歌曲名", "歌手", " "}));
        EXPECT_EQ(GridRow(1), (QStringList{"001", "歌1", "歌手1", site.url(QStringLiteral("/mtv/1.html"))}));
        if (found > 20) {
            EXPECT_EQ(GridRow(21).first(), QStringLiteral("021"));
        }
        for (int r = found + 1; r < MTV->MSF->Rows(); ++r)
            EXPECT_EQ(GridRow(r), QStringList(4, QString())) << r;
        EXPECT_EQ(MTV->MSF->Row(), found); // the last row added is current
        ExpectPanelAtRest(false);
    }
}

TEST_F(VideoWindow, SearchPagesOfEveryShape)
{
    // Highlighted words go, the singer stays as given; entries without the link marker
    // add nothing; a page of over 32 KB is read whole.
    const QString highlighted = QStringLiteral("总数：<b>2</b>") +
                                VideoEntry("mtv/a.html", QStringLiteral(" 邓丽君 "),
                                           QStringLiteral("<span class=\"searchhighlight\">月亮</span>代表我的心")) +
                                QStringLiteral("· <a href=\"/mtv/b.html\">[没有] 链接标记</a>");
    const QString noLinks = QStringLiteral("总数：<b>3</b>") +
                            QStringLiteral("· <a href=\"/mtv/b.html\">[a] b</a>").repeated(3);
    const QString big = QStringLiteral("<!--") + QString(40000, QLatin1Char('x')) + QStringLiteral("-->") +
                        VideoResultPage(QStringLiteral("5"), 1, 5);
    const struct Case {
        const char *name;
        QString page;
        int found;
        QStringList row1;
    } cases[] = {
        {"highlighting",
         highlighted,
         1,
         {"001", "月亮代表我的心", " 邓丽君 ", site.url(QStringLiteral("/mtv/a.html"))}},
        {"no link markers", noLinks, 0, QStringList(4, QString())},
        {"over 32 KB", big, 5, {"001", "歌1", "歌手1", site.url(QStringLiteral("/mtv/1.html"))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        site.clearRoutes();
        RoutePage(kMoon, 1, FixtureResponse::Text(c.page));
        Search(QStringLiteral("月亮"));
        EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 %1 条相关信息").arg(c.found));
        EXPECT_EQ(MTV->MSF->Rows(), std::max(8, c.found + 1));
        EXPECT_EQ(GridRow(1), c.row1);
        ExpectPanelAtRest(false);
    }
    // The keyword went out trimmed and encoded as code page 936 bytes.
    ASSERT_FALSE(site.requests().isEmpty());
    EXPECT_EQ(site.requests().last(), QStringLiteral("GET /mtv/search.php?search=1&keywords=%1&page=1").arg(kMoon));
}

TEST_F(VideoWindow, ASearchEndsWhenTheGridHoldsTenThousandResults)
{
    // A site that states the largest total there is and sends thousands of entries a
    // page: the rows stop at the bound, within a page, and no further page is asked.
    const QString total = QStringLiteral("32767");
    for (int p = 1; p <= 4; ++p)
        RoutePage(kMoon, p, FixtureResponse::Text(VideoResultPage(total, (p - 1) * 4000 + 1, 4000)));
    Search(QStringLiteral("月亮"));
    EXPECT_EQ(RequestedPages(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(MTV->MSF->Rows(), video::kMaxVideoResults + 1);
    EXPECT_EQ(GridRow(video::kMaxVideoResults).mid(0, 2), (QStringList{"10000", "歌10000"}));
    EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 10000 条相关信息"));
    ExpectPanelAtRest(false);
}

TEST_F(VideoWindow, AFailedSearchKeepsTheGridAndSaysSo)
{
    RoutePage(kMoon, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("3"), 1, 3)));
    Search(QStringLiteral("月亮"));
    ASSERT_EQ(MTV->MSF->TextMatrix(3, 1), QStringLiteral("歌3"));

    const QString other = QStringLiteral("%CB%FB"); // 他
    const QString kNotHad = QStringLiteral("无法获取网页: 127.0.0.1 (bin/sites.ini [sites] videosite)");
    const struct Case {
        const char *name;
        FixtureResponse page1;
        bool pageNotHad;
    } cases[] = {
        {"nothing came back", FixtureResponse::Empty(), true},
        {"an error page", FixtureResponse::NotFound(), true},
        {"no total end", FixtureResponse::Text(QStringLiteral("总数：<b>3")), false},
        {"a total of 0", FixtureResponse::Text(VideoResultPage(QStringLiteral("0"), 1, 3)), false},
        {"no number", FixtureResponse::Text(VideoResultPage(QStringLiteral("许多"), 1, 3)), false},
        {"beyond 16 bits", FixtureResponse::Text(VideoResultPage(QStringLiteral("40000"), 1, 3)), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        site.clearRoutes();
        RoutePage(other, 1, c.page1);
        Search(QStringLiteral("他"));
        ExpectPanelAtRest(true, c.pageNotHad ? kNotHad : QString());
        EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 0 条相关信息"));
        EXPECT_EQ(MTV->MSF->Rows(), 8); // the previous search's rows stay
        EXPECT_EQ(MTV->MSF->TextMatrix(3, 1), QStringLiteral("歌3"));
    }

    // A later page that fails keeps the rows read so far, unpadded.
    site.clearRoutes();
    RoutePage(other, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("45"), 1, 20)));
    RoutePage(other, 2, FixtureResponse::Text(VideoResultPage(QStringLiteral("45"), 21, 20)));
    RoutePage(other, 3, FixtureResponse::Empty());
    Search(QStringLiteral("他"));
    ExpectPanelAtRest(true, kNotHad);
    EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 0 条相关信息"));
    EXPECT_EQ(MTV->MSF->Rows(), 41);
    EXPECT_EQ(MTV->MSF->TextMatrix(40, 0), QStringLiteral("040"));

    // The next search that succeeds hides the panel again.
    RoutePage(kMoon, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("1"), 1, 1)));
    Search(QStringLiteral("月亮"));
    ExpectPanelAtRest(false);

    // An unset site is never asked.
    site.clearRequests();
    WriteSites(QString(), QString(), QString());
    Search(QStringLiteral("月亮"));
    ExpectPanelAtRest(true, QStringLiteral("未设置网站地址: bin/sites.ini [sites] videosite"));
    EXPECT_TRUE(site.requests().isEmpty());
}

TEST_F(VideoWindow, ANewerSearchTakesOverFromOneStillWaiting)
{
    // The first search's page 2 answers late; meanwhile a second search runs to its end.
    RoutePage(kMoon, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("30"), 1, 20)));
    RoutePage(kMoon, 2,
              FixtureResponse::Stall(300, FixtureResponse::Text(VideoResultPage(QStringLiteral("30"), 21, 10))));
    const QString other = QStringLiteral("%CB%FB");
    RoutePage(other, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("2"), 501, 2)));
    // Once page 2 has been asked for, the second search runs inside the first one's
    // wait for it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!RequestedPages().contains(2))
            return;
        poll.stop();
        Search(QStringLiteral("他"));
    });
    poll.start(5);
    Search(QStringLiteral("月亮"));
    EXPECT_FALSE(poll.isActive());
    // The first one stopped after its late page: the second one's rows and count stand.
    EXPECT_EQ(MTV->MSF->Rows(), 8);
    EXPECT_EQ(GridRow(1).mid(0, 2), (QStringList{"001", "歌501"}));
    EXPECT_EQ(GridRow(3), QStringList(4, QString()));
    EXPECT_EQ(MTV->Label2->Caption(), QStringLiteral("共找到 2 条相关信息"));
    ExpectPanelAtRest(false);
}

TEST_F(VideoWindow, ADoubleClickResolvesTheRowsVideoPageAndPlaysIt)
{
    const QString base = site.url(QStringLiteral("/base/"));
    scripts.route(QStringLiteral("/v/js/path.js"),
                  FixtureResponse::Text(QStringLiteral("var x;\n s1 = \"nope/\";\ns1=\"") + base +
                                        QStringLiteral("\";\ns2=\"a\";b=\"c\";\nbad=\"file:///etc/\";\n"
                                                       "js=\"javascript:alert(1)//\";\n")));
    const struct Case {
        const char *name;
        QString videoPage;
        QString played; // "" when the resolution fails
    } cases[] = {
        {"s1", QStringLiteral("<script>var url=s1;\nvar strFilename=\"a/b.wmv\";</script>"), base + "a/b.wmv"},
        {"no such server", QStringLiteral("var url=s9;var strFilename=\"a/b.wmv\";"),
         site.url(QStringLiteral("/default/a/b.wmv"))},
        {"a leading blank", QStringLiteral("var url= s1;var strFilename=\"c.rm\";"),
         site.url(QStringLiteral("/default/c.rm"))},
        {"no file marker", QStringLiteral("var url=s1;"), QString()},
        {"no server marker", QStringLiteral("var strFilename=\"a/b.wmv\";"), QString()},
        {"a file: base", QStringLiteral("var url=bad;var strFilename=\"passwd\";"), QString()},
        {"a javascript: base", QStringLiteral("var url=js;var strFilename=\"x\";"), QString()},
    };
    SetRow(1, QStringLiteral("月亮代表我的心"), QStringLiteral("邓丽君"), site.url(QStringLiteral("/mtv/1.html")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        site.route(QStringLiteral("/mtv/1.html"), FixtureResponse::Text(c.videoPage));
        const qsizetype loadsBefore = video->loads.size();
        MTV->Label1->setCaption(QStringLiteral("before"));
        MTV->MSF->setRow(1);
        MTV->MSF_DblClick();
        EXPECT_EQ(MTV->PlayingVideoRow, 1);
        EXPECT_EQ(MTV->MTVNames, QStringLiteral("月亮代表我的心"));
        EXPECT_EQ(MTV->VideoStatusText, QStringLiteral("正在播放: 邓丽君 --- 月亮代表我的心"));
        if (c.played.isEmpty()) {
            EXPECT_EQ(video->loads.size(), loadsBefore); // the player is not touched
            EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("对不起,MTV地址查询失败"));
        } else {
            ASSERT_EQ(video->loads.size(), loadsBefore + 1);
            EXPECT_EQ(video->loads.last(), c.played);
            EXPECT_EQ(MTV->WMP->URL(), c.played);
            EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("连接媒体..."));
        }
    }

    // A path script whose lines end in line feeds alone reads line by line too.
    scripts.route(QStringLiteral("/v/js/path.js"),
                  FixtureResponse::Bytes("s2=\"x/\";\ns1=\"" + base.toUtf8() + "\";\n", "application/javascript"));
    site.route(QStringLiteral("/mtv/1.html"),
               FixtureResponse::Text(QStringLiteral("var url=s1;var strFilename=\"e.wmv\";")));
    MTV->MSF_DblClick();
    EXPECT_EQ(video->loads.last(), base + QStringLiteral("e.wmv"));

    // Without a path script every video comes from the default server; a page address
    // that is no web page is not fetched.
    scripts.route(QStringLiteral("/v/js/path.js"), FixtureResponse::Empty());
    site.route(QStringLiteral("/mtv/1.html"),
               FixtureResponse::Text(QStringLiteral("var url=s1;var strFilename=\"d.asf\";")));
    MTV->MSF_DblClick();
    EXPECT_EQ(video->loads.last(), site.url(QStringLiteral("/default/d.asf")));
    const qsizetype loads = video->loads.size();
    site.clearRequests();
    SetRow(2, QStringLiteral("本地"), QString(), QStringLiteral("file:///etc/passwd"));
    MTV->MSF->setRow(2);
    MTV->MSF_DblClick();
    EXPECT_EQ(video->loads.size(), loads);
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("对不起,MTV地址查询失败"));
    EXPECT_TRUE(site.requests().isEmpty());

    // A video page of the site that answers with an error: the status line says so and
    // names the page's host and setting after its own message.
    RoutePage(kMoon, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("1"), 1, 1)));
    Search(QStringLiteral("月亮"));
    SetRow(1, QStringLiteral("月亮代表我的心"), QStringLiteral("邓丽君"), site.url(QStringLiteral("/mtv/gone.html")));
    MTV->MSF->setRow(1);
    MTV->MSF_DblClick();
    EXPECT_EQ(video->loads.size(), loads);
    EXPECT_EQ(MTV->Label1->Caption(),
              QStringLiteral("对不起,MTV地址查询失败\n无法获取网页: 127.0.0.1 (bin/sites.ini [sites] videosite)"));
}

TEST_F(VideoWindow, GridClicksActOnlyOnRowsWithATitle)
{
    rt::SetPopupResponder([](rt::MenuItem &, QPoint) { return nullptr; });
    SetRow(1, QStringLiteral("甲"), QStringLiteral("a"), site.url(QStringLiteral("/mtv/1.html")));
    SetRow(2, QStringLiteral("乙"), QStringLiteral("b"), site.url(QStringLiteral("/mtv/2.html")));
    SetRow(3, QStringLiteral("   "), QStringLiteral("c"), site.url(QStringLiteral("/mtv/3.html")));

    // The heading row, a blank title and an empty row: no double-click; no menu on
    // the rows without a title.
    for (int row : {0, 3, 7}) {
        SCOPED_TRACE(row);
        MTV->MSF->setRow(row);
        MTV->MSF_DblClick();
        if (row != 0)
            MTV->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
    }
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("Chartwave网络音乐播放器"));
    EXPECT_EQ(MTV->PlayingVideoRow, 0);
    EXPECT_TRUE(rt::PopupRecords().empty());
    EXPECT_TRUE(site.requests().isEmpty());

    // The save item is offered on the row last double-clicked only, by its number,
    // also after a new search has put other videos there.
    MTV->MSF->setRow(2);
    MTV->MSF_DblClick();
    auto offered = [](int row) {
        rt::ClearPopupRecords();
        MTV->MSF->setRow(row);
        MTV->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
        EXPECT_EQ(rt::PopupRecords().size(), 1u);
        return rt::PopupRecords().empty() ? QStringList() : Describe(rt::PopupRecords()[0].entries);
    };
    EXPECT_EQ(offered(2), (QStringList{"播放", "下载"}));
    EXPECT_EQ(offered(1), (QStringList{"播放", "下载 (off)"}));
    RoutePage(kMoon, 1, FixtureResponse::Text(VideoResultPage(QStringLiteral("2"), 7, 2)));
    Search(QStringLiteral("月亮"));
    EXPECT_EQ(offered(2), (QStringList{"播放", "下载"}));
    // A left release shows nothing.
    rt::ClearPopupRecords();
    MTV->MSF_MouseUp(rt::vbLeftButton, 0, 100, 100);
    EXPECT_TRUE(rt::PopupRecords().empty());
}

TEST_F(VideoWindow, StatusLineFollowsThePlayState)
{
    MTV->VideoStatusText = QStringLiteral("正在播放: 歌手 --- 歌");
    MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("连接媒体..."));
    video->started();
    video->loaded(30);
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsBuffering);
    EXPECT_TRUE(MTV->Timer3.Enabled());
    video->buffering(true, 42);
    MTV->Timer3.Fire();
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("缓冲处理: 42%"));
    video->buffering(false, 100);
    video->restarted();
    EXPECT_EQ(MTV->WMP->playState(), rt::mpsPlaying);
    EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("正在播放: 歌手 --- 歌"));
    EXPECT_FALSE(MTV->Timer3.Enabled());

    const struct {
        const char *name;
        std::function<void()> act;
        const char *status;
    } steps[] = {
        {"paused", [] { MTV->WMP->controls.pause(); }, "播放已暂停"},
        {"stopped", [] { MTV->WMP->controls.stop(); }, "播放已停止"},
        {"media error",
         [this] {
             MTV->WMP->controls.play();
             video->ended(rt::MediaEvent::Error);
         },
         "媒体错误"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        MTV->Timer3.setEnabled(true);
        s.act();
        EXPECT_EQ(MTV->Label1->Caption(), QString::fromUtf8(s.status));
        EXPECT_FALSE(MTV->Timer3.Enabled());
    }
}

TEST_F(VideoWindow, AVideoThatStartsPausesOnlyAPlayingSong)
{
    for (int songState : {rt::mpsPlaying, rt::mpsPaused, rt::mpsStopped}) {
        SCOPED_TRACE(songState);
        fm->MP->setURL(site.url(QStringLiteral("/song.mp3")));
        song->playThrough(100);
        if (songState == rt::mpsPaused)
            fm->MP->controls.pause();
        else if (songState == rt::mpsStopped)
            fm->MP->controls.stop();
        const int pauses = song->pauses;
        MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
        video->playThrough(30);
        EXPECT_EQ(fm->MP->playState(), songState == rt::mpsPlaying ? rt::mpsPaused : songState);
        EXPECT_EQ(song->pauses, pauses + (songState == rt::mpsPlaying ? 1 : 0));
        MTV->WMP->controls.stop();
    }
}

TEST_F(VideoWindow, FullScreenOnlyWhilePlayingAndBackAfterwards)
{
    MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
    video->started();
    video->loaded(30);
    // Buffering, paused and stopped: no full screen, from any of the three places.
    const std::function<void()> doubleClicks[] = {
        [] { MTV->Image4_DblClick(); },
        [] { MTV->Label1->DblClick(); },
        [] { MTV->WMP->DoubleClick(rt::vbLeftButton, 0, 300, 300); },
    };
    for (int state : {rt::mpsBuffering, rt::mpsPaused, rt::mpsStopped}) {
        SCOPED_TRACE(state);
        if (state == rt::mpsPaused) {
            video->restarted();
            MTV->WMP->controls.pause();
        } else if (state == rt::mpsStopped) {
            MTV->WMP->controls.stop();
        }
        ASSERT_EQ(MTV->WMP->playState(), state);
        for (const auto &click : doubleClicks)
            click();
        EXPECT_FALSE(MTV->WMP->fullScreen());
        EXPECT_FALSE(MTV->Timer1.Enabled());
    }

    MTV->WMP->controls.play();
    video->playThrough(30);
    ASSERT_EQ(MTV->WMP->playState(), rt::mpsPlaying);
    for (const auto &click : doubleClicks) {
        click();
        EXPECT_TRUE(MTV->WMP->fullScreen());
        EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("none"));
        EXPECT_TRUE(MTV->Timer1.Enabled());
        MTV->Timer1.Fire(); // still full screen: nothing changes
        EXPECT_TRUE(MTV->Timer1.Enabled());
        MTV->WMP->setFullScreen(false); // the user leaves it
        MTV->Timer1.Fire();
        EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
        EXPECT_FALSE(MTV->Timer1.Enabled());
    }

    // A right click on the shown video pops the player menu up over it.
    rt::SetPopupResponder([](rt::MenuItem &, QPoint) { return nullptr; });
    MTV->WMP->Click(rt::vbRightButton, 0, 150, 150);
    MTV->WMP->Click(rt::vbLeftButton, 0, 150, 150);
    ASSERT_EQ(rt::PopupRecords().size(), 1u);
    EXPECT_EQ(rt::PopupRecords()[0].menu, &Menu->WMV1);
    EXPECT_EQ(Describe(rt::PopupRecords()[0].entries), (QStringList{"播放/暂停", "停止", "全屏", "下载"}));
}

// A video that ends in full screen, played through or failing, leaves full screen by
// itself; the full-screen watch then gives the player its controls back.
TEST_F(VideoWindow, AVideoThatEndsInFullScreenLeavesIt)
{
    const struct {
        rt::MediaEvent::EndReason reason;
        const char *status;
    } ends[] = {{rt::MediaEvent::Eof, "播放已停止"}, {rt::MediaEvent::Error, "媒体错误"}};
    for (const auto &end : ends) {
        SCOPED_TRACE(end.status);
        MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
        video->playThrough(30);
        ASSERT_EQ(MTV->WMP->playState(), rt::mpsPlaying);
        MTV->Image4_DblClick();
        ASSERT_TRUE(MTV->WMP->fullScreen());
        MTV->Timer1.Fire(); // still full screen
        ASSERT_EQ(MTV->WMP->uiMode(), QStringLiteral("none"));

        video->ended(end.reason);
        EXPECT_FALSE(MTV->WMP->fullScreen());
        EXPECT_EQ(MTV->Label1->Caption(), QString::fromUtf8(end.status));
        MTV->Timer1.Fire();
        EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
        EXPECT_FALSE(MTV->Timer1.Enabled());
    }
}

// A stop the program asks for while a video plays in full screen leaves full screen on
// the way a video's end does: a song that starts, the tray popup's play/pause that
// resumes the song the video paused, a tab that opens another window, the video
// window's close button and the player menu's stop. A stop with no full screen
// changes nothing of it.
TEST_F(VideoWindow, AStopWhileAVideoPlaysInFullScreenLeavesIt)
{
    const struct {
        const char *name;
        std::function<void()> stop;
    } stops[] = {
        {"a song that starts",
         [this] {
             fm->MP->setURL(site.url(QStringLiteral("/song2.mp3")));
             song->playThrough(100);
         }},
        {"the tray popup's play/pause", [] { SysTray->Label2_Click(0); }},
        {"the lyrics tab", [this] { fm->Menus_Click(0); }},
        {"the video window's close button", [] { MTV->T1_Click(); }},
        {"the player menu's stop", [] { Menu->abc1_Click(1); }},
    };
    for (const auto &s : stops) {
        SCOPED_TRACE(s.name);
        frmLrc->Hide();
        MTV->Show();
        // The song plays; the video that starts pauses it.
        fm->MP->setURL(site.url(QStringLiteral("/song.mp3")));
        song->playThrough(100);
        MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
        video->playThrough(30);
        ASSERT_EQ(MTV->WMP->playState(), rt::mpsPlaying);
        ASSERT_EQ(fm->MP->playState(), rt::mpsPaused);
        MTV->Image4_DblClick();
        ASSERT_TRUE(MTV->WMP->fullScreen());
        MTV->Timer1.Fire(); // still full screen
        ASSERT_EQ(MTV->WMP->uiMode(), QStringLiteral("none"));

        s.stop();
        EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped);
        EXPECT_FALSE(MTV->WMP->fullScreen());
        EXPECT_EQ(MTV->Label1->Caption(), QStringLiteral("播放已停止"));
        MTV->Timer1.Fire();
        EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
        EXPECT_FALSE(MTV->Timer1.Enabled());
        fm->MP->controls.stop();
    }

    // A stopped video in the window, and a main player that stops: no full screen comes
    // or goes, and the watch stays off.
    MTV->WMP->controls.stop();
    fm->MP->controls.stop();
    EXPECT_FALSE(MTV->WMP->fullScreen());
    EXPECT_FALSE(fm->MP->fullScreen());
    EXPECT_FALSE(MTV->Timer1.Enabled());
    EXPECT_EQ(MTV->WMP->uiMode(), QStringLiteral("full"));
}

TEST_F(VideoWindow, ClosingHidesAndStopsAVideoThatIsNotStopped)
{
    MTV->Show();
    DockedWindows[dockMTV] = false;
    for (int state : {rt::mpsPlaying, rt::mpsPaused, rt::mpsStopped}) {
        SCOPED_TRACE(state);
        MTV->Show();
        MTV->WMP->setURL(site.url(QStringLiteral("/v.wmv")));
        video->playThrough(30);
        if (state == rt::mpsPaused)
            MTV->WMP->controls.pause();
        else if (state == rt::mpsStopped)
            MTV->WMP->controls.stop();
        const int stops = video->stops;
        MTV->T1_Click();
        EXPECT_FALSE(MTV->Visible());
        EXPECT_EQ(MTV->WMP->playState(), rt::mpsStopped);
        EXPECT_EQ(video->stops, stops + (state == rt::mpsStopped ? 0 : 1));
        EXPECT_FALSE(DockedWindows[dockMTV]);
    }
}

TEST_F(VideoWindow, SearchButtonPicturesAndBoxRules)
{
    rt::Integer zero = 0;
    MTV->Image99_MouseDown(0, rt::vbRightButton, 0, 0, 0);
    EXPECT_EQ(MTV->Image99[0]->Picture(), MTV->Image99[3]->Picture());
    MTV->Image99_MouseMove(0, 0, 0, 0, 0);
    EXPECT_EQ(MTV->Image99[0]->Picture(), MTV->Image99[2]->Picture());
    MTV->menuBg_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(MTV->Image99[0]->Picture(), MTV->Image99[1]->Picture());

    // Enter searches what the box holds, unless it is blank or the placeholder.
    for (const QString &text : {QStringLiteral("输入歌名/ 歌手名..."), QStringLiteral("   ")}) {
        MTV->Text2->setText(text);
        int enter = 13;
        MTV->Text2_KeyPress(enter);
        MTV->Image99_Click(zero);
    }
    EXPECT_TRUE(site.requests().isEmpty());
    MTV->Text2_Click();
    EXPECT_TRUE(MTV->Text2->Text().isEmpty());
    MTV->Text2->setText(QStringLiteral(" 月亮 "));
    int enter = 13;
    MTV->Text2_KeyPress(enter);
    EXPECT_EQ(RequestedPages(), QList<int>{1});
}

} // namespace
