// The menu form: the menus and check marks the program starts with, the popups made
// from them, its load, and the settings menu's two commands.
#include "menus/Menu.h"

#include "app/About.h"
#include "app/globals.h"
#include "download/Donload.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "pictures/PicList.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/paths.h"
#include "player/frmMain.h"
#include "support/fixture_server.h"
#include "video/MTV.h"
#include "support/menu_describe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drops every window a test may have touched, so that the next test starts from the
// design again.
void ResetWindows()
{
    // The responder is cleared before any window goes, so no popup answer from one test reaches
    // the next.
    rt::SetPopupResponder({});
    ::About.Reset();
    ::Donload.Reset();
    ::Detail.Reset();
    ::MTV.Reset();
    ::QQPai.Reset();
    ::frmstate.Reset();
    ::frmLrc.Reset();
    ::LrcDown.Reset();
    ::frmNet.Reset();
    ::PicList.Reset();
    ::frmList.Reset();
    ::frmMain.Reset();
    ::Menu.Reset();
    // Menu colours are reset too, so a test can check that the style sheet stays empty until the
    // menu form loads.
    rt::ResetMenuColors();
}

// Each test sees the program folder as it is before any window loads, and drops all windows
// afterwards so the menu form is built again from its design.
class MenuFormTest : public ::testing::Test {
protected:
    // The program folder as the start leaves it before any window loads.
    void SetUp() override { rt::SeedProgramFolder(); }
    void TearDown() override { ResetWindows(); }
};

// Collects the marked indexes in the order Indexes() returns them; it walks Indexes() rather than
// counting from zero, so only indexes the array has are read.
std::vector<int> CheckedIndexes(const rt::MenuArray &array)
{
    std::vector<int> out;
    for (int i : array.Indexes())
        if (array[i].Checked)
            out.push_back(i);
    return out;
}

// Inclusive at both ends: Range(0, 46) gives the 47 indexes 0 to 46, and a from greater than to
// gives an empty list.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

// Shows menu through the test seam and answers with the entry of that caption
// ("" dismisses); returns what was shown.
QStringList Popup(rt::MenuItem &menu, const QString &choose = QString())
{
    // Old records are cleared so the single record checked below belongs to this popup.
    rt::ClearPopupRecords();
    // The responder captures menu and choose by reference, which holds because PopupMenu runs it
    // before this function returns; a null answer dismisses the popup.
    rt::SetPopupResponder([&](rt::MenuItem &, QPoint) -> rt::MenuItem * {
        return choose.isEmpty() ? nullptr : rt::FindMenuItem(menu, choose);
    });
    rt::PopupMenu(::Menu->widget(), menu, 0, 0, 0);
    EXPECT_EQ(rt::PopupRecords().size(), 1u);
    // Falls back to an empty list when no record exists, so back() is never called on an empty
    // list after the count expectation has failed.
    QStringList shown = rt::PopupRecords().empty() ? QStringList() : Describe(rt::PopupRecords().back().entries);
    // The responder is cleared at once so no later popup in the same test receives this answer.
    rt::SetPopupResponder({});
    return shown;
}

} // namespace

