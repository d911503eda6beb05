// The album window with its readers and menus against the fixture server: the album
// menus, the menus its buttons offer, chart pages into the thumbnails and the cover
// cache, an album's page into the detail pane, a singer's albums, the tracks played,
// the hover popup, and loads that overlap.
#include "info_fixture.h"

#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/playchosen.h"
#include "platform/picture.h"
#include "platform/vsflexgrid.h"

#include <QRegularExpression>

namespace {

// Path of the first chart page for category 1, type 0; a click on category 1 and LoadChart both
// ask for it, so the tests route it and count requests to it.
const QString kChart1 = QStringLiteral("/sogou_phb/html/album/newalbum_zhlx1.html");
// The first line of the caption L3 that ShowsFailure compares; a second line, when present, is
// ignored there.
const QString kFailedMessage = QStringLiteral("信息获取失败,您可能遇到网络故障,请稍候再试.");

// Every test starts from the InfoWindowsFixture state with the album window shown.
class AlbumWindow : public InfoWindowsFixture {
protected:
    void SetUp() override
    {
        InfoWindowsFixture::SetUp();
        // Shown here so that frame visibility and the popup's hiding, which the tests check, act
        // on a window that is on screen.
        QQPai->Show();
    }

    // Serves the given page text at the path for every request until the route is replaced.
    void RouteChart(const QString &path, const QString &text) { server.route(path, FixtureResponse::Text(text)); }

    // Loads chart page 1 of category 1, type 0.
    void LoadChart()
    {
        // Category 1, page 1, type 0 is the page at kChart1.
        rt::Integer category = 1, page = 1, type = 0;
        FetchAlbumPage(category, page, type);
    }

    // Lists the Zpage captions in index order and marks the checked one with "*", so one
    // comparison checks both the page count and the chosen page.
    QStringList PageItems()
    {
        QStringList items;
        for (int i : Menu->Zpage.Indexes())
            items << Menu->Zpage[i].Caption + (Menu->Zpage[i].Checked ? QStringLiteral("*") : QString());
        return items;
    }

    // Frame1 holds the thumbnail grid, Frame2 the detail pane and Frame3 the loading and failure
    // strip; each of these checks wants exactly one of the three visible.
    bool ShowsGrid() { return QQPai->Frame1->Visible() && !QQPai->Frame2->Visible() && !QQPai->Frame3->Visible(); }
    bool ShowsDetail() { return QQPai->Frame2->Visible() && !QQPai->Frame1->Visible() && !QQPai->Frame3->Visible(); }
    // A successful chart load leaves Timer1 running, as the chart test shows, so a failure also
    // needs it stopped.
    bool ShowsFailure()
    {
        // The message's first line; a second one names a page that could not be had.
        return QQPai->Frame3->Visible() && QQPai->L3->Caption().section(QLatin1Char('\n'), 0, 0) == kFailedMessage &&
               !QQPai->Timer1.Enabled();
    }

