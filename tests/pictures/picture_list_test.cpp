// The picture list window: a search clears what the last one left, the page buttons
// at both ends and their visibility, thumbnails under the pointer, the picture-kind
// button, the hover looks of the bottom bar, its size rules, and thumbnails that
// arrive after the window was closed.
#include "picture_site.h"

#include "platform/menus.h"

using picturepages::Query;
using namespace picsite;

namespace {

// The singer every test in this file searches for; its query routes and its cache folder are keyed
// on this name.
const QString kSinger = QStringLiteral("王菲");

} // namespace

// Runs the picture list window on top of the picture site setup and makes every popup menu come
// back with no choice.
class PictureList : public PictureSite {
protected:
    void SetUp() override
    {
        PictureSite::SetUp();
        // Popups answer at once with no item, so a test that opens the kind menu does not wait for
        // a pick; that test then reads what was shown from the popup records.
        rt::SetPopupResponder([](rt::MenuItem &, QPoint) -> rt::MenuItem * { return nullptr; });
    }
    void TearDown() override
    {
        // The responder is reset before the base teardown so that it does not reach into later
        // tests.
        rt::SetPopupResponder({});
        PictureSite::TearDown();
    }
    // Shorthand for the one global picture list window, which every test here drives.
    class PicList &W() { return *::PicList; }
};

TEST_F(PictureList, PlaceholderOrBlanksDoNothingATypedNameClearsTheLastSearch)
{
    // Leftovers of an earlier search: a set file, a thumbnail file, page 4 in the page label and a
    // visible previous button; a real search must clear all of them.
    SetFiles[2] = QStringLiteral("set");
    ThumbFiles[5] = QStringLiteral("thumb");
    W().Label1->setCaption(QStringLiteral("4"));
    W().Image2->show();
    // The placeholder text and a text of spaces alone must both be ignored, with no state change
    // and no request sent.
    for (const QString &text : {QStringLiteral("输入歌手名..."), QStringLiteral("   ")}) {
        W().Text1->setText(text);
        rt::Integer zero = 0;
        W().Image8_Click(zero);
        EXPECT_EQ(SetFiles[2], QStringLiteral("set"));
        EXPECT_EQ(W().Label1->Caption(), QStringLiteral("4"));
    }
    EXPECT_TRUE(server.requests().isEmpty());

    // An empty first page ends the search early; only what it clears beforehand is checked.
    RouteQuery(Query::FirstResultPage, kSinger, 1, FixtureResponse::Empty());
    // The spaces around the name are trimmed, so PictureSinger and the query hold kSinger exactly.
    Search(QStringLiteral("  ") + kSinger + QStringLiteral(" "));
    EXPECT_TRUE(SetFiles[2].isEmpty());
    EXPECT_TRUE(ThumbFiles[5].isEmpty());
    EXPECT_FALSE(W().Image2->Visible());
    EXPECT_EQ(W().Label1->Caption(), QStringLiteral("1"));
    EXPECT_EQ(PictureSinger, kSinger);
    EXPECT_EQ(server.requests(), QStringList({Get(Query(Query::FirstResultPage, kSinger))}));
}

TEST_F(PictureList, PageButtonsMoveWithinTheCountAndShowWhereTheyLead)
{
    W().Text1->setText(kSinger);
    // Thumbnail pages 1 to 3 answer empty, so that each page move can finish.
    for (int p = 1; p <= 3; ++p)
        RouteQuery(Query::ThumbnailPage, kSinger, p, FixtureResponse::Text(ThumbnailPage({})));
    // Starts on page 1 of 3 with only the next button shown; thumbnail 0 gets a tag so that a
    // fetch can be seen to clear it.
    W().Label1->setCaption(QStringLiteral("1"));
    W().Label3->setCaption(QStringLiteral("3"));
    W().Image3->show();
    W().Image1[0]->setTag(QStringLiteral("x"));
    struct Step {
        bool next;
        const char *page;
        bool previousShown, nextShown;
        int requestedPage; // 0: nothing fetched
    } steps[] = {
        {false, "1", false, true, 0}, // previous at page 1
        {true, "2", true, true, 2},   {true, "3", true, false, 3},
        {true, "3", true, false, 0}, // next at the last page
        {false, "2", true, true, 2},  {false, "1", false, true, 1},
    };
    // Trace from page 1: previous stays on 1 and fetches nothing, next goes to 2 and then to 3,
    // where next hides, next on 3 does nothing, and two previous clicks fetch 2 and then 1, where
    // previous hides.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.page);
        // Requests are cleared for each step, so each step sees only its own fetch.
        server.clearRequests();
        if (s.next)
            W().Image3_Click();
        else
            W().Image2_Click();
        EXPECT_EQ(W().Label1->Caption(), QString::fromLatin1(s.page));
        EXPECT_EQ(W().Image2->Visible(), s.previousShown);
        EXPECT_EQ(W().Image3->Visible(), s.nextShown);
        EXPECT_EQ(server.requests(), s.requestedPage
                                         ? QStringList({Get(Query(Query::ThumbnailPage, kSinger, s.requestedPage))})
                                         : QStringList());
        // Only steps that fetched a page are checked for the cleared tag.
        if (s.requestedPage) {
            EXPECT_TRUE(W().Image1[0]->Tag().isEmpty());
        }
    }
}

