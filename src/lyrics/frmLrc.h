// The lyrics window: the lyrics display LRC1 in a skinned window docked at the main
// window's right edge, with two buttons in a strip at its bottom (lyrics menu and
// lyrics chooser), three notes and a resize grip. Loaded hidden at start-up and never
// unloaded before the program ends; its visibility is the "lyrics shown" setting.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/lrc.h"
#include "platform/numbers.h"

// What the lyrics display shows while no lyrics are loaded.
inline const QString LyricsIdleMessage = QStringLiteral("Chartwave歌词秀");

class frmLrc : public rt::Form, public SkinChromeHandlers<frmLrc> {
public:
    SkinChrome chrome{*this, dockLrc};

    rt::Ctl<LRC> LRC1;                       // the lyrics display
    rt::Ctl<rt::Image> Image1;               // line above the button strip
    rt::Ctl<rt::Image> menuBg;               // the button strip
    rt::Ctl<rt::Image> Image2;               // line below the strip
    rt::ControlArray<rt::Image> Image3;      // 0 lyrics menu, 1 lyrics chooser
    rt::ControlArray<rt::Image> Image4;      // their hover pictures
    rt::ControlArray<rt::Image> Image5;      // their normal pictures
    rt::ControlArray<rt::Label> CheckLabel;  // 0, 1 the lyrics-mismatch note; 2 the offset

    // Closes the window: hides it, gives the main window's lyrics tab its inactive
    // picture and writes the configuration.
    void T1_Click();
    // The lyrics-mismatch note: turns the lyrics check option off.
    void CheckLabel_Click(int Index);
    // Seeks the main player to Position milliseconds; always True.
    bool SetMusicPos(rt::Long &Position);

    // The user dragged the lyrics to a line at Seconds (lyrics time, offset included):
    // the playing song seeks there when that part has been downloaded.
    void LRC1_SeekRequest(float &Seconds);
    // The display wants Width twips: the window widens to give it that, or goes back
    // to its normal width.
    void LRC1_WidthRequest(rt::Long &Width);

    // Drags by the title pieces and resizes by the grip.
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image3_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image3_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<frmLrc> frmLrc;
