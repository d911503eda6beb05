#include "video/videosearch.h"

#include "app/design.h"
#include "app/fetcher.h"
#include "app/generation.h"
#include "app/grids.h"
#include "app/sites.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "video/MTV.h"

#include <QEventLoop>
#include <QTimer>
#include <limits>

namespace video {

QString StripHighlight(QString &text)
{
    text = rt::Replace(rt::Replace(text, kHighlightStart, QString()), kHighlightEnd, QString());
    return text;
}

int ReadVideoTotal(const QString &page)
{
    const qsizetype start = page.indexOf(kTotalMarker);
    if (start < 0)
        return 0;
    const qsizetype from = start + kTotalMarker.size();
    const qsizetype end = page.indexOf(kTotalEnd, from);
    if (end < 0)
        return 0;
    double value = 0;
    try {
        value = rt::RoundHalfEven(rt::Val(page.mid(from, end - from)));
    } catch (const rt::RuntimeError &) {
        return 0; // too large for any number
    }
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return int(value);
}

std::vector<VideoResult> ReadVideoResults(const QString &page, int limit)
{
    std::vector<VideoResult> rows;
    qsizetype at = 0;
    while (int(rows.size()) < limit) {
        const qsizetype row = page.indexOf(kRowMarker, at);
        if (row < 0)
            break;
        const qsizetype pathAt = row + kRowMarker.size();
        const qsizetype link = page.indexOf(kLinkMarker, pathAt);
        if (link < 0)
            break;
        const qsizetype singerAt = link + kLinkMarker.size();
        const qsizetype singerEnd = page.indexOf(kSingerMarker, singerAt);
        if (singerEnd < 0)
            break;
        const qsizetype titleAt = singerEnd + kSingerMarker.size();
        const qsizetype titleEnd = page.indexOf(kEntryEnd, titleAt);
        if (titleEnd < 0)
            break;
        VideoResult r;
        r.Path = page.mid(pathAt, link - pathAt);
        r.Singer = page.mid(singerAt, singerEnd - singerAt);
        r.Title = page.mid(titleAt, titleEnd - titleAt);
        StripHighlight(r.Title);
        rows.push_back(std::move(r));
        // The next entry is looked for from the title on.
        at = titleAt;
    }
    return rows;
}

std::vector<VideoServer> ReadPathScript(const QStringList &lines)
{
    std::vector<VideoServer> servers;
    for (const QString &line : lines) {
        if (!line.contains(kAssignMarker))
            continue;
        const QStringList parts = rt::Split(line, kAssignMarker);
        if (parts.size() != 2 || !parts[1].contains(kEndMarker))
            continue;
        servers.push_back({rt::Trim(parts[0]), rt::Trim(rt::Replace(parts[1], kEndMarker, QString()))});
    }
    return servers;
}

std::optional<VideoFile> ReadVideoPage(const QString &page)
{
    const qsizetype server = page.indexOf(kServerMarker);
    if (server < 0)
        return std::nullopt;
    const qsizetype nameAt = server + kServerMarker.size();
    const qsizetype nameEnd = page.indexOf(QLatin1Char(';'), nameAt);
    if (nameEnd < 0)
        return std::nullopt;
    const qsizetype file = page.indexOf(kFileMarker, nameAt);
    if (file < 0)
        return std::nullopt;
    const qsizetype fileAt = file + kFileMarker.size();
    const qsizetype fileEnd = page.indexOf(kEndMarker, fileAt);
    if (fileEnd < 0)
        return std::nullopt;
    return VideoFile{page.mid(nameAt, nameEnd - nameAt), page.mid(fileAt, fileEnd - fileAt)};
}

QString VideoMediaAddress(const std::vector<VideoServer> &servers, const VideoFile &file, const QString &defaultBase)
{
    // The table begins with an empty entry, which a blank server name finds.
    QString base;
    if (!file.Server.isEmpty()) {
        for (const VideoServer &s : servers) {
            if (s.Name == file.Server) {
                base = s.Base;
                break;
            }
        }
    }
    if (rt::Trim(base).isEmpty())
        base = defaultBase;
    return base + file.File;
}

QString VideoSearchAddress(const QString &root, const QString &keyword, int page)
{
    if (root.isEmpty())
        return QString();
    return root + QStringLiteral("mtv/search.php?search=1&keywords=") + rt::PercentEncodeCP936(keyword) +
           QStringLiteral("&page=") + QString::number(page);
}

} // namespace video

