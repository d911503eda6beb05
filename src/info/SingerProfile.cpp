#include "info/SingerProfile.h"

#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "download/Donload.h"
#include "info/frmNet.h"
#include "info/singerpages.h"
#include "player/frmMain.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

WorkGeneration SingerLookups;

namespace {

const QString kWait = QStringLiteral("请稍候...");
const QString kFailed = QStringLiteral("获取失败");
// The singer of a row that knows none.
const QString kUnknown = QStringLiteral("未知");

// The text of the last singer page read.
QString SingerPageHtml;
// Why the last lookup could not have its page ("" when it had, or failed otherwise).
QString SingerSiteProblem;
// Set by a failed lookup right before it starts its second try, so that the try knows
// it belongs to that lookup; the try notes its ticket in RetryTicket.
bool RetryStarting = false;
WorkGeneration::Ticket RetryTicket = 0;
// The last lookup that took its name from the playing song's "Author" (or the row's
// unknown singer, where the song gave none yet), that name, and the player's address
// then.
WorkGeneration::Ticket AuthorLookupTicket = 0;
QString AuthorLookupName;
QString AuthorLookupAddress;

QString PageFile()
{
    return rt::SystemDir() + QStringLiteral("temppic.html");
}

// The "Author" of the main player's media ("" without media).
QString PlayingAuthor()
{
    return ::frmMain->MP->currentMedia.getItemInfo(QStringLiteral("Author"));
}

// The four field labels after the name.
std::array<rt::Label *, 4> FieldLabels(class frmNet &w)
{
    return {w.L3.get(), w.L5.get(), w.L7.get(), w.L9.get()};
}

// The window already shows this singer, complete or failed in every field.
bool ShowsSinger(class frmNet &w, const QString &name)
{
    if (name != w.L1->Caption())
        return false;
    int failed = 0;
    for (rt::Label *l : FieldLabels(w))
        failed += l->Caption() == kFailed ? 1 : 0;
    return failed == 0 || failed == 4;
}

// A fetch into the scratch page; false when it brought no page (or could not be made).
// The singer pages never carry the anti-cache query, whatever a chart load left.
bool FetchPage(const QString &address)
{
    bool ok = false;
    rt::ResumeNext([&] { ok = !address.isEmpty() && FetchPageToFileDirect(address, PageFile()); });
    return ok;
}

// The photo of the looked-up singer: from its cache folder when it is there, else
// downloaded into it (the download control shows it when it arrives). A singer or a
// photo whose name cannot be a folder or file name has no photo: the default one
// stays, and SingerPicPath names no file.
void ShowOrFetchPhoto(class frmNet &w, const QString &name)
{
    SingerPicPath = rt::Mid(SingerPicUrl, rt::InStrRev(SingerPicUrl, QStringLiteral("/")) + 1);
    const auto folder = rt::SafePath(rt::AppPath() + QStringLiteral("bin/PicTmp"), name);
    const auto photo = folder ? rt::SafePath(*folder, SingerPicPath) : std::nullopt;
    if (!photo || (!QFileInfo::exists(*folder) && !QDir().mkpath(*folder))) {
        SingerPicPath.clear();
        return;
    }
    if (!QFileInfo::exists(*photo)) {
        ::Donload->Hide();
        ::Donload->Downloader1->BeginDownload(SingerPicUrl, *photo);
        SingerPicPath = *photo;
    } else {
        // A cached file that is no picture leaves the default photo.
        rt::ResumeNext([&] { w.Image1->setPicture(rt::LoadPicture(*photo)); });
    }
}

// A lookup that found no page: the second try with the other name source, or the
// failed look. False when a newer lookup has overtaken this one meanwhile.
bool LookupFailed(class frmNet &w, const rt::Integer &flag, const QString &name)
{
    const QString author = rt::Trim(PlayingAuthor());
    if (flag == 0 && !ProfileRetrying && author != rt::Trim(CurrentSinger) && !author.isEmpty()) {
        w.L1->setCaption(kWait);
        for (rt::Label *l : FieldLabels(w))
            l->setCaption(kWait);
        ProfileRetrying = true;
        const WorkGeneration::Ticket before = SingerLookups.Current();
        RetryTicket = 0;
        RetryStarting = true;
        rt::Integer toggle = 0;
        ::frmNet->Image8_Click(toggle);
        RetryStarting = false;
        // Only the try itself may have started a lookup since.
        if (SingerLookups.Current() != before && SingerLookups.Current() != RetryTicket)
            return false;
        ::frmNet->Label1->setCaption(::frmNet->L1->Caption());
        return true;
    }
    w.L1->setCaption(name);
    for (rt::Label *l : FieldLabels(w))
        l->setCaption(kFailed);
    w.Text1->setText(QString());
    w.List1->Clear();
    w.Label1->setCaption(name);
    return true;
}

} // namespace

