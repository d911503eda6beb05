// The menu form: a window that is never shown and holds every popup menu of the
// program. The other windows pop its menus up at their buttons and grids, enable and
// check its items, and read the user's options from the items' check marks. The
// menus belong to the form object and keep their state for the whole run.
//
// Handlers are member functions named after the item and the event
// (mnuSorts_Click(Index)); every one of them is connected in ConnectHandlers().
#pragma once

#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/numbers.h"
#include "platform/timer.h"

class Menu : public rt::Form {
public:
    Menu();

    // ---- Charts and radio groups (the menu "榜单", never popped up) -------------
    rt::MenuItem mnuSame{QStringLiteral("榜单"), QStringLiteral("mnuSame")};
    rt::MenuArray bangdan{QStringLiteral("bangdan")};   // 0 "榜单列表"
    rt::MenuArray BList{QStringLiteral("BList")};       // the 47 charts, "01. " to "47. "
    rt::MenuArray diantai{QStringLiteral("diantai")};   // 0 "电台列表"
    rt::MenuArray DList{QStringLiteral("DList")};       // the 25 radio groups
    // Opens chart Index (0 to 46): its reader fills the online grid (menu_charts.cpp).
    void BList_Click(rt::Integer &Index);
    // Opens radio group Index (0 to 24): its stations fill the online grid.
    void DList_Click(rt::Integer &Index);

    // ---- Chart-index grid ------------------------------------------------------
    rt::MenuItem zong{QStringLiteral("总单右菜单"), QStringLiteral("zong")};
    rt::MenuArray zongdan{QStringLiteral("zongdan")};
    rt::MenuItem LoadB{QStringLiteral("榜单加载"), QStringLiteral("LoadB")};
    rt::MenuArray LoadBL{QStringLiteral("LoadBL")};
    // Fills the chart-index grid with the chart names (Index 0) or the radio group
    // names (any other Index), emptying the online grid; only shows the grid when it
    // holds that list already.
    void LoadBL_Click(rt::Integer &Index);
    // The grid's context menu: 0 opens the selected name, 2 and 3 load the lists.
    void zongdan_Click(rt::Integer &Index);
    // What the chart-index grid holds: 0 the chart names, 1 the radio group names (the
    // index of the load item last carried out).
    rt::Integer IndexGridMode = 0;

    // ---- Options -----------------------------------------------------------------
    rt::MenuItem mnuSort{QStringLiteral("设置"), QStringLiteral("mnuSort")};
    rt::MenuArray mnuSorts{QStringLiteral("mnuSorts")};
    rt::MenuArray sousuo{QStringLiteral("sousuo")};     // song search engine
    rt::MenuArray cige{QStringLiteral("cige")};         // lyrics engine
    rt::MenuArray more{QStringLiteral("more")};         // default options
    rt::MenuArray geshi{QStringLiteral("geshi")};       // song format
    rt::MenuArray Sets{QStringLiteral("Sets")};         // error correction
    rt::MenuItem mnuMode{QStringLiteral("模式"), QStringLiteral("mnuMode")};
    rt::MenuArray mnuModes{QStringLiteral("mnuModes")}; // play modes 0 to 4
    // The option groups (menu_options.cpp). One-of-several groups (engine, format,
    // mode) mark the clicked item alone, the lyrics engine one of its two, the others
    // invert the clicked item. Every stored option is written at once.
    void sousuo_Click(int Index);   // song search engine; the playing online row searches afresh
    void cige_Click(int Index);     // lyrics engine
    void more_Click(int Index);     // 0 singer profile, 1 force update, 2 title+singer, 3 focus tracking
    void geshi_Click(int Index);    // song format
    void Sets_Click(int Index);     // error correction; 6 and 7 are stored
    void mnuModes_Click(int Index); // play mode, used from the next song on

