// The skinned chrome that every secondary window wears: eight skin pieces around the
// content, the close button with its normal, pressed and hover pictures, the arrow
// picture left of it, the drag by the title pieces, the drop test that snaps the
// window back into its docking place, and the docked group kept on the screen whenever
// the window shows while docked.
//
// A window owns one SkinChrome, makes its controls in CreateControls() and has the
// handlers under the program's names, which call into the chrome. The common ones come
// from SkinChromeHandlers<W>; a window that differs declares its own of the same name:
//
//   class About : public rt::Form, public SkinChromeHandlers<About> {
//   public:
//       SkinChrome chrome{*this, dockAbout};
//       void T1_Click();
//   protected:
//       void CreateControls() override { ...; chrome.Create(QStringLiteral("关于"));
//                                        chrome.Connect(this); ... }
//       void Form_Resize() override { ...; chrome.Layout(); ...; RoundWindow(*this); }
//   };
//
// Windows that differ build their handlers from the parts: KeepDragOrigin, Drag,
// GripResize, ResetCloseButton, DropTest / DropAt, PressCloseButton, HoverCloseButton.
// Connect() wires whichever of the handlers the window has (they must be public).
#pragma once

#include "app/globals.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QString>

class SkinChrome {
public:
    // dockSlot: the window's element of DockedWindows, or -1 for a window that does
    // not dock.
    explicit SkinChrome(rt::Form &form, int dockSlot = -1) : form_(form), slot_(dockSlot) {}
    SkinChrome(const SkinChrome &) = delete;
    SkinChrome &operator=(const SkinChrome &) = delete;

    // The chrome's controls, under the program's names.
    rt::ControlArray<rt::Image> skins;      // 0..7: the skin pieces; 0 to 2 drag
    rt::Ctl<rt::Image> T1, T2, T3, T4;      // close button; holders normal, pressed, hover
    rt::Ctl<rt::Image> I1, I2, I3;          // the arrow left of the close button; holders

    // Makes the controls on the window (from CreateControls): the eight pieces (piece
    // 0 carries the title), T1 at Top 120 and I1, both 165 x 165 twips, over piece 2,
    // and the hidden holders. With grip, piece 7 shows the diagonal sizing pointer.
    // From then on every show of the window goes to DockedWindowShown with its slot,
    // and the group is placed once the show (its first layout pass included) is done.
    void Create(const QString &title, bool grip = false);

    // The start of a skinned side window's design (from CreateControls): the window's
    // width and height, a white background and no task bar button, then the chrome as
    // Create makes it. Returns the window's widget, the parent of its controls.
    QWidget *DesignWindow(const QString &title, double width, double height, bool grip = false);

    // Wires the window's handlers that exist: skins_MouseDown/MouseMove/MouseUp,
    // T1_Click, T1_MouseDown, T1_MouseMove.
    template <class W>
    void Connect(W *w)
    {
        if constexpr (requires { w->skins_MouseDown(0, 0, 0, 0.0, 0.0); })
            skins.MouseDown = [w](int i, int b, int s, double x, double y) { w->skins_MouseDown(i, b, s, x, y); };
        if constexpr (requires { w->skins_MouseMove(0, 0, 0, 0.0, 0.0); })
            skins.MouseMove = [w](int i, int b, int s, double x, double y) { w->skins_MouseMove(i, b, s, x, y); };
        if constexpr (requires { w->skins_MouseUp(0, 0, 0, 0.0, 0.0); })
            skins.MouseUp = [w](int i, int b, int s, double x, double y) { w->skins_MouseUp(i, b, s, x, y); };
        if constexpr (requires { w->T1_Click(); })
            T1->Click = [w] { w->T1_Click(); };
        if constexpr (requires { w->T1_MouseDown(0, 0, 0.0, 0.0); })
            T1->MouseDown = [w](int b, int s, double x, double y) { w->T1_MouseDown(b, s, x, y); };
        if constexpr (requires { w->T1_MouseMove(0, 0, 0.0, 0.0); })
            T1->MouseMove = [w](int b, int s, double x, double y) { w->T1_MouseMove(b, s, x, y); };
    }

