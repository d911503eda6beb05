// The singer window: the profile of one singer (photo, names, region, counts,
// biography and song list) in a skinned window docked at the main window's right
// edge. The profile reader (SingerProfile.h) fills it; the window adds the search box,
// the name-source toggle, the song-list actions, the discussion-board link, the photo
// conversion and its close.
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
    rt::Ctl<rt::Image> ReadyIMG;              // the default photo (hidden)
    rt::Ctl<rt::Label> Label9;                // vertical heading "歌手档案"
    rt::Ctl<rt::Label> L1, L3, L5, L7, L9;    // name, English name, region, album and song counts
    rt::Ctl<rt::Label> Label20, Label4, Label6, Label8; // their captions
    rt::Ctl<rt::Label> Label5, Label1, Label7; // "进入" <singer> "吧": the board link
    rt::ControlArray<rt::Image> Image8;       // name-source toggle: 0 shown, 1 mode 1, 2 mode 2
    rt::Ctl<rt::Image> Image2, Image3;        // marks of the two headings
    rt::Ctl<rt::Label> Label11, Label3;       // headings of the biography and the song list
    rt::Ctl<rt::TextBox> Text1;               // biography
    rt::Ctl<rt::ListBox> List1;               // the singer's songs; several can be chosen
    rt::Ctl<rt::Label> Label2;                // status line
    rt::ControlArray<rt::PictureBox> Picture1; // 0..11: frame lines of the photo and the two boxes
    rt::Ctl<rt::LineControl> Line1, Line2, Line3, Line4; // slanted corners of the photo frame
    rt::Ctl<rt::Image> Image9;                // separator above the bottom bar
    rt::Ctl<rt::Image> menuBg;                // bottom bar
    rt::Ctl<rt::Image> Image100;              // frame of the search box
    rt::Ctl<rt::TextBox> Text2;               // search box
    rt::ControlArray<rt::Image> Image99;      // search button: 0 shown, 1 normal, 2 hover, 3 pressed
    rt::ControlArray<rt::Image> Image5;       // select all: 0 shown, 1 hover, 2 normal
    rt::ControlArray<rt::Image> Image6;       // select none
    rt::ControlArray<rt::Image> Image7;       // play the chosen songs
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
    // The name-source toggle: while the main player plays, switches between the list
    // row's singer (mode 1) and the media's "Author" (mode 2), then, while a list row
    // plays, looks up the typed name or the playing song's singer again. Index is not
    // read. Errors are ignored step by step.
    void Image8_Click(rt::Integer &Index);
    // The photo conversion: while ConvertPicPending is up, the bytes that arrived in
    // the photo's cache file are decoded; a picture is saved there as a bitmap and
    // shown, and the flag goes down. Anything else saves nothing and leaves the flag.
    void ConvertSingerPhoto();

    // ---- Handlers (the chrome's come from SkinChromeHandlers) ---------------------
    void Image5_Click(int Index);  // select all
    void Image6_Click(int Index);  // select none
    void Image7_Click(int Index);  // play the chosen songs
    void Image5_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image6_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image7_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image99_Click(int Index); // search for the typed singer
    void Image99_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Image99_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image99_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Text2_Click();
    void Text2_LostFocus();
    void Text2_KeyPress(int &KeyAscii);
    void Text2_MouseMove(int Button, int Shift, double X, double Y);
    void Label1_Click();
    void Label1_MouseMove(int Button, int Shift, double X, double Y);
    void bg_MouseMove(int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);
    void Timer1_Timer();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The three song-list buttons show their normal pictures.
    void ResetListButtons();
};
inline rt::FormRef<frmNet> frmNet;

// The address of the singer's discussion board for the name as shown: the board's
// base address, "/t?s=", the name (code page 936, percent-encoded), "&page=1&p=" and
// the board's value of p; "" when the base address is not set.
QString SingerBoardAddress(const QString &name);
