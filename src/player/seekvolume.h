// The arithmetic of the main window's two knobs (seekvolume.cpp), as functions of
// plain values: where the progress knob stands for a play position and the position it
// stands for, where a drag or a click puts it, the bare track's seek zone, and where a
// drag puts the volume knob with the volume it sets. All places are twips.
#pragma once

#include <optional>

// The progress knob's track: its Left runs from 240 to 240 + 3720.
inline constexpr double kSeekKnobLeft = 240;
inline constexpr double kSeekKnobTravel = 3720;
inline constexpr double kSeekKnobRight = kSeekKnobLeft + kSeekKnobTravel;
// The volume knob's Left runs from 2360 to 3180.
inline constexpr double kVolumeKnobLeft = 2360;
inline constexpr double kVolumeKnobRight = 3180;

// left held within low..high.
double ClampKnob(double left, double low, double high);

// The progress knob's Left for a position of a song of `duration` seconds (> 0).
double SeekKnobLeft(double position, double duration);
// The position (seconds) the progress knob's Left stands for.
double SeekPosition(double knobLeft, double duration);
// The filled part of the progress track under a knob at knobLeft.
double SeekFillWidth(double knobLeft);

// The knob dragged: while a song plays (not a radio station, source 11) with the left
// button held and the knob on its track, the point where it was grabbed (grabX, in the
// knob) stays under the pointer (x, in the knob), within the track. None when it stays.
std::optional<double> DragSeekKnob(bool playing, int songSource, int button, double knobLeft, double grabX, double x);
// A click on the track at x (in the window): the knob centred under it, within the track.
double SeekKnobCentredAt(double x, double knobWidth);
// The bare track's seek zone: the knob's travel plus its width, 80 down from its top.
bool InSeekZone(double x, double y, double knobTop, double knobWidth);

struct VolumeKnob {
    double left = 0;  // the knob's Left
    double fill = 0;  // the width of the filled part of its track
    int volume = 0;   // the player's volume, 0..100
};
// The volume knob dragged with the left button while it is on its track: the point 80
// right of its left edge follows the pointer (x, in the knob), within the track. None
// when it stays.
std::optional<VolumeKnob> DragVolumeKnob(int button, double knobLeft, double x);
