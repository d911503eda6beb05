#include "player/meter.h"

#include "player/frmMain.h"

// For now only the meter's timer; the capture comes with the level meter.
void StartWaveIn()
{
    frmMain->Timer6.SetEnabled(true);
}

// For now only the meter's timer; the capture comes with the level meter.
void StopWaveIn()
{
    frmMain->Timer6.SetEnabled(false);
}
