// The tray popup: a small skinned window of nine player commands that the tray icon's
// right button opens near the lower right corner of the screen. A click on a row runs
// the command through the menu form's player-command entry and hides the popup; a
// click on its background, or another window taking the foreground, hides it too.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/timer.h"

class SysTray : public rt::Form {
public:
    SysTray();

    // Row highlights 0..8 and row captions 0..8 (in front of the highlights).
    rt::ControlArray<rt::Label> Label1;
    rt::ControlArray<rt::Label> Label2;
    // 100 ms while the popup shows: hides it when another window is in the foreground.
    rt::Timer Timer1;

    void Label1_MouseMove(int Index, int Button, int Shift, double X, double Y); // highlights the row
    void Label1_Click(int Index);  // as Label2_Click
    void Label2_Click(int Index);  // runs the row's command, then hides the popup
    void Timer1_Timer();           // hides the popup when it lost the foreground

    // The highlight colour of a row, and the captions' colours.
    static constexpr rt::WinColor HighlightColor = rt::RGB(33, 101, 198);
    static constexpr rt::WinColor HighlightTextColor = rt::RGB(255, 255, 255);
    static constexpr rt::WinColor TextColor = rt::RGB(0, 0, 0);

    // Switches the timer off and hides the popup (every way of hiding goes here).
    void HidePopup();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Click() override;
};
inline rt::FormRef<SysTray> SysTray;
