// The album browser window "专辑列表": album chart pages as 30 cover thumbnails, an
// album's detail page, or a singer's albums, in a skinned window docked at the main
// window's right edge. The album readers fill it; the hover popup Detail shows the
// facts of the thumbnail under the pointer.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/timer.h"

class QQPai : public rt::Form, public SkinChromeHandlers<QQPai> {
public:
    QQPai();

    SkinChrome chrome{*this, dockQQPai};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                    // decoration under the title pieces
    rt::Ctl<rt::Frame> Frame1;                // the thumbnail grid (hidden as designed)
    rt::ControlArray<rt::PictureBox> Pic1;    // thumbnails 0..29 in Frame1; Tag: the album's page
    rt::Ctl<rt::Frame> Frame2;                // the album detail pane (hidden as designed)
    rt::Ctl<rt::Image> Image4;                // album cover
    rt::ControlArray<rt::Label> L;            // 0 title, 1 singer, 2 company, 3 release, 4 region, 5 language, 6 style
    rt::ControlArray<rt::Label> Label1;       // captions 0..5 of L(1..6)
    rt::ControlArray<rt::Label> Label2;       // headings 0..2
    rt::Ctl<rt::Label> Label3;                // "专辑详情" beside the cover
    rt::Ctl<rt::TextBox> Text1;               // album introduction
    rt::Ctl<rt::ListBox> List1;               // track list
    rt::Ctl<rt::Frame> Frame3;                // the loading strip (visible as designed)
    rt::ControlArray<rt::PictureBox> Pic2;    // 0 the frame shown, 1..8 the animation frames
    rt::Ctl<rt::Label> L3;                    // the loading message
    rt::Timer Timer1;                         // 100 ms, off: the loading animation
    rt::Ctl<rt::Image> Image1, menuBg, Image2; // bottom bar: line, bar, line
    rt::ControlArray<rt::Image> Image3;       // category button: 0 shown, 1 normal, 2 hover
    rt::ControlArray<rt::Image> Image7;       // type button
    rt::ControlArray<rt::Image> Image8;       // page button
    rt::ControlArray<rt::Image> Image9;       // play the selected tracks (hidden)
    rt::ControlArray<rt::Image> Image10;      // back to the thumbnails (hidden)
    rt::Ctl<rt::Image> Image11;               // background of the search box
    rt::Ctl<rt::TextBox> Text2;               // singer search box
    rt::ControlArray<rt::Image> Image12;      // search button: 0 shown, 1 pressed, 2 hover, 3 normal
    rt::Ctl<rt::PictureBox> Picture2;         // default thumbnail picture (hidden)
    rt::Ctl<rt::PictureBox> Picture3;         // default cover (hidden)

    // ---- Variables -------------------------------------------------------------
    rt::Integer Animal = 0;     // the animation frame shown (1..8)
    rt::Integer LastHover = -1; // the highlighted thumbnail, -1 for none

    // ---- Public procedures -----------------------------------------------------
    // Close: the window and the popup are hidden; nothing else changes.
    void T1_Click();

    // ---- Handlers (the chrome's others come from SkinChromeHandlers) --------------
    // Drags as the chrome does and hides the popup.
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Text2_Click();
    void Text2_LostFocus();
    void Timer1_Timer();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The popup hidden and the highlighted thumbnail cleared.
    void ResetHover();
};
inline rt::FormRef<QQPai> QQPai;
