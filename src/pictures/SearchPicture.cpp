#include "pictures/SearchPicture.h"

#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "download/Donload.h"
#include "pictures/PicList.h"
#include "pictures/handoffs.h"
#include "pictures/ShowPic.h"
#include "player/frmMain.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

using namespace picturepages;

namespace {

const QString kNoPictures = QStringLiteral("很抱歉,未发现此类写真!");

// The scratch files of the three kinds of page.
QString ScratchFile(const char *name)
{
    return rt::SystemDir() + QLatin1String(name);
}

QString SiteRoot()
{
    return SiteAddress(QStringLiteral("picturesite"));
}
QString SiteHost()
{
    return SiteAddress(QStringLiteral("picturehost"));
}

QString SearchBoxText()
{
    return rt::Trim(PicList->Text1->Text());
}

// The count as the page-count label, and the title made from that label.
void ShowTitle()
{
    PicList->Label5->setCaption(SearchBoxText() + QStringLiteral("-写真集(共") + PicList->Label3->Caption() +
                                QStringLiteral("页)"));
}

void ShowCount(rt::Integer count)
{
    PicList->Label3->setCaption(QString::number(count));
    ShowTitle();
}

// A bar of more than one piece has a next page.
void OfferNextPage(const QStringList &bar)
{
    if (bar.size() > 1)
        PicList->Image3->show();
}

// Creates a missing cache folder, one level only.
void EnsureFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkdir(folder))
        rt::Raise(rt::errPathNotFound, QStringLiteral("Path not found"));
}

// A picture's cache file; nothing when its name cannot be a file name.
std::optional<QString> CacheFile(const QString &folder, const QString &address)
{
    return rt::SafePath(folder, PictureFileName(address));
}

// The artist of the playing media; none without the main window and its player.
QString PlayingArtist()
{
    if (!::frmMain.IsLoaded())
        return QString();
    return rt::Trim(::frmMain->MP->currentMedia.getItemInfo(QStringLiteral("Author")));
}

void LoadFirstPage()
{
    ::Donload->Hide();
    rt::Integer first = 1;
    LoadPicturePage(first);
}

// How one attempt of the search ended.
enum class Attempt {
    Ended,         // nothing more to do (no result section, or a newer search runs)
    LoadFirstPage, // the count is shown: thumbnail page 1 follows
    Failed,        // the first result page or page 10 did not come: the retry follows
};

// A walk page or page 10: its section, or the error exit when it has none.
QString WalkSection(const QString &page)
{
    const SectionBounds b = ResultSectionBounds(page);
    if (b.end == 0 || b.end < b.start)
        rt::Raise(rt::errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    return ResultSection(page, b);
}

Attempt SearchAttempt(WorkGeneration::Ticket ticket)
{
    PictureSinger = SearchBoxText();
    const PictureKind kind = PictureKindFromMenu();
    // The root last: when it is not set, the search names it as the missing setting.
    const QString host = SiteHost(), root = SiteRoot();

    const QString first = ScratchFile("tempic.html2");
    if (!FetchPageToFile(QueryAddress(Query::FirstResultPage, root, host, PictureSinger, kind), first))
        return PictureSearches.Overtaken(ticket) ? Attempt::Ended : Attempt::Failed;
    if (PictureSearches.Overtaken(ticket))
        return Attempt::Ended;
    QString text = rt::ReadJoinedLines(first);
    rt::Integer count = 0;
    const SectionBounds bounds = ResultSectionBounds(text);
    if (bounds.end == 0 || bounds.end <= bounds.start)
        return Attempt::Ended;
    if (const auto bar = PageBarPieces(ResultSection(text, bounds))) {
        count = CountBarPages(*bar);
        OfferNextPage(*bar);
    } else {
        PicList->Label5->setCaption(kNoPictures);
    }
    ShowCount(count);
    if (count >= 1 && count <= 9)
        return Attempt::LoadFirstPage;

    // Page 10 tells whether there are more.
    const QString walk = ScratchFile("tempic.html");
    if (!FetchPageToFile(QueryAddress(Query::WalkPage, root, host, PictureSinger, kind, 10), walk)) {
        if (PictureSearches.Overtaken(ticket))
            return Attempt::Ended;
        PicList->Label3->setCaption(QString::number(count));
        return Attempt::Failed;
    }
    if (PictureSearches.Overtaken(ticket))
        return Attempt::Ended;
    text = rt::ReadJoinedLines(walk);
    count = 0;
    if (const auto bar = PageBarPieces(WalkSection(text))) {
        count = CountBarPages(*bar);
        OfferNextPage(*bar);
    }

    // The walk: each checkpoint page shows how far the pages go from there.
    for (int k = 0; k <= 10 && count >= 1; ++k) {
        const int n = WalkCheckpoint(k);
        ShowCount(count);
        if (count < n)
            continue;
        if (!FetchPageToFile(QueryAddress(Query::WalkPage, root, host, PictureSinger, kind, n), walk)) {
            if (PictureSearches.Overtaken(ticket))
                return Attempt::Ended;
            PicList->Label3->setCaption(QString::number(count));
            break;
        }
        if (PictureSearches.Overtaken(ticket))
            return Attempt::Ended;
        text = rt::ReadJoinedLines(walk);
        count = 0;
        const auto bar = PageBarPieces(WalkSection(text));
        if (!bar)
            break;
        OfferNextPage(*bar);
        count = LastBarPage(*bar);
        if (count > 0)
            PicList->Label3->setCaption(QString::number(count));
        ShowTitle();
    }
    return Attempt::LoadFirstPage;
}

} // namespace