const QString &SingerPageText()
{
    return SingerPageHtml;
}

void ClearSingerProfile(rt::Integer &flag)
{
    class frmNet &w = *::frmNet;
    w.Image1->setPicture(w.ReadyIMG->Picture());
    // A photo still on its way belongs to an earlier lookup: it is not shown.
    SingerPicPath.clear();
    if (flag != 0)
        w.L1->setCaption(rt::Trim(w.Text2->Text()));
    else
        w.L1->setCaption(SingerFromTag ? PlayingAuthor() : rt::Trim(CurrentSinger));
    w.Label1->setCaption(w.L1->Caption());
    if (rt::Trim(w.L1->Caption()).isEmpty())
        w.L1->setCaption(CurrentSinger);
    for (rt::Label *l : FieldLabels(w))
        l->setCaption(kWait);
    w.Text1->setText(QString());
    w.List1->Clear();
    w.Label2->setCaption(QStringLiteral("正在获取歌手小档案,请稍候..."));
    for (rt::ControlArray<rt::Image> *b : {&w.Image5, &w.Image6, &w.Image7})
        (*b)[0]->hide();
}

void FetchSingerProfile(rt::Integer &flag)
{
    // A fresh lookup (not the second try of a failed one) owns the retry from here.
    const bool retry = std::exchange(RetryStarting, false);
    WorkGeneration::Ticket ticket = SingerLookups.Start();
    if (retry)
        RetryTicket = ticket;
    else
        ProfileRetrying = false;
    // An overtaken lookup leaves its details to the newer one.
    const auto overtaken = [&] {
        if (!SingerLookups.Overtaken(ticket))
            return false;
        ProfileUnchanged = true;
        return true;
    };

    rt::ErrorExit([&] {
        class frmNet &w = *::frmNet;
        // The name.
        if (flag != 0) {
            LookupSinger = rt::Trim(w.Text2->Text());
        } else {
            LookupSinger = SingerFromTag ? PlayingAuthor() : rt::Trim(CurrentSinger);
            const bool songGaveNone = rt::Trim(LookupSinger).isEmpty();
            if (songGaveNone)
                LookupSinger = rt::Trim(CurrentSinger);
            // The song's name follows when it reads otherwise later (FollowPlayingAuthor),
            // and so does the row's unknown singer, taken where the song gave none yet.
            if (SingerFromTag && (!songGaveNone || rt::Trim(LookupSinger) == kUnknown)) {
                AuthorLookupTicket = ticket;
                AuthorLookupName = rt::Trim(LookupSinger);
                AuthorLookupAddress = ::frmMain->MP->URL();
            }
        }
        const QString name = rt::Trim(LookupSinger);
        ProfileUnchanged = false;
        if (ShowsSinger(w, name)) {
            ProfileUnchanged = true;
            return;
        }

        w.Frame3->show();
        w.Timer1.setEnabled(true);
        ClearSingerProfile(flag);
        SingerPageHtml.clear();
        SingerSiteProblem.clear();

        // The site's search gives the singer page's link; the singer page follows.
        const SiteWatch sites;
        const QString root = singerpages::MusicSiteRoot();
        if (root.isEmpty())
            SiteWatch::Report(root, SiteWatch::Outcome::NotAsked);
        bool found = !root.isEmpty() && FetchPage(singerpages::SingerSearchAddress(root, name));
        if (overtaken())
            return;
        if (found) {
            const auto link = singerpages::SingerPageLink(rt::ReadJoinedLines(PageFile()));
            found = link && FetchPage(root + *link);
            if (overtaken())
                return;
        }
        if (!found) {
            SingerSiteProblem = sites.Problem();
            if (!LookupFailed(w, flag, name))
                ProfileUnchanged = true;
            return;
        }
        SingerPageHtml = rt::ReadJoinedLines(PageFile());

        // The photo, then the fields as far as they can be cut.
        const singerpages::PhotoCut photo = singerpages::CutPhotoAddress(SingerPageHtml);
        SingerPicUrl = photo.address.value_or(QString());
        if (photo.address)
            ShowOrFetchPhoto(w, name);
        const QStringList fields = singerpages::CutProfileFields(photo.rest);
        rt::Label *const labels[] = {w.L1.get(), w.L3.get(), w.L5.get(), w.L7.get(), w.L9.get()};
        for (int i = 0; i < fields.size(); ++i)
            labels[i]->setCaption(fields[i]);
    });
}

