// The main player's events: the open-state change that brings the program along to
// the song that has begun, a click on the display (the level meter takes its place),
// a double-click (the monitor window) and the pointer moving over it.
#include "player/frmMain.h"

#include "app/docking.h"
#include "app/globals.h"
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
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"
#include "player/meter.h"
#include "video/MTV.h"

#include <utility>

namespace {

const QString kUnknown = QStringLiteral("未知");

// Minutes and seconds of a length in seconds, rounded half to even: 245.4 gives
// "04:05", 6000 gives "100:00".
QString TimeText(double seconds)
{
    const double n = rt::RoundHalfEven(seconds);
    return rt::Format(static_cast<double>(rt::IntDiv(n, 60)), QStringLiteral("00")) + QLatin1Char(':') +
           rt::Format(static_cast<double>(rt::Mod(n, 60)), QStringLiteral("00"));
}

// Writes the media's attribute (Author, Title) into a cell of the playing row, "未知"
// when the media has none; gives the text written.
QString FillFromMedia(VSFlexGrid &grid, int row, int col, const WindowsMediaPlayer::Media &media,
                      const QString &attribute)
{
    const QString text = rt::Trim(media.getItemInfo(attribute));
    grid.setTextMatrix(row, col, text.isEmpty() ? kUnknown : text);
    return grid.TextMatrix(row, col);
}

} // namespace

VSFlexGrid *frmMain::CompletedGrid() const
{
    if (PlayingList == 2 && SongSource == 2)
        return frmList->MSF1.get();
    if (PlayingList == 1)
        return frmList->MSF.get();
    return nullptr;
}

int frmMain::StartFilledRow() const
{
    const StartFill &f = StartFilled;
    if (!f.grid || f.grid != CompletedGrid() || SongStartGeneration.Overtaken(f.song) || PlayingRow < 1)
        return 0;
    return int(PlayingRow);
}

std::array<frmMain::StartCell, 2> frmMain::StartCells()
{
    return {{{&StartFill::singer, 2, "Author", CurrentSinger}, {&StartFill::title, 1, "Title", CurrentTitle}}};
}

void frmMain::MP_ItemInfoChange()
{
    // Tags that come before the song's start are the ones the start reads.
    StartFill &f = StartFilled;
    bool started = false;
    rt::ResumeNext([&] { started = !f.address.isEmpty() && f.address == MP->URL(); });
    if (!started)
        return;
    // The cells the song start filled from the engine's text take the song's own, while
    // they still hold what the start wrote and their row still plays the song; so do
    // the song's shared title and singer where a start of the song took the engine's
    // text from those cells (the row double-clicked again).
    int row = 0;
    rt::ResumeNext([&] { row = StartFilledRow(); });
    if (row > 0) {
        for (const StartCell &cell : StartCells()) {
            std::optional<QString> &filled = f.*cell.filled;
            rt::ResumeNext([&] {
                if (!filled || f.grid->TextMatrix(row, cell.col) != *filled)
                    return;
                const QString before = *filled;
                filled = FillFromMedia(*f.grid, row, cell.col, MP->currentMedia, QLatin1String(cell.attribute));
                if (before != kUnknown && cell.shared == before)
                    cell.shared = *filled;
            });
        }
    }
    // The now-playing text, while the status line shows it.
    bool nowPlayingShown = false;
    rt::ResumeNext([&] { nowPlayingShown = MP->playState() == rt::mpsPlaying && Echo1->Caption() == NowPlayingText; });
    if (nowPlayingShown)
        ShowNowPlayingText();
    // A singer lookup made from the engine's text is made again with the song's own.
    rt::ResumeNext([&] { FollowPlayingAuthor(); });
}

