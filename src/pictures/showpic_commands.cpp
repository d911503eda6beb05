// The viewer's two commands on the shown picture: saving its file under a chosen name
// and making it the desktop wallpaper.
#include "pictures/ShowPic.h"

#include "player/frmMain.h"
#include "platform/dialogs.h"
#include "platform/filecopy.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/settings.h"
#include "platform/wallpaper.h"

#include <QFileInfo>

namespace {

const QString kSaveTitle = QStringLiteral("保存图片");
const QString kWallpaperTitle = QStringLiteral("设置桌面壁纸");
const int kNote = rt::vbOKOnly + rt::vbInformation + rt::vbSystemModal;

} // namespace

void ShowPic::SavePic()
{
    const bool saved = rt::ErrorExit([&] {
        rt::CommonDialog &dialog = frmMain->C;
        dialog.DialogTitle = kSaveTitle;
        dialog.FileName = CurrentPictureName;
        dialog.Filter = QStringLiteral("JPG|*.jpg|BMP|*.bmp|GIF|*.gif|所有文件|*.*");
        dialog.ShowSave();
        // The proposal comes back unchanged when the user cancels.
        if (dialog.FileName == CurrentPictureName)
            return;
        const QString target = dialog.FileName;
        if (QFileInfo::exists(rt::NativePath(target)) &&
            rt::MsgBox(QStringLiteral("该目录下存在同名文件,确认覆盖?"),
                       rt::vbOKCancel + rt::vbInformation + rt::vbSystemModal, QStringLiteral("提示")) == rt::vbCancel)
            return;
        // The file as it is, whatever extension the name has.
        rt::FileCopy(CurrentPictureFile, target);
        rt::MsgBox(QStringLiteral("图片已成功保存到:") + target, kNote, kSaveTitle);
    });
    if (!saved)
        rt::MsgBox(QStringLiteral("存储失败!"), kNote, kSaveTitle);
}

void ShowPic::DesktopPic()
{
    // No error handling of its own: a failing step ends the command, and the steps
    // done stay done.
    const QString bitmap = rt::SystemDir() + QStringLiteral("MyDesktop.bmp");
    // The picture's own pixels, whatever size it is shown at.
    rt::SavePicture(Pd->Picture(), bitmap);
    SetDesktopValue(QStringLiteral("TileWallpaper"), QStringLiteral("0"));
    const rt::WallpaperOutcome outcome = rt::SetDesktopWallpaper(bitmap);
    SetDesktopValue(QStringLiteral("Wallpaper"), bitmap);
    if (outcome == rt::WallpaperOutcome::Set)
        rt::MsgBox(QStringLiteral("设置成功!"), kNote, kWallpaperTitle);
    else
        rt::MsgBox(QStringLiteral("未能自动设为桌面壁纸,图片已保存到:") + bitmap, kNote, kWallpaperTitle);
}

void ShowPic::SetDesktopValue(const QString &name, const QString &value)
{
    rt::SaveSetting(QStringLiteral("Chartwave"), QStringLiteral("desktop"), name, value);
}
