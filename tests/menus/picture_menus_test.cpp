// The picture menus: the twelve picture kinds and wallpaper sizes as one group with one
// mark, and the mark a fresh start begins with. (The viewer menu's commands are tested
// with the viewer, in tests/pictures/viewer_test.cpp.)
#include "menus/Menu.h"

#include <gtest/gtest.h>

namespace {

// The marked items of the group: "F0".."F3" for the kinds, "B0".."B7" for the sizes.
QStringList Marks(class Menu &m)
{
    QStringList marks;
    for (int i = 0; i <= 3; ++i)
        if (m.PicFormat[i].Checked)
            marks << QStringLiteral("F%1").arg(i);
    for (int i = 0; i <= 7; ++i)
        if (m.BiZhi[i].Checked)
            marks << QStringLiteral("B%1").arg(i);
    return marks;
}

class PictureMenus : public ::testing::Test {
protected:
    void TearDown() override { ::Menu.Reset(); }
};

} // namespace

TEST_F(PictureMenus, OneMarkAmongTheTwelveAfterEveryChoice)
{
    class Menu &m = ::Menu.peek();
    EXPECT_EQ(Marks(m), QStringList({"B2"}));
    const struct {
        bool kind;
        int index;
        const char *mark;
    } choices[] = {{true, 3, "F3"}, {false, 7, "B7"}, {false, 7, "B7"},
                   {true, 0, "F0"}, {false, 0, "B0"}, {true, 2, "F2"}};
    for (const auto &c : choices) {
        if (c.kind)
            m.PicFormat[c.index].RunClick();
        else
            m.BiZhi[c.index].RunClick();
        EXPECT_EQ(Marks(m), QStringList({QString::fromLatin1(c.mark)}));
    }
    // Not stored: a new start begins with 壁纸 1024X768 again.
    ::Menu.Reset();
    EXPECT_EQ(Marks(::Menu.peek()), QStringList({"B2"}));
}