QString SingerThumbFolder()
{
    const auto folder = rt::SafePath(rt::AppPath() + QStringLiteral("bin/PicTmp"), PictureSinger);
    if (!folder)
        rt::Raise(rt::errBadFileName, QStringLiteral("Bad file name or number"));
    return *folder;
}

QString SingerSetFolder()
{
    return SingerThumbFolder() + QStringLiteral("/StarShow");
}

void ClearThumbFiles()
{
    ThumbFiles.fill(QString());
}

void ClearSetFiles()
{
    SetFiles.fill(QString());
    SetFilesFailed.fill(false);
}

bool SetPicturePending(int k)
{
    return !SetFiles[k].isEmpty() && !SetFilesFailed[k] && !QFileInfo::exists(SetFiles[k]);
}

bool SetStillLoading()
{
    for (int k = 0; k <= SetLastIndex && k < 20; ++k)
        if (SetPicturePending(k))
            return true;
    return false;
}

void SearchSingerPictures()
{
    const WorkGeneration::Ticket ticket = PictureSearches.Start();
    const SiteWatch sites;
    // A search that could not have its page says why in the title line: after its own
    // failure text, or in place of the waiting title. A title with the count found
    // stays as it is.
    const auto sayWhy = [&] {
        const QString problem = sites.Problem();
        if (problem.isEmpty() || PictureSearches.Overtaken(ticket))
            return;
        const QString shown = PicList->Label5->Caption();
        if (shown != kNoPictures && !shown.endsWith(PicList::kWaitingTitleEnd))
            return;
        PicList->Label5->setCaption(WithSiteProblem(shown == kNoPictures ? shown : QString(), problem));
        PicList->Label5->RunThrough();
    };
    rt::ErrorExit([&] {
        for (;;) {
            const Attempt attempt = SearchAttempt(ticket);
            if (attempt == Attempt::Ended) {
                sayWhy();
                return;
            }
            if (attempt == Attempt::LoadFirstPage) {
                LoadFirstPage();
                return;
            }
            // Once more with the playing media's artist, unless this was the retry.
            if (PictureRetried) {
                PicList->Label5->setCaption(kNoPictures);
                PictureRetried = false;
                break;
            }
            const QString artist = PlayingArtist();
            if (artist.isEmpty())
                break;
            PicList->Text1->setText(artist);
            PictureRetried = true;
        }
        sayWhy();
        // A count left from the walk still gives its first page.
        if (rt::Val(PicList->Label3->Caption()) > 1)
            LoadFirstPage();
    });
}