namespace {

using namespace video;

// One counter for the searches, one for the resolutions.
WorkGeneration VideoSearches;
WorkGeneration VideoResolutions;

QString SiteRoot()
{
    return SiteAddress(QStringLiteral("videosite"));
}

// Fetches a page address into a scratch file; an address that is not a web page's
// is not asked (a failed fetch).
bool FetchVideoPage(const QString &address, const QString &file)
{
    if (!rt::IsAllowedAddress(address, rt::AddressUse::Fetch)) {
        SiteWatch::Report(address, SiteWatch::Outcome::NotAsked);
        return false;
    }
    bool ok = false;
    rt::ResumeNext([&] { ok = FetchPageToFile(address, file); });
    return ok;
}

QString ReadScratch(const QString &file)
{
    QString text;
    rt::ResumeNext([&] { text = rt::ReadJoinedLines(file); });
    return text;
}

// The path script's lines, ended at CR LF, CR or a lone LF alike, as the site may
// write it either way.
QStringList ReadPathScriptLines(const QString &file)
{
    QStringList lines;
    rt::ResumeNext([&] { lines = rt::ReadUserListLines(file); });
    return lines;
}

// The grid holds as many result rows as a search puts there.
bool GridFull()
{
    bool full = false;
    rt::ResumeNext([&] { full = ::MTV->MSF->Rows() - 1 >= kMaxVideoResults; });
    return full;
}

void CentrePanelMessage(class MTV &w)
{
    w.Label10->setLeft(w.Frame3->Width() / 2 - w.Label10->Width() / 2);
}

// Pumps events until the animation shows frame 1, 4 or 7 (at least once). It ends
// early when the animation cannot move on any more, and reports False when a newer
// search took over meanwhile.
bool WaitForRestFrame(WorkGeneration::Ticket ticket)
{
    for (;;) {
        rt::DoEvents();
        if (VideoSearches.Overtaken(ticket))
            return false;
        bool rest = true;
        rt::ResumeNext([&] {
            class MTV &w = *::MTV;
            const int frame = w.Animal;
            rest = frame == 1 || frame == 4 || frame == 7 || !w.Timer2.Enabled() || !w.Frame3->Visible();
        });
        if (rest)
            return true;
        // Wait for the next event (an animation tick) rather than spin, but pump
        // again within a few milliseconds.
        QEventLoop idle;
        QTimer::singleShot(10, &idle, &QEventLoop::quit);
        idle.exec();
    }
}

// problem: why a page of the search could not be had ("" when they came), said under
// the panel's message.
void SearchFailed(WorkGeneration::Ticket ticket, const QString &problem)
{
    if (!WaitForRestFrame(ticket))
        return;
    rt::ResumeNext([&] {
        class MTV &w = *::MTV;
        design::ShowPanelMessage(*w.Label10, QStringLiteral("信息获取失败,无此MTV或者您可能遇到网络故障."), problem);
        w.Label2->setCaption(QStringLiteral("共找到 0 条相关信息"));
        CentrePanelMessage(w);
        w.Timer2.setEnabled(false);
    });
}

} // namespace

