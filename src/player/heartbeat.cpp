// The playback heartbeat: the 100 ms timer Timer1 of the main window. Every tick
// reads the player's state and writes the status line, the play time, the progress
// knob and the stream line; it watches the connection and the media and retries the
// next stored address, moves on to the next song or gives up on a radio station; it
// keeps the lyrics display in step; and when a song has ended it acts by play mode.
#include "player/heartbeat.h"
#include "player/seekvolume.h"

#include "player/frmMain.h"

#include "app/globals.h"
#include "info/frmNet.h"
#include "lists/frmList.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "lyrics/lyricsync.h"
#include "menus/Menu.h"
#include "pictures/PicList.h"
#include "platform/events.h"
#include "platform/lrc.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/vsflexgrid.h"

#include <QFileInfo>

namespace {

// The stretch of the status line the now-playing text scrolls in (twips), from
// frmMain::kStatusLeft to kStatusRight, and the step of each scroll.
constexpr double kStatusRight = 3945;
constexpr double kStatusStep = 30;

// Connecting ticks before the time-out (some 15 seconds).
constexpr int kConnectTicks = 150;
// The last stored address slot of a searched song.
constexpr int kLastAddressSlot = 19;
// The ticks of a playing song are counted up to 6000; past 30 the song has connected.
constexpr int kPlayTicksCap = 6000;
constexpr int kConnectedTicks = 30;

// A satellite window counts as visible only when it is loaded and shown; the tick
// never loads a window just to ask.
template <class F>
bool Shown(rt::FormRef<F> &form)
{
    bool shown = false;
    rt::ResumeNext([&] { shown = form.IsLoaded() && form.peek().Visible(); });
    return shown;
}

// An option as the tick reads it: off when it cannot be read (the menu form failing
// to load), and the tick goes on.
bool OptionOn(bool (*read)())
{
    bool on = false;
    rt::ResumeNext([&] { on = read(); });
    return on;
}

// The whole seconds and tenths of a position in milliseconds, as the lyrics display
// takes it ("83.4"). A position before the start of the song reads as 0.
QString PositionText(rt::Long ms)
{
    if (ms < 0)
        ms = 0;
    const QString text = QString::number(ms / 1000) + QStringLiteral(".") + QString::number((ms / 100) % 10);
    return rt::Format(rt::Val(text), QStringLiteral("0.0"));
}

// Runs the tick's body once at a time: a tick that starts while another one runs
// (inside its event pumps and its pause) returns at once.
class TickGuard {
public:
    explicit TickGuard(bool &busy) : busy_(busy), entered_(!busy) { busy_ = true; }
    ~TickGuard()
    {
        if (entered_)
            busy_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool &busy_;
    bool entered_;
};

} // namespace

FailureDecision DecideFailure(PlayFailure trigger, int songSource, int storedAddressIndex, int playingList)
{
    FailureDecision d;
    if (songSource == 2 && storedAddressIndex < kLastAddressSlot) {
        d.step = FailureStep::NextAddress;
        return d;
    }
    if (songSource == 11) {
        d.step = FailureStep::RadioGiveUp;
        d.status = QStringLiteral("无法连接媒体");
        return d;
    }
    d.step = FailureStep::NextSong;
    switch (trigger) {
    case PlayFailure::ConnectTimeout:
        d.status = QStringLiteral("连接超时,1秒后切换下一首");
        break;
    case PlayFailure::MediaError:
        d.status = QStringLiteral("媒体错误,1秒后切换下一首");
        break;
    case PlayFailure::DeadLink:
        d.status = QStringLiteral("阻止弹窗,1秒后切换下一首");
        break;
    }
    d.markRowRed = trigger == PlayFailure::MediaError && songSource == 0 && playingList == 1;
    return d;
}

ConnectWatchStep DecideConnectWatch(bool timeoutOption, int playingList, int connectTicks)
{
    if (!timeoutOption || playingList == 0)
        return ConnectWatchStep::Reset;
    return connectTicks < kConnectTicks ? ConnectWatchStep::Count : ConnectWatchStep::TimedOut;
}

PlayCount NextPlayCount(int ticks)
{
    if (ticks < kPlayTicksCap)
        ++ticks;
    return {ticks, ticks > kConnectedTicks};
}

int SongEndDirection(int playMode, bool rowsAfterPlaying)
{
    switch (playMode) {
    case 1: // single repeat
        return 3;
    case 2: // sequential: not after the grid's last row
        return rowsAfterPlaying ? 2 : 0;
    case 3: // list repeat
        return 2;
    case 4: // random
        return 4;
    default: // single
        return 0;
    }
}

double frmMain::DeadLinkSeconds(const QString &durationText)
{
    const QStringList parts = rt::Split(durationText, QStringLiteral(":"));
    const double minutes = parts.size() > 0 ? rt::Val(parts[0]) : 0;
    const double seconds = parts.size() > 1 ? rt::Val(parts[1]) : 0;
    return minutes * 60 + seconds;
}

void frmMain::Timer1_Timer()
{
    TickGuard guard(HeartbeatBusy);
    if (!guard.entered())
        return;

    // Tab pictures: the tab of a visible side window takes its active look and
    // comes to the front; with several visible, the last test wins.
    auto activateTab = [this](int active) {
        for (int i = 0; i <= 2; ++i) {
            if (i == active)
                rt::ResumeNext([&] { Menus[i]->setPicture(Menus1[i]->Picture()); });
            else
                rt::ResumeNext([&] { Menus[i]->setPicture(Menus2[i]->Picture()); });
        }
        rt::ResumeNext([&] { Menus[active]->ZOrder(0); });
    };
    if (Shown(::frmLrc))
        activateTab(0);
    if (Shown(::frmNet))
        activateTab(1);
    if (Shown(::PicList))
        activateTab(2);

    // The play state decides the rest.
    int state = rt::mpsUndefined;
    rt::ResumeNext([&] { state = MP->playState(); });
    switch (state) {
    case rt::mpsBuffering:
        PlayTicks = 0;
        rt::ResumeNext([&] {
            Echo1->setCaption(QStringLiteral("缓冲处理：% ") + QString::number(MP->network.bufferingProgress()));
        });
        ConnectWatch();
        break;
    case rt::mpsTransitioning:
        PlayTicks = 0;
        rt::ResumeNext([&] {
            if (StoredAddressIndex == 0)
                Echo1->setCaption(QStringLiteral("正在连接媒体.. "));
            else
                Echo1->setCaption(QStringLiteral("尝试连接预存地址") + QString::number(StoredAddressIndex + 1));
        });
        ConnectWatch();
        break;
    case rt::mpsMediaError:
        PlayTicks = 0;
        if (OptionOn(SkipBadAddresses) && PlayingList != 0) {
            if (FailureSwitch(PlayFailure::MediaError) != FailureStep::NextAddress)
                recon = 0;
        }
        break;
    case rt::mpsPlaying:
        PlayingTick();
        break;
    case rt::mpsPaused:
        rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("暂停播放")); });
        break;
    case rt::mpsStopped:
        SongEnd();
        break;
    default:
        break;
    }
}