    // ---- Play lists and their songs ----------------------------------------------
    rt::MenuItem AList{QStringLiteral("播放列表"), QStringLiteral("AList")};
    rt::MenuArray ALists{QStringLiteral("ALists")};
    rt::MenuArray LList{QStringLiteral("LList")};       // one item per play-list file
    rt::MenuItem mnuAdd{QStringLiteral("添加"), QStringLiteral("mnuAdd")};
    rt::MenuArray mnuAdds{QStringLiteral("mnuAdds")};
    rt::MenuItem oprate{QStringLiteral("操作"), QStringLiteral("oprate")};
    rt::MenuItem topl{QStringLiteral("至播放列表"), QStringLiteral("topl")};
    rt::MenuItem fenge1{QStringLiteral("-"), QStringLiteral("fenge1")};
    rt::MenuItem ret1{QStringLiteral("取消返回"), QStringLiteral("ret1")};
    rt::MenuItem nooprate{QStringLiteral("无可用操作"), QStringLiteral("nooprate")};
    rt::MenuItem nocan{QStringLiteral("无可用操作"), QStringLiteral("nocan")};
    rt::MenuItem fenge{QStringLiteral("-"), QStringLiteral("fenge")};
    rt::MenuItem ret{QStringLiteral("取消返回"), QStringLiteral("ret")};
    rt::MenuItem mnuDel{QStringLiteral("删除"), QStringLiteral("mnuDel")};
    rt::MenuArray mnuDels{QStringLiteral("mnuDels")};
    // The play-list menu (menu_playlists.cpp): 1 new list, 2 delete the current list,
    // 3 rename it. A failed step leaves files and menu as they were.
    void ALists_Click(int Index);
    // Makes list item Index current: the list left is saved, the new one loaded.
    void LList_Click(int Index);
    // Adding songs (menu_songs.cpp): 0 a file, 1 a folder's media files, 2 a typed
    // address, 4 only saves the list.
    void mnuAdds_Click(int Index);
    // Deleting songs: 0 the selected rows, 1 every row; the file changes at the next save.
    void mnuDels_Click(int Index);
    // Adds the playing online song, with the address that plays, to the play list.
    void topl_Click();

    // ---- Song rows -----------------------------------------------------------------
    rt::MenuItem RL{QStringLiteral("列表右菜单"), QStringLiteral("RL")};
    rt::MenuArray RLs{QStringLiteral("RLs")};
    rt::MenuItem RLs9{QStringLiteral("MTV欣赏"), QStringLiteral("RLs9")};
    rt::MenuArray AccSinger{QStringLiteral("AccSinger")};
    rt::MenuItem BRLs{QStringLiteral("榜单右菜单"), QStringLiteral("BRLs")};
    rt::MenuArray BRL{QStringLiteral("BRL")};
    rt::MenuItem BRL1{QStringLiteral("MTV欣赏"), QStringLiteral("BRL1")};
    rt::MenuArray AccSong{QStringLiteral("AccSong")};
    // The row menus (menu_rows.cpp) act on the grid's current row.
    void RLs_Click(int Index);       // play-list row: play, save, delete, edits, look up again
    void BRL_Click(int Index);       // online row: play, add, save, edits (never stored)
    void AccSinger_Click(int Index); // videos for the play-list row's title (0) or singer (1)
    void AccSong_Click(int Index);   // the same for the online row
    // Shows the video window for the keyword and searches its videos; the other side
    // windows are hidden and the singer-profile option goes off.
    void MTVShow(QString &Sstr);

    // ---- Player commands (the menu "Main", never popped up; the tray popup uses it)
    rt::MenuItem mnuMain{QStringLiteral("Main"), QStringLiteral("mnuMain")};
    rt::MenuArray mnuControls{QStringLiteral("mnuControls")};