    // ---- The common handlers --------------------------------------------------
    // skins_MouseDown: keeps the drag origin.
    void MouseDown(int Index, int Button, int Shift, double X, double Y);
    // skins_MouseMove: drags by pieces 0 to 2 (errors ignored, statement by
    // statement), then gives the close button its normal picture.
    void MouseMove(int Index, int Button, int Shift, double X, double Y);
    // skins_MouseUp: the drop test against the main window's right edge.
    void MouseUp(int Index, int Button, int Shift, double X, double Y);

    // ---- The parts ------------------------------------------------------------
    // Left button only: DragX = X, DragY = Y rounded to a 16-bit integer.
    static void KeepDragOrigin(int Button, double X, double Y);
    // Left button held on piece 0, 1 or 2: Top = Top + Y - DragY, then Left = Left +
    // X - DragX, each ignoring run-time errors. True when the piece drags.
    bool Drag(int Index, int Button, double X, double Y);
    // Left button held on piece 7: Height = Height + Y when Height >= minHeight, else
    // minHeight; then Width = Width + X when Width >= minWidth, else minWidth. Each
    // statement ignores run-time errors.
    void GripResize(int Index, int Button, double X, double Y, double minWidth, double minHeight);
    // The close button's pictures: T2 normal, T3 pressed, T4 hover.
    void ResetCloseButton();
    void PressCloseButton();
    void HoverCloseButton();
    // The drop test at the main window's right edge: near when Top and Left are each
    // strictly within 300 twips of the main window's Top and Left + Width (single
    // precision sums); then the window snaps to Top = main Top, Left = main Left +
    // Width + 1 and its flag is set; otherwise its flag is cleared. True when snapped.
    bool DropTest();
    // The drop test against any place: near when placeTop - 300 < Top < placeTop +
    // 300 and placeLeft - 300 < Left < placeLeft + 300; then Top = snapTop, Left =
    // snapLeft and the flag is set, otherwise the flag is cleared.
    bool DropAt(float placeTop, float placeLeft, double snapTop, double snapLeft);

    // The docking place at the main window's right edge: Top = main Top, then Left =
    // main Left + Width + 1.
    void PlaceAtMainEdge();
    // How a side window's load docks it: hidden, at the docking place at the main
    // window's right edge, with its flag set.
    void DockAtMainEdge();
    // Width = minWidth when Width <= minWidth; then Height = minHeight when Height <=
    // minHeight.
    void KeepMinimumSize(double minWidth, double minHeight);

    // The layout of the eight pieces around the window's current Width and Height,
    // each placed by one move, then T1 at piece 2's Left + 350 and I1 at + 100.
    void Layout();

    rt::Form &form() const { return form_; }
    int slot() const { return slot_; }
    void setSlot(int slot) { slot_ = slot; }

private:
    void setFlag(bool docked);
    rt::Form &form_;
    int slot_;
};

// The chrome's common handlers under the program's names, for a window W with a
// public member `SkinChrome chrome`: skins_MouseDown keeps the drag origin,
// skins_MouseMove drags and resets the close button, skins_MouseUp makes the drop test
// at the main window's edge, T1_MouseDown / T1_MouseMove give the close button its
// pressed / hover picture. A window that handles one differently declares its own
// member of that name, which hides this one.
template <class W>
class SkinChromeHandlers {
public:
    void skins_MouseDown(int Index, int Button, int Shift, double X, double Y)
    {
        chrome().MouseDown(Index, Button, Shift, X, Y);
    }
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y)
    {
        chrome().MouseMove(Index, Button, Shift, X, Y);
    }
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y)
    {
        chrome().MouseUp(Index, Button, Shift, X, Y);
    }
    void T1_MouseDown(int, int, double, double) { chrome().PressCloseButton(); }
    void T1_MouseMove(int, int, double, double) { chrome().HoverCloseButton(); }

protected:
    SkinChromeHandlers() = default;

private:
    SkinChrome &chrome() { return static_cast<W *>(this)->chrome; }
};
