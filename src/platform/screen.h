// The screen, the pointer and the foreground window as the program sees them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace rt {

class Form;

// Size of the primary screen in twips (1024 x 768 pixels give 15360 x 11520).
double ScreenWidthTwips();
double ScreenHeightTwips();

// One screen of the desktop, in pixels: all of it, and the part that windows may take
// (without the panels the desktop keeps for itself).
struct ScreenArea {
    QRect geometry;
    QRect available;
};

// The available area of the screen under a window, in pixels: the screen that holds
// the largest part of the window; the primary one (screens[primary]) when the window
// lies on no screen or as much on the primary as on the best other. Empty without
// screens.
QRect AvailableAreaUnder(const QRect &window, const std::vector<ScreenArea> &screens, size_t primary);

// The available area, in twips, of the screen under a window placed in twips (the
// primary screen's when the window lies on none); empty without a screen.
QRectF AvailableAreaTwips(const QRectF &window);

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
