// Charts and radio from end to end, as a user meets them: the list window's chart
// button pops up the chart-loading menu, every chart is opened by a double-click in
// the chart-index grid against hand-written pages of the fixture server, a chart song
// plays through the song search, and a station of a test radio list plays, on libmpv
// with null audio and video.
#include "../player/main_window_fixture.h"

#include "menus/charttable.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/mpv_engine.h"
#include "platform/text.h"
#include "platform/units.h"
#include "platform/vsflexgrid.h"
#include "support/clips.h"
#include "support/fixture_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The hand-written page of each layout, with its first song.
struct LayoutPage {
    // Path of the fixture page template that answers this layout's chart. It is empty only for the
    // Local reader, whose songs come from wowlist.jc and not from the server.
    const char *file;
    const char *title, *singer;
};

// Picks the page by reader and, where one reader has several layouts, by sub. For example, Rank
// sub 0 gets rank_a, sub 3 gets rank_c and every other Rank sub gets rank_b. Player subs 0 and 1
// get player_a and the rest get player_b.
LayoutPage PageOf(ChartReader reader, int sub)
{
    switch (reader) {
    case ChartReader::Top:
        return {"charts/top.html", "七里香", "周杰伦"};
    case ChartReader::Group:
        return {"charts/group.html", "老鼠爱大米", "杨臣刚"};
    case ChartReader::Resbody:
        return {"charts/resbody.html", "江南", "林俊杰"};
    case ChartReader::Rank:
        if (sub == 0)
            return {"charts/rank_a.html", "小酒窝", "林俊杰"};
        if (sub == 3)
            return {"charts/rank_c.html", "青花瓷", "周杰伦"};
        return {"charts/rank_b.html", "Don't Cry", "Guns N&#39; Roses"};
    case ChartReader::Category:
        return {"charts/category.html", "伤不起", "王麟"};
    case ChartReader::HotMusic:
        return {"charts/hotmusic.html", "后来", "刘若英"};
    case ChartReader::Cached:
        return {"charts/cached.html", "死了都要爱", "信乐团"};
    case ChartReader::Player:
        return sub <= 1 ? LayoutPage{"charts/player_a.html", "菊花台", "周杰伦"}
                        : LayoutPage{"charts/player_b.html", "倔强", "五月天"};
    case ChartReader::Local:
        break;
    }
    // Local reaches here with no page to serve. Its expected song matches the line "1,本地歌" that
    // SetUp writes to wowlist.jc: that line has no singer, so the singer shown is "wow玩家必听".
    return {"", "本地歌", "wow玩家必听"};
}

