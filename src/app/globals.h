// Shared variables of the program: the state that the windows and modules read and
// set in each other. Each is documented where it is used; the names are the program's.
#pragma once

#include "app/generation.h"
#include "platform/numbers.h"
#include "platform/units.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// ---- Page fetching -------------------------------------------------------------
// The anti-cache flag: a page reader raises or lowers it before a fetch as the
// force-update option says and lowers it before a retry; the online song-row
// double-click lowers it. FetchPageToFile only reads it.
extern bool ForceRefresh;

// The force-update option "强制更新榜单": the check mark of the menu item
// Menu.more(1), stored in the configuration as forceupdate.
bool ForceUpdateChecked();
void SetForceUpdateChecked(bool checked);

// The singer-profile option "显示歌手档案": the check mark of Menu.more(0), stored as
// showartist. While it is on, each song that starts shows its singer's profile.
bool SingerProfileOn();
void SetSingerProfileOn(bool on);

// The automatic lyrics download "自动下载歌词(按优先顺序)": the check mark of
// Menu.Sets(6), stored as lrcautodownload. A missing lyrics file is searched and
// downloaded only while it is on.
bool AutoDownloadLyrics();

// ---- Docking -------------------------------------------------------------------
// Slots of DockedWindows: which satellite window follows the main window.
enum DockSlot {
    dockList = 0,    // frmList, under the main window
    dockLrc = 1,     // frmLrc
    dockNet = 2,     // frmNet
    dockState = 3,   // frmstate
    dockPicList = 4, // PicList
    dockLrcDown = 5, // LrcDown, centred over the lyrics window
    dockAbout = 6,   // About
    dockQQPai = 7,   // QQPai
    dockMTV = 8,     // MTV
};
extern std::array<bool, 9> DockedWindows;

// The drag origin of the skinned windows (twips relative to the pressed skin piece).
extern double DragX;
extern rt::Integer DragY;

// ---- Playing state -------------------------------------------------------------
extern int PlayingList;         // grid of the current song: 1 play list, 2 online list, 0 none
extern rt::Long PlayingRow;     // its row
extern QString CurrentTitle;    // its title
extern QString CurrentSinger;   // its singer
extern QString SearchText;      // its search words
extern int SongSource;          // 0 play-list row, 2 search engine, 11 radio station
extern int PlayMode;            // 0 single, 1 single repeat, 2 sequential, 3 list repeat, 4 random

// ---- Lyrics state --------------------------------------------------------------
extern bool LrcLoaded;
extern float LrcLength;         // seconds, the largest time tag
extern rt::Long LrcOffset;      // milliseconds
extern QString LrcFilePath;

// ---- Further shared flags ------------------------------------------------------
extern bool SongDownloading;
extern QString SongDownloadPath;
extern bool SingerInfoShown;
extern bool RadioListActive;
extern QString OnlineListTitle;
extern int SearchEngineIndex;   // 0 Sogou, 1 Baidu, 2 Soso
extern bool PictureTabActive;
extern bool AlbumTabActive;
extern QString CurrentListName;
extern std::array<rt::WinColor, 3> UserColors; // 0 text, 1 background, 2 current line
extern bool AlbumSearchMode;

// ---- Start-up ------------------------------------------------------------------
extern rt::Integer LastChartIndex;  // 46, the last chart item of the menu form
extern QString RadioListText;       // bin/radiolist.ini, each line followed by "**"
extern bool RadioListExists;
extern bool RadioListLoaded;

// ---- List window ---------------------------------------------------------------
extern rt::Integer SelectedTab;     // 0 play list, 1 online list, 2 chart index
extern bool DockedAtTop;            // the main window is docked at the top screen edge

// ---- Level meter (main window) ---------------------------------------------------
extern rt::Integer BarGap;        // pixels between bars
extern rt::Integer BarWidth;      // pixels of a bar
extern rt::Integer BarLast;       // index of the last bar (16: 17 bars)
extern rt::WinColor BarOnColor;   // a lit cell
extern rt::WinColor BarOffColor;  // an unlit cell
extern rt::Integer MeterHeight;   // height of the meter in pixels
extern rt::Integer BarRows;       // cells of a bar

// ---- Heartbeat (main window) ------------------------------------------------------
extern QString NowPlayingText;  // the now-playing text of the status line
extern bool MarqueeOneWay;      // the status line scrolls one way (True) or back and forth
extern bool MarqueeDirection;   // back and forth: False moving left, True moving right

// ---- Song search -----------------------------------------------------------------
// The alternative addresses of the playing online song: RowAddresses holds slots
// 0..26 for each online-grid row (rows 0..Rows of the grid), StoredAddresses the
// addresses shown in the monitor window (entries 0..30), StoredAddressCount how many
// the search has stored, StoredAddressIndex the slot being tried (0..19).
struct RowAddressTable {
    static constexpr int kSlots = 27;
    std::vector<std::array<QString, kSlots>> rows;
    // Re-dimensioned (and so emptied) to rows 0..lastRow.
    void Redim(int lastRow) { rows.assign(lastRow < 0 ? 0 : lastRow + 1, {}); }
};
extern RowAddressTable RowAddresses;
extern rt::Integer StoredAddressCount;
extern rt::Integer StoredAddressIndex;
extern std::array<QString, 31> StoredAddresses;
// A song search waits for the hidden browser's decoding of a result link while
// AnchorWaitActive is set; a new online row raises AnchorWaitAbort to end that wait.
extern bool AnchorWaitActive;
extern bool AnchorWaitAbort;
// The song starts from the list window. Each start takes a ticket; a start, or the
// song search inside it, that resumes after a later start has run sees its ticket
// overtaken and touches nothing more.
extern WorkGeneration SongStartGeneration;

