// The download host window: a window that is never seen, holding the download
// control through which every download of the program runs, and the status text that
// the control and its completion handler write.
#pragma once

#include "download/Downloader.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QString>

class Donload : public rt::Form {
public:
    Donload();

    // ---- Controls --------------------------------------------------------------
    rt::Ctl<Downloader> Downloader1;                   // every download of the program runs here
    rt::Ctl<rt::Image> Image1, Image2, Image3, Image4; // background pictures
    rt::Ctl<rt::Image> Image5;                         // title strip: dragging it moves the window
    rt::Ctl<rt::Image> Image15;                        // close button, tooltip "关闭"
    rt::Ctl<rt::TextBox> Text1;                        // the status text

    // ---- Handlers ----------------------------------------------------------------
    // The download control's completion: the status text, and for the song download
    // (SaveFile equal to SongDownloadPath) the end of the main window's progress line.
    void Downloader1_DownloadComplete(long &MaxBytes, QString &SaveFile, bool &LoadError);
    void Image15_Click();
    void Image5_MouseDown(int Button, int Shift, double X, double Y);
    void Image5_MouseMove(int Button, int Shift, double X, double Y);
    void Text1_DblClick();

protected:
    void CreateControls() override;
    void Form_Load() override;
};
inline rt::FormRef<Donload> Donload;
