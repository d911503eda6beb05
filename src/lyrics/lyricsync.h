// The two tests that keep the lyrics display in step with the playing song: whether a
// play position still lies within the lyrics, and whether the lyrics fit the song's
// length.
#pragma once

#include <QString>

// True when the main player plays and the number at the start of Position (seconds)
// lies below the lyrics' length LrcLength.
bool IsBeforeLyricsEnd(QString &Position);

// True when the main player's media length and LrcLength differ by less than 40
// seconds; False when they differ by 40 or more.
bool LyricsMatchDuration();
