// Mouse and keyboard state as the program's event handlers receive them.
#pragma once

#include <QMouseEvent>
#include <functional>

namespace rt {

// Button values: 1 left, 2 right, 4 middle (on a move: the buttons held, added up).
enum MouseButtonValue { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
// Shift values: 1 Shift, 2 Ctrl, 4 Alt, added up.
enum ShiftValue { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

int ButtonValue(Qt::MouseButtons buttons);
int ShiftValueOf(Qt::KeyboardModifiers modifiers);

// Mouse handlers get the button, the shift state and x, y in twips relative to the
// control that receives the event. Handlers of a control array get the index first.
using MouseHandler = std::function<void(int Button, int Shift, double X, double Y)>;
using IndexedMouseHandler = std::function<void(int Index, int Button, int Shift, double X, double Y)>;

} // namespace rt
