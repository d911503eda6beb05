// The screen, the pointer and the foreground window as the program sees them.
#pragma once

#include <QPoint>
#include <QRectF>
#include <functional>

class QWidget;

namespace rt {

class Form;

// Size of the primary screen in twips (1024 x 768 pixels give 15360 x 11520).
double ScreenWidthTwips();
double ScreenHeightTwips();

// The part of the primary screen that windows may take (without the panels the
// desktop keeps for itself), in twips; empty without a screen.
QRectF AvailableAreaTwips();

// The pointer's position on the screen in pixels. Tests put their own position in
// place through the hook; an empty hook gives the real pointer again.
QPoint GetCursorPos();
void SetCursorPosHook(std::function<QPoint()> hook);

// The window that has the keyboard focus (nullptr when the program has none), and the
// form it belongs to. Tests replace the answer through the hook.
QWidget *ForegroundWindow();
Form *ForegroundForm();
void SetForegroundWindowHook(std::function<QWidget *()> hook);

} // namespace rt
