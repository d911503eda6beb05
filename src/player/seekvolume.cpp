// Seek and volume on the main window: the progress knob P1 on its track, a click on
// the filled part B1 or on the bare track of the skin background Image1, and the
// volume knob P2 with its filled part B2. The knob pictures are held by the hidden
// elements 1 (normal), 2 (pressed) and 3 (hover) of each knob array.
#include "player/frmMain.h"

#include "app/config.h"
#include "app/globals.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "video/MTV.h"

namespace {

// The progress knob's right end and the volume knob's travel, in twips.
constexpr double kSeekRight = frmMain::kSeekLeft + frmMain::kSeekTravel;
constexpr double kVolumeLeft = 2360;
constexpr double kVolumeRight = 3180;

double Clamp(double left, double low, double high)
{
    if (left <= low)
        return low;
    if (left >= high)
        return high;
    return left;
}

} // namespace

// ---- Progress knob -------------------------------------------------------------------

void frmMain::P1_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    if (Index != 0)
        return;
    if (Button == rt::vbLeftButton && SongSource != 11) {
        DragStartX = rt::CInt(X);
        Dragging = true;
        P1[0]->setPicture(P1[2]->Picture());
    }
}

void frmMain::P1_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    if (Index != 0)
        return;
    rt::ResumeNext([&] {
        P1[0]->setMousePointer(MP->playState() == rt::mpsPlaying ? rt::vbCustom : rt::vbDefault);
    });
    rt::ResumeNext([&] { P1[0]->setPicture(P1[3]->Picture()); });
    rt::ResumeNext([&] {
        const double left = P1[0]->Left();
        if (MP->playState() == rt::mpsPlaying && SongSource != 11 && Button == rt::vbLeftButton && left >= kSeekLeft &&
            left <= kSeekRight) {
            // The knob keeps the point where it was grabbed under the pointer.
            P1[0]->setLeft(Clamp(left - DragStartX + X, kSeekLeft, kSeekRight));
            B1->setWidth(P1[0]->Left() - kSeekLeft);
        }
    });
}

void frmMain::P1_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index != 0)
        return;
    Dragging = false;
    if (MP->playState() == rt::mpsPlaying) {
        rt::ResumeNext([&] { SeekToKnob(); });
        rt::ResumeNext([&] { P1[0]->setPicture(P1[1]->Picture()); });
    }
}

// Puts the progress knob centred at x (twips in the window), within its travel, with
// the filled part under it.
void frmMain::PlaceSeekKnob(double x)
{
    rt::ResumeNext([&] { P1[0]->setLeft(x - P1[0]->Width() / 2); });
    rt::ResumeNext([&] { P1[0]->setLeft(Clamp(P1[0]->Left(), kSeekLeft, kSeekRight)); });
    rt::ResumeNext([&] { B1->setWidth(P1[0]->Left() - kSeekLeft); });
}

// Seeks the player to the knob's place: (Left - 240) of 3720 twips of the duration.
void frmMain::SeekToKnob()
{
    const double d = MP->currentMedia.duration();
    MP->controls.setCurrentPosition(P1[0]->Left() * (d / kSeekTravel) - (d / kSeekTravel) * kSeekLeft);
}

// ---- The filled part of the progress track ------------------------------------------

void frmMain::B1_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    if (Button == rt::vbLeftButton && MP->playState() == rt::mpsPlaying && B1->MousePointer() == rt::vbCustom)
        P1[0]->setPicture(P1[2]->Picture());
}

void frmMain::B1_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    B1->setMousePointer(MP->playState() == rt::mpsPlaying ? rt::vbCustom : rt::vbDefault);
    P1[0]->setPicture(P1[3]->Picture());
}

void frmMain::B1_MouseUp(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    bool seek = false;
    rt::ResumeNext([&] {
        seek = Button == rt::vbLeftButton && MP->playState() == rt::mpsPlaying && B1->MousePointer() == rt::vbCustom;
    });
    if (!seek)
        return;
    PlaceSeekKnob(B1->Left() + X);
    rt::ResumeNext([&] { SeekToKnob(); });
}

// ---- The skin background: the bare track (and the window drag) ------------------------

void frmMain::Image1_MouseDown(int Button, int Shift, double X, double Y)
{
    Image1_Drag(0, Button, Shift, X, Y);
    if (Button == rt::vbLeftButton && Image1->MousePointer() == rt::vbCustom && MP->playState() == rt::mpsPlaying)
        P1[0]->setPicture(P1[2]->Picture());
}

void frmMain::Image1_MouseMove(int Button, int Shift, double X, double Y)
{
    // The seek zone: the knob's travel plus its width, 80 twips down from its top.
    const double top = P1[0]->Top();
    const bool inZone = X >= kSeekLeft && X <= kSeekRight + P1[0]->Width() && Y >= top && Y <= top + 80;
    if (inZone && MP->playState() == rt::mpsPlaying) {
        Image1->setMousePointer(rt::vbCustom);
        B1->setMousePointer(rt::vbCustom);
        P1[0]->setPicture(P1[3]->Picture());
    } else {
        Image1->setMousePointer(rt::vbDefault);
        B1->setMousePointer(rt::vbDefault);
        P1[0]->setPicture(P1[1]->Picture());
    }
    Image1_Drag(1, Button, Shift, X, Y);
}

void frmMain::Image1_MouseUp(int Button, int Shift, double X, double Y)
{
    rt::ResumeNext([&] { Image1_Drag(2, Button, Shift, X, Y); });
    bool seek = false;
    rt::ResumeNext([&] {
        seek = Button == rt::vbLeftButton && Image1->MousePointer() == rt::vbCustom && MP->playState() == rt::mpsPlaying;
    });
    if (!seek)
        return;
    PlaceSeekKnob(X);
    rt::ResumeNext([&] { SeekToKnob(); });
}

// ---- Volume knob -----------------------------------------------------------------------

void frmMain::P2_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index == 0)
        P2[0]->setPicture(P2[2]->Picture());
}

void frmMain::P2_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    if (Index != 0)
        return;
    bool muted = false;
    rt::ResumeNext([&] { muted = MP->settings.mute(); });
    if (muted)
        return;
    rt::ResumeNext([&] { P2[0]->setPicture(P2[3]->Picture()); });
    const double left = P2[0]->Left();
    if (Button != rt::vbLeftButton || left < kVolumeLeft || left > kVolumeRight)
        return;
    // The point 80 twips right of the knob's left edge follows the pointer.
    rt::ResumeNext([&] { P2[0]->setLeft(Clamp(left + X - 80, kVolumeLeft, kVolumeRight)); });
    rt::ResumeNext([&] { B2->setWidth(P2[0]->Left() - 2350); });
    const int n = static_cast<int>(rt::Int((P2[0]->Left() - kVolumeLeft) * 0.122));
    rt::ResumeNext([&] { MP->settings.setVolume(n); });
    rt::ResumeNext([&] { P2[0]->setToolTipText(QStringLiteral("音量:") + QString::number(n) + QStringLiteral("%")); });
    rt::ResumeNext([&] { ::MTV->WMP->settings.setVolume(MP->settings.volume()); });
}

void frmMain::P2_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index != 0)
        return;
    rt::ResumeNext([&] { P2[0]->setPicture(P2[1]->Picture()); });
    rt::ResumeNext([&] { SaveConfig(); });
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("准备就绪")); });
}
