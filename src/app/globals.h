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

namespace picturepages {
struct PictureKind;
}

// ---- Page fetching -------------------------------------------------------------
// The anti-cache flag: a page reader raises or lowers it before a fetch as the
// force-update option says and lowers it before a retry; the online song-row
// double-click lowers it. FetchPageToFile only reads it.
extern bool ForceRefresh;

// ---- User options --------------------------------------------------------------
// Every option the program reads is read through one of these. The store is the
// check marks of the menu form's items: the option menus set them (menu_options.cpp)
// and the configuration loads and saves them (app/config.cpp).

// "强制更新榜单" (Menu.more(1), stored as forceupdate): page readers fetch past any
// cache.
bool ForceUpdateChecked();
void SetForceUpdateChecked(bool checked);

// "显示歌手档案" (Menu.more(0), stored as showartist): while it is on, each song that
// starts shows its singer's profile.
bool SingerProfileOn();
void SetSingerProfileOn(bool on);

// "组合搜索(歌曲+歌手)" (Menu.more(2), stored as mixsearch): the song search looks for
// the title and the singer, not the title alone.
bool SearchWithSinger();

// "播放列表焦点追踪" (Menu.more(3), stored as focustracking): the grid of the song that
// starts scrolls so that the song's row shows.
bool FollowPlayingRow();

// "连接超时自动切换(15秒后)" (Menu.Sets(0), not stored): a song that has not connected
// after some 15 seconds gives way to its next address or the next song.
bool SwitchOnConnectTimeout();

// "自动跳过无效地址(防死链)" (Menu.Sets(1), not stored): an address that fails or plays
// only a short clip gives way to the next one.
bool SkipBadAddresses();

// "歌曲名预处理(去除伪信息)" (Menu.Sets(4), not stored): titles are cut before their
// first bracket, dash or underscore before they become search words.
bool CleanTitlesBeforeSearch();

// "自动下载歌词(按优先顺序)" (Menu.Sets(6), stored as lrcautodownload): a missing lyrics
// file is searched and downloaded only while it is on.
bool AutoDownloadLyrics();

// "歌词校验(通过lrc标签识别)" (Menu.Sets(7), stored as lrcformatcheck): the heartbeat
// checks that the loaded lyrics belong to the playing song.
bool CheckLyricsFormat();
void SetCheckLyricsFormat(bool on);

// The song format of the searches, Menu.geshi(0..3) (mp3, wma, rm, all; stored as
// defaultformat): the first item that bears its mark, -1 when none does.
int SongFormatIndexFromMenu();

// The song search engine, Menu.sousuo(0..2) (Sogou, Baidu, Soso; stored as
// defaultengine): the first item that bears its mark, -1 when none does.
int SongEngineIndexFromMenu();

// The lyrics engine, Menu.cige (stored as lrcengine): 0 "飞叶歌词网" while cige(0) bears
// its mark, else 1 "百度歌词引擎".
int LyricsEngineIndex();

// The play mode, Menu.mnuModes(0..4) (stored as typemode): the first item that bears
// its mark, -1 when none does. PlayMode holds the mode in use.
int PlayModeFromMenu();

// The current play list, Menu.LList (stored as defaultlist): the first item that bears its mark, -1 when none
// does.
int PlayListItemFromMenu();

// What the chart-index grid holds, by the chart-loading items Menu.LoadBL: true the 47
// charts ("加载榜单列表" marked), false the radio groups.
bool ChartIndexShowsCharts();

// The album category, Menu.mnuIcos(0..3) ("影视原声", "华语最新", "欧美最新", "日韩最新"):
// the first item that bears its mark, -1 when none does.
int AlbumCategoryFromMenu();

// The picture kind of the singer picture search, from the marks of the wallpaper sizes
// Menu.BiZhi(0..7) and then the picture kinds Menu.PicFormat(0..3) (one group).
picturepages::PictureKind PictureKindFromMenu();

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
