// The level meter: 17 segmented bars drawn in the main window's picFrequency from
// the first 17 bytes of each 100 ms buffer recorded from the default recording
// device, read by the main window's Timer6 while the meter is shown and the player
// plays.
#pragma once

#include <QByteArray>

// Opens the capture (closing one still open first), queues the buffer, starts
// recording and switches the meter's timer on; without a recording device the timer
// stays off and nothing is shown.
void StartWaveIn();
// Switches the meter's timer off, stops and closes an open capture.
void StopWaveIn();
// When the buffer is full: copies it into WaveBytes, queues it again and draws it.
void ReadWaveBuffer();
// Draws the 17 bars from bytes 0 to 16 of WaveBytes.
void DrawLevelBars();
// Draws the 17 bars at level 1 (only each bar's bottom segment lit).
void DrawIdleBars();
// True while a capture is open.
bool WaveInOpen();

// The copy of the last recorded buffer.
extern QByteArray WaveBytes;
