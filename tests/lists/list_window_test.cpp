// The list window: its load under the main window, its layout and its hover pictures.
#include "../player/main_window_fixture.h"

#include "platform/vsflexgrid.h"
#include "support/contrast.h"
#include "support/shown_ink.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>

namespace {

class ListWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
        list = &frmList.peek();
    }
    class frmList *list = nullptr;
};

TEST_F(ListWindow, LoadFillsTheChartIndexAndPadsTheOnlineGrid)
{
    VSFlexGrid &charts = *list->MSF2;
    ASSERT_EQ(charts.Rows(), 48);
    EXPECT_EQ(charts.TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(charts.TextMatrix(47, 0), QStringLiteral("047"));
    for (int row = 1; row <= 47; ++row)
        EXPECT_EQ(charts.TextMatrix(row, 1), Menu->BList[row - 1].Caption.mid(4)) << row;
    EXPECT_FALSE(charts.TextMatrix(1, 1).startsWith(QStringLiteral("01")));
    EXPECT_EQ(list->MSF1->Rows(), 20);
    // The load's layout found every column: the headings sit over their columns.
    EXPECT_DOUBLE_EQ(list->Picture2->Left(), 2530);
    EXPECT_DOUBLE_EQ(list->Picture3->Left(), 3545);
    EXPECT_EQ(SelectedTab, 0);
    EXPECT_TRUE(list->MSF->Visible());
    EXPECT_FALSE(list->MSF1->Visible());
    EXPECT_FALSE(list->MSF2->Visible());
}

TEST_F(ListWindow, LayoutAtTheMainWindowsWidth)
{
    // Sizes at or below the limits end at the limits.
    list->Move(list->Left(), list->Top(), 3000, 2000);
    EXPECT_DOUBLE_EQ(list->Width(), 4500);
    EXPECT_DOUBLE_EQ(list->Height(), 2500);
    list->Move(list->Left(), list->Top(), 4500, 4530);

    for (VSFlexGrid *g : {list->MSF.get(), list->MSF1.get()}) {
        EXPECT_DOUBLE_EQ(g->Width(), 4280);
        EXPECT_DOUBLE_EQ(g->Height(), 3360);
        EXPECT_EQ((std::vector<int>{g->ColWidth(0), g->ColWidth(1), g->ColWidth(2), g->ColWidth(3), g->ColWidth(4)}),
                  (std::vector<int>{450, 2000, 1000, 570, 10}));
    }
    VSFlexGrid &charts = *list->MSF2;
    EXPECT_DOUBLE_EQ(charts.Width(), 4280);
    EXPECT_EQ((std::vector<int>{charts.ColWidth(0), charts.ColWidth(1), charts.ColWidth(2)}),
              (std::vector<int>{450, 3570, 10}));
    EXPECT_DOUBLE_EQ(list->Picture2->Left(), 2530);
    EXPECT_DOUBLE_EQ(list->Picture3->Left(), 3545);
    EXPECT_FALSE(list->Picture4->Visible());
    EXPECT_FALSE(list->Picture5->Visible());
    EXPECT_DOUBLE_EQ(list->Picture6->Width(), 4020);

    // The vertical order at H = 4530.
    EXPECT_DOUBLE_EQ(list->borderBottom1->Y1(), 3880);
    EXPECT_DOUBLE_EQ(list->menuBg->Top(), 3910);
    EXPECT_DOUBLE_EQ(list->menuBg->Left(), 110);
    EXPECT_DOUBLE_EQ(list->menuBg->Width(), 4290);
    for (int i = 0; i <= 5; ++i)
        EXPECT_DOUBLE_EQ(list->mnu1[i]->Top(), 3970) << i;
    EXPECT_DOUBLE_EQ(list->borderBottom->Y1(), 4280);
    EXPECT_DOUBLE_EQ(list->Loads->Top(), 4290);
    EXPECT_DOUBLE_EQ(list->L1->Left(), 4425);
    EXPECT_DOUBLE_EQ(list->skins[7]->Left(), 4500 - 240);
    EXPECT_DOUBLE_EQ(list->skins[7]->Top(), 4530 - 225);
    EXPECT_DOUBLE_EQ(list->bg->Width(), 4500);
}

TEST_F(ListWindow, LayoutAtTwiceTheWidthSpreadsTheSingerColumnAndFillsTheGaps)
{
    list->setWidth(9000);
    VSFlexGrid &g = *list->MSF;
    EXPECT_DOUBLE_EQ(g.Width(), 8780);
    EXPECT_EQ((std::vector<int>{g.ColWidth(0), g.ColWidth(1), g.ColWidth(2), g.ColWidth(3), g.ColWidth(4)}),
              (std::vector<int>{450, 4985, 2515, 570, 10}));
    EXPECT_DOUBLE_EQ(list->Picture2->Left(), 5515);
    EXPECT_TRUE(list->Picture4->Visible());
    EXPECT_DOUBLE_EQ(list->Picture4->Left(), 2530);
    EXPECT_DOUBLE_EQ(list->Picture4->Width(), 2985);
    EXPECT_DOUBLE_EQ(list->Picture3->Left(), 8045);
    EXPECT_TRUE(list->Picture5->Visible());
    EXPECT_DOUBLE_EQ(list->Picture5->Left(), 6550);
    EXPECT_DOUBLE_EQ(list->Picture5->Width(), 1495);
}

TEST_F(ListWindow, LayoutEmptiesAndHidesTheStatusLabel)
{
    list->Loads->setCaption(QStringLiteral("Please wait while downloading..."));
    list->Loads->show();
    list->setHeight(5000);
    EXPECT_EQ(list->Loads->Caption(), QString());
    EXPECT_FALSE(list->Loads->Visible());
}

TEST_F(ListWindow, HoverPicturesOfTheMenuBarAndTabs)
{
    for (int i = 0; i <= 5; ++i)
        list->mnu1_MouseMove(i, 0, 0, 10, 10);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(list->mnu1[i]->Picture(), list->mnu3[i]->Picture()) << i;

    list->Loads_MouseMove(0, 0, 0, 0);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(list->mnu1[i]->Picture(), list->mnu2[i]->Picture()) << i;

    // The background resets the tabs that are not selected, and the buttons.
    for (int i = 0; i <= 2; ++i)
        list->tab1[i]->setPicture(list->tab4[i]->Picture());
    list->mnu1_MouseMove(3, 0, 0, 0, 0);
    SelectedTab = 1;
    list->bg_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(list->tab1[0]->Picture(), list->tab3[0]->Picture());
    EXPECT_EQ(list->tab1[1]->Picture(), list->tab4[1]->Picture());
    EXPECT_EQ(list->tab1[2]->Picture(), list->tab3[2]->Picture());
    EXPECT_EQ(list->mnu1[3]->Picture(), list->mnu2[3]->Picture());
}

TEST_F(ListWindow, TabSelShowsExactlyOneGrid)
{
    for (int tab : {2, 1, 0}) {
        SCOPED_TRACE(tab);
        list->TabSel(tab);
        EXPECT_EQ(SelectedTab, tab);
        EXPECT_EQ(list->MSF->Visible(), tab == 0);
        EXPECT_EQ(list->MSF1->Visible(), tab == 1);
        EXPECT_EQ(list->MSF2->Visible(), tab == 2);
        EXPECT_EQ(list->Picture6->Visible(), tab == 2);
        EXPECT_EQ(list->Picture1->Visible(), tab != 2);
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(list->tab1[i]->Picture(), i == tab ? list->tab2[i]->Picture() : list->tab3[i]->Picture());
    }
}

// The status label shows every row of its glyphs (a 9-point line in a 12-pixel label:
// the tails of g and p, a Chinese fallback font's glyphs) on the window's bottom edge,
// where its green reads against what lies under its glyphs at 4.5:1 at least. Its
// design stays: green, transparent, 9-point, its place and size. The screen (the
// display server's pixels on X11) shows the caption exactly as drawn uncut, over what
// it showed without it.
TEST_F(ListWindow, StatusLabelShowsItsGlyphsWholeAndReadable)
{
    rt::Label &loads = *list->Loads;
    EXPECT_EQ(loads.ForeColor(), rt::RGB(0, 128, 0));
    EXPECT_EQ(loads.BackStyle(), 0);
    EXPECT_DOUBLE_EQ(loads.FontSize(), 9);
    EXPECT_DOUBLE_EQ(loads.Height(), 180);
    EXPECT_DOUBLE_EQ(loads.Top(), list->Height() - 180 - 60);
    EXPECT_DOUBLE_EQ(loads.Left(), list->menuBg->Left());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->widget()));
    const QRect shownPart = rt::TwipsToPixels(loads.Left(), loads.Top(), list->skins[7]->Left() - loads.Left(),
                                              loads.Height());
    const auto settle = [&] {
        QCoreApplication::processEvents();
        list->widget()->repaint();
    };
    for (const QString &text :
         {QStringLiteral("Please wait while downloading..."),
          QStringLiteral("未设置网站地址: bin/sites.ini [sites] sogou"), QStringLiteral("晴天 gpy 周杰伦")}) {
        SCOPED_TRACE(text.toStdString());
        loads.setCaption(QString());
        loads.hide();
        settle();
        const ShownInk shown(loads, shownPart.adjusted(0, -8, 0, 8));
        loads.setCaption(text);
        loads.show();
        settle();
        EXPECT_EQ(shown.WholeAt(), 0) << "rows not shown: " << ::testing::PrintToString(shown.RowsNotShown());
        EXPECT_GE(shown.LeastContrast(), 4.5);
    }
}

