// The user options the program reads, each through a named accessor, and the shared
// variables of the program: the state that the windows and modules read and set in
// each other, grouped by the subsystem that writes them. Each variable says what it
// holds, who writes it and who reads it; the names are the program's.
//
// The variables are references into one record of start values (globals.cpp), so that
// ResetSharedState can put every one of them back at once.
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

// Returns every shared variable below to its start value (false, 0, empty), as at
// program start. The work generations keep counting instead: a ticket taken before
// the reset stays overtaken. For tests, between cases.
void ResetSharedState();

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

// ---- Page fetching ----------------------------------------------------------------
// The anti-cache flag: raised or lowered before a fetch as ForceUpdateChecked says and
// lowered before a retry. Written by the chart frame, the keyword search and the online
// row double-click (frmList); read by FetchPageToFile (app/fetcher.cpp).
extern bool &ForceRefresh;

// ---- List window: the song start (lists/frmList.cpp) --------------------------------
// Grid of the current song: 1 play list, 2 online list, 0 none.
// Written by the song start; read by the player, the menus, the monitor, the keyword
// search and the singer window.
extern int &PlayingList;
// Its row. Written by the song start; lowered to 0 by the online-list fills (charts,
// keyword search, chosen songs) and the engine change; for a play-list song moved up
// by the rows deleted above it and lowered to 0 when its row is deleted, the list
// cleared or another list loaded (menus); read by the player's song switching and
// heartbeat, the monitor and the song search.
extern rt::Long &PlayingRow;
// Its title and singer. Written by the song start; read by the player, the lyrics, the
// singer profile and the song save.
extern QString &CurrentTitle;
extern QString &CurrentSinger;
// Where the song comes from: 0 play-list row, 2 search engine, 11 radio station.
// Written by the song start, the main window's search box and the chosen-song play
// (info/playchosen.cpp); read by the player, the menus and the monitor.
extern int &SongSource;
// The list window's tab: 0 play list, 1 online list, 2 chart index. Written and read
// by the list window's tabs.
extern rt::Integer &SelectedTab;
// Each song start takes a ticket; a start, or the song search inside it, that resumes
// after a later start has run sees its ticket overtaken and touches nothing more.
// Started by the song start; checked by the song search and the lyrics search.
extern WorkGeneration SongStartGeneration;

// ---- Song search (lists/songsearch.cpp) ----------------------------------------------
// The search words of the playing online song. Written by the song search; read by the
// list window and the monitor.
extern QString &SearchText;
// The alternative addresses of the playing online song: RowAddresses holds slots
// 0..26 for each online-grid row (rows 0..Rows of the grid), StoredAddresses the
// addresses shown in the monitor window (entries 0..30), StoredAddressCount how many
// the search has stored. Written by the song search and the song start; read by the
// song start and the monitor.
struct RowAddressTable {
    static constexpr int kSlots = 27;
    std::vector<std::array<QString, kSlots>> rows;
    // Re-dimensioned (and so emptied) to rows 0..lastRow.
    void Redim(int lastRow) { rows.assign(lastRow < 0 ? 0 : lastRow + 1, {}); }
};
extern RowAddressTable &RowAddresses;
extern rt::Integer &StoredAddressCount;
extern std::array<QString, 31> &StoredAddresses;
// The stored address slot being tried (0..19). Written by the song start and the
// monitor's replay (lists/frmstate.cpp); read by the song search, the heartbeat and the
// monitor.
extern rt::Integer &StoredAddressIndex;
// The search waits for the hidden browser's decoding of a result link while
// AnchorWaitActive is up (written by the song search); a new online row raises
// AnchorWaitAbort to end that wait (written by the song start and the song search).
// Both read by the song search and the song start.
extern bool &AnchorWaitActive;
extern bool &AnchorWaitAbort;
// The hidden browser's hand-off: the document-complete handler of Menu.WebBrowser1
// puts the href of the page's anchor "urla" (absolute, "" when there is none) into
// AnchorHref and raises AnchorHrefReady; the song search reads them and lowers the
// flag before each result link it opens.
extern QString &AnchorHref;
extern bool &AnchorHrefReady;

