// The picture list window "电子相册-缩略图": a singer's pictures as 20 thumbnails a
// page, with a singer search box, the picture-kind button, the page buttons and a
// title line, in a skinned window docked at the main window's right edge.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"

class PicList : public rt::Form, public SkinChromeHandlers<PicList> {
public:
    PicList();

    SkinChrome chrome{*this, dockPicList};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                     // background piece under the title
    rt::ControlArray<rt::Image> Image1;        // thumbnails 0..19 (row x 4 + column)
    rt::ControlArray<rt::LineControl> Line1;   // rules between thumbnail rows 0..3
    rt::ControlArray<rt::LineControl> Line2;   // rules between thumbnail columns 0..2
    rt::Ctl<rt::Image> Image7;                 // frame behind the search box and button
    rt::Ctl<rt::TextBox> Text1;                // singer search box
    rt::ControlArray<rt::Image> Image8;        // search button: 0 shown, 1 pressed, 2 hover, 3 normal
    rt::Ctl<rt::Image> Image6;                 // picture-kind button
    rt::ControlArray<rt::Image> Image9;        // its hover (0) and normal (1) pictures
    rt::Ctl<rt::Label> Label5;                 // title line
    rt::Ctl<rt::Image> Image2;                 // previous page
    rt::ControlArray<rt::Image> Image10;       // its hover (0) and normal (1) pictures
    rt::Ctl<rt::Label> Label1, Label2, Label3; // page number, "/", page count
    rt::Ctl<rt::Image> Image3;                 // next page
    rt::ControlArray<rt::Image> Image11;       // its hover (0) and normal (1) pictures
    rt::Ctl<rt::Image> menuBg;                 // bottom bar
    rt::Ctl<rt::Image> Image4, Image5;         // rules above and below the bottom bar

    // The end of the title line while a search waits for its count (after the singer).
    static inline const QString kWaitingTitleEnd = QStringLiteral("-写真集(请稍候...)");

    // ---- Public procedures -----------------------------------------------------
    // The search button, Enter in the search box, and the main window's search for
    // the playing song's singer. Index is not read.
    void Image8_Click(rt::Integer &Index);
    // Empties every thumbnail.
    void Reloadmode();
    // Close: hide, the picture tab's inactive look, PictureTabActive down.
    void T1_Click();

    // ---- Handlers (the chrome's come from SkinChromeHandlers) ---------------------
    void Text1_Click();
    void Text1_KeyPress(int &KeyAscii);
    void Text1_LostFocus();
    void Text1_MouseMove(int Button, int Shift, double X, double Y);
    // A thumbnail with a detail address opens its picture set in the viewer.
    void Image1_Click(int Index);
    // The thumbnail under the pointer gets a border and a tip when it has a picture set.
    void Image1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // Previous and next page.
    void Image2_Click();
    void Image3_Click();
    // The picture-kind menu, at the button.
    void Image6_MouseUp(int Button, int Shift, double X, double Y);
    // The search button's pressed, hover and normal looks.
    void Image8_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Image8_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image8_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // Hover looks of the picture-kind and page buttons; the bar puts every button back.
    void Image6_MouseMove(int Button, int Shift, double X, double Y);
    void Image2_MouseMove(int Button, int Shift, double X, double Y);
    void Image3_MouseMove(int Button, int Shift, double X, double Y);
    void bg_MouseMove(int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);
    // Over the window itself no thumbnail is marked.
    void Form_MouseMove(int Button, int Shift, double X, double Y) override;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The buttons of the bottom bar back to their normal looks.
    void NormalLooks();
};
inline rt::FormRef<PicList> PicList;