// The screen's pixels of a window: the display server's own on X11.
QImage ScreenPixels(const QWidget &window)
{
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), window.width(), window.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The status strip lies inside the window's frame, as the main window's status panel
// lies inside its own: the dark side borders run on down to the window's bottom edge,
// closed by its dark outer line; the strip's ground has a thin edge in the colour of
// the frame lines, which goes on from the lines beside the grids down both sides and
// closes under the ground. The ground reads with the label's green at 4.5:1 at least
// wherever the label shows, and the grip shows on it in the corner. At the load's size
// and at a larger one.
TEST_F(ListWindow, StatusStripSitsInsideTheFrame)
{
    frmLrc->setVisible(false); // nothing lies over the list window when it grows
    const QColor green(0, 128, 0);
    const auto px = [](double twips) { return rt::TwipsToPixels(twips); };
    for (const QSize size : {QSize(4500, 4530), QSize(6000, 6000)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height() << " twips");
        list->Move(list->Left(), list->Top(), size.width(), size.height());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->widget()));
        QCoreApplication::processEvents();
        list->widget()->repaint();
        const QImage shown = ScreenPixels(*list->widget());
        const int w = shown.width(), h = shown.height();
        ASSERT_EQ(QSize(w, h), QSize(px(size.width()), px(size.height())));
        const int stripTop = px(list->skins[5]->Top());
        const int edgeLeft = px(list->borderLeft->X1()), edgeRight = px(list->borderRight->X1());
        const int edgeBottom = h - 2; // over the outer line
        const QColor frameLine = shown.pixelColor(w / 2, px(list->borderBottom->Y1()));
        ASSERT_EQ(frameLine, QColor(144, 182, 208));

        // The side borders, outside the frame lines, show down to the outer line as they
        // show beside the grids, and they are dark there.
        int borderRows = 0;
        for (int y = h / 2; y <= edgeBottom; ++y) {
            bool same = true;
            for (int x = 1; x < w - 1; ++x)
                if (x < edgeLeft || x > edgeRight)
                    same = same && shown.pixel(x, y) == shown.pixel(x, h / 2);
            borderRows += same;
        }
        EXPECT_EQ(borderRows, edgeBottom - h / 2 + 1);
        for (int x : {1, edgeLeft - 1, edgeRight + 1, w - 2})
            EXPECT_LT(RelativeLuminance(shown.pixelColor(x, h / 2)), 0.2) << x;
        int outerLine = 0;
        for (int x = 2; x < w - 2; ++x)
            outerLine += RelativeLuminance(shown.pixelColor(x, h - 1)) < 0.1;
        EXPECT_EQ(outerLine, w - 4);

        // The strip's edge: down both sides beside the ground and under it.
        int edge = 0;
        for (int y = stripTop; y <= edgeBottom; ++y)
            edge += (shown.pixelColor(edgeLeft, y) == frameLine) + (shown.pixelColor(edgeRight, y) == frameLine);
        for (int x = edgeLeft + 1; x < edgeRight; ++x)
            edge += shown.pixelColor(x, edgeBottom) == frameLine;
        EXPECT_EQ(edge, 2 * (edgeBottom - stripTop + 1) + edgeRight - edgeLeft - 1);

        // The ground within the edge, where the label shows (left of the grip piece),
        // and the grip beside it.
        const int gripLeft = px(list->skins[7]->Left());
        double least = 21;
        for (int y = stripTop; y < edgeBottom; ++y)
            for (int x = edgeLeft + 1; x < gripLeft; ++x)
                least = std::min(least, ContrastRatio(green, shown.pixelColor(x, y)));
        EXPECT_GE(least, 4.5);
        double grip = 1;
        for (int y = stripTop; y < edgeBottom; ++y)
            for (int x = gripLeft; x < edgeRight; ++x)
                grip = std::max(grip, ContrastRatio(shown.pixelColor(gripLeft, y), shown.pixelColor(x, y)));
        EXPECT_GE(grip, 3.0);
    }
}

} // namespace
