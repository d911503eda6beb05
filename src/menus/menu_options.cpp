// The option groups of the settings and mode menus. Each option is the check mark of
// its item; a click moves the marks, sets the shared variable that goes with the
// group, does what the change needs at once and writes the configuration when the
// option is a stored one (error-correction items 0 to 5 are not).
#include "menus/Menu.h"

#include "app/config.h"
#include "app/globals.h"
#include "info/SingerProfile.h"
#include "info/frmNet.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/mediaplayer.h"
#include "player/frmMain.h"

namespace {

// One of several: the clicked item alone bears the mark (clicking the marked item
// leaves it marked).
void MarkOnly(rt::MenuArray &group, int Index)
{
    for (int i : group.Indexes())
        group[i].Checked = false;
    group[Index].Checked = true;
}

constexpr int kAutoDownloadLyrics = 6;
constexpr int kLyricsCheck = 7;

} // namespace

void Menu::ConnectOptionHandlers()
{
    sousuo.Click = [this](int Index) { sousuo_Click(Index); };
    cige.Click = [this](int Index) { cige_Click(Index); };
    more.Click = [this](int Index) { more_Click(Index); };
    geshi.Click = [this](int Index) { geshi_Click(Index); };
    Sets.Click = [this](int Index) { Sets_Click(Index); };
    mnuModes.Click = [this](int Index) { mnuModes_Click(Index); };
}

void Menu::sousuo_Click(int Index)
{
    MarkOnly(sousuo, Index);
    SearchEngineIndex = Index;
    // No online row counts as playing any more, so the next double-click on one, the
    // playing row included, searches its addresses afresh with this engine. A song of
    // the play list keeps its row: the engine has nothing to do with it, and the next
    // song follows on from it.
    if (PlayingList != 1)
        PlayingRow = 0;
    SaveConfig();
}

void Menu::cige_Click(int Index)
{
    cige[1].Checked = Index != 0;
    cige[0].Checked = Index == 0;
    SaveConfig();
}

void Menu::geshi_Click(int Index)
{
    MarkOnly(geshi, Index);
    SaveConfig();
}

void Menu::mnuModes_Click(int Index)
{
    // The heartbeat and the song switching use the new mode the next time they
    // choose a song; the playing one goes on.
    for (int i : mnuModes.Indexes())
        mnuModes[i].Checked = false;
    PlayMode = Index;
    mnuModes[Index].Checked = true;
    SaveConfig();
}

void Menu::more_Click(int Index)
{
    more[Index].Checked = !more[Index].Checked;
    if (Index == 0) {
        if (SingerProfileOn()) {
            ::frmNet->Show();
            SingerInfoShown = true;
            // The playing song's singer at once; with nothing playing the next song
            // that starts brings the profile.
            if (PlayingList != 0 && ::frmMain->MP->playState() == rt::mpsPlaying)
                LookUpPlayingSinger();
        } else {
            ::frmNet->Hide();
            SingerInfoShown = false;
        }
    }
    SaveConfig();
}

void Menu::Sets_Click(int Index)
{
    Sets[Index].Checked = !Sets[Index].Checked;
    // Switching the lyrics download on loads the playing song's lyrics again, now
    // with the download allowed, unless the display already shows its file.
    if (Index == kAutoDownloadLyrics && AutoDownloadLyrics() && ::frmLrc->Visible() && PlayingList != 0 &&
        SongSource != 11 && NeedsLyricsReload(CurrentTitle, ::frmLrc->LRC1->LoadedFile())) {
        rt::DoEvents();
        ::frmMain->ShowLrcNow();
    }
    if (Index == kAutoDownloadLyrics || Index == kLyricsCheck)
        SaveConfig();
}
