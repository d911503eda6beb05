// The video menus: the player menu over the video ("wmv控制": play/pause, stop, full
// screen, save) and the result-row menu ("MTV": play, save). Saving the playing video
// runs through the download control like the song save, with its progress line; a
// stream is refused with the song save's note.
#include "menus/Menu.h"

#include "app/globals.h"
#include "download/Donload.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "player/frmMain.h"
#include "player/songsave.h"
#include "video/MTV.h"

#include <QFileInfo>

void Menu::ConnectVideoHandlers()
{
    abc1.Click = [this](int Index) { abc1_Click(Index); };
    MTV002.Click = [this] { MTV002_Click(); };
    MTV003.Click = [this] { MTV003_Click(); };
}

void Menu::abc1_Click(int Index)
{
    // Errors are ignored, statement by statement.
    WindowsMediaPlayer *player = nullptr;
    rt::ResumeNext([&] { player = ::MTV->WMP; });
    if (!player)
        return;
    const int state = player->playState();
    switch (Index) {
    case 0: // "播放/暂停"
        if (rt::Trim(player->URL()).isEmpty())
            return;
        if (state == rt::mpsPlaying)
            player->controls.pause();
        else if (state == rt::mpsPaused || state == rt::mpsStopped)
            player->controls.play();
        break;
    case 1: // "停止"
        player->controls.stop();
        break;
    case 2: // "全屏": only while the video plays
        if (state != rt::mpsPlaying)
            return;
        rt::ResumeNext([&] { player->setUiMode(QStringLiteral("none")); });
        rt::ResumeNext([&] { player->setFullScreen(true); });
        ::MTV->Timer1.setEnabled(true);
        break;
    case 3: // "下载"
        if (state == rt::mpsPlaying)
            MTV002_Click();
        break;
    default:
        break;
    }
}

void Menu::MTV003_Click()
{
    rt::ResumeNext([] { ::MTV->MSF_DblClick(); });
}

void Menu::MTV002_Click()
{
    rt::CommonDialog &dialog = ::frmMain->C;
    const bool cancelError = dialog.CancelError;
    rt::ErrorExit(
        [&] {
            dialog.FileName = QString();
            WindowsMediaPlayer &player = *::MTV->WMP;
            if (player.playState() != rt::mpsPlaying)
                return;
            // A stream address (mms, mmsh, rtsp) has nothing the download control could
            // fetch: it is refused before any file is chosen, and the flag stays down.
            if (!rt::IsAllowedAddress(player.URL(), rt::AddressUse::Fetch)) {
                SayStreamCannotBeSaved();
                return;
            }
            dialog.DialogTitle = QStringLiteral("下载歌曲文件");
            dialog.FileName = ProposedSongFileName(::MTV->MTVNames, SongFileExtension(player.URL()));
            // A cancelled dialog ends here; it never goes on with the proposed name.
            dialog.CancelError = true;
            dialog.ShowSave();
            dialog.CancelError = cancelError;
            const QString file = rt::Trim(dialog.FileName);
            if (file.isEmpty())
                return;
            if (QFileInfo::exists(file) && rt::MsgBox(QStringLiteral("媒体文件已存在,确认覆盖?"),
                                                      rt::vbOKCancel | rt::vbInformation | rt::vbSystemModal,
                                                      QStringLiteral("提示")) == rt::vbCancel)
                return;
            SongDownloading = true;
            SongDownloadPath = dialog.FileName;
            ::Donload->Load();
            ::Donload->Hide();
            ::Donload->Downloader1->BeginDownload(player.URL(), dialog.FileName);
        },
        [&] { dialog.CancelError = cancelError; });
}
