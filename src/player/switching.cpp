// Song switching: the previous, next or a random row of the grid the playing song
// came from, started the way every song starts (the grid's row and its double-click),
// or the same address played again.
#include "player/switching.h"

#include "player/frmMain.h"

#include "app/globals.h"
#include "lists/frmList.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"

NextSongPick PickNextSong(int direction, int playMode, int playingRow, int lastRow, bool listEmpty,
                          const std::function<bool(int row)> &titled)
{
    if (listEmpty)
        return {NextSongKind::Stop};
    switch (direction) {
    case 1:
        if (playMode == 4)
            return {NextSongKind::Random};
        if (playingRow > 1 && playingRow <= lastRow)
            return {NextSongKind::Row, playingRow - 1};
        return {NextSongKind::LastTitledRow};
    case 2:
        if (playMode == 4)
            return {NextSongKind::Random};
        if (playingRow >= 1 && playingRow < lastRow)
            return {NextSongKind::Row, titled(playingRow + 1) ? playingRow + 1 : 1};
        return {NextSongKind::Row, 1};
    case 3:
        return {NextSongKind::Replay};
    default:
        return {NextSongKind::Random};
    }
}

int RandomRow(double draw, int rows)
{
    return static_cast<int>(rt::Int(draw * (rows - 1))) + 1;
}

void frmMain::PlayNext(rt::Integer Direction)
{
    // The playing grid and its double-click; none without a grid song.
    VSFlexGrid *grid = nullptr;
    std::function<void()> dblClick;
    rt::ResumeNext([&] {
        if (PlayingList == 2) {
            grid = frmList->MSF1.get();
            dblClick = [] { frmList->MSF1_DblClick(); };
        } else if (PlayingList == 1) {
            grid = frmList->MSF.get();
            dblClick = [] { frmList->MSF_DblClick(); };
        }
    });

    if (grid) {
        auto title = [grid](int row) { return grid->TextMatrix(row, 1); };
        auto titled = [&](int row) {
            bool found = false;
            rt::ResumeNext([&] { found = !title(row).isEmpty(); });
            return found;
        };
        auto play = [&](int row) {
            rt::ResumeNext([&] { grid->setRow(row); });
            rt::ResumeNext([&] { dblClick(); });
        };

        // The choice; an empty list needs no more of the grid.
        bool empty = false;
        rt::ResumeNext([&] { empty = rt::Trim(title(1)).isEmpty(); });
        int last = 0;
        if (!empty)
            rt::ResumeNext([&] { last = grid->Rows() - 1; });
        const NextSongPick pick = PickNextSong(Direction, PlayMode, PlayingRow, last, empty, titled);

        // The pick carried out.
        switch (pick.kind) {
        case NextSongKind::Stop:
            rt::ResumeNext([&] { I1_Click(4); });
            return;
        case NextSongKind::Replay:
            rt::ResumeNext([&] { MP->controls.play(); });
            rt::ResumeNext([&] { Timer1.setEnabled(true); });
            return;
        case NextSongKind::Row:
            play(pick.row);
            break;
        case NextSongKind::LastTitledRow: {
            int row = last;
            bool blank = !titled(row);
            while (blank && row > 1) {
                rt::ResumeNext([&] { rt::DoEvents(); });
                --row;
                blank = !titled(row);
            }
            play(row);
            break;
        }
        case NextSongKind::Random: {
            // The pumps may empty the list: then there is nothing to pick.
            int row = 0;
            bool listed = false;
            for (;;) {
                rt::ResumeNext([&] { rt::DoEvents(); });
                listed = false;
                rt::ResumeNext([&] { listed = !rt::Trim(title(1)).isEmpty(); });
                if (!listed)
                    break;
                rt::ResumeNext([&] {
                    rt::Randomize();
                    row = RandomRow(rt::Rnd(), grid->Rows());
                });
                if (titled(row))
                    break;
            }
            if (listed)
                play(row);
            break;
        }
        }
    }

    // The song just started switches the heartbeat on with its open-state event.
    rt::ResumeNext([&] { Timer1.setEnabled(false); });
}