// ---- Keyword search --------------------------------------------------------------
// The song format of the keyword search: the first of the format items Menu.geshi(0..3)
// (mp3, wma, rm, all) that bears its check mark; kept from the previous search when
// none does.
extern rt::Integer SongFormatIndex;

// ---- Song search: the hidden browser's hand-off ------------------------------------
// The document-complete handler of Menu.WebBrowser1 puts the href of the page's
// anchor "urla" (absolute, "" when there is none) into AnchorHref and raises
// AnchorHrefReady; the song search lowers the flag before each result link it opens.
extern QString AnchorHref;
extern bool AnchorHrefReady;

// ---- Singer pictures: the picture hand-off state ------------------------------------
// The cache files of the 20 thumbnails of the shown picture page (first each
// thumbnail's address, then its file). Written by LoadPicturePage; cleared by a new
// search, by LoadPicturePage and by the viewer when it shows a set; read by the
// download control's thumbnail hand-off.
extern std::array<QString, 20> ThumbFiles;
// The files of the open picture set (first each picture's address, then its file) and
// the index of its last picture found so far. Written by OpenPictureSet; SetFiles is
// cleared with ThumbFiles; read by the download control's set check.
extern std::array<QString, 20> SetFiles;
extern rt::Integer SetLastIndex;
// The pictures of the open set whose download failed: they count as settled in the
// set check. Written by the download control's set hand-off, cleared with SetFiles.
extern std::array<bool, 20> SetFilesFailed;
// The singer of the running picture search, whose name is its cache folder. Written
// by the picture list and the picture search; read by the viewer.
extern QString PictureSinger;
// The detail page of the clicked thumbnail. Written by the picture list's thumbnail
// click; read by OpenPictureSet.
extern QString PictureDetailUrl;
// The viewer waits for or shows a set. Raised by the thumbnail click; lowered when the
// viewer unloads; read by the download control's hand-offs.
extern bool ViewerOpen;
// While up the viewer ignores mouse clicks. Raised by the thumbnail click; lowered by
// OpenPictureSet for a cached picture and by the viewer for every shown picture.
extern bool ViewerLoading;
// The running picture search has already been retried with the media's artist.
// Raised and lowered by the picture search and OpenPictureSet only.
extern bool PictureRetried;
// ---- Singer profile --------------------------------------------------------------
// The name the singer profile reader looks up; FetchSingerProfile writes and reads it.
extern QString LookupSinger;
// Where the lookup of the playing song's singer takes the name from: false the list
// row's singer (CurrentSinger), true the playing media's "Author" (the row's singer
// when that is blank). Written only by the singer window's name-source toggle
// (frmNet.Image8_Click); read by FetchSingerProfile.
extern bool SingerFromTag;
// The last FetchSingerProfile skipped its lookup (the window already shows that
// singer) or was overtaken by a newer lookup: written by FetchSingerProfile, read by
// FetchSingerDetails, which then changes nothing.
extern bool ProfileUnchanged;
// A lookup failed and its second try, with the other name source, runs: raised by
// FetchSingerProfile, lowered by FillSingerSongList.
extern bool ProfileRetrying;
// The singer photo of the last lookup: its web address and its cache file (the bare
// file name when the photo came from the cache). Written by FetchSingerProfile; read
// by the download control's photo hand-off (HandOverSingerPhoto).
extern QString SingerPicUrl;
extern QString SingerPicPath;
// A photo download that ended without its bytes written is still to be converted
// into its cache file: raised by the photo hand-off, lowered by the singer window's
// conversion (frmNet.ConvertSingerPhoto) once a picture is saved.
extern bool ConvertPicPending;
// ---- Lyrics search ----------------------------------------------------------------
// The lyrics searches and hand-chosen lyrics downloads: each takes a ticket (written
// by SearchLyrics and DownloadChosenLrc); every lyrics reload (LoadLrc) supersedes
// them. One that resumes overtaken touches no grid, display, lyrics state or file.
extern WorkGeneration LyricsSearchGeneration;
// ---- Online list fills -------------------------------------------------------------
// Every fill of the online grid (a chart, a radio group, a keyword search, the switch
// of the chart-index list) starts a ticket here when it empties the grid; a fill that
// finds its ticket overtaken after a fetch or an event pump stops there and writes
// nothing more (no rows, no end steps). Started by the chart, radio and list-switch
// handlers of the menu form and by the keyword search; checked by the chart readers
// and the keyword search.
extern WorkGeneration OnlineFillGeneration;
