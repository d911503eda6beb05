// The tag window: the ID3v1 tag of the playing local MP3 file. It opens modeless over
// the main window, topmost, and closes (unloads) by its close button; each opening
// loads it afresh. The fields and their file work come with the tag editor; until
// then the window shows only its frame.
#pragma once

#include "app/chrome.h"
#include "platform/forms.h"

class frmID3Tag : public rt::Form, public SkinChromeHandlers<frmID3Tag> {
public:
    frmID3Tag();

    SkinChrome chrome{*this};

    void T1_Click();
    // The window docks nowhere: dropping it leaves it where it is.
    void skins_MouseUp(int Index, int Button, int Shift, double X, double Y);

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
};
inline rt::FormRef<frmID3Tag> frmID3Tag;
