// Docking of the satellite windows, the rounded window outline and the small shell
// services every window relies on.
//
// DockedWindows (globals.h) holds one flag per DockSlot; a set flag means the window
// follows the main window. DockChildWindows puts every flagged window back in its
// place; a window that is not loaded is skipped (it is placed by its own load when it
// is opened again).
#pragma once

#include "platform/forms.h"

#include <QString>

class QWidget;

// Moves every window whose docking flag is set to its docking place, slots 0 to 8 in
// order: the list window under the main window, the lyrics chooser centred over the
// lyrics window (after the lyrics window has been placed), the others one twip right
// of the main window's right edge at its Top. Only Left and Top change; hidden windows
// move as well and stay hidden.
void DockChildWindows();

// Keeps the main window and the docked windows that show on the available area of the
// screen the main window is on (the primary screen when it is on none): the main
// window moves first, only as far as those windows need, so that they fit where they
// can (the main window itself always does), then a docked window that shows and
// still lies partly outside (a screen too small for the group) moves inside on its
// own. The window of shownSlot (one that shows or docks right now) counts whether it
// shows yet or not. Hidden docked windows count for nothing and stay at their docking
// place, also partly outside: they are placed again when they show. Sizes do not
// change. Run at start, once every window is loaded, whenever a side window docks and
// whenever a docked window shows; not while the main window hides at the top screen
// edge, slides there or back, or stands docked there.
void KeepWindowsOnScreen(int shownSlot = -1);

// A window that docks in the slot has shown: while its docking flag is set and the
// main window is loaded, the group is kept on the screen (KeepWindowsOnScreen, the
// slot's window counted). The skinned chrome reports every show of its window here.
// While a DeferGroupPlacementUntilOutgoingHidden lives, the placement waits for its end.
void DockedWindowShown(int slot);

// Defers the group's placement until the outgoing windows have hidden. Held over a
// window's show and the hiding of the windows that make way for it (a window opened in
// the place at the main window's right edge shows first, and the others hide after it,
// by its own layout pass or by the caller): a docked window that shows meanwhile does
// not place the group at once; the group is kept on the screen once, when the
// outermost guard ends, for the windows that show then, so that a window on its way
// out moves nothing. Nothing is placed when no docked window showed meanwhile. The
// skinned chrome holds one over every show of its window (its own layout pass
// included); whoever hides other windows after a show holds one around both.
class DeferGroupPlacementUntilOutgoingHidden {
public:
    DeferGroupPlacementUntilOutgoingHidden();
    ~DeferGroupPlacementUntilOutgoingHidden();
    DeferGroupPlacementUntilOutgoingHidden(const DeferGroupPlacementUntilOutgoingHidden &) = delete;
    DeferGroupPlacementUntilOutgoingHidden &operator=(const DeferGroupPlacementUntilOutgoingHidden &) = delete;
};

// The singer, picture list, monitor and lyrics windows share one place at the main
// window's right edge: when one of them shows, the others that are loaded hide.
void GiveWayAtRightEdge(const rt::Form &shown);

// The windows the main window's tabs and video button open in that place.
enum class SideWindow { Lyrics, Singer, Pictures, Albums, Video };

// The form of a side window (loaded when it is not).
rt::Form &SideWindowForm(SideWindow window);

// Opening a side window: the monitor window and every other side window hide (each
// loaded when it is not), and a video that plays stops unless the video window is the
// one opened.
void HideOtherSideWindows(SideWindow opened);

// A tab (or the video button) inverts its side window's visibility; when the window
// now shows, the others make way (HideOtherSideWindows) before the group is kept on
// the screen (DeferGroupPlacementUntilOutgoingHidden). Returns whether the window
// shows.
bool ToggleSideWindow(SideWindow window);

// Test seam: the window DockChildWindows treats as the window of a slot (nullptr: the
// program's own window again).
void SetDockedWindowForTest(int slot, rt::Form *window);

// The main window's form object, without loading it (its place and size live on
// while it is unloaded).
rt::Form &MainWindow();

// Gives the window a rounded-rectangle outline over its current size (twips / 15,
// rounded to whole pixels) with corner ellipses of 5 x 5 pixels.
void RoundWindow(rt::Form &W);

// The program folder, ending in "/".
QString AppPath();

// Opens a document or web address with the user's associated program. The result is
// the shell's answer (33 when the request was passed on, 2 when it failed).
long ShellOpen(const QString &Target);

// The folder picker: the chosen folder, or "" when the user cancels.
QString BrowseForFolder(QWidget *OwnerWindow, const QString &Title);
