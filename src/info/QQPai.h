// The album browser window "专辑列表": album chart pages as 30 cover thumbnails, an
// album's detail page, or a singer's albums, in a skinned window docked at the main
// window's right edge. The album readers fill it; the hover popup Detail shows the
// facts of the thumbnail under the pointer.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/timer.h"

class QQPai : public rt::Form, public SkinChromeHandlers<QQPai> {
public:
    QQPai();

    SkinChrome chrome{*this, dockQQPai};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> bg;                    // decoration under the title pieces
    rt::Ctl<rt::Frame> Frame1;                // the thumbnail grid (hidden as designed)
    rt::ControlArray<rt::PictureBox> Pic1;    // thumbnails 0..29 in Frame1; Tag: the album's page
    rt::ControlArray<rt::Image> Bg1;          // grid lines in Frame1: 0..4 across, 5..8 down
    rt::Ctl<rt::Frame> Frame2;                // the album detail pane (hidden as designed)
    rt::Ctl<rt::Image> Image4;                // album cover
    rt::ControlArray<rt::Label> L; // 0 title, 1 singer, 2 company, 3 release, 4 region, 5 language, 6 style
    rt::ControlArray<rt::Label> Label1; // captions 0..5 of L(1..6)
    rt::ControlArray<rt::Label> Label2; // headings 0..2
    rt::ControlArray<rt::Image> Image5; // marks of the headings 0..2
    rt::Ctl<rt::Label> Label3; // "专辑详情" beside the cover
    rt::Ctl<rt::Label> Label4; // the credit line naming the music site
    rt::Ctl<rt::TextBox> Text1; // album introduction
    rt::Ctl<rt::ListBox> List1; // track list; several tracks can be chosen
    rt::ControlArray<rt::Image> Image6; // 0: the line under the facts
    rt::ControlArray<rt::PictureBox> Picture1; // 0..11: lines around the cover, introduction and tracks
    rt::Ctl<rt::Frame> Frame3; // the loading strip (visible as designed)
    rt::ControlArray<rt::PictureBox> Pic2; // 0 the frame shown, 1..8 the animation frames
    rt::Ctl<rt::Label> L3; // the loading message
    rt::Timer Timer1; // 100 ms, off: the loading animation
    rt::Ctl<rt::Image> Image1, menuBg, Image2; // bottom bar: line, bar, line
    rt::ControlArray<rt::Image> Image3; // category button: 0 shown, 1 normal, 2 hover
    rt::ControlArray<rt::Image> Image7; // type button
    rt::ControlArray<rt::Image> Image8; // page button
    rt::ControlArray<rt::Image> Image9; // play the selected tracks (hidden)
    rt::ControlArray<rt::Image> Image10; // back to the thumbnails (hidden)
    rt::Ctl<rt::Image> Image11; // background of the search box
    rt::Ctl<rt::TextBox> Text2; // singer search box
    rt::ControlArray<rt::Image> Image12; // search button: 0 shown, 1 pressed, 2 hover, 3 normal
    rt::Ctl<rt::PictureBox> Picture2; // default thumbnail picture (hidden)
    rt::Ctl<rt::PictureBox> Picture3; // default cover (hidden)

    // ---- Variables -------------------------------------------------------------
    rt::Integer Animal = 0; // the animation frame shown (1..8)
    rt::Integer LastHover = -1; // the highlighted thumbnail, -1 for none

    // ---- Public procedures -----------------------------------------------------
    // Close: the window and the popup are hidden; nothing else changes.
    void T1_Click();

    // ---- Handlers (the chrome's others come from SkinChromeHandlers) --------------
    // Drags as the chrome does and hides the popup.
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // The category, type and page buttons pop up their menus of the menu form.
    void Image3_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Image7_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Image8_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Image9_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Image10_MouseUp(int Index, int Button, int Shift, double X, double Y);
    // The bottom bar's buttons show their hover pictures.
    void Image3_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image7_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image8_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image9_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image10_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image9_Click(int Index); // play the chosen tracks
    void Image10_Click(int Index); // back to the thumbnails
    void Image12_Click(int Index); // the singer's albums
    void Image12_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Image12_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Image12_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void Text2_Click();
    void Text2_LostFocus();
    void Text2_KeyPress(int &KeyAscii);
    void Text2_MouseMove(int Button, int Shift, double X, double Y);
    // The thumbnails: the hover highlights and shows the popup; a click opens the
    // highlighted album.
    void Pic1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Pic1_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Pic1_Click(int Index);
    void Frame1_MouseMove(int Button, int Shift, double X, double Y);
    void menuBg_MouseMove(int Button, int Shift, double X, double Y);
    void Bg1_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Timer1_Timer();

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // The popup hidden and the highlighted thumbnail cleared.
    void ResetHover();
    // Button `kind` (0 category, 1 type, 2 page) released: its normal picture, then its
    // menu at the pointer.
    void PopUpAlbumMenu(rt::ControlArray<rt::Image> &button, int kind, int Button, double X, double Y);
};
inline rt::FormRef<QQPai> QQPai;

// Which menu a button of the album window pops up.
enum class AlbumMenu { None, Categories, Types, Pages, NoOperation };
// The album window's menu buttons, by index.
enum AlbumButton : int { kCategoryButton = 0, kTypeButton = 1, kPageButton = 2 };
// button: 0 category, 1 type, 2 page; mouseButton as the event gives it; the views
// shown; singerAlbums: the thumbnails hold a singer's albums (AlbumSearchMode);
// noTypes: the category without types bears the check mark.
AlbumMenu AlbumButtonMenu(int button, int mouseButton, bool gridShown, bool detailShown, bool singerAlbums,
                          bool noTypes);
