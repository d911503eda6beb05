// The picture menus: the picture-kind and wallpaper-size group that the next picture
// search reads, and the viewer's menu.
#include "menus/Menu.h"

#include "pictures/ShowPic.h"
#include "platform/rterror.h"

namespace {

// Exactly one item of the twelve bears the mark: the chosen one.
void MarkPictureKind(class Menu &menu, rt::MenuArray &chosenArray, int chosen)
{
    for (int i = 0; i <= 3; ++i)
        menu.PicFormat[i].Checked = false;
    for (int i = 0; i <= 7; ++i)
        menu.BiZhi[i].Checked = false;
    chosenArray[chosen].Checked = true;
}

} // namespace

void Menu::ConnectPictureHandlers()
{
    PicFormat.Click = [this](int Index) { PicFormat_Click(Index); };
    BiZhi.Click = [this](int Index) { BiZhi_Click(Index); };
    Switch.Click = [this](int Index) { Switch_Click(Index); };
}

void Menu::PicFormat_Click(int Index)
{
    MarkPictureKind(*this, PicFormat, Index);
}

void Menu::BiZhi_Click(int Index)
{
    MarkPictureKind(*this, BiZhi, Index);
}

void Menu::Switch_Click(int Index)
{
    // Ends quietly at the first error.
    rt::ErrorExit([&] {
        switch (Index) {
        case 0:
            ::ShowPic->MyMwitch();
            break;
        case 1:
            ::ShowPic->MyMwitch2();
            break;
        case 2:
            ::ShowPic->SavePic();
            break;
        case 3:
            ::ShowPic->DesktopPic();
            break;
        case 4:
            ::ShowPic->Timer1.setInterval(2000);
            break;
        case 5:
            ::ShowPic.Unload();
            break;
        default:
            break;
        }
    });
}
