// The lyrics chooser: a small skinned window listing the lyrics found for the playing
// song, centred over the lyrics window. Loaded hidden at start-up after the lyrics
// window; hidden, never unloaded, when closed. Other code uses its grid MSF, its
// visibility and its window.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vsflexgrid.h"

class LrcDown : public rt::Form, public SkinChromeHandlers<LrcDown> {
public:
    SkinChrome chrome{*this, dockLrcDown};

    rt::Ctl<VSFlexGrid> MSF;             // the lyrics found, formatted by SetupLrcDownGrid
    rt::ControlArray<rt::Image> Image3;  // download button: 0 shown, 1 normal, 2 hover
    rt::Ctl<rt::Image> menuBg;           // button bar under the grid
    rt::Ctl<rt::Image> Image1;           // line above the bar
    rt::Ctl<rt::Image> Image2;           // line below the bar
    rt::Ctl<rt::Label> Label1;           // the link line of the double-clicked row

    // The chooser's place over the lyrics window (single precision, not rounded).
    float PlaceTop();
    float PlaceLeft();

    void T1_Click();
    // The download button: downloads the chosen row's lyrics for the playing song.
    void Image3_Click(int Index);
    // The drop test over the lyrics window.
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void MSF_DblClick();
    void Image3_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<LrcDown> LrcDown;
