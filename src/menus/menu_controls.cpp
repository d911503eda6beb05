// The player command menu: play/pause, stop, previous, next, volume steps, mute, show
// and exit. The tray popup's labels call it in the same order.
#include "menus/Menu.h"

#include "player/frmMain.h"

namespace {

// The volume knob and its filled bar for the player's volume (0 at 2360 twips, 100 at
// 3180; 0.122 volume per twip).
void PlaceVolumeKnob(class frmMain &main)
{
    const double left = 2360 + main.MP->settings.volume() / 0.122;
    main.P2[0]->setLeft(left);
    main.B2->setWidth(main.P2[0]->Left() - 2350);
}

} // namespace

void Menu::mnuControls_Click(int Index)
{
    switch (Index) {
    case 0:
        ::frmMain->I1_Click(2);
        break;
    case 1:
        ::frmMain->I1_Click(4);
        break;
    case 2:
        ::frmMain->I1_Click(1);
        break;
    case 3:
        ::frmMain->I1_Click(5);
        break;
    case 4: {
        const int v = ::frmMain->MP->settings.volume();
        ::frmMain->MP->settings.setVolume(v <= 95 ? v + 5 : 100);
        PlaceVolumeKnob(*::frmMain);
        break;
    }
    case 5: {
        const int v = ::frmMain->MP->settings.volume();
        ::frmMain->MP->settings.setVolume(v >= 5 ? v - 5 : 0);
        PlaceVolumeKnob(*::frmMain);
        break;
    }
    case 6:
        ::frmMain->I1_Click(0);
        break;
    case 7:
        ::frmMain->Show();
        ::frmMain->setWindowState(0);
        break;
    case 8:
        ::frmMain.Unload(); // its unload saves the play list and ends the program
        break;
    default:
        break;
    }
}