void VideoSearch(QString &Keyword)
{
    const WorkGeneration::Ticket ticket = VideoSearches.Start();
    const SiteWatch sites;
    const QString keyword = Keyword;
    rt::ResumeNext([] {
        class MTV &w = *::MTV;
        w.Label10->setCaption(QStringLiteral("信息获取中,请稍候..."));
        CentrePanelMessage(w);
        w.Timer2.setEnabled(true);
        w.Frame3->setVisible(true);
    });

    const QString root = SiteRoot();
    const QString file = rt::SystemDir() + QStringLiteral("temMTV.html");
    const bool fetched = FetchVideoPage(VideoSearchAddress(root, keyword, 1), file);
    if (VideoSearches.Overtaken(ticket))
        return;
    if (!fetched)
        return SearchFailed(ticket, sites.Problem());
    QString page = ReadScratch(file);
    const int total = ReadVideoTotal(page);
    if (total == 0)
        return SearchFailed(ticket, sites.Problem());
    const int pages = total / kResultsPerPage + 1;

    int number = 0;
    rt::ResumeNext([&] {
        SetupVideoGrid();
        ::MTV->MSF->setRows(1);
        AddVideoResults(page, root, number);
    });
    // Page after page as the total says, until the grid is full: that ends the search
    // as reading the last page does.
    for (int p = 2; p <= pages && !GridFull(); ++p) {
        rt::DoEvents();
        if (VideoSearches.Overtaken(ticket))
            return;
        const bool more = FetchVideoPage(VideoSearchAddress(root, keyword, p), file);
        if (VideoSearches.Overtaken(ticket))
            return;
        if (!more)
            return SearchFailed(ticket, sites.Problem()); // the rows read so far stay
        page = ReadScratch(file);
        rt::ResumeNext([&] { AddVideoResults(page, root, number); });
    }

    rt::ResumeNext([] {
        class MTV &w = *::MTV;
        w.Label2->setCaption(QStringLiteral("共找到 ") + QString::number(w.MSF->Rows() - 1) +
                             QStringLiteral(" 条相关信息"));
        if (w.MSF->Rows() < 8)
            w.MSF->setRows(8);
    });
    if (!WaitForRestFrame(ticket))
        return;
    rt::ResumeNext([] {
        class MTV &w = *::MTV;
        w.Timer2.setEnabled(false);
        w.Frame3->setVisible(false);
    });
}

void AddVideoResults(const QString &page, const QString &root, int &number)
{
    VSFlexGrid &grid = *::MTV->MSF;
    const int room = kMaxVideoResults - (grid.Rows() - 1);
    if (room <= 0)
        return;
    for (const VideoResult &r : ReadVideoResults(page, room)) {
        ++number;
        grid.AddItem(QString());
        const int row = grid.Rows() - 1;
        grid.setRow(row);
        grid.setTextMatrix(row, 0, rt::Format(number, QStringLiteral("000")));
        grid.setTextMatrix(row, 1, r.Title);
        grid.setTextMatrix(row, 2, r.Singer);
        grid.setTextMatrix(row, 3, root + r.Path);
    }
}

void ResolveVideo(QString &PageAddress)
{
    const WorkGeneration::Ticket ticket = VideoResolutions.Start();
    const QString address = PageAddress;

    // The servers the path script lists, fetched afresh for every video.
    std::vector<VideoServer> servers;
    const QString pathFile = rt::SystemDir() + QStringLiteral("tempath.html");
    bool scriptFetched = false;
    {
        // The window says nothing about the script, and neither does another web action
        // this one runs inside.
        const SiteWatch script;
        scriptFetched = FetchVideoPage(SiteAddress(QStringLiteral("videopath")), pathFile);
    }
    if (VideoResolutions.Overtaken(ticket))
        return;
    if (scriptFetched)
        servers = ReadPathScript(ReadPathScriptLines(pathFile));

    // What the window says about a failure concerns the video page (the servers are
    // looked for at the default one without the script).
    const SiteWatch sites;
    const QString pageFile = rt::SystemDir() + QStringLiteral("temAdr.html");
    const bool pageFetched = FetchVideoPage(address, pageFile);
    if (VideoResolutions.Overtaken(ticket))
        return;
    std::optional<VideoFile> found;
    if (pageFetched)
        found = ReadVideoPage(ReadScratch(pageFile));
    QString media;
    if (found)
        media = VideoMediaAddress(servers, *found, SiteAddress(QStringLiteral("videobase")));
    class MTV &w = *::MTV;
    if (media.isEmpty() || !rt::IsAllowedAddress(media, rt::AddressUse::Play)) {
        w.Label1->setCaption(WithSiteProblem(QStringLiteral("对不起,MTV地址查询失败"), sites.Problem()));
        if (!sites.Problem().isEmpty())
            w.Label1->RunThrough();
        return;
    }
    w.WMP->controls.stop();
    w.WMP->setURL(media.trimmed());
    w.WMP->controls.play();
}
