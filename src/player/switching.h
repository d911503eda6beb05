// The choice behind PlayNext (switching.cpp), as a function of plain values: which row
// of the playing grid the previous, next or random choice starts, or whether the same
// song plays again or nothing plays at all.
#pragma once

#include <functional>

// What PlayNext does.
enum class NextSongKind {
    Stop,          // the list is empty: the stop button, and nothing else
    Replay,        // the same address again, without a search and without the grid
    Row,           // the row `row`
    Random,        // a random row with a title (the playing row may come again)
    LastTitledRow, // the grid's last row, or the nearest row above it with a title
};

struct NextSongPick {
    NextSongKind kind = NextSongKind::Stop;
    int row = 0; // for Row
};

// Direction 1 is the previous row, 2 the next, 3 the same song, any other a random
// row; in the random play mode (4) the previous and the next are random rows too. The
// grid's songs stand in rows 1..lastRow; listEmpty says that row 1 holds no title
// (blanks count as none), and titled(row) whether a row holds a title. The previous
// of row 1 (or of no row) is the last titled row, the next of the last row (or of no
// row) is row 1, and a next row without a title starts the list again.
NextSongPick PickNextSong(int direction, int playMode, int playingRow, int lastRow, bool listEmpty,
                          const std::function<bool(int row)> &titled);

// The row a random draw in [0, 1) picks in a grid of `rows` rows (the heading row
// included): Int(draw * (rows - 1)) + 1.
int RandomRow(double draw, int rows);