TEST_F(PictureList, ThumbnailUnderThePointerIsMarkedOnlyWhenItHasASet)
{
    // A tag marks a thumbnail that has a set to open.
    W().Image1[3]->setTag(QStringLiteral("http://127.0.0.1:1/detail"));
    W().Image1_MouseMove(3, 0, 0, 10, 10);
    EXPECT_EQ(W().Image1[3]->BorderStyle(), 1);
    EXPECT_EQ(W().Image1[3]->ToolTipText(), QStringLiteral("点击查看大图"));
    // An empty thumbnail gets nothing and clears the others.
    W().Image1_MouseMove(5, 0, 0, 10, 10);
    for (int i : {3, 5}) {
        EXPECT_EQ(W().Image1[i]->BorderStyle(), 0);
        EXPECT_TRUE(W().Image1[i]->ToolTipText().isEmpty());
    }
    // Marks thumbnail 3 again, then a move over the window itself clears its border and puts a
    // custom pointer back to the default.
    W().Image1_MouseMove(3, 0, 0, 10, 10);
    W().Image1[3]->setMousePointer(rt::vbCustom);
    W().Form_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(W().Image1[3]->BorderStyle(), 0);
    EXPECT_EQ(W().Image1[3]->MousePointer(), rt::vbDefault);
    // Clicking the empty one opens nothing.
    W().Image1_Click(5);
    EXPECT_FALSE(ViewerOpen);
    EXPECT_FALSE(ShowPic.IsLoaded());
}

TEST_F(PictureList, KindButtonPopsUpThePictureKindsAtItself)
{
    W().Show();
    // A right-button release shows nothing; only the left button pops up the kind menu.
    W().Image6_MouseUp(rt::vbRightButton, 0, 300, 100);
    EXPECT_TRUE(rt::PopupRecords().empty());
    W().Image6_MouseUp(rt::vbLeftButton, 0, 300, 100);
    ASSERT_EQ(rt::PopupRecords().size(), 1u);
    const rt::PopupRecord &r = rt::PopupRecords()[0];
    EXPECT_EQ(r.menu, &::Menu->PicF);
    // The expected point is the button's X of 300 added to a fixed offset, with a fixed Y, each
    // divided by 15 and mapped to the screen.
    EXPECT_EQ(r.globalPx, W().widget()->mapToGlobal(QPoint(int((2520 + 300) / 15), int(8760 / 15))));
    // Its four kinds and the wallpaper sizes under "桌面壁纸", the 1024X768 one marked.
    QStringList captions;
    // Marked entries get a trailing star, so the marked wallpaper size can be found by its
    // caption.
    for (const rt::ShownMenuEntry &e : r.entries)
        captions << e.caption + (e.checked ? QStringLiteral("*") : QString());
    EXPECT_EQ(captions.mid(0, 5), QStringList({"全部图片", "大图", "QQ头像", "套图", "桌面壁纸"}));
    EXPECT_TRUE(captions.contains(QStringLiteral("壁纸 1024X768*")));
}

