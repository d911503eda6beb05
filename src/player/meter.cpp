#include "player/meter.h"

#include "app/globals.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/wavein.h"
#include "player/frmMain.h"

#include <memory>

QByteArray WaveBytes;

namespace {

// The one capture of the meter; empty while closed.
std::unique_ptr<rt::WaveInCapture> &Capture()
{
    static std::unique_ptr<rt::WaveInCapture> capture;
    return capture;
}

// Draws every bar at the level its byte gives (or the fixed level, when >= 0).
void DrawBars(int fixedLevel, bool pump)
{
    rt::PictureBox *pic = frmMain->picFrequency;
    rt::Integer x = BarGap;
    for (rt::Integer i = 0; i <= BarLast; ++i) {
        const double level = fixedLevel >= 0
                                 ? fixedLevel
                                 : rt::CInt(static_cast<unsigned char>(WaveBytes.at(i)) / 255.0 * MeterHeight);
        if (pump)
            rt::DoEvents();
        for (rt::Integer j = 0; j <= BarRows; ++j) {
            const bool lit = (1.0 - static_cast<double>(j) / BarRows) * 255 <= level;
            pic->Line(x, 3 * j, x + BarWidth, 3 * j + 1, lit ? BarOnColor : BarOffColor, rt::PictureBox::BoxFilled);
        }
        x += BarWidth + BarGap;
    }
    pic->Refresh();
}

} // namespace

bool WaveInOpen()
{
    return Capture() && Capture()->IsOpen();
}

void StartWaveIn()
{
    rt::ErrorExit([&] {
        // A capture still open (the stop button leaves it open) is closed first.
        if (Capture())
            StopWaveIn();
        auto capture = rt::CreateWaveIn();
        if (!capture || !capture->Open())
            return;
        Capture() = std::move(capture);
        frmMain->Timer6.setEnabled(true);
    });
}

void StopWaveIn()
{
    rt::ErrorExit([&] {
        frmMain->Timer6.setEnabled(false);
        if (auto capture = std::move(Capture()))
            capture->Close();
    });
}

void ReadWaveBuffer()
{
    rt::ErrorExit([&] {
        rt::WaveInCapture *capture = Capture().get();
        if (!capture || !capture->Done())
            return;
        WaveBytes = capture->Take();
        // The buffer belongs to the device again from here on.
        if (capture->Requeue() && WaveBytes.size() >= 17)
            DrawLevelBars();
    });
}

void DrawLevelBars()
{
    rt::ErrorExit([&] {
        if (WaveBytes.size() <= BarLast)
            return;
        DrawBars(-1, true);
    });
}

void DrawIdleBars()
{
    rt::ErrorExit([&] { DrawBars(1, false); });
}

// ---- The main window's part of the meter -----------------------------------------

void frmMain::Timer6_Timer()
{
    if (Frame1->Visible() && MP->playState() == rt::mpsPlaying)
        ReadWaveBuffer();
}

void frmMain::picFrequency_Click()
{
    StopWaveIn();
    Frame1->hide();
    MP->setVisible(true);
}