// ---- Online list fills (menu form's charts and radio groups, keyword search) ----------
// Every fill of the online grid (a chart, a radio group, a keyword search, the switch
// of the chart-index list, the chosen songs) starts a ticket here when it empties the
// grid; a fill that finds its ticket overtaken after a fetch or an event pump stops
// there and writes nothing more. Started by the chart, radio and list-switch handlers
// of the menu form, the keyword search and the chosen-song play; checked by the chart
// readers and the keyword search.
extern WorkGeneration OnlineFillGeneration;
// The heading of the online list. Written by the chart and radio handlers and the
// chosen-song play; read by the monitor.
extern QString &OnlineListTitle;
// The online list holds radio stations. Written by the radio handlers, the chart
// handlers, the main window's search box and the chosen-song play; read by the list
// window's song start.
extern bool &RadioListActive;
// The song format of the keyword search (0..3: mp3, wma, rm, all), kept from the
// previous search when no format item bears its mark. Written and read by the keyword
// search.
extern rt::Integer &SongFormatIndex;

// ---- Menu form: options and configuration (menus/, app/config.cpp) -------------------
// The play mode in use: 0 single, 1 single repeat, 2 sequential, 3 list repeat,
// 4 random. Written by the play-mode menu and the main window's load; read by the song
// switching, the heartbeat and the monitor.
extern int &PlayMode;
// The song search engine: 0 Sogou, 1 Baidu, 2 Soso. Written by the engine menu and the
// configuration load; read by the song search and the keyword search.
extern int &SearchEngineIndex;
// The name of the current play list. Written by the play-list menu and the
// configuration load; read by the monitor and the configuration save.
extern QString &CurrentListName;
// The user's lyrics colours: 0 text, 1 background, 2 current line. Written by the
// lyrics colour menus and the configuration load; read by them and the configuration
// save.
extern std::array<rt::WinColor, 3> &UserColors;

// ---- Main window: start-up (player/frmMain.cpp) ---------------------------------------
// The last chart item of the menu form (46). Written and read by the main window's load.
extern rt::Integer &LastChartIndex;
// bin/radiolist.ini, each line followed by "**"; whether it exists and has been read.
// Written by the main window's load; read by the radio handlers of the menu form.
extern QString &RadioListText;
extern bool &RadioListExists;
extern bool &RadioListLoaded;
// The level meter's layout. Written by the main window's load; read by the meter
// (player/meter.cpp).
extern rt::Integer &BarGap;        // pixels between bars
extern rt::Integer &BarWidth;      // pixels of a bar
extern rt::Integer &BarLast;       // index of the last bar (16: 17 bars)
extern rt::WinColor &BarOnColor;   // a lit cell
extern rt::WinColor &BarOffColor;  // an unlit cell
extern rt::Integer &MeterHeight;   // height of the meter in pixels
extern rt::Integer &BarRows;       // cells of a bar

// ---- Main window: status line and place (player/) -------------------------------------
// The now-playing text of the status line. Written and read by the heartbeat.
extern QString &NowPlayingText;
// The status line scrolls one way (true) or back and forth. Written by the main window's
// buttons; read by the heartbeat and the buttons.
extern bool &MarqueeOneWay;
// Back and forth: false moving left, true moving right. Written and read by the
// heartbeat.
extern bool &MarqueeDirection;
// The main window is docked at the top screen edge. Written and read by the main
// window's top-edge hiding (slides.cpp) and its buttons.
extern bool &DockedAtTop;

// ---- Side windows: docking, drag and tabs ---------------------------------------------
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
// Written by each side window as it docks or undocks (and by the chrome's dock button);
// read by the docking (app/docking.cpp) when the main window moves.
extern std::array<bool, 9> &DockedWindows;
// The drag origin of the skinned windows (twips relative to the pressed skin piece).
// Written and read by the window drag of the chrome, the download window and the
// main window.
extern double &DragX;
extern rt::Integer &DragY;
// The singer window shows. Written by the singer-profile option, the configuration
// load, the song start events, the main window's tabs and the singer window's close;
// read by them.
extern bool &SingerInfoShown;
// The picture list shows its picture tab, or the album window its tab. Written by the
// main window's tabs, the picture list and the album window; read by them and by the
// song start events.
extern bool &PictureTabActive;
extern bool &AlbumTabActive;
// The album window's thumbnails hold a singer's albums (not a category's). Written by
// the album menus and the album detail; read by the album window.
extern bool &AlbumSearchMode;