void frmMain::MP_OpenStateChange(int NewState)
{
    (void)NewState;
    // The heartbeat follows the player from here on.
    rt::ResumeNext([&] { Timer1.setEnabled(true); });

    // Stopped: the lyrics go; playing: the song steps below; anything else: done.
    int state = 0;
    rt::ResumeNext([&] { state = MP->playState(); });
    if (state == rt::mpsStopped) {
        LrcLoaded = false;
        rt::ResumeNext([&] { frmLrc->LRC1->ClearLyrics(); });
        LrcOffset = 0;
        rt::ResumeNext([&] { frmLrc->LRC1->ShowMessage(LyricsIdleMessage); });
        return;
    }
    if (state != rt::mpsPlaying)
        return;

    // The caption scroller starts over.
    ScrollPos = 0;
    ScrollCaption = QString();

    // The play/pause button's pause look.
    rt::ResumeNext([&] { I1[2]->setPicture(I2[3]->Picture()); });

    // The song's length as the list shows it.
    QString timeText;
    rt::ResumeNext([&] { timeText = TimeText(MP->currentMedia.duration()); });

    // The playing row is completed from the media: an online search song or a
    // play-list song; never a radio station. What it takes from the media is noted,
    // for the song's own tags to follow when they come later (MP_ItemInfoChange).
    // A start of the song that the last start noted, in the same grid (played again
    // before its own tags came), fills the cells that start filled as it fills unknown
    // ones.
    VSFlexGrid *grid = nullptr;
    rt::ResumeNext([&] { grid = CompletedGrid(); });
    const StartFill before = std::exchange(StartFilled, StartFill{});
    rt::ResumeNext([&] { StartFilled.address = MP->URL(); });
    const bool again = grid && before.grid == grid && before.address == StartFilled.address;
    if (grid) {
        const int row = PlayingRow;
        StartFilled.grid = grid;
        StartFilled.song = SongStartGeneration.Current();
        rt::ResumeNext([&] {
            if (grid->TextMatrix(row, 3) == QStringLiteral("00:00"))
                grid->setTextMatrix(row, 3, timeText);
        });
        for (const StartCell &cell : StartCells()) {
            rt::ResumeNext([&] {
                const QString text = grid->TextMatrix(row, cell.col);
                const std::optional<QString> &filledBefore = before.*cell.filled;
                if (text == kUnknown || (again && filledBefore && text == *filledBefore))
                    StartFilled.*cell.filled = FillFromMedia(*grid, row, cell.col, MP->currentMedia,
                                                             QLatin1String(cell.attribute));
            });
        }
    }

    // The now-playing text of the status line.
    ShowNowPlayingText();

    // No current row in either song grid.
    rt::ResumeNext([&] { frmList->MSF1->setRow(0); });
    rt::ResumeNext([&] { frmList->MSF->setRow(0); });

    // Focus tracking: six rows show above the playing row.
    rt::ResumeNext([&] {
        if (FollowPlayingRow()) {
            VSFlexGrid *playing = PlayingList == 2   ? frmList->MSF1.get()
                                  : PlayingList == 1 ? frmList->MSF.get()
                                                     : nullptr;
            if (playing)
                playing->setTopRow(PlayingRow <= 5 ? 0 : PlayingRow - 6);
        }
    });

    // The save button.
    rt::ResumeNext([&] { down[0]->show(); });

    // Five passes of the event loop let the windows catch up.
    for (int i = 0; i < 5; ++i)
        rt::ResumeNext([&] { rt::DoEvents(); });

    // The singer window, by the option, for a song that is no radio station.
    rt::ResumeNext([&] {
        if (SingerProfileOn() && SongSource != 11) {
            frmNet->Show();
            SingerInfoShown = true;
        }
    });

    // The singer window that follows the songs looks the singer up.
    if (SingerInfoShown)
        rt::ResumeNext([&] { LookUpPlayingSinger(); });

    // The picture list holding the shared place searches the singer's pictures.
    rt::ResumeNext([&] {
        if (PicList->Visible() && PictureTabActive && SongSource != 11) {
            PicList->Text1->setText(CurrentSinger);
            rt::Integer first = 0;
            PicList->Image8_Click(first);
        }
    });

    // The lyrics of the new song, when the lyrics window shows another file (as
    // the lyrics tab decides).
    rt::ResumeNext([&] {
        if (frmLrc->Visible() && PlayingList != 0 && SongSource != 11 &&
            NeedsLyricsReload(CurrentTitle, frmLrc->LRC1->LoadedFile())) {
            rt::DoEvents();
            ShowLrcNow();
        }
    });

    // The tag editor may write only a local file.
    rt::ResumeNext([&] {
        ID3TAG[0]->setTag(rt::IsLocalFilePath(MP->URL()) ? QStringLiteral("编辑ID3-Tag")
                                                         : QStringLiteral("ID3-Tag不可编辑"));
    });

    // The level meter, when shown, captures afresh.
    rt::ResumeNext([&] {
        if (Frame1->Visible()) {
            Timer6.setEnabled(false);
            StopWaveIn();
            rt::DoEvents();
            rt::DoEvents();
            StartWaveIn();
        }
    });

    // The album and video windows' search boxes; a playing video stops.
    rt::ResumeNext([&] { QQPai->Text2->setText(CurrentSinger); });
    rt::ResumeNext([&] { ::MTV->Text2->setText(rt::Trim(CurrentTitle)); });
    rt::ResumeNext([&] {
        if (::MTV->WMP->playState() == rt::mpsPlaying)
            ::MTV->WMP->controls.stop();
    });
}

void frmMain::MP_Click(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    bool playing = false;
    rt::ResumeNext([&] { playing = MP->playState() == rt::mpsPlaying; });
    if (!playing)
        return;
    rt::ResumeNext([&] { MP->setVisible(false); });
    rt::ResumeNext([&] { StartWaveIn(); });
    rt::ResumeNext([&] { Frame1->show(); });
}

void frmMain::MP_DoubleClick(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    ToggleMonitorWindow();
}

void frmMain::MP_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] {
        if (MP->playState() == rt::mpsPlaying)
            I1[2]->setPicture(I2[3]->Picture());
    });
    rt::ResumeNext([&] {
        if (MP->settings.mute())
            I1[0]->setPicture(soundno->Picture());
    });
    rt::ResumeNext([&] { P1[0]->setPicture(P1[1]->Picture()); });
    rt::ResumeNext([&] { P2[0]->setPicture(P2[1]->Picture()); });
    rt::ResumeNext([&] { list->setPicture(frmList->Visible() ? listHide[0]->Picture() : listShow[0]->Picture()); });
    rt::ResumeNext([&] { down[0]->setPicture(down[2]->Picture()); });
    rt::ResumeNext([&] { DockChildWindows(); });
}
