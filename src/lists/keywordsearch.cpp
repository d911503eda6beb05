#include "lists/keywordsearch.h"

#include "app/globals.h"
#include "app/grids.h"
#include "app/sites.h"
#include "lists/frmList.h"
#include "lists/searchengines.h"
#include "lists/titleclean.h"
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

// A Sogou result entry begins with this link.
const QString kSogouEntry = QStringLiteral("<a pb=t class=mr style=");
// A Baidu result entry's title link ends with this (49 characters).
const QString kBaiduEntry = QStringLiteral("onclick=\"return ow(event,this)\"  target=\"_blank\">");
const QString kBaiduSinger = QStringLiteral("target=\"_blank\">");
const QString kSingerEnd = QStringLiteral("</a>&nbsp");
const QString kTime = QStringLiteral("00:00");

// Adds a row with only its number and returns it; the passes write its cells.
int AddNumberedRow()
{
    AddResultRow(QString(), QString(), QString(), QString());
    return frmList->MSF1->Row();
}

} // namespace

QString KeywordSearchAddress(int Engine, const QString &Keyword, int Page, int FormatIndex)
{
    const QString base = EngineBaseAddress(Engine);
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
        return base + QStringLiteral("m?f=ms&rn=&tn=baidump3&ct=134217728&word=") + word + QStringLiteral("&pn=") +
               QString::number((Page - 1) * 30) + format;
    default:
        return base + QStringLiteral("music.cgi?w=") + word + QStringLiteral("&pl=&co=&ch=s.m.res&sc=mus&sz=&clz=") +
               format + QStringLiteral("&pg=") + QString::number(Page);
    }
}

void ReadSogouPasses(QString &Text)
{
    VSFlexGrid &grid = *frmList->MSF1;
    // The page's first entry starts the text (the text stays whole without one).
    const qsizetype p0 = rt::InStr(Text, kSogouEntry);
    Text = rt::Drop(std::move(Text), p0 - 1);
    for (int pass = 1; pass <= 30; ++pass) {
        const qsizetype n = rt::InStr(Text, kSogouEntry);
        if (n == 0)
            break; // no entry left on this page
        // The marker and the two characters after it go.
        Text = rt::Drop(std::move(Text), n + 24);
        const qsizetype s = rt::InStr(Text, QStringLiteral("o2('")) + 4;
        const qsizetype e = rt::InStr(Text, QStringLiteral("');return(false);"));
        if (e <= s)
            continue;
        const int row = AddNumberedRow();
        const qsizetype t1 = rt::InStr(Text, QStringLiteral(" title="));
        const qsizetype t2 = rt::InStr(Text, QStringLiteral(" action="));
        if (t1 == 0 || t2 <= t1)
            continue;
        // Between " title=" and " action=", without the attribute's quotes.
        grid.setTextMatrix(row, 1, rt::Mid(Text, t1 + 8, t2 - t1 - 9));
        // The singer link follows the title's attributes.
        const QString rest = rt::Drop(Text, t2);
        const qsizetype a = rt::InStr(rest, QStringLiteral("class=mr target=_blank>")) + 23;
        const qsizetype b = rt::InStr(rest, kSingerEnd);
        if (a > 23 && b > a)
            grid.setTextMatrix(row, 2, StripHtmlTags(rt::Mid(rest, a, b - a)));
        grid.setTextMatrix(row, 3, kTime);
    }
}

void ReadBaiduPasses(QString &Text)
{
    VSFlexGrid &grid = *frmList->MSF1;
    for (int pass = 1; pass <= 29; ++pass) {
        const qsizetype p = rt::InStr(Text, kBaiduEntry) + 49;
        if (p <= 49)
            continue;
        // The text begins right after the entry's marker; it is not cut after the
        // entry, so the next pass finds the marker that closes this entry, and an
        // entry is read only once the next one's marker is there (maybe on the next
        // page).
        Text = rt::Drop(std::move(Text), p - 1);
        const qsizetype q = rt::InStr(Text, kBaiduEntry);
        if (q == 0)
            continue;
        QString item = rt::Left(Text, q);
        const qsizetype e = rt::InStr(item, QStringLiteral("</a></td>"));
        if (e == 0)
            continue;
        const int row = AddNumberedRow();
        grid.setTextMatrix(row, 1, StripHtmlTags(rt::Left(item, e - 1)));
        grid.setTextMatrix(row, 3, kTime);
        const qsizetype a = rt::InStr(item, kBaiduSinger) + 16;
        if (a > 16) {
            item = rt::Drop(std::move(item), a - 1);
            const qsizetype b = rt::InStr(item, kSingerEnd);
            if (b > 0)
                grid.setTextMatrix(row, 2, StripHtmlTags(rt::Left(item, b - 1)));
        }
    }
}

void SearchSongs()
{
    // A run-time error ends the search: the rows read so far stay as they are,
    // unpadded, and the label no longer says that the search runs.
    const auto errorExit = [] { rt::ResumeNext([] { frmList->Loads->setVisible(false); }); };
    rt::ErrorExit([&] {
        const QString keyword = frmMain->txtKey->Text();
        if (keyword.isEmpty())
            return;
        for (int i = 0; i <= 3; ++i) {
            if (Menu->geshi[i].Checked) {
                SongFormatIndex = static_cast<rt::Integer>(i);
                break;
            }
        }
        ForceRefresh = ForceUpdateChecked();
        frmList->Loads->setCaption(QStringLiteral("Please wait while downloading..."));
        frmList->Loads->setVisible(true);
        rt::DoEvents();

        const int engine = SearchEngineIndex;
        const QString file = rt::SystemDir() + QStringLiteral("temp.html");
        QString text; // the working text of the whole search
        for (int page = 1; page <= 3; ++page) {
            const QString url = KeywordSearchAddress(engine, keyword, page, SongFormatIndex);
            if (!FetchEnginePage(url, file)) {
                ForceRefresh = false;
                if (!FetchEnginePage(url, file)) {
                    frmMain->txtKey->setText(QString());
                    SetupResultGrid();
                    frmList->MSF1->setRows(20);
                    frmList->Loads->setVisible(false);
                    return;
                }
            }
            if (engine == 2) {
                // The engine's pages are not read: 20 rows with the words as title.
                for (int i = 0; i < 20; ++i)
                    AddResultRow(keyword, QStringLiteral("未知"), kTime, QString());
                continue;
            }
            text += rt::ReadJoinedLines(file);
            if (engine == 1)
                ReadBaiduPasses(text);
            else
                ReadSogouPasses(text);
        }
        frmList->Loads->setVisible(false);
        if (frmList->MSF1->Rows() < 20)
            frmList->MSF1->setRows(20);
    }, errorExit);
}
