#include "info/playchosen.h"

#include "app/globals.h"
#include "app/grids.h"
#include "lists/frmList.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

QString ChosenSongsRefusal(const rt::ListBox &list)
{
    if (list.List(0).isEmpty())
        return QStringLiteral("歌曲列表为空!");
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            return QString();
    return QStringLiteral("未选取任何歌曲!");
}

QStringList ChosenSongs(const rt::ListBox &list)
{
    QStringList titles;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i))
            titles << list.List(i);
    return titles;
}

void PlayChosenSongs(const QStringList &titles, const QString &singer, const QString &heading,
                     const std::function<void()> &clearSelection)
{
    ::frmMain->ClearCheck();
    // A chart or search still waiting for its page stops there: these songs are the list.
    OnlineFillGeneration.Start();
    SetupResultGrid();
    ::frmList->TabSel(1);
    OnlineListTitle = heading;
    SongSource = 2;
    for (const QString &title : titles)
        AddResultRow(title, singer, QStringLiteral("00:00"), QString());

    // The spare row (and a blank last song with it) goes; the list keeps 20 rows.
    VSFlexGrid &grid = *::frmList->MSF1;
    if (rt::Trim(grid.TextMatrix(grid.Rows() - 2, 1)).isEmpty())
        grid.setRows(grid.Rows() - 2);
    if (rt::Trim(grid.TextMatrix(grid.Rows() - 1, 1)).isEmpty())
        grid.setRows(grid.Rows() - 1);
    if (grid.Rows() < 20)
        grid.setRows(20);

    if (clearSelection)
        clearSelection();
    // A playing online row would count as the same song again.
    if (PlayingList == 2)
        PlayingRow = 0;
    RadioListActive = false;
    grid.setRow(1);
    ::frmList->MSF1_DblClick();
}
