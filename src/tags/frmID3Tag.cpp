#include "tags/frmID3Tag.h"

#include "app/skins.h"
#include "app/docking.h"
#include "player/frmMain.h"

frmID3Tag::frmID3Tag()
{
    setCaption(QStringLiteral("ID3-Tag编辑器"));
}

void frmID3Tag::CreateControls()
{
    Move(Left(), Top(), 4110, 3990);
    setBackColor(rt::RGB(255, 255, 255));
    SetNoTaskbarButton(true);
    chrome.Create(skin_titles::frmID3Tag);
    chrome.Connect(this);
}

void frmID3Tag::Form_Load()
{
    class frmMain &main = *::frmMain;
    setTop(main.Top() + 345);
    setLeft(main.Left() + (main.Width() - Width()) / 2);
    Show();
    SetTopmost(true);
}

void frmID3Tag::Form_Resize()
{
    chrome.Layout();
    RoundWindow(*this);
}

void frmID3Tag::T1_Click()
{
    ::frmID3Tag.Unload();
}

void frmID3Tag::skins_MouseUp(int, int, int, double, double) {}
