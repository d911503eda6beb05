// The main window's drag by its skin background and its hiding at the top screen edge:
// the release that starts the slide up, the steps and parking places of both slides
// with and without the list window, the pointer watch's bounds, the end of the docking
// by a drag, the hover resets, and the two slides never running together. Timer ticks
// are called directly.
#include "main_window_fixture.h"

#include "player/slides.h"
#include "platform/mouse.h"
#include "platform/screen.h"

#include <vector>

namespace {

TEST(PointerWatch, BoundsAroundTheDockedWindows)
{
    // Left 1000, Width 4500, below 1920 at 15 twips a pixel: x 65..368, y up to 129;
    // with the list window's 4530 below it, y up to 431.
    struct Case {
        int x, y;
        double below;
        bool left;
    } cases[] = {{65, 50, 1920, false},   {64, 50, 1920, true},   {368, 50, 1920, false}, {369, 50, 1920, true},
                 {200, 129, 1920, false}, {200, 130, 1920, true}, {200, 0, 1920, false},  {200, -40, 1920, false},
                 {200, 431, 6450, false}, {200, 432, 6450, true}};
    for (const Case &c : cases)
        EXPECT_EQ(PointerLeftDockedWindows(QPoint(c.x, c.y), 1000, 4500, c.below), c.left)
            << c.x << "," << c.y << " below " << c.below;
}

enum { Down = 0, Move = 1, Up = 2 };

class Slides : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        DockedAtTop = false;
        fm->setLeft(1000);
        ASSERT_EQ(fm->Height(), 1920);
        ASSERT_EQ(fm->Width(), 4500);
    }

    void TearDown() override
    {
        rt::SetCursorPosHook({});
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    void ListShown(bool shown, double height = 4530)
    {
        frmList->setHeight(height);
        if (shown)
            frmList->Show();
        else
            frmList->Hide();
        ASSERT_EQ(frmList->Visible(), shown);
    }

    // Ticks the slide up until it stops; the main window's Top after each tick.
    std::vector<double> SlideUp()
    {
        std::vector<double> tops;
        fm->StartSlideUp();
        for (int i = 0; i < 100 && fm->Timer3.Enabled(); ++i) {
            fm->Timer3_Timer();
            tops.push_back(fm->Top());
        }
        return tops;
    }

    std::vector<double> SlideDown()
    {
        std::vector<double> tops;
        fm->StartSlideDown();
        for (int i = 0; i < 100 && fm->Timer4.Enabled(); ++i) {
            fm->Timer4_Timer();
            tops.push_back(fm->Top());
        }
        return tops;
    }

    // Docked at the top edge, as the end of a slide down leaves it.
    void Docked()
    {
        fm->setTop(-270);
        SlideDown();
        ASSERT_EQ(fm->Top(), 20);
        ASSERT_TRUE(DockedAtTop);
        ASSERT_TRUE(fm->Timer5.Enabled());
    }

    bool AnySlide() const { return fm->Timer3.Enabled() || fm->Timer4.Enabled(); }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(Slides, ReleaseAboveTop20WithTheLeftButtonStartsTheSlideUp)
{
    struct Case {
        double top;
        int button;
        bool slides;
    } cases[] = {{19, rt::vbLeftButton, true},
                 {20, rt::vbLeftButton, false},
                 {-500, rt::vbLeftButton, true},
                 {19, rt::vbRightButton, false},
                 {-500, rt::vbRightButton, false}};
    for (const Case &c : cases) {
        fm->Timer3.setEnabled(false);
        fm->setTop(c.top);
        fm->Image1_Drag(Up, c.button, 0, 100, 100);
        EXPECT_EQ(fm->Timer3.Enabled(), c.slides) << "top " << c.top << " button " << c.button;
    }
}

TEST_F(Slides, SlideUpWithTheListWindowHiddenParksTheBottomStripOnScreen)
{
    ListShown(false);
    fm->setTop(10);
    EXPECT_EQ(SlideUp(), (std::vector<double>{-390, -790, -1190, -1590, -1990, -1870}));
    EXPECT_FALSE(fm->Timer3.Enabled());
    EXPECT_FALSE(DockedAtTop);
}

TEST_F(Slides, SlideUpWithTheListWindowShownTakesItAlong)
{
    ListShown(true);
    fm->setTop(1020);
    const std::vector<double> tops = SlideUp();
    EXPECT_EQ(tops.back(), -6400);
    EXPECT_EQ(frmList->Top(), -4480);
    EXPECT_EQ(tops[0], 620);
    // While it moves the list window stays under the main window.
    EXPECT_EQ(frmList->Top(), fm->Top() + fm->Height());
}

TEST_F(Slides, SlideUpClosesTheSideWindowsButNotTheVideoWindow)
{
    frmstate->Show();
    PicList->Show();
    LrcDown->Show();
    LrcDown->setTopmost(true);
    MTV->Show();
    fm->Timer5.setEnabled(true);
    fm->setTop(10);
    fm->StartSlideUp();
    fm->Timer3_Timer();
    EXPECT_FALSE(frmstate->Visible());
    EXPECT_FALSE(PicList->Visible());
    EXPECT_FALSE(LrcDown->Visible());
    EXPECT_FALSE(LrcDown->Topmost());
    EXPECT_FALSE(fm->Timer5.Enabled());
    EXPECT_TRUE(MTV->Visible());
    EXPECT_FALSE(Detail.IsLoaded()); // hiding a window never loads it
}

TEST_F(Slides, SlideDownDocksAtTop20WithTheListWindowUnder)
{
    ListShown(false);
    fm->setTop(-1870);
    EXPECT_EQ(SlideDown(), (std::vector<double>{-1470, -1070, -670, -270, 130, 20}));
    EXPECT_EQ(frmList->Top(), 1940); // moved although hidden
    EXPECT_TRUE(DockedAtTop);
    EXPECT_TRUE(fm->Timer5.Enabled());
    EXPECT_FALSE(fm->Timer4.Enabled());
}

TEST_F(Slides, PointerOverTheStripStartsTheSlideDownOnlyWhenTheSlideUpIsOff)
{
    ListShown(false);
    fm->setTop(50 - 1920);
    fm->Timer3.setEnabled(true);
    fm->Image1_Drag(Move, 0, 0, 100, 1900);
    EXPECT_FALSE(fm->Timer4.Enabled());
    fm->Timer3.setEnabled(false);
    fm->Image1_Drag(Move, 0, 0, 100, 1900);
    EXPECT_TRUE(fm->Timer4.Enabled());

    // Anywhere else nothing starts.
    fm->Timer4.setEnabled(false);
    fm->setTop(300);
    fm->Image1_Drag(Move, 0, 0, 100, 100);
    EXPECT_FALSE(AnySlide());
}

TEST_F(Slides, PointerWatchBounds)
{
    ListShown(false);
    Docked();
    // Left 1000, Width 4500, H 1920 at 15 twips a pixel: x 65..368, y up to 129.
    struct Case {
        int x, y;
        bool slides;
    } cases[] = {{65, 50, false},   {64, 50, true},   {368, 50, false}, {369, 50, true},
                 {200, 129, false}, {200, 130, true}, {200, 0, false},  {200, -40, false}};
    for (const Case &c : cases) {
        fm->Timer3.setEnabled(false);
        fm->Timer5.setEnabled(true);
        rt::SetCursorPosHook([&] { return QPoint(c.x, c.y); });
        fm->Timer5_Timer();
        EXPECT_EQ(fm->Timer3.Enabled(), c.slides) << c.x << "," << c.y;
        EXPECT_EQ(fm->Timer5.Enabled(), !c.slides) << c.x << "," << c.y;
        EXPECT_TRUE(DockedAtTop); // only the slide down and a move away change it
    }

    // With the list window shown the lower bound is its lower edge: 1920 + 4530 + 20.
    ListShown(true);
    for (const Case &c : {Case{200, 431, false}, Case{200, 432, true}}) {
        fm->Timer3.setEnabled(false);
        fm->Timer5.setEnabled(true);
        rt::SetCursorPosHook([&] { return QPoint(c.x, c.y); });
        fm->Timer5_Timer();
        EXPECT_EQ(fm->Timer3.Enabled(), c.slides) << c.y;
    }
}

TEST_F(Slides, DraggingTheDockedWindowEndsTheDocking)
{
    ListShown(true);
    DockedWindows[dockList] = true;
    Docked();
    rt::SetCursorPosHook([] { return QPoint(200, 50); });

    fm->Image1_Drag(Down, rt::vbLeftButton, 0, 500.4, 300.6);
    EXPECT_FLOAT_EQ(DragX, 500.4f);
    EXPECT_EQ(DragY, 301);
    fm->Image1_Drag(Move, rt::vbLeftButton, 0, 600.4, 601);
    EXPECT_EQ(fm->Top(), 320);
    EXPECT_NEAR(fm->Left(), 1100, 1e-3);
    EXPECT_EQ(frmList->Top(), 320 + 1920); // the docked list window follows

    fm->Timer5_Timer();
    EXPECT_FALSE(DockedAtTop);
    EXPECT_FALSE(fm->Timer5.Enabled());
    EXPECT_FALSE(AnySlide());

    // A move with another button, or two, does not drag.
    fm->Image1_Drag(Move, rt::vbRightButton, 0, 900, 900);
    fm->Image1_Drag(Move, rt::vbLeftButton | rt::vbRightButton, 0, 900, 900);
    EXPECT_EQ(fm->Top(), 320);
}

TEST_F(Slides, EveryMoveReplacesTheDockedWindows)
{
    DockedWindows[dockList] = true;
    fm->setTop(2000);
    frmList->setTop(9000);
    fm->Image1_Drag(Move, 0, 0, 10, 10);
    EXPECT_EQ(frmList->Top(), 2000 + 1920);
}

TEST_F(Slides, TheTwoSlidesNeverRunTogether)
{
    fm->setTop(-1000);
    fm->StartSlideDown();
    fm->StartSlideUp();
    EXPECT_TRUE(fm->Timer3.Enabled());
    EXPECT_FALSE(fm->Timer4.Enabled());
    fm->StartSlideDown();
    EXPECT_FALSE(fm->Timer3.Enabled());
    EXPECT_TRUE(fm->Timer4.Enabled());

    // A slide up switched on behind the slide down's back wins at the next tick.
    fm->Timer3.setEnabled(true);
    fm->Timer4_Timer();
    EXPECT_FALSE(fm->Timer4.Enabled());
    EXPECT_EQ(fm->Top(), -1000);
    fm->Timer4.setEnabled(true);
    fm->Timer3_Timer();
    EXPECT_FALSE(fm->Timer4.Enabled());
    EXPECT_EQ(fm->Top(), -1400);
}

TEST_F(Slides, MoveGivesTheButtonsTheirPlayingAndMutedLooks)
{
    fm->MP->setURL(QStringLiteral("http://127.0.0.1:9/song.mp3"));
    engine->started();
    engine->loaded(200);
    engine->restarted();
    ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    fm->MP->settings.setMute(true);
    fm->I1[2]->setPicture(fm->I3[2]->Picture());
    fm->I1[5]->setPicture(fm->I4[5]->Picture());
    fm->Image1_Drag(Move, 0, 0, 10, 10);
    EXPECT_EQ(fm->I1[2]->Picture(), fm->I2[3]->Picture());
    EXPECT_EQ(fm->I1[0]->Picture(), fm->soundno->Picture());
    EXPECT_EQ(fm->I1[5]->Picture(), fm->I2[5]->Picture());

    fm->MP->settings.setMute(false);
    fm->MP->controls.pause();
    fm->Image1_Drag(Move, 0, 0, 10, 10);
    EXPECT_EQ(fm->I1[2]->Picture(), fm->I2[2]->Picture());
    EXPECT_EQ(fm->I1[0]->Picture(), fm->I2[0]->Picture());
}

} // namespace
