// The lyrics search: one of two lyrics engines is asked for a song's title, its result
// pages are read into the lyrics chooser's grid, and a result is picked and
// downloaded into the song's lyrics file when it passes the validity check. The
// lyrics chooser downloads a result picked by hand.
//
// Engine 0 is a lyrics site (the address "lrcsite" of bin/sites.ini, its root ending
// in "/"), engine 1 an MP3 search in its lyrics mode ("lrcbaidu", scheme and host);
// the menu item Menu.cige(0) marked chooses engine 0. An empty address asks nothing.
#pragma once

#include <QString>
#include <vector>

// One result of a page: the grid's columns 1 (title), 2 (singer, "" when none) and 3
// (the download link). A result whose link could not be found keeps its row but is
// not counted among the results that can be downloaded.
struct LyricsResult {
    QString title;
    QString singer;
    QString link;
    bool linked = false; // the link was found (it may still be empty)
};

// What a page reader made of a page: the results in page order, and whether a marker
// was missing (then no further page is read).
struct LyricsPageRead {
    std::vector<LyricsResult> results;
    bool stopped = false;
};

// The pieces of markup that result pages put into titles and singers, removed in
// order wherever they occur: "</B>", "</font>", "<font color="#c60a00">", "<B>",
// "</strong>", "<strong>", "&amp;", "<span class="red">", "</span>".
QString CleanTags(const QString &text);

// Engine 0: the number of results page 1 reports (the text between its two total
// markers; "" without them), and how many pages that makes: a tenth of it, rounded
// down, at least 1 and at most 5.
QString LyricsResultTotal(const QString &page);
int LyricsPagesToRead(const QString &total);

// Engine 0: up to 10 results of one page's text (its lines joined); each link is
// joined to root.
LyricsPageRead ReadLyricsPage0(const QString &page, const QString &root);

// Engine 1: up to 10 results from text, the pages read so far joined; leaves in text
// what the next page's lines are appended to.
LyricsPageRead ReadLyricsPage1(QString &text);

// The address of result page Page of Engine for Keyword, percent-encoded as code
// page 936 bytes (engine 0 counts pages from 1, engine 1 from 0); "" when the
// engine's address is not set.
QString LyricsSearchAddress(int Engine, const QString &Keyword, int Page);

// The rows (1 = first result) whose singer holds Who; an empty singer never matches.
std::vector<int> RowsOfSinger(const std::vector<QString> &singers, const QString &Who);

// Searches lyrics for Title (the song's trimmed title) while the lyrics window is
// shown: fills the chooser's grid and, unless the title's lyrics file is already one
// the loader keeps, downloads the first result of the song's singer, else of the
// media's "Author", else the first result, and says in the lyrics display how that
// went. A download the loader would not keep (KeepsLrcFile), or one past 1 MB, is a bad
// candidate: it is deleted and the next is tried. The file watch of the heartbeat then
// loads the new file.
void SearchLyrics(const QString &Title);

// Downloads Address (a result picked in the chooser) for Title; when it is a lyrics
// file the loader would keep, it replaces the title's lyrics file in one step and is
// loaded, else the old file stays and the display says that the download could not be
// read.
void DownloadChosenLrc(const QString &Title, const QString &Address);

// Removes the files of lyrics downloads that were cut short (the program killed
// half-way) from the lyrics folder; answers how many went. Only the copy of the
// program that runs alone may call it, at its start.
int RemoveInterruptedLyricsDownloads();