    // Builds the captions the page menu should hold, two digits with zero padding, with the first
    // one checked; Pages(1, 3) gives "第 01 页*", "第 02 页", "第 03 页".
    static QStringList Pages(int first, int last)
    {
        QStringList pages;
        for (int p = first; p <= last; ++p)
            pages << QStringLiteral("第 %1 页").arg(p, 2, 10, QLatin1Char('0')) +
                         (p == first ? QStringLiteral("*") : QString());
        return pages;
    }
};

// ---- The album menus ---------------------------------------------------------------------

TEST_F(AlbumWindow, CategoryMenuSetsTypesPagesAndLoadsPageOneOnce)
{
    // The film category has no types: two pages, the type items as they were.
    Menu->Ztype[4].Checked = true;
    // Type 4 is checked first so that the film click can be seen to leave the type items alone,
    // and the later Chinese click to move the check back to type 0.
    Menu->Ztype[0].Checked = false;
    rt::Integer film = 0;
    // Category 0 is the film category, whose first page uses its own path instead of a newalbum
    // one.
    Menu->mnuIcos_Click(film);
    EXPECT_EQ(PageItems(), Pages(1, 2));
    EXPECT_TRUE(Menu->Ztype[4].Checked);
    EXPECT_TRUE(Menu->mnuIcos[0].Checked);
    EXPECT_EQ(Requests(QStringLiteral("/sogou_phb/html/album/moviealbum_1.html")), 1);

    // The newest Chinese albums: type 0, twenty pages, page 1 read once.
    AlbumSearchMode = true;
    // Set beforehand so that the category click can be seen to end the singer's albums mode.
    rt::Integer chinese = 1;
    Menu->mnuIcos_Click(chinese);
    EXPECT_EQ(PageItems(), Pages(1, 20));
    EXPECT_TRUE(Menu->Ztype[0].Checked);
    EXPECT_FALSE(Menu->Ztype[4].Checked);
    EXPECT_FALSE(Menu->mnuIcos[0].Checked);
    // On failure the request log shows which paths were asked instead of kChart1.
    EXPECT_EQ(Requests(kChart1), 1) << RequestLog().toStdString();
    EXPECT_FALSE(AlbumSearchMode);
}

// Category 1 has its own captions for types 5, 6, 8 and 9; categories 2, 3 and 0 share another
// set. Category 0 comes after 3 so that the shared set is known to be written again, not merely
// left over.
TEST_F(AlbumWindow, TypeCaptionsFollowTheCategory)
{
    struct Case {
        int category;
        QStringList captions; // types 5, 6, 8, 9
    } cases[] = {
        {1, {"游戏动漫", "校园民谣", "中国民乐", "轻音乐"}},
        {2, {"游戏音乐", "乡村音乐", "轻音乐", "拉丁音乐"}},
        {3, {"游戏音乐", "乡村音乐", "轻音乐", "拉丁音乐"}},
        {0, {"游戏音乐", "乡村音乐", "轻音乐", "拉丁音乐"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        // mnuIcos_Click takes an rt::Integer, so the plain int from the table is converted first.
        rt::Integer category = rt::Integer(c.category);
        Menu->mnuIcos_Click(category);
        EXPECT_EQ(QStringList({Menu->Ztype[5].Caption, Menu->Ztype[6].Caption, Menu->Ztype[8].Caption,
                               Menu->Ztype[9].Caption}),
                  c.captions);
    }
}

// Each case checks one category and clicks it, then clicks a type and expects that type's page
// count and exactly one read of its first page; category 2 with type 0, for example, gives twenty
// pages and newalbum_enlx1.html.
TEST_F(AlbumWindow, TypeMenuGivesTheTypesPagesAndPageMenuKeepsItsItems)
{
    struct Case {
        int category, type;
        int pages;
        const char *path;
    } cases[] = {
        {1, 5, 1, "newalbum_zhyhdm1.html"},
        {3, 6, 1, "newalbum_jkxcyl1.html"},
        {2, 0, 20, "newalbum_enlx1.html"},
        {2, 7, 5, "newalbum_ensegq1.html"},
        {3, 1, 12, "newalbum_jkRBHipHop1.html"},
        // From twenty pages to two.
        {1, 1, 2, "newalbum_zhRBHipHop1.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Only the case's category item is checked, which the type click consults for the
        // category.
        for (int i = 0; i <= 3; ++i)
            Menu->mnuIcos[i].Checked = i == c.category;
        Menu->mnuIcos.Click(c.category);
        // The category click reads its own first page, so the requests are cleared to count only
        // the type's page.
        server.clearRequests();
        // A type choice is expected to end the singer's albums mode.
        AlbumSearchMode = true;
        Menu->Ztype.Click(c.type);
        EXPECT_EQ(PageItems(), Pages(1, c.pages));
        EXPECT_TRUE(Menu->Ztype[c.type].Checked);
        EXPECT_EQ(Requests(QStringLiteral("/sogou_phb/html/album/") + QLatin1String(c.path)), 1);
        EXPECT_FALSE(AlbumSearchMode);
    }

    // Page item 4 loads page 5 of the same category and type; the items stay.
    Menu->Ztype.Click(0);
    // After the last case, category 1 with type 0 again offers twenty page items; the requests are
    // cleared so that only the page click is counted.
    server.clearRequests();
    AlbumSearchMode = true;
    // Page items are numbered from 0, so item 4 is page 5, newalbum_zhlx5.html.
    Menu->Zpage.Click(4);
    EXPECT_EQ(Requests(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx5.html")), 1);
    // The expected items are the same twenty captions with the check moved from item 0 to item 4.
    QStringList twenty = Pages(1, 20);
    twenty[0].chop(1);
    twenty[4] += QStringLiteral("*");
    EXPECT_EQ(PageItems(), twenty);
    EXPECT_TRUE(AlbumSearchMode); // a page choice keeps the singer's albums mode
}

// With no category checked, a type click offers a single page item.
TEST_F(AlbumWindow, TypeWithoutACategoryHasOnePage)
{
    // All four category items are cleared so that no category is checked.
    for (int i = 0; i <= 3; ++i)
        Menu->mnuIcos[i].Checked = false;
    Menu->Ztype.Click(0);
    EXPECT_EQ(PageItems(), Pages(1, 1));
}

// AlbumButtonMenu picks a menu from the button (0 categories, 1 types, 2 pages), the mouse button,
// which pane is visible, the singer's albums mode and whether the category has types. In the cases
// listed, a left click on the grid gets that button's menu, a right click on the grid gets none
// unless the page button is used in singer's albums mode, the detail pane gets the no-operation
// menu, and with neither pane visible there is no menu.
TEST(AlbumButtonMenu, WhatEachButtonOffers)
{
    // L and R abbreviate the left and right mouse buttons in the table.
    constexpr int L = rt::vbLeftButton, R = rt::vbRightButton;
    using M = AlbumMenu;
    struct Case {
        int button, mouse;
        bool grid, detail, singerAlbums, noTypes;
        M menu;
    } cases[] = {
        {0, L, true, false, false, false, M::Categories},
        {1, L, true, false, false, false, M::Types},
        {1, L, true, false, false, true, M::NoOperation}, // the film category has no types
        {2, L, true, false, false, false, M::Pages},
        {2, L, true, false, true, false, M::NoOperation}, // a singer's albums have no pages
        {2, R, true, false, true, false, M::NoOperation},
        {2, R, false, false, true, false, M::NoOperation}, // also while loading
        {0, R, true, false, false, false, M::None},
        {1, R, true, false, false, false, M::None},
        {2, R, true, false, false, false, M::None},
        {0, L, false, true, false, false, M::NoOperation},
        {1, L, false, true, false, false, M::NoOperation},
        {2, L, false, true, false, false, M::NoOperation},
        {0, L, false, false, false, false, M::None}, // the loading strip hides both
    };
    for (const Case &c : cases) {
        // The trace prints the four flags run together, for example "2 1 1010".
        SCOPED_TRACE(testing::Message() << c.button << " " << c.mouse << " " << c.grid << c.detail << c.singerAlbums
                                        << c.noTypes);
        EXPECT_EQ(AlbumButtonMenu(c.button, c.mouse, c.grid, c.detail, c.singerAlbums, c.noTypes), c.menu);
    }
}

TEST_F(AlbumWindow, ButtonsPopUpTheMenusAndTheirChoiceLoads)
{
    // Pages 1 and 3 each have three cells, so both the category click and the page choice fill the
    // grid.
    RouteChart(kChart1, ChartPageText(ChartCells(3)));
    RouteChart(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx3.html"), ChartPageText(ChartCells(3)));
    std::vector<const rt::MenuItem *> shown;
    // Records each menu that pops up and chooses Zpage[2], page 3, from the page menu alone; the
    // other two menus return no choice, so they load nothing.
    rt::SetPopupResponder([&](rt::MenuItem &menu, QPoint) -> rt::MenuItem * {
        shown.push_back(&menu);
        return &menu == &Menu->Zpages ? &Menu->Zpage[2] : nullptr;
    });
    // The category's first page shows in the grid, where the buttons offer their menus.
    Menu->mnuIcos.Click(1);
    ASSERT_TRUE(ShowsGrid()) << RequestLog().toStdString();
    // Image3, Image7 and Image8 are the category, type and page buttons, in the order their menus
    // are expected below.
    QQPai->Image3_MouseUp(0, rt::vbLeftButton, 0, 10, 10);
    QQPai->Image7_MouseUp(0, rt::vbLeftButton, 0, 10, 10);
    QQPai->Image8_MouseUp(0, rt::vbLeftButton, 0, 10, 10);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], &Menu->mnuIco);
    EXPECT_EQ(shown[1], &Menu->Ztypes);
    EXPECT_EQ(shown[2], &Menu->Zpages);
    // The page menu's choice of item 2 loads page 3 once, and the grid still shows afterwards.
    EXPECT_EQ(Requests(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx3.html")), 1);
    EXPECT_TRUE(ShowsGrid());
    EXPECT_EQ(QQPai->Image8[0]->Picture(), QQPai->Image8[1]->Picture());
}

// ---- Chart pages ---------------------------------------------------------------------------

TEST_F(AlbumWindow, ChartPageFillsThumbnailsTableAndCoverCache)
{
    // Cells: a relative and an absolute link, a blank cover, two covers with one file
    // name, a cover that is not found, and 31 cells in all.
    QString cells = ChartCell(1, QStringLiteral("/album/1.html"), QStringLiteral("{{BASE}}/cover/c1.png")) +
                    ChartCell(2, QStringLiteral("{{BASE}}/album/2.html"), QStringLiteral("{{BASE}}/a/same.png")) +
                    ChartCell(3, QStringLiteral("/album/3.html"), QStringLiteral("  ")) +
                    ChartCell(4, QStringLiteral("/album/4.html"), QStringLiteral("{{BASE}}/b/same.png")) +
                    ChartCell(5, QStringLiteral("/album/5.html"), QStringLiteral("{{BASE}}/cover/missing.png")) +
                    ChartCells(26, 6);
    // Covers a/same.png and b/same.png share a file name but are 10 and 30 pixels wide, so a 10
    // pixel wide fourth thumbnail shows that the second cover was read from the cached file of the
    // first.
    RouteChart(kChart1, ChartPageText(cells));
    // Routes covers for the 26 filler cells numbered from 6.
    RouteChartCovers(26, 6);
    server.route(QStringLiteral("/cover/c1.png"), FixtureResponse::Bytes(PngBytes(), "image/png"));
    server.route(QStringLiteral("/a/same.png"), FixtureResponse::Bytes(PngBytes(10), "image/png"));
    server.route(QStringLiteral("/b/same.png"), FixtureResponse::Bytes(PngBytes(30), "image/png"));
    // Cover /cover/missing.png is left unrouted, so the server does not find it.
    LoadChart();

    ASSERT_TRUE(ShowsGrid()) << RequestLog().toStdString();
    // After a successful chart load Animal is one of 2, 5 and 8; a failed load expects 1, 4 or 7
    // and a detail page 8.
    EXPECT_TRUE(QQPai->Animal == 2 || QQPai->Animal == 5 || QQPai->Animal == 8) << QQPai->Animal;
    EXPECT_TRUE(QQPai->Timer1.Enabled());
    // A relative link comes back joined to the server's address, and an absolute one comes back
    // unchanged.
    EXPECT_EQ(QQPai->Pic1[0]->Tag(), server.url(QStringLiteral("/album/1.html")));
    EXPECT_EQ(QQPai->Pic1[1]->Tag(), server.url(QStringLiteral("/album/2.html")));
    // Only 30 thumbnails are filled; the 31st cell would be album 31 and is ignored.
    EXPECT_EQ(QQPai->Pic1[29]->Tag(), server.url(QStringLiteral("/album/30.html"))); // cell 31 is not read
    EXPECT_EQ(Albums[0].Title, QStringLiteral("专辑1"));
    EXPECT_EQ(Albums[0].Singer, QStringLiteral("歌手1"));
    EXPECT_EQ(Albums[0].ReleaseDate, QStringLiteral("2008-1"));
    EXPECT_EQ(Albums[0].MainSong, QStringLiteral("主打1"));
    // Covers are cached under PicTmp Album by their file name alone, so /cover/c1.png becomes
    // Album/c1.png.
    EXPECT_EQ(Albums[0].CoverPath, PicTmp(QStringLiteral("Album/c1.png")));
    EXPECT_FALSE(QQPai->Pic1[0]->Picture().isNull());

    // The blank cover shows the default thumbnail and keeps its text.
    EXPECT_EQ(QQPai->Pic1[2]->Picture(), QQPai->Picture2->Picture());
    // A blank cover address still leaves the cell's text fields read.
    EXPECT_EQ(Albums[2].MainSong, QStringLiteral("主打3"));
    // One file for both covers named same.png: the second comes from the cache.
    EXPECT_EQ(Requests(QStringLiteral("/a/same.png")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/b/same.png")), 0);
    EXPECT_EQ(QQPai->Pic1[3]->Picture().WidthPixels(), 10);
    // A cover that is not found is neither shown nor cached, and is asked again.
    EXPECT_TRUE(QQPai->Pic1[4]->Picture().isNull());
    // A cover the server does not find leaves no cache file.
    EXPECT_FALSE(QFileInfo::exists(PicTmp(QStringLiteral("Album/missing.png"))));
    // Cover c1.png was fetched once on this first load.
    EXPECT_EQ(Requests(QStringLiteral("/cover/c1.png")), 1);

    // The second load of the same page shows which covers come from the cache: c1.png is not asked
    // again, and missing.png, never cached, is.
    server.clearRequests();
    LoadChart();
    EXPECT_EQ(Requests(QStringLiteral("/cover/missing.png")), 1);
    EXPECT_EQ(Requests(QStringLiteral("/cover/c1.png")), 0);
}

TEST_F(AlbumWindow, PageWithoutTheTableClearsNothing)
{
    // The first load puts two albums in the table and thumbnails, which the failing loads below
    // must leave as they are.
    RouteChart(kChart1, ChartPageText(ChartCells(2)));
    RouteChartCovers(2);
    LoadChart();
    ASSERT_TRUE(ShowsGrid());

    struct Case {
        const char *name;
        FixtureResponse page;
    } cases[] = {
        {"no table marker", FixtureResponse::Text(ChartPageText(ChartCells(2, 5), false))},
        {"not found, empty", FixtureResponse::Empty()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the route for kChart1 makes the next LoadChart read this case's page.
        server.route(kChart1, c.page);
        LoadChart();
        EXPECT_TRUE(ShowsFailure());
        // A failed load leaves Animal at 1, 4 or 7.
        EXPECT_TRUE(QQPai->Animal == 1 || QQPai->Animal == 4 || QQPai->Animal == 7) << QQPai->Animal;
        EXPECT_EQ(Albums[1].Title, QStringLiteral("专辑2"));
        EXPECT_EQ(QQPai->Pic1[1]->Tag(), server.url(QStringLiteral("/album/2.html")));
    }
}

TEST_F(AlbumWindow, BackDuringALoadDoesNothingAndAfterADetailShowsTheGrid)
{
    // With the loading strip showing, Image10, the back button, is expected to change nothing.
    QQPai->Frame3->show();
    QQPai->Frame1->hide();
    QQPai->Frame2->hide();
    QQPai->Image10[0]->show();
    QQPai->Image10_Click(0);
    EXPECT_FALSE(QQPai->Frame1->Visible());
    EXPECT_TRUE(QQPai->Image10[0]->Visible());

    // From the detail pane the back button returns to the grid and hides both the back button and
    // Image9, the play button.
    QQPai->Frame3->hide();
    QQPai->Frame2->show();
    QQPai->Image9[0]->show();
    QQPai->Image10_Click(0);
    EXPECT_TRUE(ShowsGrid());
    EXPECT_FALSE(QQPai->Image9[0]->Visible());
    EXPECT_FALSE(QQPai->Image10[0]->Visible());
}

// ---- An album's page and a singer's albums --------------------------------------------------

TEST_F(AlbumWindow, AlbumPageFillsTheDetailPaneOnFrameEight)
{
    // Serves the album page template, which points to a 40 pixel wide cover at /cover/big11.png.
    server.route(QStringLiteral("/album/11.html"), FixtureResponse::Template(QStringLiteral("info/album.html")));
    server.route(QStringLiteral("/cover/big11.png"), FixtureResponse::Bytes(PngBytes(40), "image/png"));
    QString address = server.url(QStringLiteral("/album/11.html"));
    FetchAlbumDetail(address);

    ASSERT_TRUE(ShowsDetail()) << RequestLog().toStdString();
    // A detail page sets Animal to exactly 8.
    EXPECT_EQ(QQPai->Animal, 8);
    EXPECT_TRUE(QQPai->Image9[0]->Visible());
    EXPECT_TRUE(QQPai->Image10[0]->Visible());
    // L[0] to L[6] hold the album's title, singer, company, release date, region, language and
    // genre, in that order.
    const char *facts[] = {"魔杰座", "周杰伦", "杰威尔音乐", "2008-10-15", "港台", "国语", "流行"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(QQPai->L[i]->Caption(), QString::fromUtf8(facts[i])) << i;
    // The introduction is expected exactly as given, line break, indentation and tags included.
    EXPECT_EQ(QQPai->Text1->Text(), QStringLiteral("这是周杰伦的第九张专辑。\r\n  收录十一首歌曲。<P>大写</P>"));
    ASSERT_EQ(QQPai->List1->ListCount(), 10);
    EXPECT_EQ(QQPai->List1->List(9), QStringLiteral("乔克叔叔"));
    EXPECT_EQ(QQPai->Image4->Picture().WidthPixels(), 40);
    // The big cover is cached by its file name, as chart covers are.
    EXPECT_TRUE(QFileInfo::exists(PicTmp(QStringLiteral("Album/big11.png"))));

    // A page without a cover keeps the default one; a page that is no album page fails
    // and leaves the pane as it was.
    server.route(QStringLiteral("/album/12.html"),
                 FixtureResponse::Text(QStringLiteral("<div id=\"main\"><caption>x</caption>")));
    // A page that holds only the main block and a caption still counts as an album page: the
    // caption becomes the title and the cover falls back to Picture3.
    address = server.url(QStringLiteral("/album/12.html"));
    FetchAlbumDetail(address);
    EXPECT_EQ(QQPai->Image4->Picture(), QQPai->Picture3->Picture());
    EXPECT_EQ(QQPai->L[0]->Caption(), QStringLiteral("x"));
    // /album/none.html has no route, so the load fails; the pane keeps its fields and back button,
    // and the play button is hidden.
    address = server.url(QStringLiteral("/album/none.html"));
    FetchAlbumDetail(address);
    EXPECT_TRUE(ShowsFailure());
    EXPECT_TRUE(QQPai->Image10[0]->Visible());
    EXPECT_FALSE(QQPai->Image9[0]->Visible());
    EXPECT_EQ(QQPai->L[0]->Caption(), QStringLiteral("x"));
}

TEST_F(AlbumWindow, SingerAlbumsSearchTheTrimmedNameAndKeepItInTheTable)
{
    RouteSinger();
    // The spaces around the name test that the search trims them.
    QQPai->Text2->setText(QStringLiteral(" 周杰伦 "));
    // Key code 13 is Enter, which starts the search from the text box.
    int enter = 13;
    QQPai->Text2_KeyPress(enter);
    ASSERT_TRUE(ShowsGrid()) << RequestLog().toStdString();
    // The query carries the trimmed name, percent-encoded in code page 936, while the Singer field
    // below keeps the text as typed.
    EXPECT_EQ(Requests(QStringLiteral("/music.so?as=t&st=heat&query=") +
                       rt::PercentEncodeCP936(QStringLiteral("周杰伦"))),
              1);
    EXPECT_TRUE(AlbumSearchMode);
    EXPECT_EQ(Albums[0].Title, QStringLiteral("魔杰座"));
    EXPECT_EQ(Albums[0].Singer, QStringLiteral(" 周杰伦 "));
    EXPECT_EQ(Albums[2].ReleaseDate, QStringLiteral("2006-09-05"));
    // Albums from a singer's page have no main song.
    EXPECT_TRUE(Albums[0].MainSong.isEmpty());
    EXPECT_EQ(QQPai->Pic1[0]->Tag(), server.url(QStringLiteral("/album/11.html")));
    EXPECT_EQ(QQPai->Pic1[1]->Tag(), server.url(QStringLiteral("/album/12.html")));
    // The fourth thumbnail has no link, unlike the first three.
    EXPECT_TRUE(QQPai->Pic1[3]->Tag().isEmpty());
    EXPECT_FALSE(QQPai->Pic1[2]->Picture().isNull());

    // The page button offers nothing for a singer's albums.
    std::vector<const rt::MenuItem *> shown;
    // No menu item is chosen, so the popup loads nothing.
    rt::SetPopupResponder([&](rt::MenuItem &menu, QPoint) -> rt::MenuItem * {
        shown.push_back(&menu);
        return nullptr;
    });
    // A right click on the page button in singer's albums mode pops up the no-operation menu, as
    // the AlbumButtonMenu table lists.
    QQPai->Image8_MouseUp(0, rt::vbRightButton, 0, 0, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], &Menu->nooprate);

    // An unknown singer fails and ends the mode; the placeholder searches nothing.
    QQPai->Text2->setText(QStringLiteral("无名"));
    // Image12 is the search button; an unknown singer fails the search.
    QQPai->Image12_Click(0);
    EXPECT_TRUE(ShowsFailure());
    EXPECT_FALSE(AlbumSearchMode);
    server.clearRequests();
    // The placeholder text in the box counts as no name, so the search button sends no request.
    QQPai->Text2->setText(QStringLiteral("输入歌手名..."));
    QQPai->Image12_Click(0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AlbumWindow, TheSingerSearchLeavesOutTheAntiCacheQueryAChartLoadLeft)
{
    ::Menu->more[1].Checked = true;
    // With more[1] checked and ForceRefresh set, chart and album page requests are expected to
    // carry a fakeParam query.
    ForceRefresh = true;
    // The chart page is routed empty, so a chart load cannot fill the grid from it.
    RouteChart(kChart1, ChartPageText(QString()));
    server.route(QStringLiteral("/album/11.html"), FixtureResponse::Template(QStringLiteral("info/album.html")));
    RouteSinger();
    QString singer = QStringLiteral("周杰伦");
    // The singer search runs with ForceRefresh still set, yet its request carries no fakeParam
    // query.
    FetchSingerAlbums(singer);
    ASSERT_TRUE(ShowsGrid()) << RequestLog().toStdString();
    EXPECT_EQ(Albums[0].Title, QStringLiteral("魔杰座"));
    EXPECT_FALSE(RequestLog().contains(QStringLiteral("fakeParam"))) << RequestLog().toStdString();
    // An album's own page and a chart page take it as the charts do.
    const auto carriesIt = [&](const QString &path) {
        // The whole request line must be GET, the path, and a query of fakeParam with digits only,
        // such as "GET /album/11.html?fakeParam=123".
        const QRegularExpression asked(QStringLiteral("^GET ") + QRegularExpression::escape(path) +
                                       QStringLiteral("\\?fakeParam=\\d+$"));
        return server.requests().indexOf(asked) >= 0;
    };
    QString album = server.url(QStringLiteral("/album/11.html"));
    FetchAlbumDetail(album);
    ASSERT_TRUE(ShowsDetail()) << RequestLog().toStdString();
    EXPECT_TRUE(carriesIt(QStringLiteral("/album/11.html"))) << RequestLog().toStdString();
    // The chart load that follows the detail also shows the grid and asks kChart1 with the
    // fakeParam query.
    LoadChart();
    EXPECT_TRUE(ShowsGrid());
    EXPECT_TRUE(carriesIt(kChart1)) << RequestLog().toStdString();
}

// ---- Tracks ------------------------------------------------------------------------------------

TEST_F(AlbumWindow, PlaysTheChosenTracksOfTheAlbum)
{
    // The play button acts only while the detail pane shows, so it is shown first.
    QQPai->Frame2->show();
    QQPai->L[0]->setCaption(QStringLiteral("魔杰座"));
    QQPai->L[1]->setCaption(QStringLiteral("周杰伦"));
    QQPai->List1->Clear();
    for (int i = 1; i <= 10; ++i)
        QQPai->List1->AddItem(QStringLiteral("曲%1").arg(i));
    // Items 7, 2 and 4 are chosen out of order, yet they play in list order: rows 1 to 3 get 曲3,
    // 曲5 and 曲8.
    for (int i : {7, 2, 4})
        QQPai->List1->setSelected(i, true);
    // The click is expected to clear RadioListActive.
    RadioListActive = true;
    QQPai->Image9_Click(0);

    VSFlexGrid &online = *frmList->MSF1;
    // The online list has 20 rows whatever the number of chosen tracks; row 4 stays empty.
    EXPECT_EQ(online.Rows(), 20);
    EXPECT_EQ(online.TextMatrix(1, 1), QStringLiteral("曲3"));
    EXPECT_EQ(online.TextMatrix(2, 1), QStringLiteral("曲5"));
    EXPECT_EQ(online.TextMatrix(3, 1), QStringLiteral("曲8"));
    // Column 2 gets the singer from L[1], and the list title joins the singer and album captions.
    EXPECT_EQ(online.TextMatrix(3, 2), QStringLiteral("周杰伦"));
    EXPECT_TRUE(online.TextMatrix(4, 1).isEmpty());
    EXPECT_EQ(OnlineListTitle, QStringLiteral("周杰伦的专辑[魔杰座]-----选中播放"));
    // Playing clears the selection, makes row 1 the playing row and its track the current title.
    EXPECT_TRUE(ChosenSongs(*QQPai->List1).isEmpty());
    EXPECT_FALSE(RadioListActive);
    EXPECT_EQ(PlayingRow, 1);
    EXPECT_EQ(CurrentTitle, QStringLiteral("曲3"));

    // An empty first track refuses, even with others chosen; hidden pane: nothing.
    QQPai->List1->setList(0, QString());
    // Item 3 is chosen, but item 0 is blank, and a blank first item is enough for the message box.
    QQPai->List1->setSelected(3, true);
    // Answers the message box with OK before the click brings it up.
    dialogs->answerMsgBox(rt::vbOK);
    QQPai->Image9_Click(0);
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].prompt, QStringLiteral("歌曲列表为空!"));
    // With the detail pane hidden the click shows no second message.
    QQPai->Frame2->hide();
    QQPai->Image9_Click(0);
    EXPECT_EQ(dialogs->records().size(), 1u);
}

// ---- The hover popup --------------------------------------------------------------------------

TEST(AlbumPopup, PlacementBesideTheThumbnail)
{
    // The designed sizes: album window at (0, 0) 7305 x 9600, grid at (90, 345),
    // thumbnails 1350 in steps of 1440, popup 2190 x 1335.
    for (int i = 0; i < 30; ++i) {
        // Thumbnail i sits in column i % 5 and row i / 5 of a 5 by 6 grid.
        SCOPED_TRACE(i);
        const double x0 = 90 + 1440.0 * (i % 5), y0 = 345 + 1440.0 * (i / 5);
        const QPointF at = PopupPlace(QRectF(x0, y0, 1350, 1350), QSizeF(2190, 1335), 7305, 9600);
        // The popup goes to the right unless its right edge would reach the window's width. Column
        // 2: x0 = 2970, 2970 + 1350 + 2190 = 6510 < 7305, so right. Column 3: x0 = 4410, 4410 +
        // 1350 + 2190 = 7950, so left, at 2220.
        EXPECT_EQ(at.x(), i % 5 < 3 ? x0 + 1350 : x0 - 2190);
        // Vertically the same: row 4 has y0 = 6105, 6105 + 1350 + 1335 = 8790 < 9600, so below;
        // row 5 has y0 = 7545, 7545 + 1350 + 1335 = 10230, so above.
        EXPECT_EQ(at.y(), i / 5 < 5 ? y0 + 1350 : y0 - 1335);
    }
    // An edge that falls exactly on the window's edge does not fit.
    EXPECT_EQ(PopupPlace(QRectF(0, 0, 10, 10), QSizeF(20, 20), 30, 31), QPointF(-20, 10));
    EXPECT_EQ(PopupPlace(QRectF(0, 0, 10, 10), QSizeF(20, 20), 31, 30), QPointF(10, -20));
}

TEST_F(AlbumWindow, HoverHighlightsAndShowsThePopupAndAClickOpensTheAlbum)
{
    // Only thumbnails 0 and 1 get album links, so thumbnail 2 counts as empty.
    for (int i : {0, 1})
        QQPai->Pic1[i]->setTag(server.url(QStringLiteral("/album/%1.html").arg(i)));
    Albums[0].Title = QStringLiteral("专辑");
    // With no main song, popup label L[3] stays empty.
    Albums[0].MainSong.clear();
    QQPai->Frame1->show();
    QQPai->Frame3->hide();

    // Hovering over thumbnail 0 shows the popup, draws a border on the thumbnail and places the
    // popup at the thumbnail's lower right corner in the window's units.
    QQPai->Pic1_MouseMove(0, 0, 0, 10, 10);
    EXPECT_TRUE(Detail->Visible());
    EXPECT_EQ(Detail->L[0]->Caption(), QStringLiteral("专辑"));
    EXPECT_TRUE(Detail->L[3]->Caption().isEmpty());
    EXPECT_EQ(QQPai->Pic1[0]->BorderStyle(), 1);
    EXPECT_EQ(Detail->Left(), QQPai->Left() + 90 + 1350);
    EXPECT_EQ(Detail->Top(), QQPai->Top() + 345 + 1350);

    // An empty thumbnail hides the popup and keeps the highlight.
    QQPai->Pic1_MouseMove(2, 0, 0, 10, 10);
    EXPECT_FALSE(Detail->Visible());
    EXPECT_EQ(QQPai->Pic1[0]->BorderStyle(), 1);
    // LastHover keeps the highlighted thumbnail, 0, while the pointer is over the empty one.
    EXPECT_EQ(QQPai->LastHover, 0);
    // After a press the popup stays hidden on that thumbnail until the pointer passes
    // over the background.
    QQPai->Pic1_MouseMove(0, 0, 0, 10, 10);
    EXPECT_FALSE(Detail->Visible());
    // Passing over the grid's background clears the border and sets LastHover to -1, so the next
    // hover shows the popup again.
    QQPai->Frame1_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(QQPai->Pic1[0]->BorderStyle(), 0);
    EXPECT_EQ(QQPai->LastHover, -1);
    QQPai->Pic1_MouseMove(0, 0, 0, 10, 10);
    EXPECT_TRUE(Detail->Visible());
    // A left press on the thumbnail hides the popup.
    QQPai->Pic1_MouseDown(0, rt::vbLeftButton, 0, 10, 10);
    EXPECT_FALSE(Detail->Visible());

    // The popup hides itself only while the album window is out of sight.
    Detail->Show();
    // Moving over a popup label keeps the popup shown while the album window is visible.
    Detail->L_MouseMove(1, 0, 0, 0, 0);
    EXPECT_TRUE(Detail->Visible());
    // With the album window hidden, a click on the popup's label hides the popup; the window is
    // shown again for the clicks below.
    QQPai->Hide();
    Detail->Label1_Click(0);
    EXPECT_FALSE(Detail->Visible());
    QQPai->Show();

    // A click on an empty thumbnail opens nothing; on the highlighted one its album.
    QQPai->Pic1_Click(2);
    // Thumbnail 2 has no link, so its click asks for nothing.
    EXPECT_TRUE(server.requests().isEmpty());
    QQPai->Pic1_Click(1);
    EXPECT_TRUE(server.requests().isEmpty()); // not highlighted
    // Thumbnail 0 kept its border from the hover, so its click opens /album/0.html.
    QQPai->Pic1_Click(0);
    EXPECT_EQ(Requests(QStringLiteral("/album/0.html")), 1);
}

// ---- Loads that overlap --------------------------------------------------------------------------

TEST_F(AlbumWindow, NewestOfOverlappingLoadsWins)
{
    // The singer search, the album page and three chart covers are routed first; each step below
    // stalls one response for 600 ms and starts another load 100 or 200 ms into it.
    RouteSinger();
    server.route(QStringLiteral("/album/11.html"), FixtureResponse::Template(QStringLiteral("info/album.html")));
    const QString stalledChart = ChartPageText(ChartCells(3));
    RouteChartCovers(3);

    // A singer search during a chart load.
    server.route(kChart1, FixtureResponse::Stall(600, FixtureResponse::Text(stalledChart)));
    // The singer search starts while the chart page stalls; the chart page that arrives later is
    // not applied, and none of its covers are fetched.
    Later(100, [] {
        QQPai->Text2->setText(QStringLiteral("周杰伦"));
        QQPai->Image12_Click(0);
    });
    LoadChart();
    EXPECT_TRUE(ShowsGrid());
    EXPECT_TRUE(AlbumSearchMode);
    EXPECT_EQ(Albums[0].Title, QStringLiteral("魔杰座"));
    EXPECT_EQ(Requests(QStringLiteral("/cover/c1.png")), 0);

    // A cover click during a singer search.
    RouteSingerSearch(QStringLiteral("慢"),
                      FixtureResponse::Stall(600,
                                             FixtureResponse::Template(QStringLiteral("info/singer_search.html"))));
    Later(100, [this] {
        // The tag and border make thumbnail 0 count as highlighted, so its click opens the album
        // during the stalled search.
        QQPai->Pic1[0]->setTag(server.url(QStringLiteral("/album/11.html")));
        QQPai->Pic1[0]->setBorderStyle(1);
        QQPai->Pic1_Click(0);
    });
    QString slow = QStringLiteral("慢");
    FetchSingerAlbums(slow);
    EXPECT_TRUE(ShowsDetail());
    EXPECT_EQ(QQPai->L[0]->Caption(), QStringLiteral("魔杰座"));
    EXPECT_TRUE(AlbumSearchMode); // the search stopped before it ended

    // A category during an album load.
    server.route(kChart1, FixtureResponse::Text(stalledChart));
    // The album page stalls, and a category click during the stall shows the chart page's grid
    // instead.
    server.route(QStringLiteral("/album/20.html"),
                 FixtureResponse::Stall(600, FixtureResponse::Template(QStringLiteral("info/album.html"))));
    Later(100, [] { Menu->mnuIcos.Click(1); });
    QString album = server.url(QStringLiteral("/album/20.html"));
    FetchAlbumDetail(album);
    EXPECT_TRUE(ShowsGrid());
    EXPECT_EQ(Albums[0].Title, QStringLiteral("专辑1"));

    // A load started while a cover downloads.
    QDir(PicTmp(QStringLiteral("Album"))).removeRecursively();
    // Emptying the cover cache makes c1.png a real download, which stalls.
    server.route(QStringLiteral("/cover/c1.png"),
                 FixtureResponse::Stall(600, FixtureResponse::Bytes(PngBytes(), "image/png")));
    server.route(QStringLiteral("/sogou_phb/html/album/newalbum_zhlx2.html"),
                 FixtureResponse::Text(ChartPageText(ChartCells(2, 7))));
    RouteChartCovers(2, 7);
    // Page 2 is chosen 200 ms in, while the cover download of page 1 stalls.
    Later(200, [] { Menu->Zpage.Click(1); });
    LoadChart();
    EXPECT_TRUE(ShowsGrid());
    // Page 2's cells are numbered from 7; CoverBusy ends false, and page 2 has only two cells, so
    // the third thumbnail's link from page 1 is cleared.
    EXPECT_EQ(Albums[0].Title, QStringLiteral("专辑7"));
    EXPECT_FALSE(CoverBusy);
    EXPECT_TRUE(QQPai->Pic1[2]->Tag().isEmpty());
}

} // namespace
