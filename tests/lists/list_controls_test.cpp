// The list window's menu bar, tabs, hover resets and resize grip.
#include "../player/main_window_fixture.h"

#include "platform/menus.h"

namespace {

class ListControls : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
        list = &frmList.peek();
        rt::SetPopupResponder([this](rt::MenuItem &menu, QPoint at) {
            shown.push_back(&menu);
            points.push_back(at);
            return nullptr;
        });
    }
    void TearDown() override
    {
        rt::SetPopupResponder(nullptr);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // Pictures of the three tabs: s selected, n normal, h hover.
    std::string TabLooks() const
    {
        std::string looks;
        for (int i = 0; i <= 2; ++i) {
            const rt::Picture p = list->tab1[i]->Picture();
            looks += p == list->tab2[i]->Picture()   ? 's'
                     : p == list->tab3[i]->Picture() ? 'n'
                     : p == list->tab4[i]->Picture() ? 'h'
                                                     : '?';
        }
        return looks;
    }
    bool ButtonsNormal() const
    {
        for (int i = 0; i <= 5; ++i)
            if (list->mnu1[i]->Picture() != list->mnu2[i]->Picture())
                return false;
        return true;
    }

    class frmList *list = nullptr;
    std::vector<rt::MenuItem *> shown;
    std::vector<QPoint> points;
};

TEST_F(ListControls, MenuBarButtonsChooseTheirMenuByTheGridShown)
{
    class Menu &m = *Menu;
    // Per tab, the menus of buttons 0..5.
    const std::vector<std::vector<rt::MenuItem *>> expected = {
        {&m.mnuAdd, &m.mnuDel, &m.mnuSort, &m.mnuMode, &m.LoadB, &m.AList},
        {&m.oprate, &m.nooprate, &m.mnuSort, &m.mnuMode, &m.LoadB, &m.nooprate},
        {&m.nooprate, &m.nooprate, &m.mnuSort, &m.mnuMode, &m.LoadB, &m.nooprate},
    };
    for (int tab = 0; tab <= 2; ++tab) {
        list->TabSel(tab);
        for (int button = 0; button <= 5; ++button) {
            shown.clear();
            list->mnu1[button]->setPicture(list->mnu3[button]->Picture());
            list->mnu1_MouseUp(button, rt::vbLeftButton, 0, 100, 50);
            ASSERT_EQ(shown.size(), 1u) << tab << button;
            EXPECT_EQ(shown[0], expected[tab][button]) << "tab " << tab << " button " << button;
            EXPECT_EQ(list->mnu1[button]->Picture(), list->mnu2[button]->Picture());
        }
    }
}

TEST_F(ListControls, MenuBarRightReleaseOnlyRestoresThePictureAndThePointMovesWithX)
{
    list->mnu1[2]->setPicture(list->mnu3[2]->Picture());
    list->mnu1_MouseUp(2, rt::vbRightButton, 0, 100, 50);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(list->mnu1[2]->Picture(), list->mnu2[2]->Picture());

    list->mnu1_MouseUp(2, rt::vbLeftButton, 0, 30, 50);
    list->mnu1_MouseUp(2, rt::vbLeftButton, 0, 600, 10);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_GT(points[1].x(), points[0].x());
    EXPECT_EQ(points[1].y(), points[0].y()); // the button's lower edge, whatever Y
}