// States 6 and 9: with the time-out option on and a grid song playing, count the
// connecting ticks; the 151st ends the wait.
void frmMain::ConnectWatch()
{
    switch (DecideConnectWatch(OptionOn(SwitchOnConnectTimeout), PlayingList, recon)) {
    case ConnectWatchStep::Reset:
        recon = 0;
        break;
    case ConnectWatchStep::Count:
        ++recon;
        break;
    case ConnectWatchStep::TimedOut:
        FailureSwitch(PlayFailure::ConnectTimeout);
        recon = 0;
        break;
    }
}

// Carries out the step DecideFailure takes for the playing song.
FailureStep frmMain::FailureSwitch(PlayFailure trigger)
{
    const FailureDecision d = DecideFailure(trigger, SongSource, StoredAddressIndex, PlayingList);
    switch (d.step) {
    case FailureStep::NextAddress:
        // The playing row's double-click plays its next stored address; that song's
        // open-state event switches the heartbeat on again.
        rt::ResumeNext([&] { Timer1.setEnabled(false); });
        rt::ResumeNext([&] { MP->controls.stop(); });
        if (PlayingList == 1) {
            rt::ResumeNext([&] { ::frmList->MSF->setRow(PlayingRow); });
            rt::ResumeNext([&] { ::frmList->MSF_DblClick(); });
        } else if (PlayingList == 2) {
            rt::ResumeNext([&] { ::frmList->MSF1->setRow(PlayingRow); });
            rt::ResumeNext([&] { ::frmList->MSF1_DblClick(); });
        }
        break;
    case FailureStep::NextSong:
        rt::ResumeNext([&] { Echo1->setCaption(d.status); });
        // A play-list row the player rejected keeps a red text until it is played again
        // (a song whose row was deleted or cleared away has none to mark).
        if (d.markRowRed && PlayingRow >= 1) {
            rt::ResumeNext([&] {
                ::frmList->MSF->setCell(flexcpForeColor, PlayingRow, 0, PlayingRow, 3,
                                        QVariant::fromValue<uint>(rt::RGB(255, 0, 0)));
            });
        }
        // The heartbeat stays on through the pause; ticks inside it return at once.
        rt::DoEvents();
        rt::Sleep(1500);
        rt::DoEvents();
        rt::ResumeNext([&] { PlayNext(2); });
        break;
    case FailureStep::RadioGiveUp:
        rt::ResumeNext([&] { Echo1->setCaption(d.status); });
        rt::ResumeNext([&] { Timer1.setEnabled(false); });
        rt::ResumeNext([&] { MP->controls.stop(); });
        break;
    }
    return d.step;
}

