// The pointer watch's choice while the main window is docked at the top screen edge
// (slides.cpp), as a function of plain values; and whether the windows' places belong
// to the top-edge hiding now.
#pragma once

#include <QPoint>

// True when the pointer (screen pixels) has left the docked windows: left of the
// window's column or right of it, or below the lowest window (`below`: the height of
// the window, with the list window's when that shows). Every bound lies 20 twips
// outside the windows and is rounded to whole pixels; above them is no bound.
bool PointerLeftDockedWindows(QPoint pointer, double left, double width, double below);

// True while the main window stands docked at the top screen edge, slides up to hide
// there or back down, or hides there (a strip of it on the screen).
bool MainWindowAtTopEdge();
