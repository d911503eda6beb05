// The video window: searches music videos and plays them in its own player, with a
// status line, the result grid, a search box and a loading panel, in a skinned window
// docked at the main window's right edge.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/mediaplayer.h"
#include "platform/numbers.h"
#include "platform/timer.h"
#include "platform/vsflexgrid.h"

#include <QString>

class MTV : public rt::Form, public SkinChromeHandlers<MTV> {
public:
    MTV();

    SkinChrome chrome{*this, dockMTV};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                     // decoration under the title pieces
    rt::Ctl<WindowsMediaPlayer> WMP;           // plays the video
    rt::Ctl<rt::Image> Image4;                 // overlay of the video area
    rt::Ctl<rt::Frame> Frame1;                 // status bar
    rt::Ctl<rt::Label> Label1;                 // status line
    rt::Ctl<VSFlexGrid> MSF;                   // result grid: No., title, singer, page address
    rt::Ctl<rt::Image> Image1, menuBg, Image2; // bottom bar: line, bar, line
    rt::Ctl<rt::Image> Image100;               // frame behind the search box and button
    rt::Ctl<rt::TextBox> Text2;                // search box
    rt::ControlArray<rt::Image> Image99;       // search button: 0 shown, 1 normal, 2 hover, 3 pressed
    rt::Ctl<rt::Label> Label2;                 // result count
    rt::Ctl<rt::Frame> Frame3;                 // loading panel (hidden)
    rt::ControlArray<rt::PictureBox> Pic2;     // 0 the frame shown, 1..8 the animation frames
    rt::Ctl<rt::Label> Label10;                // the panel's message
    rt::Timer Timer1;                          // 50 ms, off: watches for the end of full screen
    rt::Timer Timer2;                          // 100 ms, off: the loading animation
    rt::Timer Timer3;                          // 100 ms, off: buffering percentage

    // ---- Variables -------------------------------------------------------------
    rt::Integer Animal = 0;        // the animation frame shown (1..8); 0 before the first tick
    QString MTVNames;              // title of the video row last double-clicked
    QString VideoStatusText;       // "正在播放: " singer " --- " title
    rt::Integer PlayingVideoRow = 0; // the grid row last double-clicked

    // ---- Public procedures -----------------------------------------------------
    // The search button: for a typed text (not blank, not the placeholder) it stops the
    // video and pumps events once; for now no search runs. Index is not read.
    void Image99_Click(rt::Integer &Index);
    // The grid's double-click: for a row with a title, the status line, the playing row
    // and MTVNames; for now the video's address is not resolved, so nothing plays.
    void MSF_DblClick();
    // Close: hide, and stop the video unless it is stopped.
    void T1_Click();

    // ---- Handlers (the chrome's others come from SkinChromeHandlers) --------------
    // The window's own drop test (double precision).
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Text2_Click();
    void Text2_KeyPress(int &KeyAscii);
    void Text2_LostFocus();
    void Timer2_Timer();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<MTV> MTV;