// ---- Lyrics (lyrics/) ------------------------------------------------------------------
// A lyrics file is loaded in the display. Written by the lyrics load and search, the
// lyrics chooser, the song start and the main window; read by them and the heartbeat.
extern bool &LrcLoaded;
// Seconds, the largest time tag. Written by the lyrics load and the song start; read by
// the lyrics sync.
extern float &LrcLength;
// Milliseconds. Written by the lyrics load and search, the lyrics chooser, the timing
// menu, the song start and the main window; read by the display, the heartbeat and the
// monitor.
extern rt::Long &LrcOffset;
// The lyrics file of the playing song. Written by the lyrics load and search; read by
// them.
extern QString &LrcFilePath;
// The last lyrics file the lyrics load deleted as too short, and the song start
// (SongStartGeneration) it was deleted in: during that song its title is not searched
// again automatically. Written and read by the lyrics load.
extern QString &LrcShortFile;
extern WorkGeneration::Ticket &LrcShortFileSong;
// The lyrics searches and hand-chosen lyrics downloads: each takes a ticket (written
// by SearchLyrics and DownloadChosenLrc); every lyrics reload (LoadLrc) supersedes
// them. One that resumes overtaken touches no grid, display, lyrics state or file.
extern WorkGeneration LyricsSearchGeneration;

// ---- Song saving (player/songsave.cpp, the video save menu) -----------------------------
// A song or video is being saved, and to which file. Written by the song save and the
// video save menu (the download control lowers the flag when it ends); read by them and
// the download control.
extern bool &SongDownloading;
extern QString &SongDownloadPath;

// ---- Singer pictures (pictures/) -------------------------------------------------------
// The cache files of the 20 thumbnails of the shown picture page (first each
// thumbnail's address, then its file). Written by LoadPicturePage; cleared by a new
// search, by LoadPicturePage and by the viewer when it shows a set; read by the
// download control's thumbnail hand-off.
extern std::array<QString, 20> &ThumbFiles;
// The files of the open picture set (first each picture's address, then its file) and
// the index of its last picture found so far. Written by OpenPictureSet; emptied by
// the viewer once no picture of the set is still downloading; read by the download
// control's set check and the viewer.
extern std::array<QString, 20> &SetFiles;
extern rt::Integer &SetLastIndex;
// The pictures of the open set that will not come (a failed download, an address not
// fetched, a name that cannot be a file): they count as settled in the set check.
// Written by OpenPictureSet and the download control's set hand-off, cleared with
// SetFiles.
extern std::array<bool, 20> &SetFilesFailed;
// The singer of the running picture search, whose name is its cache folder. Written
// by the picture list and the picture search; read by the viewer.
extern QString &PictureSinger;
// The detail page of the clicked thumbnail. Written by the picture list's thumbnail
// click; read by OpenPictureSet.
extern QString &PictureDetailUrl;
// The viewer waits for or shows a set. Raised by the thumbnail click; lowered when the
// viewer unloads; read by the download control's hand-offs.
extern bool &ViewerOpen;
// While up the viewer ignores mouse clicks. Raised by the thumbnail click; lowered by
// OpenPictureSet for a cached picture and by the viewer for every shown picture.
extern bool &ViewerLoading;
// The running picture search has already been retried with the media's artist.
// Raised and lowered by the picture search and OpenPictureSet only.
extern bool &PictureRetried;

// ---- Singer profile (info/) -------------------------------------------------------------
// The name the singer profile reader looks up; FetchSingerProfile writes and reads it.
extern QString &LookupSinger;
// Where the lookup of the playing song's singer takes the name from: false the list
// row's singer (CurrentSinger), true the playing media's "Author" (the row's singer
// when that is blank). Written only by the singer window's name-source toggle
// (frmNet.Image8_Click); read by FetchSingerProfile.
extern bool &SingerFromTag;
// The last FetchSingerProfile skipped its lookup (the window already shows that
// singer) or was overtaken by a newer lookup: written by FetchSingerProfile, read by
// FetchSingerDetails, which then changes nothing.
extern bool &ProfileUnchanged;
// A lookup failed and its second try, with the other name source, runs: raised by
// FetchSingerProfile, lowered by FillSingerSongList.
extern bool &ProfileRetrying;
// The singer photo of the last lookup: its web address and its cache file (the bare
// file name when the photo came from the cache). Written by FetchSingerProfile; read
// by the download control's photo hand-off (HandOverSingerPhoto) and the singer window.
extern QString &SingerPicUrl;
extern QString &SingerPicPath;
// A photo download that ended without its bytes written is still to be converted
// into its cache file: raised by the photo hand-off, lowered by the singer window's
// conversion (frmNet.ConvertSingerPhoto) once a picture is saved.
extern bool &ConvertPicPending;
