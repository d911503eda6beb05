// The monitor window: one grid of the player's internal state (search engine, title,
// address, play list and row, lyrics engine, play mode, the online notice and the
// stored addresses of the playing online song). Other windows write its rows; the
// window docks at the main window's right edge, can be dragged, resized by its grip
// and closed (hidden), and a double-click on an address row replays the playing
// online song from that stored address.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vsflexgrid.h"

class frmstate : public rt::Form, public SkinChromeHandlers<frmstate> {
public:
    SkinChrome chrome{*this, dockState};

    rt::Ctl<rt::Image> bg;            // background, stretched
    rt::Ctl<rt::PictureBox> Picture1; // the column-heading bar over the grid's heading row
    rt::Ctl<VSFlexGrid> MSF;          // the monitor grid, formatted by SetupMonitorGrid
    rt::Ctl<rt::Image> Image1;        // line under the grid
    rt::Ctl<rt::Image> menuBg;        // bar under the grid
    rt::Ctl<rt::Image> Image2;        // line under the bar

    // The first address row: row kFirstAddressRow + n shows stored address n (0..19).
    static constexpr int kFirstAddressRow = 16;

    // The close button: hides the window (its visibility is not stored).
    void T1_Click();
    // Drags by the title pieces and resizes by the grip; every move gives the close
    // button its normal picture. Run-time errors are ignored statement by statement.
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // A double-click on address row 16 + n while an online song found by a search
    // engine plays: the online grid's playing row is played again from stored address
    // n. Rows above the address rows, play-list songs and radio stations do nothing.
    void MSF_DblClick();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    // Runs the layout again each time the hidden window is shown once more (the first
    // showing after the load already brings a resize).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool shownSinceLoad_ = false;
};
inline rt::FormRef<frmstate> frmstate;

// Shows the monitor window when it is hidden and hides it when it is shown; once
// shown, the singer, picture-list and lyrics windows are hidden and the docked
// windows are set in place again.
void ToggleMonitorWindow();