TEST_F(PictureList, BarButtonsShowTheirHoverLooksUntilThePointerLeavesForTheBar)
{
    // Looks are compared by picture against the stock images held in the Image8, Image9, Image10
    // and Image11 arrays.
    auto same = [](const rt::Image *a, const rt::Image *b) { return a->Picture() == b->Picture(); };
    // Press on the search button shows look 1, a move over it look 2, and a move away to the text
    // box look 3.
    W().Image8_MouseDown(0, rt::vbLeftButton, 0, 1, 1);
    EXPECT_TRUE(same(W().Image8[0], W().Image8[1]));
    W().Image8_MouseMove(0, 0, 0, 1, 1);
    EXPECT_TRUE(same(W().Image8[0], W().Image8[2]));
    W().Text1_MouseMove(0, 0, 1, 1);
    EXPECT_TRUE(same(W().Image8[0], W().Image8[3]));
    // Hovering Image6, Image2 and Image3 gives each of them its look 0.
    W().Image8_MouseMove(0, 0, 0, 1, 1);
    W().Image6_MouseMove(0, 0, 1, 1);
    W().Image2_MouseMove(0, 0, 1, 1);
    W().Image3_MouseMove(0, 0, 1, 1);
    EXPECT_TRUE(same(W().Image6, W().Image9[0]));
    EXPECT_TRUE(same(W().Image2, W().Image10[0]));
    EXPECT_TRUE(same(W().Image3, W().Image11[0]));
    // Whether the pointer leaves to the window background or to the bar, the three buttons return
    // to look 1 and the search button keeps look 3.
    for (bool overBar : {false, true}) {
        W().Image6_MouseMove(0, 0, 1, 1);
        if (overBar)
            W().menuBg_MouseMove(0, 0, 1, 1);
        else
            W().bg_MouseMove(0, 0, 1, 1);
        EXPECT_TRUE(same(W().Image8[0], W().Image8[3]));
        EXPECT_TRUE(same(W().Image6, W().Image9[1]));
        EXPECT_TRUE(same(W().Image2, W().Image10[1]));
        EXPECT_TRUE(same(W().Image3, W().Image11[1]));
    }
    W().Image8_MouseUp(0, rt::vbLeftButton, 0, 1, 1);
    EXPECT_TRUE(same(W().Image8[0], W().Image8[3]));
}

TEST_F(PictureList, NeverNarrowerThanTheMainWindowAndAsHighAsItsBar)
{
    W().Show();
    // Asks for a width of 1000 and a height of 20000: the width is raised to the main window's,
    // and the height is set to the bar's bottom plus 300.
    W().Move(W().Left(), W().Top(), 1000, 20000);
    EXPECT_EQ(W().Width(), fm->Width());
    EXPECT_EQ(W().Height(), W().menuBg->Top() + W().menuBg->Height() + 300);
    // A wider width is kept; the bar follows at 175 less, and Image5 matches the bar.
    W().setWidth(fm->Width() + 3000);
    EXPECT_EQ(W().Width(), fm->Width() + 3000);
    EXPECT_EQ(W().menuBg->Width(), fm->Width() + 3000 - 175);
    EXPECT_EQ(W().Image5->Width(), W().menuBg->Width());
}

TEST_F(PictureList, ThumbnailsArrivingAfterTheWindowClosedStayHidden)
{
    // Menu 2 opens the picture tab, which the closing below must undo.
    fm->Menus_Click(2);
    ASSERT_TRUE(PictureTabActive);
    // The thumbnail stalls 100 ms, so the window can be closed before the file lands.
    server.route(QStringLiteral("/slow.jpg"), FixtureResponse::Stall(100, Picture("JPEG", 40, 30)));
    QDir().mkpath(CacheFolder(kSinger));
    const QString file = CacheFolder(kSinger) + QStringLiteral("slow.jpg");
    // Binds thumbnail 0 to the file, as a search would.
    ThumbFiles[0] = file;
    Donload->Downloader1->BeginDownload(server.url(QStringLiteral("/slow.jpg")), file);
    W().T1_Click();
    EXPECT_FALSE(W().Visible());
    EXPECT_FALSE(PictureTabActive);
    EXPECT_EQ(fm->Menus[2]->Picture(), fm->Menus2[2]->Picture());
    // Once the file exists the download is done, and thumbnail 0 must still show no picture.
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(file); }));
    EXPECT_TRUE(W().Image1[0]->Picture().isNull());
}