    // ---- Videos --------------------------------------------------------------------
    rt::MenuItem WMV1{QStringLiteral("wmv控制"), QStringLiteral("WMV1")};
    rt::MenuArray abc1{QStringLiteral("abc1")};
    rt::MenuItem MTV001{QStringLiteral("MTV"), QStringLiteral("MTV001")};
    rt::MenuItem MTV003{QStringLiteral("播放"), QStringLiteral("MTV003")};
    rt::MenuItem MTV002{QStringLiteral("下载"), QStringLiteral("MTV002")};
    // The video player menu: 0 play/pause, 1 stop, 2 full screen, 3 save (menu_videos.cpp).
    void abc1_Click(int Index);
    // Saves the playing video to a file the user picks, with the song save's progress line.
    void MTV002_Click();
    // Plays the video grid's selected row.
    void MTV003_Click();

    // ---- Pictures ------------------------------------------------------------------
    rt::MenuItem PicF{QStringLiteral("图片格式"), QStringLiteral("PicF")};
    rt::MenuArray PicFormat{QStringLiteral("PicFormat")};
    rt::MenuItem PicFormats{QStringLiteral("桌面壁纸"), QStringLiteral("PicFormats")};
    rt::MenuArray BiZhi{QStringLiteral("BiZhi")};
    rt::MenuItem SwitchE{QStringLiteral("壁纸操作"), QStringLiteral("SwitchE")};
    rt::MenuArray Switch{QStringLiteral("Switch")};
    // The picture kinds and wallpaper sizes: one group, exactly the chosen item marked.
    void PicFormat_Click(int Index);
    void BiZhi_Click(int Index);
    // The viewer menu: 0 next, 1 previous, 2 save, 3 wallpaper, 4 slide show, 5 close.
    void Switch_Click(int Index);

    // ---- Lyrics (the menu "歌词选项", never popped up; "调整" is) --------------------
    rt::MenuItem gecii{QStringLiteral("歌词选项"), QStringLiteral("gecii")};
    rt::MenuItem tiaoz{QStringLiteral("调整"), QStringLiteral("tiaoz")};
    rt::MenuArray LRCS{QStringLiteral("LRCS")};
    rt::MenuArray Lrcp{QStringLiteral("Lrcp")};         // timing
    rt::MenuArray showtype{QStringLiteral("showtype")}; // display
    rt::MenuArray Colorset{QStringLiteral("Colorset")};
    rt::MenuArray Setcolor1{QStringLiteral("Setcolor1")}; // text colour
    rt::MenuArray Setcolor2{QStringLiteral("Setcolor2")}; // background colour
    rt::MenuArray Setcolor3{QStringLiteral("Setcolor3")}; // current-line colour
    rt::MenuItem xiaz{QStringLiteral("下载"), QStringLiteral("xiaz")};
    rt::MenuArray xiazai{QStringLiteral("xiazai")};
    // Handlers of the lyrics menus (menu_lyrics.cpp).
    void Lrcp_Click(int Index);      // 0 / 1 offset +500 / -500 ms, 2 reset, 3 save into the file
    void Setcolor1_Click(int Index); // text colour: 0 default, 1 the user's, 2 choose a new one
    void Setcolor2_Click(int Index); // background colour, as Setcolor1
    void Setcolor3_Click(int Index); // current-line colour, as Setcolor1
    void showtype_Click(int Index);  // 0 to 2 alignment, 4 always on top, 5 transparent background
    // 0: shows the lyrics chooser over everything and searches lyrics for the playing
    // song; 1 does nothing. The lyrics window's chooser button calls it.
    void xiazai_Click(int Index);

    // ---- Albums --------------------------------------------------------------------
    rt::MenuItem mnuIco{QStringLiteral("精彩大碟"), QStringLiteral("mnuIco")};
    rt::MenuArray mnuIcos{QStringLiteral("mnuIcos")};   // categories 0 to 3
    rt::MenuItem Ztypes{QStringLiteral("专辑类型"), QStringLiteral("Ztypes")};
    rt::MenuArray Ztype{QStringLiteral("Ztype")};       // types 0 to 9
    rt::MenuItem Zpages{QStringLiteral("页码"), QStringLiteral("Zpages")};
    rt::MenuArray Zpage{QStringLiteral("Zpage")};       // pages; 1 and up loaded at run time

