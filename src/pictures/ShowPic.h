// The full-screen picture viewer "电子相册-全图": shows the pictures of a singer's
// picture sets one at a time over the whole screen. The user steps through them with
// the mouse, the viewer menu or a slide show, saves the shown picture, makes it the
// desktop wallpaper, and closes the viewer with Esc, "q", Alt+F4, the close button,
// the menu, or by stepping past either end.
//
// The picture set loader loads the window and uses its loading text, progress bar and
// count while the set downloads; MyChongD_vkq then lists the set folder and shows the
// set. The window is unloaded when closed; its own variables live on.
#pragma once

#include "app/chrome.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/progressbar.h"
#include "platform/timer.h"

#include <QString>

class ShowPic : public rt::Form {
public:
    ShowPic();

    SkinChrome chrome{*this};
    rt::ControlArray<rt::Image> &skins = chrome.skins;

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<rt::Image> Pd;            // the shown picture, placed by CCE and the fit rule
    rt::Ctl<rt::Image> PTest;         // hidden: each picture first, at its natural size
    rt::Ctl<rt::ListBox> List1;       // hidden: the file names of the set folder, in order
    rt::Ctl<rt::Label> Label1;        // the counter "n  /  count"
    rt::Ctl<rt::Label> Label2;        // "正在获取图片源,请稍候..."
    rt::Ctl<rt::Label> Label3;        // the hint at the top
    rt::Ctl<rt::ProgressBar> PB1;     // download progress of a set
    rt::Ctl<rt::Label> PB2;           // the set's picture count
    rt::Ctl<rt::Image> bg;            // hidden background piece
    rt::Timer Timer1;                 // the slide show: interval 0 (off) or 2000 ms

    // ---- The form's variables (they live while the window is unloaded) ---------
    rt::Integer PictureCount = 0;     // names listed in List1
    rt::Integer PictureIndex = 0;     // the list position the next step forward shows
    QString CurrentPictureFile;       // the shown picture's file
    QString CurrentPictureName;       // its name, the save dialog's proposal

    // ---- Public procedures -----------------------------------------------------
    // Shows a newly opened set: lists the set folder, shows the set's first picture on
    // disk (SetFiles; it becomes the current picture) with the counter at 0, and
    // empties ThumbFiles, and SetFiles unless a picture of the set is still on its way.
    void MyChongD_vkq();
    // The next / previous picture; past the last / before the first the viewer closes.
    void MyMwitch();
    void MyMwitch2();
    // The full-screen layout: the window over the screen, the picture area, the
    // progress bar's width.
    void CCE();
    void Pd_MouseDown(int Button, int Shift, double X, double Y);
    // Saves the shown picture's file under a name the user picks.
    void SavePic();
    // Makes the shown picture the desktop wallpaper.
    void DesktopPic();

    // The folder of the open set, ending in "/"; "" for a singer that cannot be a
    // folder name.
    static QString PictureFolder();

    // ---- Handlers ----------------------------------------------------------------
    void bg_MouseDown(int Button, int Shift, double X, double Y);
    void skins_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void skins_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void T1_Click();
    void T1_MouseDown(int Button, int Shift, double X, double Y);
    void T1_MouseMove(int Button, int Shift, double X, double Y);
    void Timer1_Timer();

    // The key and mouse events of the window (public for the tests' sake).
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void Form_KeyPress(int &KeyAscii) override;
    void Form_MouseDown(int Button, int Shift, double X, double Y) override;

protected:
    void CreateControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int &Cancel) override;

private:
    // Shows the picture at list position p, fitted to the picture area when it is too
    // large for the screen.
    void ShowAt(int p);
    void CentreCounter();
    // Pops the viewer menu up at (X, Y) of the window.
    void PopUpViewerMenu(double X, double Y);
    // The slide show off (interval 0) / the timer disabled, then the window unloaded.
    void CloseFromKeys();
    // The per-user desktop settings that keep the wallpaper choice.
    static void SetDesktopValue(const QString &name, const QString &value);
};
inline rt::FormRef<ShowPic> ShowPic;
