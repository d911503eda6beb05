// The taskbar caption scroller and the monitor window's feed. While a song plays,
// Timer2 (250 ms) moves the window's caption one character along the song text of the
// status line, and once a second writes the player's state into the monitor grid.
#include "player/caption.h"

#include "player/frmMain.h"

#include "app/globals.h"
#include "lists/songsearch.h"
#include "lists/frmstate.h"
#include "menus/Menu.h"
#include "platform/cp936.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/vsflexgrid.h"

namespace {

// The caption holds this many bytes of the system code page (9 Chinese characters).
constexpr int kCaptionBytes = 18;

// The value column of the monitor grid.
constexpr int kValue = 2;

} // namespace

// Works on a copy of the status text. An error in any step is passed over, so the fields keep what
// they held before it. For example, "12345Song---" becomes six blanks, "Song" and two blanks,
// which gives len 12. A status of fewer than five characters leaves the text empty: len becomes 0,
// pos becomes 1 and the caption is empty.
CaptionStep NextCaptionStep(const QString &status, int pos, int len)
{
    CaptionStep step;
    step.pos = pos;
    step.len = len;
    QString X, T;
    rt::ResumeNext([&] { X = QString(status).replace(QStringLiteral("---"), QString()); });
    rt::ResumeNext([&] {
        if (X.size() >= 5)
            T = QStringLiteral("      ") + X.mid(5) + QStringLiteral("  ");
    });
    rt::ResumeNext([&] { step.len = rt::CInt(T.size()); });
    rt::ResumeNext([&] {
        // Wraps back to the start. A pos of 0 at the start of a song becomes 1, and with len 12 a
        // pos of 12 becomes 1 again.
        if (step.pos >= step.len)
            step.pos = 1;
        else
            step.pos = rt::CInt(step.pos + 1);
    });
    rt::ResumeNext([&] {
        // Adds characters until the caption reaches 18 bytes, which is 9 two-byte Chinese
        // characters or 18 ASCII ones. Near the end of the text the caption is shorter and never
        // wraps around. index stops at len+1 when the text runs out first.
        for (step.index = step.pos; step.index <= step.len; ++step.index) {
            step.caption += T.at(step.index - 1);
            if (rt::CP936Length(step.caption) >= kCaptionBytes)
                break;
        }
    });
    return step;
}

void frmMain::Timer2_Timer()
{
    // The caption step.
    QString status;
    rt::ResumeNext([&] { status = Echo1->Caption(); });
    // The Scroll members carry the scroller's place from one tick to the next. Only the returned
    // step updates them.
    const CaptionStep step = NextCaptionStep(status, ScrollPos, ScrollLen);
    ScrollLen = step.len;
    ScrollPos = step.pos;
    ScrollIndex = step.index;
    ScrollCaption = step.caption;
    rt::ResumeNext([&] { setCaption(ScrollCaption); });

    // The monitor rows, every fourth tick.
    if (MonitorTick < 3) {
        // MonitorTick runs 0 to 3. The grid is written only on the tick that finds it at 3, and
        // that tick resets it.
        ++MonitorTick;
        return;
    }
    MonitorTick = 0;

    VSFlexGrid *grid = nullptr;
    rt::ResumeNext([&] { grid = frmstate->MSF.get(); });
    // With no grid, only the caption moves on this tick.
    if (!grid)
        return;
    // Each cell is written on its own, so a failing value leaves that one cell as it was and the
    // rows after it are still written.
    auto put = [&](int row, const QString &value) { rt::ResumeNext([&] { grid->setTextMatrix(row, kValue, value); }); };
    bool playing = false;
    rt::ResumeNext([&] { playing = MP->playState() == rt::mpsPlaying; });

    if (SongSource == 2) {
        rt::ResumeNext([&] {
            // A negative engine index leaves row 1 as it was.
            if (const int engine = SongEngineIndexFromMenu(); engine >= 0)
                grid->setTextMatrix(1, kValue, ::Menu->sousuo[engine].Caption);
        });
    } else {
        put(1, QString());
    }
    if (playing)
        put(2, CurrentTitle + QStringLiteral("  ||  CL=") + QString::number(PlayingList));
    if (PlayingList == 2)
        put(3, SearchText);
    if (playing) {
        put(4, CurrentSinger);
        rt::ResumeNext([&] { grid->setTextMatrix(5, kValue, MP->currentMedia.getItemInfo(QStringLiteral("Author"))); });
        rt::ResumeNext([&] { grid->setTextMatrix(6, kValue, MP->URL()); });
    }
    if (SongSource != 11) {
        // Integer division, so a recon of 37 shows as 3.
        rt::ResumeNext([&] { grid->setTextMatrix(7, kValue, QString::number(rt::IntDiv(recon, 10))); });
        const QString n = QString::number(StoredAddressIndex + 1);
        // Row 8 shows StoredAddressIndex counted from 1, and shows it twice.
        put(8, QStringLiteral("Auto=") + n + QStringLiteral("  ||  Manual=") + n);
    }
    put(10, QStringLiteral("%AplicationPath%playlist\\") + CurrentListName + QStringLiteral(".lst"));
    rt::ResumeNext([&] {
        // Pads with zeros: a PlayingRow of 7 shows as "007".
        grid->setTextMatrix(11, kValue, rt::Format(static_cast<double>(PlayingRow), QStringLiteral("000")));
    });
    if (PlayingList == 2)
        put(12, OnlineListTitle);
    else
        put(12, CurrentListName + QStringLiteral(".lst"));
    put(13, QString::number(SongSource));
    if (SongSource != 11) {
        rt::ResumeNext([&] {
            if (LyricsEngineIndex() == 0)
                grid->setTextMatrix(14, kValue,
                                    QStringLiteral("红叶歌词网") + QStringLiteral(" || offset =") +
                                        QString::number(LrcOffset));
            else
                grid->setTextMatrix(14, kValue, QStringLiteral("百度歌词引擎"));
        });
        static const char *const modes[] = {"单曲播放", "单曲循环", "顺序播放", "列表循环", "随机播放"};
        // A PlayMode outside 0 to 4 leaves row 15 as it was.
        if (PlayMode >= 0 && PlayMode <= 4)
            put(15, QString::fromUtf8(modes[PlayMode]));
    }
}

void frmMain::UT()
{
    VSFlexGrid &grid = *frmstate->MSF;
    const QString prefix = SogouListenPrefix();
    // Fills rows 16 to 35 with the 20 stored addresses, in order. An empty prefix leaves each
    // address unchanged.
    for (int n = 1; n <= 20; ++n) {
        QString address = StoredAddresses[n - 1];
        if (!prefix.isEmpty())
            address.replace(prefix, QStringLiteral("...?"), Qt::CaseSensitive);
        grid.setTextMatrix(15 + n, kValue, address);
    }
}