    // The album menus' handlers (menu_albums.cpp); each ignores run-time errors and goes
    // on with its next statement.
    // Opens album category Index (0 to 3): its check mark, the type captions of the
    // category, then page 1 (of type 0 for categories 1 to 3) in the album window.
    void mnuIcos_Click(rt::Integer &Index);
    // Opens page Index + 1 of the current category and type; the page menu keeps its
    // items.
    void Zpage_Click(rt::Integer &Index);
    // The page menu back to its one item "第 01 页", with the check mark.
    void InitZtype();
    // Loads the page items 1 to ind ("第 02 页" ...), none for ind 0.
    void ReDrawZtype(rt::Integer &ind);
    // The highest page index of a category's type (the page menu holds one item more);
    // 0 outside categories 1 to 3 and types 0 to 9.
    static int AlbumLastPageIndex(int category, int type);

    // ---- Hidden helpers of the form ------------------------------------------------
    WebBrowser WebBrowser1;          // resolves result links of the song search
    WebBrowser WebBrowser2;          // loads the online notice page
    rt::Timer Timer1;                // 5000 ms: reloads the notice page after a failure
    rt::CommonDialog CD1;            // the colour dialog of the lyrics colours
    rt::Ctl<rt::FileListBox> File1;  // lists a folder's files for "添加目录"

    // Set to 1 by the main window when it first opens the album window.
    rt::Integer NZT3 = 0;

    // ---- Handlers ------------------------------------------------------------------
    // The settings menu: 5 shows or hides the monitor window, 6 shows the About window;
    // items 0 to 4 only open their option groups.
    void mnuSorts_Click(int Index);
    // The notice page has loaded (menu_notice.cpp): its notice goes into the monitor
    // window's "Online" row, or the retry timer starts.
    void WebBrowser2_DocumentComplete();
    // Every 5 s after a failed load: the sixth tick loads the notice page again.
    void Timer1_Timer();
    void mnuControls_Click(int Index); // player commands 0..8, also the tray popup's labels

    // ---- Song search: the hidden browser's decoding of result links -----------------
    // A page has loaded in WebBrowser1: hands over the href of its first anchor with
    // the id "urla" (AnchorHref, "" when there is none) and raises AnchorHrefReady.
    void WebBrowser1_DocumentComplete();

protected:
    void CreateControls() override;
    void Form_Load() override;

private:
    void BuildMenus();
    void ConnectHandlers();
    void ConnectVideoHandlers(); // menu_videos.cpp
    void ConnectPictureHandlers();
    void ConnectAlbumHandlers();
    void ConnectOptionHandlers();   // menu_options.cpp
    void ConnectNoticeHandlers();   // menu_notice.cpp
    void ConnectPlayListHandlers(); // menu_playlists.cpp
    void ConnectSongHandlers();     // menu_songs.cpp
    void ConnectRowHandlers();      // menu_rows.cpp
    // Requests the notice page from its setting; an empty setting requests nothing.
    void NavigateNotice();
    // Opens type Index (0 to 9) of the current category: its check mark, the page
    // menu for its pages, then its page 1.
    void Ztype_Click(rt::Integer &Index);
    void ConnectLyricsHandlers();
    // The colour item Index of kind 0 (text), 1 (background) or 2 (current line).
    void SetLyricsColorItem(int kind, int Index);
    void ConnectChartHandlers(); // menu_charts.cpp

    rt::Integer NoticeRetryTicks = 0;  // timer ticks since the last reload of the notice page
    rt::Integer AlbumCategory = 0;     // album category last chosen, 0 to 3
    rt::Integer AlbumType = 0;         // album type last chosen, 0 to 9
};
inline rt::FormRef<Menu> Menu;