TEST_F(ListControls, TabsSwitchGridsAndOnlyTheLeftButtonSelects)
{
    list->TabSel(2);
    EXPECT_EQ(SelectedTab, 2);
    EXPECT_EQ(TabLooks(), "nns");
    EXPECT_TRUE(list->MSF2->Visible());
    EXPECT_FALSE(list->MSF->Visible());
    EXPECT_FALSE(list->MSF1->Visible());
    EXPECT_TRUE(list->Picture6->Visible());
    EXPECT_FALSE(list->Picture1->Visible() || list->Picture2->Visible() || list->Picture3->Visible());

    list->tab1_MouseDown(1, rt::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(SelectedTab, 1);
    EXPECT_EQ(TabLooks(), "nsn");
    EXPECT_TRUE(list->MSF1->Visible());

    // A right click switches the grid and headings but not the selection.
    list->tab1_MouseDown(0, rt::vbRightButton, 0, 10, 10);
    EXPECT_TRUE(list->MSF->Visible());
    EXPECT_FALSE(list->MSF1->Visible());
    EXPECT_EQ(SelectedTab, 1);
    EXPECT_EQ(TabLooks(), "nsn");

    // An index outside the tabs leaves the grids alone.
    list->TabSel(7);
    EXPECT_TRUE(list->MSF->Visible());
}

TEST_F(ListControls, HoverPicturesAndTheirResets)
{
    list->TabSel(1);
    list->tab1_MouseMove(1, 0, 0, 5, 5); // the selected tab keeps its picture
    EXPECT_EQ(TabLooks(), "nsn");
    list->tab1_MouseMove(2, 0, 0, 5, 5);
    EXPECT_EQ(TabLooks(), "nsh");
    list->tab1_MouseMove(0, 0, 0, 5, 5);
    EXPECT_EQ(TabLooks(), "hsn");
    list->mnu1_MouseMove(4, 0, 0, 5, 5);
    EXPECT_FALSE(ButtonsNormal());

    // Menu-bar background and the status label reset the buttons only.
    list->menuBg_MouseMove(0, 0, 5, 5);
    EXPECT_TRUE(ButtonsNormal());
    EXPECT_EQ(TabLooks(), "hsn");
    // A heading bar or a grid resets both.
    list->mnu1_MouseMove(4, 0, 0, 5, 5);
    list->Picture2_MouseMove(0, 0, 5, 5);
    EXPECT_TRUE(ButtonsNormal());
    EXPECT_EQ(TabLooks(), "nsn");
    list->tab1_MouseMove(2, 0, 0, 5, 5);
    list->mnu1_MouseMove(0, 0, 0, 5, 5);
    list->MSF1_MouseMove(0, 0, 5, 5);
    EXPECT_TRUE(ButtonsNormal());
    EXPECT_EQ(TabLooks(), "nsn");
    // A frame piece resets the buttons only.
    list->tab1_MouseMove(2, 0, 0, 5, 5);
    list->mnu1_MouseMove(0, 0, 0, 5, 5);
    list->skins_MouseMove(3, 0, 0, 5, 5);
    EXPECT_TRUE(ButtonsNormal());
    EXPECT_EQ(TabLooks(), "nsh");
}

TEST_F(ListControls, GripResizesWithinItsLimitsAndShowsTheStrip)
{
    const double M = frmMain->Width();
    ASSERT_DOUBLE_EQ(list->Width(), M);

    list->skins_MouseMove(7, rt::vbLeftButton, 0, 1500, 600);
    EXPECT_DOUBLE_EQ(list->Width(), M + 1500);
    EXPECT_DOUBLE_EQ(list->Height(), 4530 + 600);
    EXPECT_TRUE(list->L1->Visible());
    EXPECT_DOUBLE_EQ(list->L1->Width(), M + 1500 - list->L1->Left() - 100);
    EXPECT_DOUBLE_EQ(list->MSF->Width(), M + 1500 - 220); // the layout ran

    // The right button resizes nothing.
    list->skins_MouseMove(7, rt::vbRightButton, 0, 1000, 1000);
    EXPECT_DOUBLE_EQ(list->Width(), M + 1500);

    // Shrinking stops at the main window's width and 2500 twips.
    list->skins_MouseMove(7, rt::vbLeftButton, 0, -2500, -3000);
    EXPECT_DOUBLE_EQ(list->Width(), M);
    EXPECT_DOUBLE_EQ(list->Height(), 2500);
    list->skins_MouseMove(7, rt::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(list->L1->Visible());

    // A width the window refuses (below zero) is skipped, and the strip still follows
    // the width the window kept.
    list->setWidth(M + 3000);
    list->L1->setWidth(500);
    list->L1->hide();
    list->skins_MouseMove(7, rt::vbLeftButton, 0, -(M + 10000), 0);
    EXPECT_DOUBLE_EQ(list->Width(), M + 3000);
    EXPECT_DOUBLE_EQ(list->L1->Width(), M + 3000 - list->L1->Left() - 100);
    EXPECT_TRUE(list->L1->Visible());
}

TEST_F(ListControls, FrameMoveBringsTheMainWindowDownFromTheTopEdge)
{
    class frmMain &main = *frmMain;
    main.Timer4.setEnabled(false);
    main.setTop(50 - main.Height() - list->Height());
    main.Timer3.setEnabled(true); // still sliding up: nothing happens
    list->skins_MouseMove(6, 0, 0, 5, 5);
    EXPECT_FALSE(main.Timer4.Enabled());
    main.Timer3.setEnabled(false);
    list->skins_MouseMove(6, 0, 0, 5, 5);
    EXPECT_TRUE(main.Timer4.Enabled());
    main.Timer4.setEnabled(false);

    main.setTop(main.Top() + 15); // anywhere else: nothing
    list->skins_MouseMove(6, 0, 0, 5, 5);
    EXPECT_FALSE(main.Timer4.Enabled());
}

} // namespace
