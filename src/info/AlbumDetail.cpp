// The album window's loads of an album's own page and of a singer's albums.
#include "info/AlbumLoads.h"

#include "app/globals.h"
#include "app/sites.h"
#include "info/QQPai.h"
#include "info/albumpages.h"
#include "info/singerpages.h"
#include "platform/events.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/text.h"

#include <QFileInfo>

// Clears the seven fact labels L(0..6), the introduction and the track list.
void ClearAlbumDetail()
{
    class QQPai &w = *::QQPai;
    for (int i = 0; i <= 6; ++i)
        w.L[i]->setCaption(QString());
    w.Text1->setText(QString());
    w.List1->Clear();
    // Picture3 holds the default cover that a cached or downloaded cover later replaces.
    w.Image4->setPicture(w.Picture3->Picture());
}

void DownloadDetailCover(const QString &url, const QString &path)
{
    // Current() ties the download to the running load instead of starting a new one.
    const WorkGeneration::Ticket ticket = AlbumLoads.Current();
    if (!albumload::SaveCover(url, path))
        return;
    rt::DoEvents();
    // The pump may have started a newer load, whose pane this older cover must not overwrite.
    if (AlbumLoads.Overtaken(ticket))
        return;
    rt::ResumeNext([&] { ::QQPai->Image4->setPicture(rt::LoadPicture(path)); });
}

void FetchAlbumDetail(QString &url)
{
    // Start() overtakes any running load, so a click during a pump stops this one.
    const WorkGeneration::Ticket ticket = AlbumLoads.Start();
    // Collects the reason a site could not be reached, given to ShowFailure.
    const SiteWatch sites;
    albumload::ShowLoadingStrip();
    ::QQPai->Image10[0]->show();
    ::QQPai->Image9[0]->hide();
    rt::DoEvents();
    if (AlbumLoads.Overtaken(ticket))
        return;

    QString text;
    // The anti-cache setting follows the chart loads; the page lands in temAblum.html.
    const bool fetched = albumload::FetchScratchPage(url, QStringLiteral("temAblum.html"), text,
                                                     albumload::AntiCache::AsChartsLeftIt);
    if (AlbumLoads.Overtaken(ticket))
        return;
    // A failed fetch and an unreadable page both end in the failure message, leaving the previous
    // pane untouched.
    const auto detail = fetched ? albumpages::ReadAlbumDetailPage(std::move(text)) : std::nullopt;
    if (!detail) {
        albumload::ShowFailure(ticket, sites.Problem());
        return;
    }

    // The pane is cleared only once the page has been read.
    ClearAlbumDetail();
    class QQPai &w = *::QQPai;
    if (detail->coverUrl) {
        // A cover address without a usable file name leaves the default cover.
        if (const auto path = albumload::CoverCachePath(*detail->coverUrl)) {
            if (QFileInfo::exists(*path)) {
                rt::ResumeNext([&] { w.Image4->setPicture(rt::LoadPicture(*path)); });
            } else {
                DownloadDetailCover(*detail->coverUrl, *path);
                // The download pumps events, so the ticket is checked before the texts are
                // written.
                if (AlbumLoads.Overtaken(ticket))
                    return;
            }
        }
    }
    // A missing fact keeps the empty caption left by ClearAlbumDetail.
    for (int i = 0; i <= 6; ++i)
        if (detail->facts[i])
            w.L[i]->setCaption(*detail->facts[i]);
    if (detail->introduction)
        w.Text1->setText(*detail->introduction);
    for (const QString &track : detail->tracks)
        w.List1->AddItem(track);

    // Waits for frame 8, then swaps the strip (Frame3) and grid (Frame1) for the detail pane
    // (Frame2).
    if (!albumload::WaitForFrame(ticket, {8}))
        return;
    w.Frame3->hide();
    w.Frame1->hide();
    w.Image9[0]->show();
    w.Frame2->show();
}

void FetchSingerAlbums(QString &singer)
{
    const WorkGeneration::Ticket ticket = AlbumLoads.Start();
    const SiteWatch sites;
    albumload::ShowLoadingStrip();
    ::QQPai->Image9[0]->hide();
    ::QQPai->Image10[0]->hide();
    rt::DoEvents();
    if (AlbumLoads.Overtaken(ticket))
        return;
    // AlbumSearchMode becomes false only when the failure message was shown, not when overtaken.
    const auto fail = [&] {
        if (albumload::ShowFailure(ticket, sites.Problem()))
            AlbumSearchMode = false;
    };

    // The site's search gives the singer page's link; the singer page lists the albums.
    const QString root = singerpages::MusicSiteRoot();
    // An empty site root is reported as not asked, so the failure can give a reason; no request is
    // made.
    if (root.isEmpty())
        SiteWatch::Report(root, SiteWatch::Outcome::NotAsked);
    QString text;
    bool found = !root.isEmpty() &&
                 albumload::FetchScratchPage(singerpages::SingerSearchAddress(root, rt::Trim(singer)),
                                             QStringLiteral("temppic2.html"), text, albumload::AntiCache::Never);
    if (AlbumLoads.Overtaken(ticket))
        return;
    if (found) {
        const auto link = singerpages::SingerPageLink(std::move(text));
        // The singer page overwrites the search result in the same scratch file; its link is
        // appended to the site root.
        found = link && albumload::FetchScratchPage(root + *link, QStringLiteral("temppic2.html"), text,
                                                    albumload::AntiCache::Never);
        if (AlbumLoads.Overtaken(ticket))
            return;
    }
    if (!found) {
        fail();
        return;
    }

    using albumload::Filled;
    const Filled filled = albumload::FillSingerAlbums(std::move(text), root, singer, ticket);
    if (filled == Filled::Overtaken)
        return;
    if (filled == Filled::NoPage) {
        fail();
        return;
    }
    // AlbumSearchMode becomes true only when this load got to show the grid.
    if (albumload::ShowGrid(ticket))
        AlbumSearchMode = true;
}