void frmMain::ShowNowPlayingText()
{
    QString singer = CurrentSinger;
    if (singer == QStringLiteral("未知"))
        rt::ResumeNext([&] { singer = rt::Trim(MP->currentMedia.getItemInfo(QStringLiteral("Author"))); });
    if (singer.isEmpty())
        singer = QStringLiteral("未知艺术家");
    QString title = CurrentTitle;
    if (title.isEmpty())
        rt::ResumeNext([&] { title = MP->currentMedia.getItemInfo(QStringLiteral("Author")); });
    rt::ResumeNext([&] {
        NowPlayingText = rt::Format(PlayingRow, QStringLiteral("000")) + QStringLiteral(". ") + title +
                         QStringLiteral(" ----- ") + singer;
    });
    rt::ResumeNext([&] { Echo1->setCaption(NowPlayingText); });
}

// State 3.
void frmMain::PlayingTick()
{
    QString durationText;
    rt::ResumeNext([&] { durationText = MP->currentMedia.durationString(); });
    const bool noLength = durationText == QStringLiteral("00:00");

    // A live stream has no length: the knob rests and the time stays at zero.
    if (noLength && SongSource == 11) {
        rt::ResumeNext([&] { P1[0]->setLeft(kSeekLeft); });
        rt::ResumeNext([&] { Echo->setCaption(QStringLiteral("00:00")); });
    }

    // A clip of a minute or less is an advert or an error page, not the song.
    if (OptionOn(SkipBadAddresses) && SongSource != 11) {
        if (DeadLinkSeconds(durationText) <= 60) {
            if (FailureSwitch(PlayFailure::DeadLink) != FailureStep::NextAddress)
                return;
        }
    }

    // A song that has played a few seconds has connected.
    const PlayCount count = NextPlayCount(PlayTicks);
    PlayTicks = count.ticks;
    if (count.connected)
        recon = 0;

    // The stream line: how much of the media has been read.
    if (!noLength)
        rt::ResumeNext([&] { Line1->setX2(kSeekLeft + 39.6 * MP->network.downloadProgress()); });

    // The play time.
    if (SongSource != 11)
        rt::ResumeNext([&] { Echo->setCaption(MP->controls.currentPositionString()); });

    // The now-playing text.
    ShowNowPlayingText();

    // The status line scrolls.
    StatusScroller();

    if (SongSource == 11)
        return;

    // Progress, unless the knob is being dragged or the length is unknown.
    double duration = 0;
    rt::ResumeNext([&] { duration = MP->currentMedia.duration(); });
    if (duration > 0 && !Dragging) {
        rt::ResumeNext([&] { P1[0]->setLeft(SeekKnobLeft(MP->controls.currentPosition(), duration)); });
        rt::ResumeNext([&] { B1->setWidth(P1[0]->Left() + 20 - 260); });
    }

    // A lyrics file for the song has appeared (the lyrics search saved one):
    // show it. Only a safe name under the lyrics folder is ever looked at.
    if (Shown(::frmLrc) && PlayingList != 0) {
        rt::ResumeNext([&] {
            const QString path = LyricsFilePath(CurrentTitle);
            if (!path.isEmpty() && LyricsFileExists(path) && path != ::frmLrc->LRC1->LoadedFile()) {
                rt::DoEvents();
                ShowLrcNow();
            }
        });
    }

    // The lyrics follow the play time.
    if (Shown(::frmLrc) && LrcLoaded)
        LyricsSync();
}

