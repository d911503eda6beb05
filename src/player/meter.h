// The level meter's sound capture, drawn by the main window's Timer6 while open.
#pragma once

// Opens the capture and switches the meter's timer on.
void StartWaveIn();
// Switches the meter's timer off and closes the capture.
void StopWaveIn();
