/*
 * Converts Qt's mouse-button and keyboard-modifier flags into the summed values event handlers
 * receive, one bit per flag present.
 */
#include "mouse.h"

namespace rt {

int ButtonValue(Qt::MouseButtons buttons)
{
    int v = 0;
    if (buttons & Qt::LeftButton)
        v |= vbLeftButton;
    if (buttons & Qt::RightButton)
        v |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        v |= vbMiddleButton;
    // Left and right held together give 1 | 2 = 3; any other Qt button adds nothing.
    return v;
}

int ShiftValueOf(Qt::KeyboardModifiers modifiers)
{
    int v = 0;
    if (modifiers & Qt::ShiftModifier)
        v |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        v |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        v |= vbAltMask;
    return v;
}

} // namespace rt