void FetchSingerDetails()
{
    if (ProfileUnchanged)
        return;
    const WorkGeneration::Ticket ticket = SingerLookups.Current();
    rt::ErrorExit([&] {
        class frmNet &w = *::frmNet;
        w.Label2->setCaption(QStringLiteral("正在获取歌手详细信息,请稍候..."));
        const singerpages::Biography bio = singerpages::ReadBiography(SingerPageHtml);
        if (bio.found) {
            if (bio.text)
                w.Text1->setText(*bio.text);
            rt::DoEvents();
            if (SingerLookups.Overtaken(ticket))
                return;
            w.Label2->setCaption(QStringLiteral("正在获取所有歌曲列表,请稍候..."));
        } else {
            w.Label2->setCaption(QStringLiteral("正在获取所有歌曲列表,请稍候..."));
            w.Text1->setText(QString());
        }
        FillSingerSongList();
    });
}

void LookUpSinger(rt::Integer flag)
{
    class frmNet &w = *::frmNet;
    for (rt::Label *label : {w.L1.get(), w.L3.get(), w.L5.get(), w.L7.get(), w.L9.get(), w.Label2.get()})
        label->setVisible(true);
    FetchSingerProfile(flag);
    FetchSingerDetails();
}

void LookUpPlayingSinger()
{
    LookUpSinger(0);
}

void FollowPlayingAuthor()
{
    if (AuthorLookupTicket == 0 || AuthorLookupTicket != SingerLookups.Current() ||
        AuthorLookupAddress != ::frmMain->MP->URL() || !::frmNet.IsLoaded() || !::frmNet->Visible())
        return;
    const QString author = rt::Trim(PlayingAuthor());
    if (author.isEmpty() || author == AuthorLookupName)
        return;
    LookUpPlayingSinger();
}

void FillSingerSongList()
{
    rt::ErrorExit([&] {
        class frmNet &w = *::frmNet;
        const auto titles = singerpages::ReadSongTitles(SingerPageHtml);
        if (titles) {
            w.List1->Clear();
            for (const QString &title : *titles)
                w.List1->AddItem(title);
            w.Label2->setCaption(QStringLiteral("成功获取") + QString::number(w.List1->ListCount()) +
                                 QStringLiteral("首歌曲"));
            for (rt::ControlArray<rt::Image> *b : {&w.Image5, &w.Image6, &w.Image7})
                (*b)[0]->show();
        } else {
            w.Label2->setCaption(WithSiteProblem(QStringLiteral("歌曲列表获取失败!"), SingerSiteProblem));
            if (!SingerSiteProblem.isEmpty())
                w.Label2->RunThrough();
        }
        ProfileRetrying = false;
        w.Frame3->hide();
        w.Timer1.setEnabled(false);
    });
}

void HandOverSingerPhoto(long MaxBytes, const QString &SaveFile)
{
    if (SaveFile != SingerPicPath || !::frmNet.IsLoaded())
        return;
    if (MaxBytes != 0) {
        rt::ResumeNext([&] { ::frmNet->Image1->setPicture(rt::LoadPicture(SingerPicPath)); });
        return;
    }
    ConvertPicPending = true;
    ::frmNet->ConvertSingerPhoto();
}
