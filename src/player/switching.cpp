// Song switching: the previous, next or a random row of the grid the playing song
// came from, started the way every song starts (the grid's row and its double-click),
// or the same address played again.
#include "player/frmMain.h"

#include "app/globals.h"
#include "lists/frmList.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"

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
        auto play = [&](int row) {
            rt::ResumeNext([&] { grid->setRow(row); });
            rt::ResumeNext([&] { dblClick(); });
        };
        // A random row with a title; the playing row may come again.
        auto playRandom = [&] {
            int row = 0;
            for (;;) {
                rt::ResumeNext([&] { rt::DoEvents(); });
                // The pumps may have emptied the list: then there is nothing to pick.
                bool listed = false;
                rt::ResumeNext([&] { listed = !rt::Trim(title(1)).isEmpty(); });
                if (!listed)
                    return;
                rt::ResumeNext([&] {
                    rt::Randomize();
                    row = static_cast<int>(rt::Int(rt::Rnd() * (grid->Rows() - 1))) + 1;
                });
                bool found = false;
                rt::ResumeNext([&] { found = !title(row).isEmpty(); });
                if (found)
                    break;
            }
            play(row);
        };

        // An empty list: the stop button, and nothing else.
        bool empty = false;
        rt::ResumeNext([&] { empty = rt::Trim(title(1)).isEmpty(); });
        if (empty) {
            rt::ResumeNext([&] { I1_Click(4); });
            return;
        }

        // By direction.
        int last = 0;
        rt::ResumeNext([&] { last = grid->Rows() - 1; });
        const int playing = PlayingRow;
        switch (Direction) {
        case 1:
            if (PlayMode == 4) {
                playRandom();
            } else if (playing > 1 && playing <= last) {
                play(playing - 1);
            } else {
                // From the grid's last row up to the nearest row with a title.
                int row = last;
                bool blank = true;
                rt::ResumeNext([&] { blank = title(row).isEmpty(); });
                while (blank && row > 1) {
                    rt::ResumeNext([&] { rt::DoEvents(); });
                    --row;
                    rt::ResumeNext([&] { blank = title(row).isEmpty(); });
                }
                play(row);
            }
            break;
        case 2:
            if (PlayMode == 4) {
                playRandom();
            } else if (playing >= 1 && playing < last) {
                bool titled = false;
                rt::ResumeNext([&] { titled = !title(playing + 1).isEmpty(); });
                play(titled ? playing + 1 : 1);
            } else {
                play(1);
            }
            break;
        case 3:
            // The same address again, without a search and without the grid.
            rt::ResumeNext([&] { MP->controls.play(); });
            rt::ResumeNext([&] { Timer1.setEnabled(true); });
            return;
        default:
            playRandom();
            break;
        }
    }

    // The song just started switches the heartbeat on with its open-state event.
    rt::ResumeNext([&] { Timer1.setEnabled(false); });
}
