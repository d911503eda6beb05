// The loads of the album window: an album chart page into the 30 thumbnails and the
// album table, an album's own page into the detail pane, a singer's albums into the
// thumbnails; the album table behind the thumbnails and the cover cache
// (bin/PicTmp/Album).
//
// Every load supersedes the one running: the older one stops at its next return from
// the network or the event pump without touching the window, the table or the loading
// strip, so that only the newest load waits for its animation frames or for a cover
// download. A load that runs alone shows the loading strip, waits for its frames and
// ends with the grid, the detail pane or the failure message.
#pragma once

#include "app/generation.h"
#include "platform/numbers.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <optional>

// One album of the table; record i belongs to thumbnail QQPai.Pic1(i).
struct AlbumInfo {
    QString Title;
    QString Singer;
    QString ReleaseDate;
    QString MainSong;
    QString CoverUrl;  // the cover's address as the page gives it
    QString CoverPath; // its cache file ("" when the address makes no file name)
    QString CoverFile; // the address's part after its last "/"
};

// The table behind the 30 thumbnails, for the whole run.
extern std::array<AlbumInfo, 30> Albums;
// A cover download runs.
extern bool CoverBusy;
// The loads of the album window: each takes a ticket.
extern WorkGeneration AlbumLoads;

// Loads chart page `page` of category (0 to 3) and type (0 to 9; not used for
// category 0) into the thumbnails.
void FetchAlbumPage(rt::Integer &category, rt::Integer &page, rt::Integer &type);
// Every thumbnail without album, picture, tooltip and highlight; the table's texts and
// cover addresses emptied (cover paths and file names stay).
void ClearAlbumGrid();
// Fetches a cover into its cache file (only a successful answer is written, at once
// and whole) and shows it in the first thumbnail whose record has that address.
void DownloadAlbumCover(const QString &url, const QString &path);

// Loads an album's own page (the address a thumbnail keeps) into the detail pane.
void FetchAlbumDetail(QString &url);
// Loads the albums of a singer (the search box's text; searched trimmed) into the
// thumbnails.
void FetchSingerAlbums(QString &singer);
// The detail pane without facts, introduction and tracks, with the default cover.
void ClearAlbumDetail();
// Fetches the detail cover into its cache file and shows it in the detail pane.
void DownloadDetailCover(const QString &url, const QString &path);

// What the loads share.
namespace albumload {

// The loading strip: the message centred, the animation on, grid and detail pane
// hidden.
void ShowLoadingStrip();
// Pumps events (at least once) until the animation shows one of the frames; false
// when the load was overtaken meanwhile. The wait ends too when the animation cannot
// go on (its timer off or the strip hidden).
bool WaitForFrame(WorkGeneration::Ticket ticket, std::initializer_list<int> frames);
// The end of a load that filled the thumbnails: wait for frame 2, 5 or 8, then the
// grid shows. False when the load was overtaken.
bool ShowGrid(WorkGeneration::Ticket ticket);
// The failed look: wait for frame 1, 4 or 7, the failure message centred (with the
// reason the load's page could not be had, when there is one), the animation stopped.
// False when the load was overtaken.
bool ShowFailure(WorkGeneration::Ticket ticket, const QString &problem = QString());
// The cover cache folder, ending in "/" (created when missing).
QString CoverFolder();
// The cover's cache file for an address: the folder and the address's part after its
// last "/"; nothing when that part cannot be a file name.
std::optional<QString> CoverCachePath(const QString &coverUrl);
// The cover of thumbnail `slot` from its record's CoverUrl: the default thumbnail
// picture for a blank address; the cached file when there is one; else, once no
// current load's cover download runs, DownloadAlbumCover. False when the load was
// overtaken meanwhile.
bool ShowCover(int slot, WorkGeneration::Ticket ticket);
// GETs the address and writes the body into path, at once and whole, when the answer
// is a success (2xx) with a body. True when written.
bool SaveCover(const QString &url, const QString &path);
// How a page of the album window is fetched: a chart page and an album's own page with
// the anti-cache query while the force-update option and the flag ask for it; the
// singer pages never with it, whatever a chart load left.
enum class AntiCache { AsChartsLeftIt, Never };
// Reads a page into a scratch file of the system folder; false when none came.
bool FetchScratchPage(const QString &address, const QString &file, QString &text, AntiCache antiCache);

// How filling the thumbnails from a page ended.
enum class Filled {
    Done,      // the table and the thumbnails hold the page's albums
    NoPage,    // the page holds no album list (what was there stays, for a chart page)
    Overtaken, // a newer load ran meanwhile; this one stopped touching anything
};
// A chart page's text (lines joined) into the table and the thumbnails: the grid is
// cleared once the page's table marker is found; covers come from the cache or are
// fetched.
Filled FillChartPage(QString page, const QString &root, WorkGeneration::Ticket ticket);
// A singer page's album list into the table and the thumbnails (the grid cleared
// first); every album keeps the singer as given.
Filled FillSingerAlbums(QString page, const QString &root, const QString &singer, WorkGeneration::Ticket ticket);

} // namespace albumload
