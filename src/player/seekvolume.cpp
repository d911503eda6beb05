// Seek and volume on the main window: the progress knob P1 on its track, a click on
// the filled part B1 or on the bare track of the skin background Image1, and the
// volume knob P2 with its filled part B2. The knob pictures are held by the hidden
// elements 1 (normal), 2 (pressed) and 3 (hover) of each knob array.
#include "player/seekvolume.h"

#include "player/frmMain.h"

#include "app/config.h"
#include "app/globals.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "video/MTV.h"

// Pins a value to the range low to high, both ends included. For example, with low 100 and high
// 500, a left of 600 gives 500, 40 gives 100, and 300 stays 300.
double ClampKnob(double left, double low, double high)
{
    if (left <= low)
        return low;
    if (left >= high)
        return high;
    return left;
}

// The knob's left edge lies as far along its travel as the position is along the song's duration.
// For example, half-way through the song puts it at kSeekKnobLeft plus half of kSeekKnobTravel.
double SeekKnobLeft(double position, double duration)
{
    return kSeekKnobLeft + kSeekKnobTravel * position / duration;
}

double SeekPosition(double knobLeft, double duration)
{
    // This is the inverse of SeekKnobLeft, written as (knobLeft − kSeekKnobLeft) × duration /
    // kSeekKnobTravel. A knob at kSeekKnobLeft gives position 0.
    return knobLeft * (duration / kSeekKnobTravel) - (duration / kSeekKnobTravel) * kSeekKnobLeft;
}

double SeekFillWidth(double knobLeft)
{
    // The filled part B1 reaches from the start of the travel to the knob's left edge.
    return knobLeft - kSeekKnobLeft;
}

std::optional<double> DragSeekKnob(bool playing, int songSource, int button, double knobLeft, double grabX, double x)
{
    // A drag moves the knob only while a song plays, for a source other than 11, and with the left
    // button held. A knob already outside its travel is not moved.
    if (!playing || songSource == 11 || button != rt::vbLeftButton || knobLeft < kSeekKnobLeft ||
        knobLeft > kSeekKnobRight)
        return std::nullopt;
    // The knob moves by how far the pointer has gone from where it was grabbed. For example, a
    // knob at 1000, grabbed at 40, with the pointer now at 90, moves to 1050 before clamping.
    return ClampKnob(knobLeft - grabX + x, kSeekKnobLeft, kSeekKnobRight);
}

double SeekKnobCentredAt(double x, double knobWidth)
{
    // Centres the knob on x and keeps it within its travel.
    return ClampKnob(x - knobWidth / 2, kSeekKnobLeft, kSeekKnobRight);
}

bool InSeekZone(double x, double y, double knobTop, double knobWidth)
{
    // The zone reaches one knob width past the travel's right end and 80 below the knob's top.
    return x >= kSeekKnobLeft && x <= kSeekKnobRight + knobWidth && y >= knobTop && y <= knobTop + 80;
}

std::optional<VolumeKnob> DragVolumeKnob(int button, double knobLeft, double x)
{
    if (button != rt::vbLeftButton || knobLeft < kVolumeKnobLeft || knobLeft > kVolumeKnobRight)
        return std::nullopt;
    VolumeKnob knob;
    // The pointer is measured from 80 into the knob, so the knob moves by x − 80.
    knob.left = ClampKnob(knobLeft + x - 80, kVolumeKnobLeft, kVolumeKnobRight);
    // The volume fill is the knob's left edge less 2350.
    knob.fill = knob.left - 2350;
    // Each twip past the travel's start adds 0.122 to the volume, rounded down. For example, 500
    // twips gives Int(61.0) = 61.
    knob.volume = static_cast<int>(rt::Int((knob.left - kVolumeKnobLeft) * 0.122));
    return knob;
}

// ---- Progress knob -------------------------------------------------------------------

