/*
 * Carries out the album window's loads and keeps the state they share: the 30-record album table,
 * the cover cache, the cover-download flag and the generation counter AlbumLoads. A load takes a
 * ticket from AlbumLoads and pumps events while it waits on the network or the animation. After
 * each pump it checks Overtaken, so that a newer load takes over the window. Pages are fetched
 * into scratch files of the system folder and parsed by albumpages. Covers are fetched through
 * SaveCover into the cache and shown by ShowCover or DownloadAlbumCover, while CoverBusy and
 * CoverHolder keep a newer load from starting a second cover download during a running one.
 */
#include "info/AlbumLoads.h"

#include "app/design.h"
#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "info/QQPai.h"
#include "info/albumpages.h"
#include "info/singerpages.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>

std::array<AlbumInfo, 30> Albums;
// Set and cleared only by DownloadAlbumCover, around its network read.
bool CoverBusy = false;
WorkGeneration AlbumLoads;

namespace {

// kLoading is the strip's caption during a load; kFailed is the failure message passed to
// ShowPanelMessage.
const QString kLoading = QStringLiteral("信息获取中,请稍候...");
const QString kFailed = QStringLiteral("信息获取失败,您可能遇到网络故障,请稍候再试.");

// The load whose cover download runs while CoverBusy is up.
WorkGeneration::Ticket CoverHolder = 0;

// One turn of the event pump, then up to 10 ms for the next event, so that a wait for
// the animation does not spin.
void PumpAndRest()
{
    rt::DoEvents();
    QEventLoop rest;
    // The timer's context is rest, so its quit reaches only this loop, which handles events for
    // the 10 ms.
    QTimer::singleShot(10, &rest, &QEventLoop::quit);
    rest.exec();
}

void CentreMessage(class QQPai &w)
{
    // Centres L3 across Frame3: a 6000-wide frame and a 2000-wide label give a left of 3000 - 1000
    // = 2000.
    w.L3->setLeft(w.Frame3->Width() / 2 - w.L3->Width() / 2);
}

// Waits while a cover download of the current load runs. A download held by an
// overtaken load lies below this one on the stack and cannot end before this load
// returns, so it is not waited for. False when this load was overtaken meanwhile.
bool WaitWhileCoverBusy(WorkGeneration::Ticket ticket)
{
    // There is no wait when nothing is busy, when the running download is this load's own, or when
    // its holder was overtaken; the ticket is checked after every pump.
    while (CoverBusy && CoverHolder != ticket && !AlbumLoads.Overtaken(CoverHolder)) {
        PumpAndRest();
        if (AlbumLoads.Overtaken(ticket))
            return false;
    }
    // Checked again here, because the loop may not have run at all.
    return !AlbumLoads.Overtaken(ticket);
}

// The whole content of the file, replaced at once: a failed write leaves the cache as
// it was.
bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Without a direct-write fallback, a temporary file that cannot be made fails open() instead
    // of writing straight into the target.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write or a failed flush discards the temporary file; only commit() replaces the
    // target, and only with the whole content.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

namespace albumload {

void ShowLoadingStrip()
{
    class QQPai &w = *::QQPai;
    w.L3->setCaption(kLoading);
    CentreMessage(w);
    // Timer1 drives the animation whose frame WaitForFrame reads from w.Animal.
    w.Timer1.setEnabled(true);
    w.Frame3->show();
    w.Frame1->hide();
    w.Frame2->hide();
}

bool WaitForFrame(WorkGeneration::Ticket ticket, std::initializer_list<int> frames)
{
    // Events are pumped before the first check, so a frame already showing still costs one turn.
    for (;;) {
        PumpAndRest();
        if (AlbumLoads.Overtaken(ticket))
            return false;
        class QQPai &w = *::QQPai;
        if (std::find(frames.begin(), frames.end(), int(w.Animal)) != frames.end())
            return true;
        // A stopped timer or a hidden strip can never reach the frame, so the wait ends with true
        // instead of looping forever.
        if (!w.Timer1.Enabled() || !w.Frame3->Visible())
            return true;
    }
}

bool ShowGrid(WorkGeneration::Ticket ticket)
{
    if (!WaitForFrame(ticket, {2, 5, 8}))
        return false;
    class QQPai &w = *::QQPai;
    w.Frame3->hide();
    w.Frame1->show();
    w.Frame2->hide();
    return true;
}

bool ShowFailure(WorkGeneration::Ticket ticket, const QString &problem)
{
    if (!WaitForFrame(ticket, {1, 4, 7}))
        return false;
    class QQPai &w = *::QQPai;
    design::ShowPanelMessage(*w.L3, kFailed, problem);
    CentreMessage(w);
    // Only the animation stops; Frame3 stays visible and shows the message.
    w.Timer1.setEnabled(false);
    return true;
}

QString CoverFolder()
{
    const QString folder = rt::AppPath() + QStringLiteral("bin/PicTmp/Album/");
    // mkpath is called on every use and its result is not checked.
    QDir().mkpath(folder);
    return folder;
}

std::optional<QString> CoverCachePath(const QString &coverUrl)
{
    const QString folder = CoverFolder();
    // The file name is the part after the last "/", so .../covers/123.jpg gives 123.jpg; SafePath
    // gives nothing when that part cannot be a name.
    return rt::SafePath(folder, rt::Mid(coverUrl, rt::InStrRev(coverUrl, QStringLiteral("/")) + 1));
}

bool ShowCover(int slot, WorkGeneration::Ticket ticket)
{
    AlbumInfo &album = Albums[slot];
    class QQPai &w = *::QQPai;
    // An address of only spaces counts as blank and gets Picture2's picture without a fetch.
    if (rt::Trim(album.CoverUrl).isEmpty()) {
        rt::ResumeNext([&] { w.Pic1[slot]->setPicture(w.Picture2->Picture()); });
        return true;
    }
    // CoverFile is set even when no cache path can be made.
    album.CoverFile = rt::Mid(album.CoverUrl, rt::InStrRev(album.CoverUrl, QStringLiteral("/")) + 1);
    const auto path = CoverCachePath(album.CoverUrl);
    // An empty CoverPath marks a record whose cover is neither loaded nor fetched.
    album.CoverPath = path.value_or(QString());
    if (!path)
        return true; // no file name: neither loaded nor fetched
    if (QFileInfo::exists(*path)) {
        rt::ResumeNext([&] { w.Pic1[slot]->setPicture(rt::LoadPicture(*path)); });
        return true;
    }
    // False here makes the caller stop filling and report Overtaken.
    if (!WaitWhileCoverBusy(ticket))
        return false;
    DownloadAlbumCover(album.CoverUrl, album.CoverPath);
    // DownloadAlbumCover pumps events, so a newer load may have started during it.
    return !AlbumLoads.Overtaken(ticket);
}

bool SaveCover(const QString &url, const QString &path)
{
    // A disallowed address sends no request and leaves the cache as it was.
    if (!rt::IsAllowedAddress(url, rt::AddressUse::Fetch))
        return false;
    const rt::HttpResult answer = rt::HttpGet(url);
    // A 404, or a 2xx answer with an empty body, writes nothing and returns false.
    if (!answer.answered || answer.status < 200 || answer.status > 299 || answer.body.isEmpty())
        return false;
    return WriteWholeFile(path, answer.body);
}

bool FetchScratchPage(const QString &address, const QString &file, QString &text, AntiCache antiCache)
{
    // Each load kind reuses its own scratch file name, so the next fetch of that kind overwrites
    // it.
    const QString path = rt::SystemDir() + file;
    bool fetched = false;
    rt::ResumeNext([&] {
        // Never always takes FetchPageToFileDirect; AsChartsLeftIt goes through FetchPageToFile.
        fetched = antiCache == AntiCache::Never ? FetchPageToFileDirect(address, path) : FetchPageToFile(address, path);
    });
    // The text is emptied first, so a failed fetch hands back empty text.
    text.clear();
    if (fetched)
        rt::ResumeNext([&] { text = rt::ReadJoinedLines(path); });
    return fetched;
}

Filled FillChartPage(QString page, const QString &root, WorkGeneration::Ticket ticket)
{
    const auto cells = albumpages::ReadChartPage(std::move(page));
    if (!cells)
        return Filled::NoPage;
    // The grid is cleared only after the page parsed, so NoPage keeps the previous chart.
    ClearAlbumGrid();
    class QQPai &w = *::QQPai;
    for (int s = 0; s < 30; ++s) {
        const albumpages::ChartCell &cell = (*cells)[s];
        // The link is stored even for a cell without a cover, but that cell's texts are not
        // stored.
        if (cell.link)
            w.Pic1[s]->setTag(albumpages::AbsoluteAlbumLink(root, *cell.link));
        if (!cell.coverUrl)
            continue;
        Albums[s].CoverUrl = *cell.coverUrl;
        if (!ShowCover(s, ticket))
            return Filled::Overtaken;
        // The texts are stored only after the cover step, so an overtaken fill leaves this record
        // without them.
        Albums[s].Title = cell.title;
        Albums[s].Singer = cell.singer;
        Albums[s].ReleaseDate = cell.releaseDate;
        Albums[s].MainSong = cell.mainSong;
    }
    return Filled::Done;
}

Filled FillSingerAlbums(QString page, const QString &root, const QString &singer, WorkGeneration::Ticket ticket)
{
    // The grid is cleared before parsing, so a singer page that holds no list leaves the
    // thumbnails empty.
    ClearAlbumGrid();
    const auto albums = albumpages::ReadSingerAlbums(std::move(page));
    if (!albums)
        return Filled::NoPage;
    class QQPai &w = *::QQPai;
    for (int s = 0; s < albums->size(); ++s) {
        const albumpages::SingerAlbum &album = albums->at(s);
        // The tag is set before the title check, so the untitled album that ends the list still
        // keeps its link.
        w.Pic1[s]->setTag(albumpages::AbsoluteAlbumLink(root, album.link));
        if (!album.title)
            break;
        Albums[s].Title = *album.title;
        Albums[s].Singer = singer;
        // An album without a cover also gets no release date.
        if (!album.coverUrl)
            continue;
        Albums[s].CoverUrl = *album.coverUrl;
        if (!ShowCover(s, ticket))
            return Filled::Overtaken;
        if (album.releaseDate)
            Albums[s].ReleaseDate = *album.releaseDate;
    }
    return Filled::Done;
}

} // namespace albumload

void ClearAlbumGrid()
{
    class QQPai &w = *::QQPai;
    for (int i = 0; i < 30; ++i) {
        // Each thumbnail is reset under its own ResumeNext, so the loop goes through all 30.
        rt::ResumeNext([&] {
            rt::PictureBox *thumb = w.Pic1[i];
            thumb->setToolTipText(QString());
            thumb->setTag(QString());
            thumb->setPicture(rt::Picture());
            thumb->setBorderStyle(0);
        });
        AlbumInfo &album = Albums[i];
        album.MainSong.clear();
        album.Singer.clear();
        album.Title.clear();
        album.ReleaseDate.clear();
        album.CoverUrl.clear();
    }
}

void DownloadAlbumCover(const QString &url, const QString &path)
{
    // Current(), not Start(): the download belongs to the load that called it and does not
    // overtake it.
    const WorkGeneration::Ticket ticket = AlbumLoads.Current();
    CoverBusy = true;
    // The flag and holder are set before the network read, so a newer load's WaitWhileCoverBusy
    // sees them.
    CoverHolder = ticket;
    if (albumload::SaveCover(url, path)) {
        rt::DoEvents();
        if (!AlbumLoads.Overtaken(ticket)) {
            for (int i = 0; i < 30; ++i) {
                // Only the first record with this address is updated; a later thumbnail with the
                // same cover is not updated by this call.
                if (Albums[i].CoverUrl == url) {
                    rt::ResumeNext([&] { ::QQPai->Pic1[i]->setPicture(rt::LoadPicture(Albums[i].CoverPath)); });
                    break;
                }
            }
        }
    }
    // Cleared also when the save failed or the load was overtaken.
    CoverBusy = false;
}

void FetchAlbumPage(rt::Integer &category, rt::Integer &page, rt::Integer &type)
{
    // Start() overtakes any running load of the album window.
    const WorkGeneration::Ticket ticket = AlbumLoads.Start();
    const SiteWatch sites;
    albumload::ShowLoadingStrip();
    rt::DoEvents();
    if (AlbumLoads.Overtaken(ticket))
        return;

    const QString root = singerpages::MusicSiteRoot();
    QString text;
    const bool fetched = albumload::FetchScratchPage(albumpages::ChartPageAddress(root, category, page, type),
                                                     QStringLiteral("tempics.html"), text,
                                                     albumload::AntiCache::AsChartsLeftIt);
    if (AlbumLoads.Overtaken(ticket))
        return;
    using albumload::Filled;
    // A failed fetch is handled like a page without a chart.
    const Filled filled = fetched ? albumload::FillChartPage(std::move(text), root, ticket) : Filled::NoPage;
    if (filled == Filled::Overtaken)
        return;
    if (filled == Filled::NoPage) {
        albumload::ShowFailure(ticket, sites.Problem());
        return;
    }
    albumload::ShowGrid(ticket);
}
