// The list window: the skinned window docked under the main window, with the
// play-list grid, the online grid and the chart-index grid behind three tabs, and a
// menu bar of six buttons over its status label.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "platform/vsflexgrid.h"

class frmList : public rt::Form {
public:
    frmList();

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                  // background, stretched over the window
    rt::ControlArray<rt::Image> skins;      // frame pieces 0..7 (7: the size grip)
    rt::ControlArray<rt::Image> tab1;       // the tabs shown: 0 play list, 1 online, 2 charts
    rt::ControlArray<rt::Image> tab2;       // selected pictures of the tabs (hidden)
    rt::ControlArray<rt::Image> tab3;       // normal pictures (hidden)
    rt::ControlArray<rt::Image> tab4;       // hover pictures (hidden)
    rt::Ctl<rt::Image> L1;                  // strip continuing the tab row
    rt::Ctl<VSFlexGrid> MSF;                // play-list grid
    rt::Ctl<VSFlexGrid> MSF1;               // online grid
    rt::Ctl<VSFlexGrid> MSF2;               // chart-index grid
    rt::Ctl<rt::PictureBox> Picture1, Picture2, Picture3, Picture4, Picture5, Picture6;
    rt::Ctl<rt::LineControl> bordertop, borderLeft, borderRight, borderBottom, borderBottom1;
    rt::Ctl<rt::Image> menuBg;              // menu bar background
    rt::ControlArray<rt::Image> mnu1; // menu-bar buttons: 5 lists, 0 add, 1 delete, 2 settings, 3 mode, 4 charts
    rt::ControlArray<rt::Image> mnu2; // their normal pictures (hidden)
    rt::ControlArray<rt::Image> mnu3; // their hover pictures (hidden)
    rt::Ctl<rt::Label> Loads; // the window's status text
    rt::Ctl<rt::Image> NowPlay; // the now-playing mark of the playing row (hidden)
    rt::Timer Timer1; // 5 ms, enabled; it has no tick handler

    // ---- Public procedures -----------------------------------------------------
    // Selects a tab: its selected picture, SelectedTab, and only its grid shown.
    void TabSel(int Index);
    // The tabs: the left button selects the tab; any button switches the grid.
    void tab1_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void tab1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // Plays the current row of the play-list grid from its stored path.
    void MSF_DblClick();
    // Plays the current row of the online grid: a radio station from its own address,
    // another row from the song search's address (the next stored one when the row
    // plays already).
    void MSF1_DblClick();
    // True while the player stands stopped on the playing online row because that
    // row's song search could not reach its site (its engine's key or the listen
    // host's key empty or no address the fetcher asks, or its result page not coming):
    // nothing has started since, the online list has not been filled anew and the
    // player holds no address. Play searches the row again.
    bool PlayingRowStoppedForItsSite() const;
    // True when a further try of the playing online row resolves the slot
    // StoredAddressIndex holds instead of the next one: the row stands stopped for its
    // site with nothing stored, so its search resolved no slot and the try searches
    // again from there. Asked before the try starts (the start ends the stop); the
    // online double-click and the monitor window's replay both go by it.
    bool NextTryKeepsItsSlot() const;
    // Opens the chart or radio group of the chart-index grid's current row (a chart
    // while the chart-loading menu's first item bears the check mark) and moves the
    // open mark to that row. Ends at an error exit.
    void MSF2_DblClick();
    // The chart-index row opened last, which bears the open mark (0 before any).
    rt::Integer ChartIndexRow = 0;

    // ---- Grid mouse handling -------------------------------------------------------
    void MSF_MouseDown(int Button, int Shift, double X, double Y);
    void MSF_MouseMove(int Button, int Shift, double X, double Y);
    void MSF_MouseUp(int Button, int Shift, double X, double Y);
    void MSF1_MouseDown(int Button, int Shift, double X, double Y);
    void MSF1_MouseMove(int Button, int Shift, double X, double Y);
    void MSF1_MouseUp(int Button, int Shift, double X, double Y);
    void MSF2_MouseDown(int Button, int Shift, double X, double Y);
    void MSF2_MouseUp(int Button, int Shift, double X, double Y);

    // ---- Hover resets, grip and menu bar ---------------------------------------------
    void bg_MouseMove(int Button, int Shift, double X, double Y);
    void Loads_MouseMove(int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);
    void mnu1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void mnu1_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Picture2_MouseMove(int Button, int Shift, double X, double Y);
    void Picture3_MouseMove(int Button, int Shift, double X, double Y);
    // The frame pieces: the grip (7) resizes with the left button; every move resets
    // the menu-bar pictures and may bring the main window down from the top edge.
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    // The steps of Form_Resize.
    void KeepMinimumSize();
    void PlaceSkinPieces(double W, double H);
    void PlaceFrameLines(double W, double H);
    void SizeGrids(double W);
    void PlaceColumnHeadings();
    void PlaceMenuBar(double H);
    // Tabs in their selected or normal pictures, menu-bar buttons in their normal ones.
    void ResetHover();
    // The menu-bar buttons in their normal pictures.
    void ResetMenuBar();
    // Takes the playing-row mark off the previous song's row (fromOnline: the new song
    // is an online row).
    void UnmarkPlayingRow(bool fromOnline);
    // The steps every song start shares before the row is marked.
    void ResetForNewSong();
};
inline rt::FormRef<frmList> frmList;