void frmMain::P1_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)Y;
    if (Index != 0)
        return;
    if (Button == rt::vbLeftButton && SongSource != 11) {
        // This is the grab point that P1_MouseMove hands to DragSeekKnob.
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
    rt::ResumeNext([&] { P1[0]->setMousePointer(MP->playState() == rt::mpsPlaying ? rt::vbCustom : rt::vbDefault); });
    rt::ResumeNext([&] { P1[0]->setPicture(P1[3]->Picture()); });
    rt::ResumeNext([&] {
        const std::optional<double> left = DragSeekKnob(MP->playState() == rt::mpsPlaying, SongSource, Button,
                                                        P1[0]->Left(), DragStartX, X);
        if (left) {
            P1[0]->setLeft(*left);
            // The fill width is taken from the knob's left edge as set, so it follows the clamped
            // place.
            B1->setWidth(SeekFillWidth(P1[0]->Left()));
        }
    });
}

void frmMain::P1_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index != 0)
        return;
    // The seek happens on release only, and only while playing. Moving the knob alone does not
    // change the position.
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
    rt::ResumeNext([&] { P1[0]->setLeft(SeekKnobCentredAt(x, P1[0]->Width())); });
    rt::ResumeNext([&] { B1->setWidth(SeekFillWidth(P1[0]->Left())); });
}

// Seeks the player to the knob's place.
void frmMain::SeekToKnob()
{
    MP->controls.setCurrentPosition(SeekPosition(P1[0]->Left(), MP->currentMedia.duration()));
}

// ---- The filled part of the progress track ------------------------------------------

void frmMain::B1_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Shift, (void)X, (void)Y;
    // The custom pointer is set only by the move handlers, while the pointer is over the track and
    // a song plays.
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
    // X here is measured within B1, so B1's left edge is added to get the window position that
    // PlaceSeekKnob expects.
    PlaceSeekKnob(B1->Left() + X);
    rt::ResumeNext([&] { SeekToKnob(); });
}

// ---- The skin background: the bare track (and the window drag) ------------------------

void frmMain::Image1_MouseDown(int Button, int Shift, double X, double Y)
{
    // The window drag gets phase 0 on press, 1 on move and 2 on release, so each of the three
    // Image1 handlers passes it on.
    Image1_Drag(0, Button, Shift, X, Y);
    if (Button == rt::vbLeftButton && Image1->MousePointer() == rt::vbCustom && MP->playState() == rt::mpsPlaying)
        P1[0]->setPicture(P1[2]->Picture());
}

void frmMain::Image1_MouseMove(int Button, int Shift, double X, double Y)
{
    // The pointer shape set here is what the press and release handlers later test to decide on a
    // seek.
    if (InSeekZone(X, Y, P1[0]->Top(), P1[0]->Width()) && MP->playState() == rt::mpsPlaying) {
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
        seek = Button == rt::vbLeftButton && Image1->MousePointer() == rt::vbCustom &&
               MP->playState() == rt::mpsPlaying;
    });
    if (!seek)
        return;
    // X from the background is passed as it stands.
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
    // While the player is muted, the knob neither moves nor changes the volume.
    if (muted)
        return;
    rt::ResumeNext([&] { P2[0]->setPicture(P2[3]->Picture()); });
    const std::optional<VolumeKnob> knob = DragVolumeKnob(Button, P2[0]->Left(), X);
    if (!knob)
        return;
    rt::ResumeNext([&] { P2[0]->setLeft(knob->left); });
    rt::ResumeNext([&] { B2->setWidth(knob->fill); });
    const int n = knob->volume;
    rt::ResumeNext([&] { MP->settings.setVolume(n); });
    rt::ResumeNext([&] { P2[0]->setToolTipText(QStringLiteral("音量:") + QString::number(n) + QStringLiteral("%")); });
    // The video window's player copies the main player's volume, so the two stay level.
    rt::ResumeNext([&] { ::MTV->WMP->settings.setVolume(MP->settings.volume()); });
}

void frmMain::P2_MouseUp(int Index, int Button, int Shift, double X, double Y)
{
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index != 0)
        return;
    rt::ResumeNext([&] { P2[0]->setPicture(P2[1]->Picture()); });
    // The setting is written on release, not on every move of the drag.
    rt::ResumeNext([&] { SaveConfig(); });
    rt::ResumeNext([&] { Echo1->setCaption(QStringLiteral("准备就绪")); });
}
