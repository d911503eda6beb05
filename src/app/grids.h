// The shared grid set-ups and row adders.
//
// The six set-ups empty their grid and lay it out: headings in row 0, column widths
// and alignments, the row count, and the one colour set that every grid of the
// program wears. The window that holds the grid is loaded first when it is not.
// The adders append a row to the list window's grids.
#pragma once

#include <QString>

class VSFlexGrid;

// The colour set of every grid (colour properties by id, BackColor and ForeColor).
void ApplyGridColors(VSFlexGrid &grid);

void SetupPlayListGrid();   // frmList.MSF: 2 rows, 序号 歌名 歌手 时间 PATH
void SetupResultGrid();     // frmList.MSF1: the same layout
void SetupChartListGrid();  // frmList.MSF2: 2 rows, 序号 榜单名 歌手
void SetupMonitorGrid();    // frmstate.MSF: 36 rows with the item labels
void SetupLrcDownGrid();    // LrcDown.MSF: 15 rows
void SetupVideoGrid();      // MTV.MSF: 8 rows

// Appends a song to the play-list grid; a song whose trimmed title or path is already
// there is a duplicate: the user may let it replace that row's address (and the list
// is saved). A blank Path adds nothing. PlayNow starts the new row at once.
void AddSongToPlayList(const QString &Title, const QString &Singer, const QString &Time, const QString &Path,
                       bool PlayNow);
// Appends a song that a play-list file holds, while the file loads: every song of the
// file comes back, also one whose title or path another row has (a live and a studio
// version of one title), without the duplicate prompt, which is for the songs the
// user adds. A blank Path adds nothing.
void AddSongOfListFile(const QString &Title, const QString &Singer, const QString &Time, const QString &Path);
// While an object of this class lives (the files of a folder added at once), AddSongToPlayList finds a duplicate
// through sets of the trimmed titles and paths of the play-list grid's rows, kept up to date as rows are added, instead
// of reading every row for every song, so that a batch takes time in proportion to the list's length. The duplicate
// rule and its prompt stay as they are; after a prompt (whose event pump may change the grid) the sets are made again
// from the grid. Objects nest: the newest one serves.
class PlayListLoadIndex {
public:
    PlayListLoadIndex();
    ~PlayListLoadIndex();
    PlayListLoadIndex(const PlayListLoadIndex &) = delete;
    PlayListLoadIndex &operator=(const PlayListLoadIndex &) = delete;

private:
    friend void AddSongToPlayList(const QString &, const QString &, const QString &, const QString &, bool);
    struct Sets;
    Sets *sets_;
    PlayListLoadIndex *outer_;
};

// Appends a song row to the online grid, keeping one empty spare row at the end.
void AddResultRow(const QString &Title, const QString &Singer, const QString &Time, const QString &Path);
// Appends a chart or radio-group name to the chart-index grid, keeping a spare row.
void AddChartNameRow(const QString &Name);
