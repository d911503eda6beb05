// The main window's side-window tabs (lyrics, singer, pictures, albums), the video
// button and the list button. The five side windows share one place at the main
// window's right edge: opening one hides the others, and every change is written to
// the configuration file.
#include "player/frmMain.h"

#include "app/config.h"
#include "app/docking.h"
#include "app/globals.h"
#include "info/Detail.h"
#include "info/QQPai.h"
#include "info/SingerProfile.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "video/MTV.h"

namespace {

// Opens album category 1, "华语最新", as its menu item does.
void OpenLatestAlbums()
{
    // The menu item's handler may be unset; then nothing opens.
    if (Menu->mnuIcos.Click)
        Menu->mnuIcos.Click(1);
}

} // namespace

void frmMain::Menus_Click(int Index)
{
    switch (Index) {
    case 0:
        // A true result from ToggleSideWindow is taken as the tab's window now showing, and every
        // case below branches on it that way.
        if (ToggleSideWindow(SideWindow::Lyrics)) {
            SetSingerProfileOn(false);
            // Lyrics reload only when NeedsLyricsReload says the loaded file does not match the
            // title, a list song plays (PlayingList not 0) and the source is not a radio station
            // (11); pending events run before the reload.
            if (NeedsLyricsReload(CurrentTitle, frmLrc->LRC1->LoadedFile()) && PlayingList != 0 && SongSource != 11) {
                rt::DoEvents();
                ShowLrcNow();
            }
        }
        break;
    case 1:
        if (!ToggleSideWindow(SideWindow::Singer)) {
            SetSingerProfileOn(false);
            SingerInfoShown = false;
        } else {
            SetSingerProfileOn(true);
            SingerInfoShown = true;
            if (PlayingList != 0 && MP->playState() == rt::mpsPlaying)
                LookUpPlayingSinger();
        }
        break;
    case 2:
        if (ToggleSideWindow(SideWindow::Pictures)) {
            SetSingerProfileOn(false);
            PictureTabActive = true;
            AlbumTabActive = false;
            PicList->Text1->setText(CurrentSinger);
            // The picture tab searches the playing singer's name, starting from image 0.
            rt::Integer index = 0;
            PicList->Image8_Click(index);
        } else {
            PictureTabActive = false;
        }
        break;
    case 3:
        if (!ToggleSideWindow(SideWindow::Albums)) {
            AlbumTabActive = false;
            Detail->setVisible(false);
        } else {
            SetSingerProfileOn(false);
            PictureTabActive = false;
            AlbumTabActive = true;
            rt::DoEvents();
            // Category 1 opens on the first opening of the tab (NZT3 still 0) or again while
            // QQPai's Frame3 shows; NZT3 = 1 records that it has opened.
            if (Menu->NZT3 == 0) {
                OpenLatestAlbums();
                Menu->NZT3 = 1;
            } else if (QQPai->Frame3->Visible()) {
                OpenLatestAlbums();
                Menu->NZT3 = 1;
            }
        }
        break;
    // Any other index leaves without writing the configuration.
    default:
        return;
    }
    SaveConfig();
}

void frmMain::Menus_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    // While the heartbeat timer runs and a lyrics, singer or picture window shows, the tab looks
    // stay as they are.
    if (Timer1.Enabled() && (frmLrc->Visible() || frmNet->Visible() || PicList->Visible()))
        return;
    // The hovered tab takes its Menus1 look and comes to the front (ZOrder 0); each other tab
    // takes its Menus2 look.
    for (int k = 0; k <= 3; ++k) {
        if (k == Index) {
            Menus[k]->setPicture(Menus1[k]->Picture());
            Menus[k]->ZOrder(0);
        } else {
            Menus[k]->setPicture(Menus2[k]->Picture());
        }
    }
}

void frmMain::MTV1_Click(int Index)
{
    (void)Index;
    if (ToggleSideWindow(SideWindow::Video))
        SetSingerProfileOn(false);
    // The configuration is written whether the video window opened or closed, and the video
    // window's Image99 handler then runs with 0.
    SaveConfig();
    rt::DoEvents();
    rt::Integer search = 0;
    MTV->Image99_Click(search);
}

void frmMain::MTV1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index == 0)
        MTV1[0]->setPicture(MTV1[2]->Picture());
}

void frmMain::MTV1_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index == 0)
        MTV1[0]->setPicture(MTV1[1]->Picture());
}

void frmMain::list_Click()
{
    // The list window is placed under the main window before it is toggled, so it always appears
    // at the main window's bottom edge.
    frmList->setLeft(Left());
    frmList->setTop(Top() + Height());
    frmList->setVisible(!frmList->Visible());
    // Index 0 of listHide and listShow is the normal look, 1 the pressed look and 2 the hover
    // look; listHide is used while the list window shows.
    list->setPicture(frmList->Visible() ? listHide[0]->Picture() : listShow[0]->Picture());
}

void frmMain::list_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button == rt::vbLeftButton)
        list->setPicture(frmList->Visible() ? listHide[1]->Picture() : listShow[1]->Picture());
}

void frmMain::list_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    list->setPicture(frmList->Visible() ? listHide[2]->Picture() : listShow[2]->Picture());
}
