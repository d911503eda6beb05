// The chart readers: the song rows of a chart page, read from the page's working text
// (the page as read back from the temporary page file, its lines joined without a
// separator), and the rows of the local chart list file.
//
// Each reader is a function from text to rows: it touches no window and no shared
// variable. It runs its passes up to the pass limit of its page; every pass adds at
// most one row and cuts the text it has used from the front of what it reads. A
// run-time error in a cut ends the reader with the rows read so far (SongRows.Failed).
// A row is appended before its cells are cut, so the last row of a reading that ended
// that way may lack its title; the end steps of the frame drop such a row. Chart rows
// carry no media address: the song search finds one when a row is played.
//
// Positions, lengths and drop counts are held in 64 bits: a list that lies anywhere in
// a long page is read.
#pragma once

#include "lists/songrows.h"

#include <QString>
#include <QStringList>

enum class ChartReader {
    Top,      // eleven pages, title and singer joined by "-"
    Group,    // eleven pages, the list between the first song group and the contact link
    Resbody,  // three pages, entries between "17%" marks
    Rank,     // four pages in three layouts
    Category, // three pages, the list between two song-count notes
    Local,    // the local chart list file (no page)
    HotMusic, // four pages on two hosts
    Cached,   // five pages of a page cache server
    Player,   // five pages in two layouts
};

// A page of a chart site: the key of its host (scheme and host name) in the section
// "sites" of bin/sites.ini, the path put after the host exactly as it stands, and the
// most passes its reader runs over it.
struct ChartPage {
    QString HostKey;
    QString Path;
    int PassLimit = 0;
};

// The page of a web reader's sub-index. A sub-index that names no page gives an empty
// path (nothing is fetched); its pass limit is that reader's limit for such an index.
ChartPage ChartPageOf(ChartReader Reader, int Sub);

// The readers of the web pages, by the reader's pages and markers.
SongRows ReadTopChartRows(QString Text, int Sub);
SongRows ReadGroupChartRows(QString Text, int Sub);
SongRows ReadResbodyChartRows(QString Text, int Sub);
SongRows ReadRankChartRows(QString Text, int Sub);
SongRows ReadCategoryChartRows(QString Text, int Sub);
SongRows ReadHotMusicChartRows(QString Text, int Sub);
SongRows ReadCachedChartRows(QString Text, int Sub);
SongRows ReadPlayerChartRows(QString Text, int Sub);

// The web reader named by Reader (Local reads nothing here).
SongRows ReadChartRows(ChartReader Reader, QString Text, int Sub);

// The rows of the local chart list: one song a line, in the second comma-separated
// field, as "singer-title" or a title alone (the singer then reads "wow玩家必听"); in
// both "_" becomes a blank and the ends are trimmed. Empty lines and lines without a
// comma are skipped; a line whose song field is empty ends the reading.
SongRows ReadLocalListRows(const QStringList &Lines);
