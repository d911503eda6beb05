#include "lists/chartframe.h"

#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "lists/frmList.h"
#include "lists/searchengines.h"
#include "lists/songrows.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"

#include <QFileInfo>
#include <utility>

namespace {

// A page shorter than this is fetched once more.
constexpr qsizetype kShortPage = 1000;

const QString kLoading = QStringLiteral("Please wait while downloading...");

// The status label shows why the last fill could not have its page.
bool LoadsShowsProblem = false;

QString TempPage()
{
    return rt::SystemDir() + QStringLiteral("temp.html");
}

void ShowLoading()
{
    LoadsShowsProblem = false;
    frmList->Loads->setCaption(kLoading);
    frmList->Loads->setVisible(true);
    rt::DoEvents();
}

void EndSteps(const QString &problem = QString())
{
    EndLoadingText(problem);
    TidyOnlineList();
}

// A web reader from its fetch to its last row. False when a newer fill overtook it (nothing more may
// be written, not even the end steps).
bool ReadWebPage(ChartReader reader, int sub, WorkGeneration::Ticket ticket)
{
    const auto overtaken = [ticket] { return OnlineFillGeneration.Overtaken(ticket); };
    ForceRefresh = ForceUpdateChecked();
    ShowLoading();
    if (overtaken())
        return false;
    // An address that is not set is not asked: the fetch fails.
    const QString address = ChartPageAddress(reader, sub);
    const QString file = TempPage();
    bool fetched = FetchEnginePage(address, file);
    if (overtaken())
        return false;
    if (!fetched) {
        ForceRefresh = false;
        fetched = FetchEnginePage(address, file);
        if (overtaken())
            return false;
        if (!fetched)
            return true;
    }
    QString text = rt::ReadJoinedLines(file);
    if (text.size() < kShortPage) {
        // A short page is asked once more, and used whatever its length.
        ForceRefresh = false;
        rt::DoEvents();
        if (overtaken())
            return false;
        fetched = FetchEnginePage(address, file);
        if (overtaken())
            return false;
        if (!fetched)
            return true;
        text = rt::ReadJoinedLines(file);
    }
    AddSongRows(ReadChartRows(reader, std::move(text), sub).Rows);
    return true;
}

void ReadWebChart(ChartReader reader, int sub)
{
    const WorkGeneration::Ticket ticket = OnlineFillGeneration.Current();
    const SiteWatch sites;
    // A failure in the end steps after a normal end runs them once more from the
    // error exit; a failure there reaches the caller.
    rt::ErrorExit(
        [&] {
            if (ReadWebPage(reader, sub, ticket))
                EndSteps(sites.Problem());
        },
        [&] {
            if (!OnlineFillGeneration.Overtaken(ticket))
                EndSteps(sites.Problem());
        });
}

} // namespace

QString ChartPageAddress(ChartReader Reader, int Sub)
{
    const ChartPage page = ChartPageOf(Reader, Sub);
    if (page.Path.isEmpty())
        return QString();
    QString host = SiteAddress(page.HostKey);
    // The path brings its own "/".
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host.isEmpty() ? QString() : host + page.Path;
}

void EndLoadingText(const QString &Problem)
{
    LoadsShowsProblem = !Problem.isEmpty();
    if (!LoadsShowsProblem) {
        frmList->Loads->setVisible(false);
        return;
    }
    frmList->Loads->setCaption(Problem);
    frmList->Loads->RunThrough();
    frmList->Loads->setVisible(true);
}

void ClearLoadingProblem()
{
    if (!std::exchange(LoadsShowsProblem, false) || !frmList.IsLoaded())
        return;
    frmList->Loads->setVisible(false);
}

void TidyOnlineList()
{
    VSFlexGrid &grid = *frmList->MSF1;
    if (rt::Trim(grid.TextMatrix(grid.Rows() - 2, 1)).isEmpty())
        grid.setRows(grid.Rows() - 2);
    if (rt::Trim(grid.TextMatrix(grid.Rows() - 1, 1)).isEmpty())
        grid.setRows(grid.Rows() - 1);
    if (grid.Rows() < 20)
        grid.setRows(20);
}

void ReadTopChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Top, Index);
}

void ReadGroupChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Group, Index);
}

void ReadResbodyChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Resbody, Index);
}

void ReadRankChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Rank, Index);
}

void ReadCategoryChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Category, Index);
}

void ReadHotMusicChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::HotMusic, Index);
}

void ReadCachedChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Cached, Index);
}

void ReadPlayerChart(rt::Integer &Index)
{
    ReadWebChart(ChartReader::Player, Index);
}

void ReadLocalList()
{
    const WorkGeneration::Ticket ticket = OnlineFillGeneration.Current();
    rt::ErrorExit(
        [&] {
            const QString path = rt::AppPath() + QStringLiteral("bin/wowlist.jc");
            if (QFileInfo(path).isFile()) {
                ShowLoading();
                if (OnlineFillGeneration.Overtaken(ticket))
                    return;
                // The user's own file: a line may end in a lone LF. Only this file
                // is opened and closed here.
                const QStringList lines = rt::ReadUserListLines(path);
                AddSongRows(ReadLocalListRows(lines).Rows);
            }
            EndSteps();
        },
        [&] {
            if (!OnlineFillGeneration.Overtaken(ticket))
                EndSteps();
        });
}
