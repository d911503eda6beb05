// The frame around the chart readers: a chart page fetched into the temporary page
// file (once more without the anti-cache query when the fetch fails or the page is
// shorter than 1,000 characters), read back with its lines joined, handed to the
// reader, and its rows added to the online grid; then the end steps: the status label
// hidden (or saying why the page could not be had) and the grid tidied.
//
// The chart handler calls these after it has emptied the online grid and started a
// fill of the online list (OnlineFillGeneration). A reader that finds, after a fetch
// or an event pump, that a newer fill has started stops there and writes nothing more.
// A run-time error in the frame leads to the end steps; the rows added before stay.
#pragma once

#include "lists/chartreaders.h"
#include "platform/numbers.h"

// The eight web readers; Index picks the reader's page (it is not changed).
void ReadTopChart(rt::Integer &Index);
void ReadGroupChart(rt::Integer &Index);
void ReadResbodyChart(rt::Integer &Index);
void ReadRankChart(rt::Integer &Index);
void ReadCategoryChart(rt::Integer &Index);
void ReadHotMusicChart(rt::Integer &Index);
void ReadCachedChart(rt::Integer &Index);
void ReadPlayerChart(rt::Integer &Index);

// The local chart list bin/wowlist.jc of the program folder (lines end in CR LF, CR or
// LF); without the file only the end steps run.
void ReadLocalList();

// The host and path of a reader's page ("" when the page or its host is not set:
// nothing is asked, as for a failed fetch).
QString ChartPageAddress(ChartReader Reader, int Sub);

// The list window's status label at the end of a fill of the online list: hidden, or,
// when Problem names a page the fill could not have, showing it (running through the
// label when it is longer) until the online list is emptied for the next fill.
void EndLoadingText(const QString &Problem);
// Hides the label when it still shows such a reason.
void ClearLoadingProblem();

// Tidies the online grid after a list was added: the last added row goes with the
// spare row when its title is blank, the row before it when that title is blank too,
// and the grid is raised to 20 rows (the heading row included).
void TidyOnlineList();
