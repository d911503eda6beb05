// The readers of the song search engines' result pages: the stored entries of a
// song's address search and the rows of a keyword search. Each is a function from a
// page's text to what it reads; it touches no window and no shared variable.
#pragma once

#include "lists/songrows.h"

#include <QList>
#include <QString>

// An entry of a song's address search and the copy the monitor window shows of it.
struct StoredEntry {
    QString Entry;
    QString Copy;
};

// The entries of a result page, in page order, for a song that holds Count entries
// already; the entries taken never bring it past the engine's limit (20 Soso, 25
// Sogou and Baidu). A cut that fails is skipped and the reading goes on.
//  Soso: the media addresses of the records' pieces, from "http://" on.
//  Baidu: the result links; the copy is "UrlEncode", the entry's number, "=" and the
//         link's text after "&word=" and its first ",".
//  Sogou: ListenPrefix followed by each listen-page query.
QList<StoredEntry> ReadSosoEntries(QString Page, int Count);
QList<StoredEntry> ReadBaiduEntries(QString Page, int Count);
QList<StoredEntry> ReadSogouEntries(QString Page, int Count, const QString &ListenPrefix);

// The passes of a keyword search over its working text, after a result page's lines
// were appended to it: the rows they read (title, singer and time; a row whose title
// cannot be cut keeps only its number) and, in Text, what the next page's passes start
// from. A run-time error ends the passes (SongRows.Failed) with the rows read so far.
SongRows ReadSogouKeywordRows(QString &Text); // up to 30 rows a page
SongRows ReadBaiduKeywordRows(QString &Text); // up to 29 rows a page
