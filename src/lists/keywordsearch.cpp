/*
 * Builds the query addresses of the three song engines and runs the keyword search that fills the
 * online grid. KeywordSearchAddress joins the engine's base address, the keyword encoded as code
 * page 936, the page number and the format value. SearchSongs fetches pages 1 to 3 into one
 * temporary file, adds each page to a working text and hands that text to the engine's row reader.
 * A ticket from OnlineFillGeneration lets a newer fill stop this one after every wait. The
 * SiteWatch names a page that could not be had in the loading text at every end.
 */
#include "lists/keywordsearch.h"

#include "app/globals.h"
#include "app/grids.h"
#include "app/sites.h"
#include "lists/chartframe.h"
#include "lists/enginepages.h"
#include "lists/frmList.h"
#include "lists/searchengines.h"
#include "lists/songrows.h"
#include "menus/Menu.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

namespace {

// The time cell of every placeholder row of engine 2.
const QString kTime = QStringLiteral("00:00");

} // namespace

QString KeywordSearchAddress(int Engine, const QString &Keyword, int Page, int FormatIndex)
{
    const QString base = EngineBaseAddress(Engine);
    // An empty address is what FetchEnginePage refuses to fetch, so an unset engine ends the
    // search at its first page.
    if (base.isEmpty())
        return QString();
    const QString word = rt::PercentEncodeCP936(Keyword);
    const QString format = EngineFormatValue(Engine, FormatIndex);
    switch (Engine) {
    case 0:
        return base + QStringLiteral("music.so?as=false&query=") + word + QStringLiteral("&page=") +
               QString::number(Page) + format + QStringLiteral("&w=02009900&_asf=") +
               SiteAddress(QStringLiteral("sogouasf"));
    case 1:
        // This engine counts results, not pages: page 1 gives pn=0, page 2 gives 30 and page 3
        // gives 60.
        return base + QStringLiteral("m?f=ms&rn=&tn=baidump3&ct=134217728&word=") + word + QStringLiteral("&pn=") +
               QString::number((Page - 1) * 30) + format;
    default:
        return base + QStringLiteral("music.cgi?w=") + word + QStringLiteral("&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=") +
               format + QStringLiteral("&pg=") + QString::number(Page);
    }
}

void SearchSongs()
{
    // A run-time error ends the search: the rows read so far stay as they are,
    // unpadded, and the label no longer says that the search runs. A page that could
    // not be had is named there at every end.
    const SiteWatch sites;
    // ResumeNext ignores errors inside the status update, so the exit itself can never raise.
    const auto errorExit = [&] { rt::ResumeNext([&] { EndLoadingText(sites.Problem()); }); };
    rt::ErrorExit(
        [&] {
            const QString keyword = frmMain->txtKey->Text();
            if (keyword.isEmpty())
                return;
        // The grid has just been emptied for this search: the playing online song's
        // row is gone, and a fill that still waits stops.
            if (PlayingList == 2)
                PlayingRow = 0;
            // Taking the ticket overtakes any fill still waiting; every later wait checks whether
            // this search has been overtaken in turn.
            const WorkGeneration::Ticket ticket = OnlineFillGeneration.Start();
            const auto overtaken = [ticket] { return OnlineFillGeneration.Overtaken(ticket); };
            if (const int format = SongFormatIndexFromMenu(); format >= 0)
                SongFormatIndex = static_cast<rt::Integer>(format);
            ForceRefresh = ForceUpdateChecked();
            frmList->Loads->setCaption(QStringLiteral("Please wait while downloading..."));
            frmList->Loads->setVisible(true);
            // Lets the label paint, but also lets other events run, and one of them may start a
            // newer fill, hence the check right after.
            rt::DoEvents();
            if (overtaken())
                return;

            const int engine = SearchEngineIndex;
            const QString file = rt::SystemDir() + QStringLiteral("temp.html");
            QString text; // the working text of the whole search
            for (int page = 1; page <= 3; ++page) {
                const QString url = KeywordSearchAddress(engine, keyword, page, SongFormatIndex);
                bool fetched = FetchEnginePage(url, file);
                if (overtaken())
                    return;
                if (!fetched) {
                    // The second try of a page asks with ForceRefresh off, and the flag stays off
                    // for the pages after it.
                    ForceRefresh = false;
                    fetched = FetchEnginePage(url, file);
                    if (overtaken())
                        return;
                    if (!fetched) {
                        // After two failed tries the box is emptied and the grid set up anew with
                        // 20 empty rows; earlier pages' rows are not kept.
                        frmMain->txtKey->setText(QString());
                        SetupResultGrid();
                        frmList->MSF1->setRows(20);
                        EndLoadingText(sites.Problem());
                        return;
                    }
                }
                // Every page adds 20 placeholder rows, so this engine always yields 60 rows once
                // all three fetches succeed.
                if (engine == 2) {
                // The engine's pages are not read: 20 rows with the words as title.
                    for (int i = 0; i < 20; ++i)
                        AddResultRow(keyword, QStringLiteral("未知"), kTime, QString());
                    continue;
                }
                // The reader gets the working text, which holds every page read so far, not just
                // this one.
                text += rt::ReadJoinedLines(file);
                const SongRows read = engine == 1 ? ReadBaiduKeywordRows(text) : ReadSogouKeywordRows(text);
                AddSongRows(read.Rows);
                // Rows the reader returned before its failure are added first, then the search
                // ends as at a run-time error.
                if (read.Failed) {
                    errorExit();
                    return;
                }
            }
            EndLoadingText(sites.Problem());
            // Pads a short result to 20 rows, the same count the failed-fetch end leaves.
            if (frmList->MSF1->Rows() < 20)
                frmList->MSF1->setRows(20);
        },
        errorExit);
}
