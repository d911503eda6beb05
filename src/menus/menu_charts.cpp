// The chart and radio menus: opening a chart (its reader fills the online grid) or a
// radio group (its stations fill it), and the two menus that choose whether the
// chart-index grid lists the 47 charts or the 25 radio groups.
#include "menus/Menu.h"

#include "app/globals.h"
#include "app/grids.h"
#include "lists/chartframe.h"
#include "lists/frmList.h"
#include "menus/charttable.h"
#include "menus/radiolist.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

namespace {

using R = ChartReader;

// A caption "01. name" shows its name without the number.
QString NameOf(const rt::MenuItem &item)
{
    return rt::Mid(item.Caption, 5);
}

} // namespace

const std::array<ChartTableRow, kChartCount> &ChartTable()
{
    static const std::array<ChartTableRow, kChartCount> table{{
        {R::Top, 0},      {R::Group, 0},    {R::Group, 1},    {R::Group, 2},  {R::Group, 3},    {R::Group, 4},
        {R::Resbody, 0},  {R::Group, 5},    {R::Group, 6},    {R::Group, 7},  {R::Group, 8},    {R::Group, 9},
        {R::Group, 10},   {R::Rank, 0},     {R::Category, 0}, {R::Rank, 1},   {R::Rank, 2},     {R::Category, 1},
        {R::Category, 2}, {R::Resbody, 1},  {R::Resbody, 2},  {R::Local, -1}, {R::HotMusic, 0}, {R::HotMusic, 1},
        {R::HotMusic, 2}, {R::HotMusic, 3}, {R::Top, 1},      {R::Top, 2},    {R::Top, 3},      {R::Top, 4},
        {R::Top, 5},      {R::Cached, 0},   {R::Cached, 1},   {R::Cached, 2}, {R::Cached, 3},   {R::Cached, 4},
        {R::Rank, 3},     {R::Top, 6},      {R::Top, 7},      {R::Top, 8},    {R::Top, 9},      {R::Top, 10},
        {R::Player, 0},   {R::Player, 1},   {R::Player, 2},   {R::Player, 3}, {R::Player, 4},
    }};
    return table;
}

void Menu::ConnectChartHandlers()
{
    BList.Click = [this](int Index) {
        rt::Integer i = rt::Integer(Index);
        BList_Click(i);
    };
    DList.Click = [this](int Index) {
        rt::Integer i = rt::Integer(Index);
        DList_Click(i);
    };
    LoadBL.Click = [this](int Index) {
        rt::Integer i = rt::Integer(Index);
        LoadBL_Click(i);
    };
    zongdan.Click = [this](int Index) {
        rt::Integer i = rt::Integer(Index);
        zongdan_Click(i);
    };
}

void Menu::BList_Click(rt::Integer &Index)
{
    rt::ErrorExit([&] {
        // The song goes on playing; its row number is gone with the grid.
        if (PlayingList == 2)
            PlayingRow = 0;
        RadioListActive = false;
        ::frmMain->ClearCheck();
        BList[Index].Checked = true;
        OnlineFillGeneration.Start();
        SetupResultGrid();
        ::frmList->TabSel(1);
        OnlineListTitle = NameOf(BList[Index]);
        if (Index < 0 || Index >= kChartCount)
            rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
        rt::Integer sub = rt::Integer(ChartTable()[std::size_t(Index)].Sub);
        switch (ChartTable()[std::size_t(Index)].Reader) {
        case R::Top:
            ReadTopChart(sub);
            break;
        case R::Group:
            ReadGroupChart(sub);
            break;
        case R::Resbody:
            ReadResbodyChart(sub);
            break;
        case R::Rank:
            ReadRankChart(sub);
            break;
        case R::Category:
            ReadCategoryChart(sub);
            break;
        case R::Local:
            ReadLocalList();
            break;
        case R::HotMusic:
            ReadHotMusicChart(sub);
            break;
        case R::Cached:
            ReadCachedChart(sub);
            break;
        case R::Player:
            ReadPlayerChart(sub);
            break;
        }
    });
}

void Menu::DList_Click(rt::Integer &Index)
{
    rt::ErrorExit([&] {
        // Without the radio list file (read once at start) no group opens.
        if (!RadioListExists || !RadioListLoaded)
            return;
        if (PlayingList == 2)
            PlayingRow = 0;
        ::frmMain->ClearCheck();
        DList[Index].Checked = true;
        OnlineFillGeneration.Start();
        SetupResultGrid();
        ::frmList->TabSel(1);
        OnlineListTitle = NameOf(DList[Index]);
        RadioListActive = true;
        const QString key = RadioGroupKey(Index);
        const QString singer = rt::Mid(rt::Replace(DList[Index].Caption, QStringLiteral("广播"), QString()), 5);
        // A group that no "[" follows cannot be cut: the grid stays as it was set up.
        const auto stations = CutRadioGroup(RadioListText, key);
        if (!stations)
            return;
        for (const RadioStation &s : *stations)
            AddResultRow(s.Name, singer, QStringLiteral("00:00"), s.Address);
        TidyOnlineList();
    });
}

void Menu::LoadBL_Click(rt::Integer &Index)
{
    ::frmList->TabSel(2);
    if (IndexGridMode == Index)
        return;
    SetupChartListGrid();
    // The online grid is emptied too: the playing online song's row is gone, and a
    // fill that still waits stops.
    if (PlayingList == 2)
        PlayingRow = 0;
    OnlineFillGeneration.Start();
    SetupResultGrid();
    VSFlexGrid &online = *::frmList->MSF1;
    if (online.Rows() < 20)
        online.setRows(20);
    const bool radio = Index != 0;
    rt::MenuArray &names = radio ? DList : BList;
    for (int i = 0; i <= names.UBound(); ++i)
        AddChartNameRow(NameOf(names[i]));
    LoadBL[1].Checked = radio;
    LoadBL[0].Checked = !radio;
    VSFlexGrid &index = *::frmList->MSF2;
    if (index.TextMatrix(index.Rows() - 1, 1).isEmpty())
        index.RemoveItem(index.Rows() - 1);
    IndexGridMode = Index;
}

void Menu::zongdan_Click(rt::Integer &Index)
{
    rt::Integer charts = 0;
    rt::Integer radio = 1;
    switch (Index) {
    case 0: // "展开此榜单"
        ::frmList->MSF2_DblClick();
        break;
    case 2: // "加载榜单列表"
        LoadBL_Click(charts);
        break;
    case 3: // "加载电台列表"
        LoadBL_Click(radio);
        break;
    default:
        break;
    }
}