class ChartsE2E : public MainWindowFixture {
protected:
    // Runs once before the suite, so every libmpv engine the tests create sends audio and video to
    // the null outputs.
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Cleared before LoadMain below, so the main window built there picks up this setting.
        frmMain::SetEngineFactory(nullptr); // the player makes its libmpv engine
        // The server has to be listening before base() and url() are read for sites.ini and the
        // radio list.
        ASSERT_TRUE(server.start());
        const QString base = server.base();
        // soso points at the server root. Each chart host key maps to base/key/, so a chart path
        // such as /Top/cn.htm is requested as /charttop/Top/cn.htm. The test routes exactly that
        // as host plus path.
        QStringList sites{QStringLiteral("[sites]"), QStringLiteral("soso=") + base + QLatin1Char('/')};
        for (const char *key : {"charttop", "chartgroup", "chartresbody", "chartrank", "chartcategory", "charthot1",
                                "charthot2", "chartcached", "chartplayer"})
            sites << QLatin1String(key) + QLatin1Char('=') + base + QLatin1Char('/') + QLatin1String(key) +
                         QLatin1Char('/');
        sites << QStringLiteral("[network]") << QStringLiteral("timeout=10");
        WriteProgramFile(QStringLiteral("bin/sites.ini"), sites);
        // The single line feeds the Local chart, which PageOf expects to show 本地歌.
        WriteProgramFile(QStringLiteral("bin/wowlist.jc"), {QStringLiteral("1,本地歌")});
        // The [shanghai] line after the only station closes the [zhongyang] group. Without a
        // following "[" the group is not cut out.
        WriteProgramFile(QStringLiteral("bin/radiolist.ini"),
                         {QStringLiteral("[zhongyang]"),
                          QStringLiteral("测试电台=") + server.url(QStringLiteral("/radio/live.wav")),
                          QStringLiteral("[shanghai]")});
        // Makes a 62-second WAV clip; an empty path means it could not be made. The same bytes
        // answer both the searched song and the radio station.
        const QString clip = MakeWavClip(dir.path(), 62.0, QStringLiteral("song.wav"));
        ASSERT_FALSE(clip.isEmpty());
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        server.route(QStringLiteral("/media/soso.wav"), FixtureResponse::Bytes(bytes, "audio/wav"));
        server.route(QStringLiteral("/radio/live.wav"), FixtureResponse::Bytes(bytes, "audio/wav"));
        // Answers the song search, so a chart song resolves to /media/soso.wav. The radio test
        // checks that this path is never asked for.
        server.route(QStringLiteral("/music.cgi"), FixtureResponse::Template(QStringLiteral("songsearch/soso.html")));
        // The hook ignores its argument and returns at once, so waits routed through it do not
        // slow the tests.
        rt::SetSleepHook([](int) {});
        LoadMain();
        list = &frmList.peek();
        // These options and the search engine index are set to fixed values after LoadMain, so
        // each test starts from the same choices.
        Menu->more[1].Checked = false;
        Menu->Sets[0].Checked = false;
        Menu->Sets[1].Checked = false;
        SearchEngineIndex = 2;
        // Stands in for the user at every popup. It records which menu popped and returns `choose`
        // as the picked item, so a test sets `choose` before the click.
        rt::SetPopupResponder([this](rt::MenuItem &menu, QPoint) {
            popped.push_back(&menu);
            return choose;
        });
        // Mouse events sent by QTest only land once the list window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->widget()));
    }

    void TearDown() override
    {
        // Removed first because the responder captures this fixture, which is about to be
        // destroyed.
        rt::SetPopupResponder(nullptr);
        // Timers and playback are stopped only when the main form is loaded, and before the shared
        // state is reset.
        if (frmMain.IsLoaded()) {
            frmMain->Timer1.setEnabled(false);
            frmMain->Timer2.setEnabled(false);
            frmMain->MP->controls.stop();
        }
        ResetSharedState();
        MainWindowFixture::TearDown();
        // Restored last, after the base teardown, which may still sleep through the hook.
        rt::SetSleepHook(nullptr);
    }

    // The chart button of the menu bar, choosing item of the chart-loading menu.
    void ChartButton(int item)
    {
        // Mouse-up on menu-bar item 4 with the left button pops the chart-loading menu, and the
        // responder picks LoadBL[item] from it. `choose` is cleared at once so a later popup picks
        // nothing.
        popped.clear();
        choose = &Menu->LoadBL[item];
        list->mnu1_MouseUp(4, rt::vbLeftButton, 0, 100, 50);
        choose = nullptr;
        ASSERT_EQ(popped.size(), 1u);
        EXPECT_EQ(popped[0], &Menu->LoadB);
    }

    // A double-click of the mouse on a row of a grid that shows.
    static void DoubleClickRow(VSFlexGrid &g, int row)
    {
        // ShowCell scrolls the row into view, and processEvents lets the grid settle so TopRow and
        // the row heights are current. y, in twips, is the heading row height plus every visible
        // row above the target plus half the target row. For example, with TopRow 1, row 3 and all
        // heights 300 twips, y is 300 + 300 + 300 + 150 = 1050. x lies 300 twips into column 1.
        ASSERT_TRUE(g.Visible());
        g.ShowCell(row, 1);
        QCoreApplication::processEvents();
        int y = g.RowHeight(0) + g.RowHeight(row) / 2;
        for (int r = g.TopRow(); r < row; ++r)
            y += g.RowHeight(r);
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(rt::TwipsToPixels(g.ColWidth(0) + 300), rt::TwipsToPixels(y)));
    }

    // Polls until the player both has this exact URL and reports playing. It returns false if that
    // has not happened within `ms`.
    bool PlaysWithin(const QString &address, int ms = 15000)
    {
        return QTest::qWaitFor(
            [&] { return frmMain->MP->URL() == address && frmMain->MP->playState() == rt::mpsPlaying; }, ms);
    }

    // The server's request log, one per line, is attached to failing expectations to show what the
    // program asked for.
    QString Requests() const { return server.requests().join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    FixtureServer server;
    // `class` is needed because frmList also names the form object used in SetUp.
    class frmList *list = nullptr;
    std::vector<rt::MenuItem *> popped;
    rt::MenuItem *choose = nullptr;
};

} // namespace

