// The choices of the playback heartbeat (heartbeat.cpp), as functions of plain values:
// what a song that fails leads to, how the connect watch counts, how long a song has
// played, and what the end of a song plays next. The heartbeat reads the player, the
// options and the shared variables, asks these, and carries out the answer.
#pragma once

#include <QString>

// What went wrong with the playing song.
enum class PlayFailure { ConnectTimeout, MediaError, DeadLink };

// The step a failure leads to: the searched song's next stored address, the next
// song, or giving up on a radio station.
enum class FailureStep { NextAddress, NextSong, RadioGiveUp };

struct FailureDecision {
    FailureStep step = FailureStep::NextSong;
    QString status;          // the status line's words; "" for the next address (none)
    bool markRowRed = false; // the play-list row the player rejected turns red
};

// The first step that applies: a searched song (source 2) that has not tried its last
// stored address (slot 19) tries the next one; any other song but a radio station
// (source 11) gives way to the next song, saying why; a radio station is given up.
// Only a media error of a play-list song (source 0, list 1) marks its row.
FailureDecision DecideFailure(PlayFailure trigger, int songSource, int storedAddressIndex, int playingList);

// One tick of the connect watch while the player connects or buffers.
enum class ConnectWatchStep {
    Reset,    // the time-out option is off or no grid song plays: the count goes to 0
    Count,    // one more connecting tick
    TimedOut, // the count is full: the failure step, then the count goes to 0
};
ConnectWatchStep DecideConnectWatch(bool timeoutOption, int playingList, int connectTicks);

// The playing count after one more tick of a playing song: it grows up to 6000; past
// 30 ticks the song has connected and the connect count may be cleared.
struct PlayCount {
    int ticks = 0;
    bool connected = false;
};
PlayCount NextPlayCount(int ticks);

// What the end of a song plays by the play mode: the direction for PlayNext (3 the
// same song again, 2 the next row, 4 a random row), or 0 for nothing. Mode 0 plays
// nothing, 1 repeats the song, 2 goes on unless the playing row was the grid's last
// (rowsAfterPlaying false), 3 goes on and wraps, 4 draws a random row.
int SongEndDirection(int playMode, bool rowsAfterPlaying);
