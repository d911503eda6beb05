// The singer window: the profile of one singer (photo, names, region, counts,
// biography and song list) in a skinned window docked at the main window's right
// edge. The profile reader (SingerProfile.h) fills it; the window adds the search box,
// the name-source toggle, the song-list actions and its close.
#pragma once

#include "app/chrome.h"
#include "info/SingerProfile.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/timer.h"

class frmNet : public rt::Form, public SkinChromeHandlers<frmNet> {
public:
    frmNet();

    SkinChrome chrome{*this, dockNet};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                    // background under the title pieces
    rt::Ctl<rt::Image> Image1;                // singer photo
    rt::Ctl<rt::Label> Label9;                // vertical heading "歌手档案"
    rt::Ctl<rt::Label> L1, L3, L5, L7, L9;    // name, English name, region, album and song counts
    rt::Ctl<rt::Label> Label20, Label4, Label6, Label8; // their captions
    rt::Ctl<rt::Label> Label5, Label1, Label7; // "进入" <singer> "吧": the board link
    rt::Ctl<rt::Label> Label11, Label3;       // headings of the biography and the song list
    rt::Ctl<rt::TextBox> Text1;               // biography
    rt::Ctl<rt::ListBox> List1;               // the singer's songs
    rt::Ctl<rt::Label> Label2;                // status line
    rt::Ctl<rt::Image> Image9;                // separator above the bottom bar
    rt::Ctl<rt::Image> menuBg;                // bottom bar
    rt::Ctl<rt::Image> Image100;              // frame of the search box
    rt::Ctl<rt::TextBox> Text2;               // search box
    rt::ControlArray<rt::Image> Image99;      // search button: 0 shown, 1 normal, 2 hover, 3 pressed
    rt::Ctl<rt::Frame> Frame3;                // loading panel
    rt::ControlArray<rt::PictureBox> Pic2;    // 0 the frame shown, 1..8 the animation frames
    rt::Ctl<rt::Label> Label10;               // the panel's message
    rt::Timer Timer1;                         // 100 ms, off: the loading animation

    // ---- Variables -------------------------------------------------------------
    rt::Integer Animal = 0; // the animation frame shown (1..8); 0 before the first tick

    // ---- Public procedures -----------------------------------------------------
    // Close: hide, the singer tab's inactive look, the show-singer option off,
    // SingerInfoShown down, the configuration written.
    void T1_Click();

    // ---- Handlers (the chrome's come from SkinChromeHandlers) ---------------------
    void Text2_Click();
    void Text2_LostFocus();
    void Timer1_Timer();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<frmNet> frmNet;
