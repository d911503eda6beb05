// The menus from end to end: the list window's menu-bar buttons and right clicks pop
// up the real menus, the test seam picks their items and answers every box, the
// player runs on libmpv (null output), the songs come from real files and from the
// song search served by the fixture server, and the monitor shows the server's notice.
#include "menus_fixture.h"

#include "lists/frmstate.h"
#include "platform/events.h"
#include "platform/mpv_engine.h"
#include "support/clips.h"

#include <QTemporaryDir>

namespace {

class MenusE2E : public MenusFixture {
protected:
    static void SetUpTestSuite() { rt::MpvEngine::SetDefaultOutputs(QStringLiteral("null"), QStringLiteral("null")); }

    void SetUp() override
    {
        MenusFixture::SetUp();
        ASSERT_TRUE(music.isValid());
        // Longer than a minute, so that the dead-link rule leaves it playing.
        clip = MakeWavClip(music.path(), 62.0, QStringLiteral("Local Song.wav"));
        ASSERT_FALSE(clip.isEmpty());
        QFile f(clip);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        server.route(QStringLiteral("/media/soso.wav"), FixtureResponse::Bytes(f.readAll(), "audio/wav"));
        server.route(QStringLiteral("/music.cgi"), FixtureResponse::Template(QStringLiteral("songsearch/soso.html")));
        server.route(QStringLiteral("/online.asp"), FixtureResponse::Template(QStringLiteral("menus/online.html")));
        WriteSites({QStringLiteral("notice=") + server.url(QStringLiteral("/online.asp"))});
        rt::SetSleepHook([](int) {});
        frmMain::SetEngineFactory(nullptr); // the player makes its libmpv engine
        fm = &LoadMain();
        frmLrc->Hide();
        Menu->Sets[6].Checked = false;
        Menu->Sets[0].Checked = false;
        Menu->Sets[1].Checked = false;
        Menu->more[1].Checked = false;
        Menu->more[2].Checked = false;
    }

    void TearDown() override
    {
        if (frmMain.IsLoaded())
            fm->MP->controls.stop();
        MenusFixture::TearDown();
        rt::SetSleepHook(nullptr);
    }

    // A left click on menu-bar button i chooses the item of that caption.
    void MenuBar(int button, const QString &caption)
    {
        Choose(caption);
        frmList->mnu1_MouseUp(button, rt::vbLeftButton, 0, 10, 10);
        ASSERT_FALSE(rt::PopupRecords().empty());
        EXPECT_NE(rt::PopupRecords().back().chosen, nullptr) << caption.toStdString();
    }

    // A right click on a row of a song grid chooses the item of that caption.
    void RowMenu(VSFlexGrid &grid, int row, const QString &caption)
    {
        Choose(caption);
        grid.setRow(row);
        if (&grid == &*frmList->MSF)
            frmList->MSF_MouseUp(rt::vbRightButton, 0, 100, 100);
        else
            frmList->MSF1_MouseUp(rt::vbRightButton, 0, 100, 100);
        ASSERT_FALSE(rt::PopupRecords().empty());
        EXPECT_NE(rt::PopupRecords().back().chosen, nullptr) << caption.toStdString();
    }

    bool PlaysWithin(const QString &address, int ms = 15000)
    {
        return QTest::qWaitFor([&] { return fm->MP->URL() == address && fm->MP->playState() == rt::mpsPlaying; }, ms);
    }

    QTemporaryDir music;
    QString clip;
};

TEST_F(MenusE2E, TheMonitorShowsTheNoticeOfTheServer)
{
    // A notice that came while the program was starting is asked for again on the
    // retry timer's sixth tick.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return !Menu->WebBrowser2.Busy() && (Menu->Timer1.Enabled() || !frmstate->MSF->TextMatrix(9, 2).isEmpty());
        },
        15000));
    if (Menu->Timer1.Enabled()) {
        for (int i = 0; i < 6; ++i)
            Menu->Timer1.Fire();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmstate->MSF->TextMatrix(9, 2).isEmpty(); }, 15000));
    EXPECT_EQ(frmstate->MSF->TextMatrix(9, 2), "欢迎使用本播放器, 新版 <b>2.0</b> 已发布");
    EXPECT_FALSE(Menu->Timer1.Enabled());
}

