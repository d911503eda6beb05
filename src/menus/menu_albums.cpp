// The album menus: categories, types and pages of the music site's album charts. They
// keep the check marks, give the type items the captions of the chosen category,
// rebuild the page menu with the pages of the chosen category and type, and load the
// chosen page into the album window.
#include "menus/Menu.h"

#include "app/globals.h"
#include "info/AlbumLoads.h"
#include "platform/numbers.h"
#include "platform/rterror.h"

namespace {

// Highest page index of each type (0 to 9) in categories 1 to 3.
constexpr int kLastPageIndex[3][10] = {
    {19, 1, 9, 11, 2, 0, 0, 1, 0, 6},      // 华语最新
    {19, 19, 19, 19, 19, 3, 19, 4, 19, 9}, // 欧美最新
    {19, 11, 8, 19, 4, 7, 0, 0, 8, 0},     // 日韩最新
};

} // namespace

int Menu::AlbumLastPageIndex(int category, int type)
{
    if (category < 1 || category > 3 || type < 0 || type > 9)
        return 0;
    return kLastPageIndex[category - 1][type];
}

void Menu::ConnectAlbumHandlers()
{
    mnuIcos.Click = [this](int Index) {
        rt::Integer category = rt::Integer(Index);
        mnuIcos_Click(category);
    };
    Ztype.Click = [this](int Index) {
        rt::Integer type = rt::Integer(Index);
        Ztype_Click(type);
    };
    Zpage.Click = [this](int Index) {
        rt::Integer page = rt::Integer(Index);
        Zpage_Click(page);
    };
}

void Menu::mnuIcos_Click(rt::Integer &Index)
{
    for (int i = 0; i <= 3; ++i)
        rt::ResumeNext([&] { mnuIcos[i].Checked = i == Index; });
    // Types 5, 6, 8 and 9 differ between the Chinese category and the others.
    const bool chinese = Index == 1;
    const QString captions[] = {chinese ? QStringLiteral("游戏动漫") : QStringLiteral("游戏音乐"),
                                chinese ? QStringLiteral("校园民谣") : QStringLiteral("乡村音乐"),
                                chinese ? QStringLiteral("中国民乐") : QStringLiteral("轻音乐"),
                                chinese ? QStringLiteral("轻音乐") : QStringLiteral("拉丁音乐")};
    const int items[] = {5, 6, 8, 9};
    for (int k = 0; k < 4; ++k)
        rt::ResumeNext([&] { Ztype[items[k]].Caption = captions[k]; });
    AlbumCategory = Index;
    AlbumSearchMode = false;
    if (Index == 0) {
        rt::ResumeNext([&] { InitZtype(); });
        rt::Integer pages = 1;
        rt::ResumeNext([&] { ReDrawZtype(pages); });
        rt::Integer category = 0, page = 1, type = 0;
        rt::ResumeNext([&] { FetchAlbumPage(category, page, type); });
    } else {
        rt::Integer first = 0;
        rt::ResumeNext([&] { Ztype_Click(first); });
    }
}

void Menu::Ztype_Click(rt::Integer &Index)
{
    for (int i = 0; i <= 9; ++i)
        rt::ResumeNext([&] { Ztype[i].Checked = i == Index; });
    // The pages of the category that bears the check mark (the first of 1 to 3).
    rt::Integer last = 0;
    for (int c = 1; c <= 3; ++c) {
        bool checked = false;
        rt::ResumeNext([&] { checked = mnuIcos[c].Checked; });
        if (checked) {
            last = rt::Integer(AlbumLastPageIndex(c, Index));
            break;
        }
    }
    AlbumType = Index;
    AlbumSearchMode = false;
    rt::ResumeNext([&] { InitZtype(); });
    rt::ResumeNext([&] { ReDrawZtype(last); });
    rt::Integer page = 1;
    rt::ResumeNext([&] { FetchAlbumPage(AlbumCategory, page, Index); });
}

void Menu::Zpage_Click(rt::Integer &Index)
{
    for (int i : Zpage.Indexes())
        rt::ResumeNext([&] { Zpage[i].Checked = false; });
    rt::ResumeNext([&] { Zpage[Index].Checked = true; });
    rt::Integer page = rt::Integer(Index + 1);
    rt::ResumeNext([&] { FetchAlbumPage(AlbumCategory, page, AlbumType); });
}

void Menu::InitZtype()
{
    for (int i = Zpage.UBound(); i >= 1; --i)
        Zpage.Unload(i);
    Zpage[0].Checked = true;
}

void Menu::ReDrawZtype(rt::Integer &ind)
{
    for (int i = 1; i <= ind; ++i) {
        rt::MenuItem &item = Zpage.Load(i);
        item.Caption = QStringLiteral("第 ") + rt::Format(i + 1, QStringLiteral("00")) + QStringLiteral(" 页");
        item.Checked = false;
        item.Enabled = true;
        item.Visible = true;
    }
}