TEST_F(ChartsE2E, EveryChartOpensFromTheIndexGridAndASongPlays)
{
    VSFlexGrid &index = *list->MSF2;
    VSFlexGrid &online = *list->MSF1;
    // Each chart is routed, opened and checked in turn. After the loop the online grid holds the
    // last chart.
    for (int i = 0; i < kChartCount; ++i) {
        const ChartTableRow &chart = ChartTable()[std::size_t(i)];
        const LayoutPage page = PageOf(chart.Reader, chart.Sub);
        SCOPED_TRACE(testing::Message() << "chart " << i << " " << page.file);
        if (chart.Reader != ChartReader::Local) {
            // Any path of the reader's host gives its layout's page.
            const QString host = ChartPageOf(chart.Reader, chart.Sub).HostKey;
            server.route(QLatin1Char('/') + host + ChartPageOf(chart.Reader, chart.Sub).Path,
                         FixtureResponse::Template(QLatin1String(page.file)));
        }
        // The chart button's first item only shows the chart-index grid.
        ChartButton(0);
        // The first load item only switches to tab 2. The index grid holds a heading row plus the
        // 47 charts, 48 rows in all.
        ASSERT_EQ(SelectedTab, 2);
        ASSERT_EQ(index.Rows(), 48);
        // Row 0 is the heading, so chart i sits on row i + 1.
        DoubleClickRow(index, i + 1);
        EXPECT_EQ(SelectedTab, 1);
        // Mid is 1-based, so starting at character 5 drops a caption's "01. " prefix. For example,
        // "01. 去听去听热门歌曲" becomes "去听去听热门歌曲".
        EXPECT_EQ(OnlineListTitle, rt::Mid(Menu->BList[i].Caption, 5));
        EXPECT_EQ(online.TextMatrix(1, 1), QString::fromUtf8(page.title)) << Requests().toStdString();
        EXPECT_EQ(online.TextMatrix(1, 2), QString::fromUtf8(page.singer));
        EXPECT_EQ(list->ChartIndexRow, i + 1);
    }

    // The last chart's second song plays through the song search.
    online.setRow(2);
    list->MSF1_DblClick();
    ASSERT_TRUE(PlaysWithin(server.url(QStringLiteral("/media/soso.wav")))) << Requests().toStdString();
    EXPECT_EQ(CurrentTitle, QStringLiteral("蓝莲花"));
    // 2 marks a song reached through the song search. The radio test expects 11 for a station.
    EXPECT_EQ(SongSource, 2);
}

TEST_F(ChartsE2E, AStationOfTheRadioListPlays)
{
    // The second load item fills the index grid with the 25 radio groups; with the heading that is
    // 26 rows.
    ChartButton(1);
    VSFlexGrid &index = *list->MSF2;
    ASSERT_EQ(index.Rows(), 26);
    DoubleClickRow(index, 1);
    VSFlexGrid &online = *list->MSF1;
    ASSERT_EQ(online.TextMatrix(1, 1), QStringLiteral("测试电台"));
    // A station's singer column shows the group's name, here 中央电台 for [zhongyang].
    EXPECT_EQ(online.TextMatrix(1, 2), QStringLiteral("中央电台"));
    EXPECT_TRUE(RadioListActive);
    DoubleClickRow(online, 1);
    ASSERT_TRUE(PlaysWithin(server.url(QStringLiteral("/radio/live.wav")))) << Requests().toStdString();
    // 11 marks a station played from its own address.
    EXPECT_EQ(SongSource, 11);
    // A station is played as it stands: no search was asked.
    EXPECT_TRUE(server.requests().filter(QStringLiteral("/music.cgi")).isEmpty());
}
