// The About window: a description of the program, docked at the main window's right
// edge and kept above other windows while it is loaded. Closing it unloads it; each
// showing starts again at its docking place.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"

class About : public rt::Form, public SkinChromeHandlers<About> {
public:
    SkinChrome chrome{*this, dockAbout};

    rt::Ctl<rt::TextBox> Text1;   // the description
    rt::Ctl<rt::Image> Image1;    // line above the bottom strip
    rt::Ctl<rt::Image> Image2;    // line below it
    rt::Ctl<rt::Image> menuBg;    // the bottom strip
    rt::Ctl<rt::Label> Label1;    // the line on the strip

    // The close button: unloads the window.
    void T1_Click();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;
};
inline rt::FormRef<About> About;
