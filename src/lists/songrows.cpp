/*
 * Hands every row's title, singer, time and path to AddResultRow, in order.
 */
#include "lists/songrows.h"

#include "app/grids.h"

void AddSongRows(const QList<SongRow> &Rows)
{
    for (const SongRow &row : Rows)
        AddResultRow(row.Title, row.Singer, row.Time, row.Path);
}
