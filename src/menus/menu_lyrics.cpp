// The lyrics menus: the popup "调整" of the lyrics window (timing, display mode,
// colours) and the download item that opens the lyrics chooser.
#include "menus/Menu.h"

#include "app/config.h"
#include "app/globals.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyricsearch.h"
#include "platform/text.h"
#include "player/frmMain.h"

namespace {

// The colour key of the lyrics window while its background is not transparent.
constexpr rt::WinColor kOpaqueKey = rt::RGB(199, 199, 199);

} // namespace

void Menu::ConnectLyricsHandlers()
{
    Lrcp.Click = [this](int Index) { Lrcp_Click(Index); };
    Setcolor1.Click = [this](int Index) { Setcolor1_Click(Index); };
    Setcolor2.Click = [this](int Index) { Setcolor2_Click(Index); };
    Setcolor3.Click = [this](int Index) { Setcolor3_Click(Index); };
    showtype.Click = [this](int Index) { showtype_Click(Index); };
    xiazai.Click = [this](int Index) { xiazai_Click(Index); };
}

void Menu::Lrcp_Click(int Index)
{
    // The heartbeat applies a new offset on its next tick; only item 3 stores it.
    switch (Index) {
    case 0: // the lyrics show half a second earlier
        LrcOffset = rt::CLng(double(LrcOffset) + 500);
        break;
    case 1:
        LrcOffset = rt::CLng(double(LrcOffset) - 500);
        break;
    case 2:
        LrcOffset = 0;
        break;
    case 3:
        SaveOffsetToLrc();
        break;
    default: // 4 a separator, 5 "启用鼠标滚轮支持": no action
        break;
    }
}

void Menu::Setcolor1_Click(int Index)
{
    SetLyricsColorItem(0, Index);
}
void Menu::Setcolor2_Click(int Index)
{
    SetLyricsColorItem(1, Index);
}
void Menu::Setcolor3_Click(int Index)
{
    SetLyricsColorItem(2, Index);
}

void Menu::SetLyricsColorItem(int kind, int Index)
{
    rt::MenuArray &items = kind == 0 ? Setcolor1 : kind == 1 ? Setcolor2 : Setcolor3;
    const auto apply = [kind](rt::WinColor color) {
        LRC &lrc = *frmLrc->LRC1;
        if (kind == 0)
            lrc.setForeColor(color);
        else if (kind == 1)
            lrc.setBackColor(color);
        else
            lrc.setShowColor(color);
    };
    // A cancelled colour dialog, like any error, ends here: nothing changes and the
    // configuration is not written.
    rt::ErrorExit([&] {
        switch (Index) {
        case 0:
            items[1].Checked = false;
            items[0].Checked = true;
            apply(DefaultLyricsColor(kind));
            break;
        case 1:
            items[0].Checked = false;
            items[1].Checked = true;
            apply(UserColors[kind]);
            break;
        case 2:
            CD1.CancelError = true;
            CD1.ShowColor();
            apply(CD1.Color);
            UserColors[kind] = CD1.Color;
            items[0].Checked = false;
            items[1].Checked = true;
            break;
        default:
            return;
        }
        SaveConfig();
    });
}

void Menu::showtype_Click(int Index)
{
    // None of these is stored: every start is centred, not on top, not transparent.
    switch (Index) {
    case 0:
    case 1:
    case 2:
        frmLrc->LRC1->setAlignment(Index - 1);
        for (int i = 0; i <= 2; ++i)
            showtype[i].Checked = i == Index;
        break;
    case 4:
        if (!showtype[4].Checked) {
            frmLrc->setTopmost(true);
            showtype[4].Checked = true;
        } else {
            frmLrc->setTopmost(false);
            showtype[4].Checked = false;
        }
        break;
    case 5:
        // The background colour of the display becomes the window's colour key: its
        // pixels are cut out of the window. Off, a grey that nothing is drawn in takes
        // its place; the key is taken at the click, so a later change of the
        // background keeps the old key until the item is clicked again.
        showtype[5].Checked = !showtype[5].Checked;
        if (showtype[5].Checked) {
            const rt::WinColor background = frmLrc->LRC1->BackColor();
            frmLrc->setBackColor(background);
            frmLrc->setColorKey(background);
        } else {
            frmLrc->setColorKey(kOpaqueKey);
        }
        break;
    default:
        break;
    }
}

void Menu::xiazai_Click(int Index)
{
    if (Index != 0) // 1 "手动编辑": no action
        return;
    LrcDown->Show();
    LrcDown->setTopmost(true);
    // Without a song to search for, the chooser shows the last search's results.
    if (frmMain->MP->playState() == rt::mpsPlaying && !rt::Trim(CurrentTitle).isEmpty() && PlayingList != 0 &&
        SongSource != 11)
        SearchLyrics(rt::Trim(CurrentTitle));
}
