// What the page readers of the online list hand back: the song rows they read, in
// page order, and whether a run-time error ended the reading. A reader appends a row
// before it cuts the row's cells, so a row can come back with some cells empty (a cut
// that failed half-way leaves the rest empty). The frame around a reader adds the
// rows to the online grid with AddSongRows.
#pragma once

#include <QList>
#include <QString>

struct SongRow {
    QString Title;
    QString Singer;
    QString Time;
    QString Path;
};

struct SongRows {
    QList<SongRow> Rows;
    bool Failed = false; // a run-time error ended the reading after the rows above
};

// Appends the rows to the online grid in order, each numbered by its grid row with
// one empty spare row kept at the end, as AddResultRow does.
void AddSongRows(const QList<SongRow> &Rows);
