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
    rt::ControlArray<rt::PictureBox> Picture2; // 0, 1: decorations beside the grid's top
    rt::Ctl<rt::PictureBox> Picture1;          // decoration behind the grid's top
    rt::Ctl<VSFlexGrid> MSF;                   // result grid: No., title, singer, page address
    rt::Ctl<rt::Image> Image1, menuBg, Image2; // bottom bar: line, bar, line
    rt::Ctl<rt::Image> Image100;               // frame behind the search box and button
    rt::Ctl<rt::TextBox> Text2;                // search box
    rt::ControlArray<rt::Image> Image99;       // search button: 0 shown, 1 normal, 2 hover, 3 pressed
    rt::Ctl<rt::Label> Label2;                 // result count
    rt::ControlArray<rt::Image> Image3;        // 0..2: hidden, without a function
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
    // video, pumps events once and searches the text without its end blanks. Index is
    // not read.
    void Image99_Click(rt::Integer &Index);
    // The grid's double-click: for a row with a title, the status line, the playing row
    // and MTVNames, then the row's video is resolved and played.
    void MSF_DblClick();
    // Close: hide, and stop the video unless it is stopped.
    void T1_Click();

    // ---- Handlers (the chrome's others come from SkinChromeHandlers) --------------
    // The window's own drop test (double precision).
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Text2_Click();
    void Text2_KeyPress(int &KeyAscii);
    void Text2_LostFocus();
    void Image99_MouseDown(int Index, int Button, int Shift, double X, double Y); // pressed picture
    void Image99_MouseMove(int Index, int Button, int Shift, double X, double Y); // hover picture
    void Image99_MouseUp(int Index, int Button, int Shift, double X, double Y);   // normal picture
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);            // normal picture
    void MSF_MouseDown(int Button, int Shift, double X, double Y);  // the row under the pointer
    void MSF_MouseUp(int Button, int Shift, double X, double Y);    // right button: the row menu
    // The player's open-state and play-state events: the status line and the buffering
    // timer by play state; a video that starts playing pauses a playing song.
    void WMP_PlayStateChange(int NewState);
    // Full screen while the video plays (the overlay's and the status line's
    // double-click; a double-click on the shown video comes here too).
    void Image4_DblClick();
    // Right button: the player menu (a right click on the shown video comes here too).
    void Image4_MouseUp(int Button, int Shift, double X, double Y);
    void Timer1_Timer(); // full screen left: the player's controls back
    void Timer2_Timer(); // the loading animation
    void Timer3_Timer(); // the buffering percentage in the status line

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<MTV> MTV;