TEST_F(MenuFormTest, StartsWithTheDesignCaptionsAndCheckMarks)
{
    class Menu &m = *::Menu;

    // The chart menu: 47 items numbered "01. " to "47. ", all marked at design.
    ASSERT_EQ(m.BList.LBound(), 0);
    ASSERT_EQ(m.BList.UBound(), 46);
    // arg(i + 1, 2, 10, '0') pads to two digits: i = 0 gives "01. " and i = 46 gives "47. ".
    for (int i = 0; i <= 46; ++i)
        EXPECT_TRUE(m.BList[i].Caption.startsWith(QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0'))))
            << m.BList[i].Caption.toStdString();
    EXPECT_EQ(m.BList[0].Caption, "01. 去听去听热门歌曲");
    // mid(4) skips the four-character prefix, such as "22. ", and compares the name alone.
    EXPECT_EQ(m.BList[21].Caption.mid(4), "WOW玩家必听100");
    EXPECT_EQ(m.BList[31].Caption.mid(4), "SOSO热门歌曲排行");
    EXPECT_EQ(m.BList[46].Caption, "47. 日韩九天榜");
    ASSERT_EQ(m.DList.UBound(), 24);
    for (int i = 0; i <= 24; ++i)
        EXPECT_TRUE(m.DList[i].Caption.startsWith(QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0'))));
    EXPECT_EQ(m.DList[0].Caption, "01. 中央广播电台");
    EXPECT_EQ(m.DList[21].Caption, "22. TOP100优秀电台");
    EXPECT_EQ(m.DList[24].Caption, "25. 国外广播电台");

    // The play-list menu has its default list only, bearing the mark.
    EXPECT_EQ(m.LList.UBound(), 0);
    EXPECT_EQ(m.LList[0].Caption, "default");

    // Each group names a menu array, its item count and the indexes marked at design; an empty
    // list means nothing is marked.
    struct Group {
        const char *name;
        const rt::MenuArray &array;
        int count;
        std::vector<int> checked;
    };
    const Group groups[] = {
        {"BList", m.BList, 47, Range(0, 46)}, {"DList", m.DList, 25, Range(0, 24)},  {"LList", m.LList, 1, {0}},
        {"mnuModes", m.mnuModes, 5, {3}},     {"sousuo", m.sousuo, 3, {0, 1, 2}},    {"cige", m.cige, 2, {0}},
        {"more", m.more, 4, {0, 1, 2, 3}},    {"geshi", m.geshi, 4, {0, 1, 2, 3}},   {"Sets", m.Sets, 8, Range(0, 7)},
        {"Setcolor1", m.Setcolor1, 3, {}},    {"Setcolor2", m.Setcolor2, 3, {}},     {"Setcolor3", m.Setcolor3, 3, {}},
        {"LoadBL", m.LoadBL, 2, {0}},         {"showtype", m.showtype, 6, {1}},      {"PicFormat", m.PicFormat, 4, {}},
        {"BiZhi", m.BiZhi, 8, {2}},           {"mnuIcos", m.mnuIcos, 4, {}},         {"Ztype", m.Ztype, 10, {0}},
        {"Zpage", m.Zpage, 1, {0}},           {"mnuControls", m.mnuControls, 9, {}},
    };
    for (const Group &g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.array.Count(), g.count);
        EXPECT_EQ(CheckedIndexes(g.array), g.checked);
    }

    EXPECT_EQ(m.sousuo[2].Caption, "搜搜(Soso)引擎");
    EXPECT_EQ(m.more[1].Caption, "强制更新榜单");
    EXPECT_EQ(m.Sets[7].Caption, "歌词校验(通过lrc标签识别)");
    EXPECT_EQ(m.mnuModes[3].Caption, "列表循环");
    EXPECT_EQ(m.Zpage[0].Caption, "第 01 页");
    EXPECT_EQ(m.NZT3, 0);
    EXPECT_FALSE(m.Timer1.IsRunning());
}

TEST_F(MenuFormTest, ForceUpdateOptionIsTheMarkOfItsMenuItem)
{
    // The force-update option reads and writes the mark of more[1] directly, so clearing the mark
    // turns it off and the setter marks the item again.
    EXPECT_TRUE(ForceUpdateChecked());
    ::Menu->more[1].Checked = false;
    EXPECT_FALSE(ForceUpdateChecked());
    SetForceUpdateChecked(true);
    EXPECT_TRUE(::Menu->more[1].Checked);
    EXPECT_TRUE(::Menu->more[0].Checked) << "only item 1 is the force-update option";
}

// Each on/off option reads the one item of its caption: that item's mark alone turns
// it on and off, whatever the other option items bear.
TEST_F(MenuFormTest, EachOptionReadsTheMarkOfTheItemOfItsCaption)
{
    class Menu &m = *::Menu;
    struct Option {
        const char *caption;
        bool (*on)();
    };
    const Option options[] = {
        {"显示歌手档案", SingerProfileOn},
        {"强制更新榜单", ForceUpdateChecked},
        {"组合搜索(歌曲+歌手)", SearchWithSinger},
        {"播放列表焦点追踪", FollowPlayingRow},
        {"连接超时自动切换(15秒后)", SwitchOnConnectTimeout},
        {"自动跳过无效地址(防死链)", SkipBadAddresses},
        {"歌曲名预处理(去除伪信息)", CleanTitlesBeforeSearch},
        {"自动下载歌词(按优先顺序)", AutoDownloadLyrics},
        {"歌词校验(通过lrc标签识别)", CheckLyricsFormat},
    };
    // Marks or clears every item of more and Sets at once, so the option's own item can then be
    // set opposite to all the others.
    const auto markAll = [&](bool on) {
        for (rt::MenuArray *group : {&m.more, &m.Sets})
            for (int i : group->Indexes())
                (*group)[i].Checked = on;
    };
    for (const Option &o : options) {
        SCOPED_TRACE(o.caption);
        // The item is found by its caption anywhere in the settings menu, so the check does not
        // depend on which array or index holds it.
        rt::MenuItem *item = rt::FindMenuItem(m.mnuSort, QString::fromUtf8(o.caption));
        ASSERT_NE(item, nullptr);
        markAll(true);
        item->Checked = false;
        // With every other item marked and this one cleared the option reads off, and with the
        // reverse it reads on; together these show it reads this mark alone.
        EXPECT_FALSE(o.on());
        markAll(false);
        item->Checked = true;
        EXPECT_TRUE(o.on());
    }
    // The setters write back to the same items: the singer profile to more[0] and the lyrics check
    // to Sets[7].
    SetSingerProfileOn(false);
    EXPECT_FALSE(m.more[0].Checked);
    SetCheckLyricsFormat(false);
    EXPECT_FALSE(m.Sets[7].Checked);
}

// The one-of-several options read the first marked item of their group, -1 when none
// is marked; the lyrics engine is 0 only while its first item is marked.
TEST_F(MenuFormTest, GroupOptionsReadTheFirstMarkedItem)
{
    class Menu &m = *::Menu;
    struct Group {
        const char *name;
        rt::MenuArray &array;
        int (*chosen)();
    };
    const Group groups[] = {
        {"geshi", m.geshi, SongFormatIndexFromMenu}, {"sousuo", m.sousuo, SongEngineIndexFromMenu},
        {"mnuModes", m.mnuModes, PlayModeFromMenu},  {"mnuIcos", m.mnuIcos, AlbumCategoryFromMenu},
        {"LList", m.LList, PlayListItemFromMenu},
    };
    for (const Group &g : groups) {
        SCOPED_TRACE(g.name);
        const std::vector<int> items = g.array.Indexes();
        for (int i : items)
            g.array[i].Checked = false;
        // With no item marked, each reader returns -1.
        EXPECT_EQ(g.chosen(), -1);
        // For each k, items k and later are marked and the earlier ones cleared, so k is the first
        // mark and the marks after it must be ignored. For example, with four items and k = 2,
        // items 2 and 3 are marked and the reader returns 2.
        for (int k : items) {
            for (int i : items)
                g.array[i].Checked = i >= k;
            EXPECT_EQ(g.chosen(), k);
        }
    }

    // With both lyrics-engine items marked the engine is 0; clearing the first item gives 1.
    m.cige[0].Checked = true;
    m.cige[1].Checked = true;
    EXPECT_EQ(LyricsEngineIndex(), 0);
    m.cige[0].Checked = false;
    EXPECT_EQ(LyricsEngineIndex(), 1);

    // The chart index shows charts while LoadBL[0] is marked, and stops once only LoadBL[1] is
    // marked.
    m.LoadBL[0].Checked = true;
    EXPECT_TRUE(ChartIndexShowsCharts());
    m.LoadBL[0].Checked = false;
    m.LoadBL[1].Checked = true;
    EXPECT_FALSE(ChartIndexShowsCharts());
}

// Popups are described entry by entry: a disabled entry gets " (off)", a separator is "-", a
// submenu caption ends in " >" with its entries indented by two spaces, and a marked entry ends in
// " [x]".
TEST_F(MenuFormTest, PopupsShowCaptionsSeparatorsAndSubmenusInMenuOrder)
{
    class Menu &m = *::Menu;
    // Disabling RLs[1] shows as " (off)" on the second entry, so the popup is built from the
    // items' current state.
    m.RLs[1].Enabled = false;
    EXPECT_EQ(Popup(m.RL), (QStringList{"播放", "下载 (off)", "删除", "-", "修改歌名", "修改歌手", "修改地址", "-",
                                        "地址失效?", "MTV欣赏 >", "  按歌名", "  按歌手"}));
    EXPECT_EQ(Popup(m.nooprate), (QStringList{"无可用操作 (off)", "-", "取消返回"}));

    const QStringList settings = Popup(m.mnuSort);
    const QStringList expectedHead{
        "歌曲引擎 >", "  搜狗(Sogou)引擎 [x]", "  百度(Baidu)引擎 [x]", "  搜搜(Soso)引擎 [x]",
        "歌词引擎 >", "  飞叶歌词网 [x]",      "  百度歌词引擎"};
    // Only the head and the last two entries are compared by text; the size check fixes the whole
    // settings popup at 28 entries.
    EXPECT_EQ(settings.mid(0, expectedHead.size()), expectedHead);
    EXPECT_EQ(settings.mid(settings.size() - 2), (QStringList{"监视窗口", "关于软件"}));
    EXPECT_EQ(settings.size(), 7 + 3 + 2 + 4 + 4 + 8);

    // The album type "R&B" is written with a doubled ampersand, as menus show one.
    EXPECT_EQ(Popup(m.Ztypes).at(1), "R&&B");
}

TEST_F(MenuFormTest, LoadColoursTheMenusAndLeavesTheNoticeAloneWithoutAnAddress)
{
    rt::ResetMenuColors();
    // peek() reaches the form without loading it, so the style sheet is still empty afterwards;
    // the first access through -> is what loads it and brings the colours.
    ASSERT_TRUE(rt::MenuStyleSheet().isEmpty());
    ::Menu.peek();
    EXPECT_TRUE(rt::MenuStyleSheet().isEmpty()) << "the colours come with the load";
    ::Menu->NZT3 = 0;
    // The sheet is lowercased so the hex colours match whatever case the sheet writes them in.
    const QString css = rt::MenuStyleSheet().toLower();
    EXPECT_TRUE(css.contains("#cee7ff")) << css.toStdString(); // light blue RGB(206,231,255)
    EXPECT_TRUE(css.contains("#2165c6")) << css.toStdString(); // dark blue RGB(33,101,198)
    // No notice address in the program's sites: nothing is requested.
    EXPECT_EQ(::Menu->WebBrowser2.ReadyState(), 0);
}

TEST_F(MenuFormTest, LoadRequestsTheNoticePageFromItsSetting)
{
    // The notice address comes from the notice key of the sites file. The test points that key at
    // a local fixture server, loads the form and waits until the page has been fetched.
    FixtureServer server;
    ASSERT_TRUE(server.start());
    server.route("/online.asp", FixtureResponse::Text("<html><body><select><option>x</option></select></body></html>"));

    const QString sites = rt::AppPath() + "bin/sites.ini";
    // The current sites file is kept so it can be written back at the end; if it cannot be read,
    // saved stays empty.
    QByteArray saved;
    {
        QFile f(sites);
        if (f.open(QIODevice::ReadOnly))
            saved = f.readAll();
    }
    {
        QFile f(sites);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes one section and one key with CRLF line ends, encoded as UTF-8.
        f.write(("[sites]\r\nnotice=" + server.url("/online.asp") + "\r\n").toUtf8());
    }

    ::Menu.peek().Load();
    // Events are pumped until the browser reports ReadyState 4 or ten seconds pass, so a server
    // that never answers fails the check instead of hanging the test.
    const QDeadlineTimer deadline(10000);
    while (::Menu->WebBrowser2.ReadyState() != 4 && !deadline.hasExpired())
        rt::DoEvents();
    EXPECT_EQ(::Menu->WebBrowser2.ReadyState(), 4);
    // Exactly one request was made, and it was for the notice page.
    EXPECT_EQ(server.requests(), QStringList{"GET /online.asp"});

    // The saved contents are written back for the tests that follow.
    QFile f(sites);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(saved);
}

// Item 5 of the settings commands toggles the monitor window. Showing it hides the lyrics, network
// and picture windows, hiding it shows none of them again, and both directions write the
// configuration.
TEST_F(MenuFormTest, MonitorItemTogglesTheMonitorWindowAndAboutItemShowsAbout)
{
    const QString config = rt::AppPath() + "bin/config.ini";
    ::frmMain.peek().Load(); // the program's start: every window loaded, the monitor grid formatted
    // The configuration is removed before each step so that its presence afterwards proves that
    // step wrote it.
    QFile::remove(config);
    frmstate->Hide();
    frmLrc->Show();
    frmNet->Show();
    PicList->Show();
    ASSERT_FALSE(frmstate->Visible());

    ::Menu->mnuSorts_Click(5);
    EXPECT_TRUE(frmstate->Visible());
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_FALSE(PicList->Visible());
    EXPECT_TRUE(QFile::exists(config)) << "the configuration is written";

    // Hiding it again shows none of the others, and still writes the configuration.
    QFile::remove(config);
    ::Menu->mnuSorts_Click(5);
    EXPECT_FALSE(frmstate->Visible());
    EXPECT_FALSE(frmLrc->Visible());
    EXPECT_FALSE(frmNet->Visible());
    EXPECT_TRUE(QFile::exists(config));

    // "关于软件" through the menu itself: About shows without blocking, and writes nothing.
    QFile::remove(config);
    // The popup answers with the item of that caption, so About runs through the menu's own
    // dispatch rather than a direct call.
    EXPECT_TRUE(Popup(::Menu->mnuSort, "关于软件").contains("关于软件"));
    ASSERT_TRUE(::About.IsLoaded());
    EXPECT_TRUE(About->Visible());
    EXPECT_FALSE(QFile::exists(config));
}