void LoadPicturePage(rt::Integer &Page)
{
    const WorkGeneration::Ticket ticket = PictureSearches.Start();
    // The page's fate is this page's own, also when it loads while another web action
    // waits: that one's window does not name it.
    const SiteWatch own;
    rt::ErrorExit([&] {
        PictureSinger = SearchBoxText();
        const PictureKind kind = PictureKindFromMenu();
        const QString root = SiteRoot();
        const QString file = ScratchFile("tempic2.html");
        if (!FetchPageToFile(QueryAddress(Query::ThumbnailPage, root, SiteHost(), PictureSinger, kind, Page), file))
            return;
        if (PictureSearches.Overtaken(ticket))
            return;
        QString list = ThumbnailList(rt::ReadJoinedLines(file));
        ClearThumbFiles();
        for (int i = 0; i < 20; ++i) {
            const auto link = NextDetailLink(list);
            if (!link)
                return;
            PicList->Image1[i]->setTag(root + *link);
            const QString address = NextThumbnailAddress(list);
            ThumbFiles[i] = address;
            if (!rt::IsAllowedAddress(address, rt::AddressUse::Fetch)) {
                // Not an address the program fetches: the thumbnail stays empty.
                ThumbFiles[i].clear();
                continue;
            }
            const QString folder = SingerThumbFolder();
            EnsureFolder(folder);
            const auto cache = CacheFile(folder, address);
            if (!cache) {
                // No file can hold it: the thumbnail stays empty, the others come.
                ThumbFiles[i].clear();
                continue;
            }
            if (QFileInfo::exists(*cache))
                PicList->Image1[i]->setPicture(rt::LoadPicture(*cache));
            else
                ::Donload->Downloader1->BeginDownload(address, *cache);
            ThumbFiles[i] = *cache;
        }
    });
}

void OpenPictureSet()
{
    const WorkGeneration::Ticket ticket = PictureSets.Start();
    const SiteWatch own; // as for a thumbnail page
    rt::ErrorExit([&] {
        ShowPic->Show();
        const QString file = ScratchFile("tempic3.html");
        const bool fetched = FetchPageToFile(PictureDetailUrl, file);
        // A newer set, or the viewer closed meanwhile, ends this one.
        if (PictureSets.Overtaken(ticket))
            return;
        if (!fetched) {
            PictureRetried = false;
            return;
        }
        QString section = SetSection(rt::ReadJoinedLines(file));
        ClearSetFiles();
        bool cached = false, read = false;
        for (int i = 0; i < 20; ++i) {
            const auto address = NextPictureAddress(section);
            if (!address)
                break;
            read = true;
            SetFiles[i] = *address;
            const QString folder = SingerSetFolder();
            EnsureFolder(folder);
            const auto cache = CacheFile(folder, *address);
            if (!cache || !rt::IsAllowedAddress(*address, rt::AddressUse::Fetch)) {
                // Neither fetched nor written: it counts as a picture that did not come.
                SetFiles[i] = cache.value_or(*address);
                SetFilesFailed[i] = true;
            } else if (QFileInfo::exists(*cache)) {
                SetFiles[i] = *cache;
                cached = true;
            } else {
                ShowPic->PB1->setMin(0);
                ShowPic->PB1->setMax(100);
                ShowPic->PB1->setValue(0);
                ShowPic->PB1->show();
                ShowPic->PB2->show();
                ::Donload->Downloader1->BeginDownload(*address, *cache);
                SetFiles[i] = *cache;
            }
            SetLastIndex = rt::Integer(i);
            ShowPic->PB2->setCaption(i == 0
                                         ? QStringLiteral("共1张")
                                         : QStringLiteral("共") + QString::number(i + 1) + QStringLiteral("张(套图)"));
        }
        PictureRetried = false;
        if (!read)
            return; // no picture: the viewer keeps waiting
        if (!SetStillLoading()) {
            // Every picture is cached or will not come: the set is complete.
            ShowCompletePictureSet();
        } else if (cached) {
            // The cached pictures show at once, from the set's first; the set check
            // lists the set again once the others have settled.
            ViewerLoading = false;
            ShowPic->Label2->hide();
            ShowPic->MyChongD_vkq();
        }
    });
}