// Keeps a now-playing text wider than the status stretch moving: one way it runs out
// at the left and comes back in at the right; back and forth it swings between its
// right end at the stretch's right edge and its left end at the left edge.
void frmMain::StatusScroller()
{
    rt::ResumeNext([&] {
        const double w = Echo1->Width();
        const double l = Echo1->Left();
        double left;
        if (w <= kStatusRight - kStatusLeft) {
            left = kStatusLeft;
        } else if (MarqueeOneWay) {
            left = l >= kStatusLeft - w ? l - kStatusStep : kStatusRight;
        } else if (!MarqueeDirection) {
            if (l >= kStatusRight - w) {
                left = l - kStatusStep;
            } else {
                left = kStatusRight - w;
                MarqueeDirection = true;
            }
        } else {
            if (l <= kStatusLeft) {
                left = l + kStatusStep;
            } else {
                left = kStatusLeft;
                MarqueeDirection = false;
            }
        }
        Echo1->setLeft(left);
    });
}

void frmMain::LyricsSync()
{
    rt::Long ms = 0;
    rt::ResumeNext([&] { ms = rt::CLng(1000 * MP->controls.currentPosition() + LrcOffset); });

    QString position = PositionText(ms);
    bool beforeEnd = false;
    rt::ResumeNext([&] { beforeEnd = IsBeforeLyricsEnd(position); });
    if (beforeEnd) {
        rt::ResumeNext([&] { ::frmLrc->LRC1->ShowAtTime(PositionText(ms)); });
        if (LrcOffset != 0) {
            rt::ResumeNext([&] {
                ::frmLrc->CheckLabel[2]->setCaption(QStringLiteral("offset=") + QString::number(LrcOffset));
            });
            rt::ResumeNext([&] { ::frmLrc->CheckLabel[2]->setVisible(true); });
        } else {
            rt::ResumeNext([&] { ::frmLrc->CheckLabel[2]->setVisible(false); });
        }
    }

    bool mismatch = false;
    if (OptionOn(CheckLyricsFormat))
        rt::ResumeNext([&] { mismatch = !LyricsMatchDuration(); });
    for (int i = 0; i <= 1; ++i)
        rt::ResumeNext([&] { ::frmLrc->CheckLabel[i]->setVisible(mismatch); });
}

// State 1: the song has ended (or was stopped).
void frmMain::SongEnd()
{
    PlayTicks = 0;
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("停止播放")); });
    rt::ResumeNext([&] { P1[0]->setLeft(kSeekLeft); });
    rt::ResumeNext([&] { B1->setWidth(20); });
    rt::ResumeNext([&] { Line1->setX1(B1->Left() + 10); });
    rt::ResumeNext([&] { Line1->setX2(B1->Left() + 30); });
    rt::ResumeNext([&] { Echo->setCaption(QStringLiteral("00:00")); });
    rt::ResumeNext([&] { Timer1.setEnabled(false); });

    bool rowsAfter = false;
    if (PlayMode == 2) {
        rt::ResumeNext([&] {
            rowsAfter = (PlayingList == 2 && PlayingRow < ::frmList->MSF1->Rows() - 1) ||
                        (PlayingList == 1 && PlayingRow < ::frmList->MSF->Rows() - 1);
        });
    }
    const int direction = SongEndDirection(PlayMode, rowsAfter);
    if (direction != 0)
        rt::ResumeNext([&] { PlayNext(direction); });
}