TEST_F(MenusE2E, OptionsListsAndSongsThroughTheMenus)
{
    frmList->TabSel(0);
    MenuBar(2, QStringLiteral("搜搜(Soso)引擎"));
    EXPECT_EQ(SearchEngineIndex, 2);
    MenuBar(3, QStringLiteral("单曲循环"));
    EXPECT_EQ(PlayMode, 1);
    EXPECT_TRUE(ConfigText().contains("typemode=1"));

    // A new list, filled from a folder, its song played from its file.
    dialogs->answerInput(QStringLiteral("Mix"));
    MenuBar(5, QStringLiteral("添加列表"));
    EXPECT_EQ(ListItems(), (QStringList{"default", "Mix*"}));
    dialogs->answerFolder(music.path());
    MenuBar(0, QStringLiteral("添加目录"));
    VSFlexGrid &list = *frmList->MSF;
    ASSERT_EQ(GridTitles(list), QStringList{"Local Song"});
    EXPECT_TRUE(QString::fromLocal8Bit(ListBytes(QStringLiteral("Mix"))).contains("Local Song.wav"));
    RowMenu(list, 1, QStringLiteral("播放"));
    ASSERT_TRUE(PlaysWithin(clip));

    // An online song from the search, played and added to the list with its address.
    fm->txtKey->setText(QStringLiteral("晴天"));
    fm->I1_Click(9);
    VSFlexGrid &online = *frmList->MSF1;
    ASSERT_EQ(online.TextMatrix(7, 1), "晴天");
    RowMenu(online, 7, QStringLiteral("播放"));
    const QString media = server.url(QStringLiteral("/media/soso.wav"));
    ASSERT_TRUE(PlaysWithin(media));
    RowMenu(online, 7, QStringLiteral("添加至播放列表"));
    EXPECT_EQ(SelectedTab, 0);
    EXPECT_EQ(GridTitles(list), (QStringList{"Local Song", "晴天"}));
    EXPECT_EQ(list.TextMatrix(2, 4), media);

    // "地址失效?" on the play-list song: looked up again and played from the online list.
    fm->MP->controls.stop();
    server.clearRequests();
    RowMenu(list, 2, QStringLiteral("地址失效?"));
    EXPECT_EQ(SelectedTab, 1);
    ASSERT_TRUE(PlaysWithin(media));
    EXPECT_EQ(PlayingList, 2);
    EXPECT_EQ(online.TextMatrix(PlayingRow, 1), "晴天");
    EXPECT_TRUE(server.requests().join(' ').contains("GET /music.cgi?")) << "searched again";

    // Back to the default list through its item; the list left keeps both songs.
    frmList->TabSel(0);
    MenuBar(5, QStringLiteral("default"));
    EXPECT_EQ(ListItems(), (QStringList{"default*", "Mix"}));
    EXPECT_EQ(CurrentListName, "default");
    const QString mix = QString::fromLocal8Bit(ListBytes(QStringLiteral("Mix")));
    EXPECT_TRUE(mix.contains("Local Song") && mix.contains(media));

    // The songs of Mix go again: the list cleared, then the list itself.
    MenuBar(5, QStringLiteral("Mix"));
    dialogs->answerMsgBox(rt::vbOK);
    MenuBar(1, QStringLiteral("清空列表"));
    EXPECT_TRUE(GridTitles(list).isEmpty());
    dialogs->answerMsgBox(rt::vbOK);
    MenuBar(5, QStringLiteral("删除列表"));
    EXPECT_EQ(ListItems(), QStringList{"default*"});
    EXPECT_FALSE(ListExists(QStringLiteral("Mix")));
    EXPECT_TRUE(dialogs->unexpected().empty());
}

} // namespace
