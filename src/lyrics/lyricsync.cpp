#include "lyrics/lyricsync.h"

#include "app/globals.h"
#include "platform/mediaplayer.h"
#include "platform/numbers.h"
#include "player/frmMain.h"

#include <cmath>

bool IsBeforeLyricsEnd(QString &Position)
{
    if (::frmMain->MP->playState() != rt::mpsPlaying)
        return false;
    return static_cast<float>(rt::Val(Position)) < LrcLength;
}

bool LyricsMatchDuration()
{
    // The length goes through its text, as the player reports it to the program.
    const double duration = rt::Val(QString::number(::frmMain->MP->currentMedia.duration(), 'g', 15));
    return std::fabs(duration - static_cast<double>(LrcLength)) < 40;
}
