// Saving the playing song: the save button proposes a file name, asks before
// overwriting, raises the song-download flag and hands the download to the hidden
// download window, whose control moves the progress line Li1 over its track Li2. A
// local file is copied instead.
#include "player/frmMain.h"
#include "player/songsave.h"

#include "app/globals.h"
#include "download/Donload.h"
#include "platform/dialogs.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/savefile.h"
#include "platform/text.h"

#include <QFileInfo>

// The extension of the saved file, by the end of the player's address.
QString SongFileExtension(const QString &url)
{
    const QString last3 = rt::LCase(rt::Right(url, 3));
    if (last3 == QLatin1String("mp3") || last3 == QLatin1String("wma") || last3 == QLatin1String("wmv") ||
        last3 == QLatin1String("asf") || last3 == QLatin1String("mid") || last3 == QLatin1String("wav"))
        return QLatin1Char('.') + last3;
    if (last3 == QLatin1String(".rm"))
        return last3;
    return rt::LCase(rt::Right(url, 4));
}

// The proposed name: the title and extension as a plain file name; characters that
// cannot stand in a file name become "_", and a name that still is no safe file name
// proposes nothing.
QString ProposedSongFileName(const QString &title, const QString &extension)
{
    QString name = rt::Trim(title) + extension;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QChar(0))
            c = QLatin1Char('_');
    return rt::IsSafeFileName(name) ? name : QString();
}

void SayStreamCannotBeSaved()
{
    rt::MsgBox(QStringLiteral("很抱歉,在线电台无媒体长度,您不能下载!"),
               rt::vbOKOnly | rt::vbInformation | rt::vbSystemModal, QStringLiteral("Error"));
}

namespace {

// A playing local file is the user's own: it is copied to the chosen path, not
// fetched, and the song-download flag stays down. The copy replaces the file in one
// step (a copy that falls short leaves the old file whole) and ends in the download
// window as a download does: the status text, and on success the end of the
// progress line.
void SaveLocalSong(const QString &source, QString file)
{
    SongDownloadPath = file;
    bool written = rt::CopyFileSafely(source, file);
    long size = written ? long(QFileInfo(file).size()) : 0;
    ::Donload->Load();
    ::Donload->Hide();
    ::Donload->Downloader1_DownloadComplete(size, file, written);
}

} // namespace

void frmMain::down_Click(int Index)
{
    (void)Index;
    const bool cancelError = C.CancelError;
    rt::ErrorExit(
        [&] {
            if (SongSource == 11) {
                SayStreamCannotBeSaved();
                return;
            }
            C.FileName = QString();
            if (MP->playState() != rt::mpsPlaying)
                return;
            C.DialogTitle = QStringLiteral("下载歌曲文件");
            C.FileName = ProposedSongFileName(CurrentTitle, SongFileExtension(MP->URL()));
            // A cancelled dialog must end here, not go on with the proposed name.
            C.CancelError = true;
            C.ShowSave();
            C.CancelError = cancelError;
            if (rt::Trim(C.FileName).isEmpty())
                return;
            if (QFileInfo::exists(rt::Trim(C.FileName))) {
                if (rt::MsgBox(QStringLiteral("媒体文件已存在,确认覆盖?"),
                               rt::vbOKCancel | rt::vbInformation | rt::vbSystemModal,
                               QStringLiteral("提示")) == rt::vbCancel) {
                    down[0]->setPicture(down[2]->Picture());
                    return;
                }
            }
            down[0]->setPicture(down[2]->Picture());
            const QString address = MP->URL();
            if (const std::optional<QString> local = rt::LocalFileOf(address)) {
                SaveLocalSong(*local, C.FileName);
                return;
            }
            // Only an address that the download control fetches raises the flag (a
            // stream address is refused there and would leave it up for good).
            if (!rt::IsAllowedAddress(address, rt::AddressUse::Fetch))
                return;
            SongDownloading = true;
            SongDownloadPath = C.FileName;
            ::Donload->Load();
            ::Donload->Hide();
            ::Donload->Downloader1->BeginDownload(address, C.FileName);
        },
        [&] { C.CancelError = cancelError; });
}

void frmMain::down_MouseDown(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] { down[0]->setPicture(down[3]->Picture()); });
}

void frmMain::down_MouseMove(int Index, int Button, int Shift, double X, double Y)
{
    (void)Index, (void)Button, (void)Shift, (void)X, (void)Y;
    rt::ResumeNext([&] { down[0]->setPicture(down[1]->Picture()); });
}
