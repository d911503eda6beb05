#include "lyrics/lyricsearch.h"

#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "lists/titleclean.h"
#include "lyrics/LrcDown.h"
#include "lyrics/frmLrc.h"
#include "lyrics/lrcfiles.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "platform/vsflexgrid.h"
#include "player/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>

namespace {

// ---- Engine 0: the lyrics site ----
const QString kTotalBegin = QStringLiteral("共找到<span class=\"fred\">");
const QString kTotalEnd = QStringLiteral("</span>个结果");
const QString kResultsBegin = QStringLiteral("赞助广告");
const QString kEntry0 = QStringLiteral(".歌曲：<a href=");
const QString kEntry0End = QStringLiteral("音乐播放LRC同步显示");
const QString kDownload0 = QStringLiteral("下载：");
const QString kTextFormat0 = QStringLiteral(">TXT格式<");
const QString kLink0 = QStringLiteral("<a href=\"");
const QString kSinger0 = QStringLiteral("歌手：");

// ---- Engine 1: the MP3 search in its lyrics mode ----
const QString kEntry1 = QStringLiteral("歌曲：");
const QString kEntry1End = QStringLiteral("LRC歌词来自：");
const QString kTitleEnd1 = QStringLiteral("</div>");
const QString kLink1 = QStringLiteral("<div style=\"word-break:break-all\"><a href=\"");
const QString kSinger1 = QStringLiteral("歌手：</strong><A");

// ---- Both ----
const QString kLinkEnd = QStringLiteral("\" target=");
const QString kAnchorEnd = QStringLiteral("</a>");

// What the display says.
const QString kSearchDone = QStringLiteral("歌词下载成功!");
const QString kNoLyrics = QStringLiteral("暂无匹配歌词!");
const QString kBadDownload = QStringLiteral("格式无法解析<缺必要标签>!");
const QString kTitleRefused = QStringLiteral("歌名不能用作文件名,无法保存歌词!");

// A singer after its marker: the text between the first ">" and the first "</a>",
// when the ">" comes first; "&amp" is taken out before the tags.
QString SingerAfter(const QString &item, const QString &marker)
{
    const qsizetype at = item.indexOf(marker);
    if (at < 0)
        return QString();
    const QString rest = item.mid(at + marker.size());
    const qsizetype gt = rest.indexOf(QLatin1Char('>'));
    const qsizetype end = rest.indexOf(kAnchorEnd);
    if (gt < 0 || end < 0 || gt >= end)
        return QString();
    return CleanTags(rest.mid(gt + 1, end - gt - 1).remove(QStringLiteral("&amp")));
}

// The link after the marker up to `" target=`; false when either is missing.
bool LinkAfter(const QString &item, const QString &marker, qsizetype from, QString &link)
{
    const qsizetype at = item.indexOf(marker, from);
    if (at < 0)
        return false;
    const qsizetype begin = at + marker.size();
    const qsizetype end = item.indexOf(kLinkEnd, begin);
    if (end < 0)
        return false;
    link = item.mid(begin, end - begin);
    return true;
}

QString EngineAddress(int engine)
{
    QString address = SiteAddress(engine == 0 ? QStringLiteral("lrcsite") : QStringLiteral("lrcbaidu"));
    if (engine == 1)
        while (address.endsWith(QLatin1Char('/')))
            address.chop(1);
    return address;
}

// The lyrics display shows a note instead of lyrics; the lyrics state goes with them.
void ShowLyricsNote(const QString &note)
{
    LrcLoaded = false;
    frmLrc->LRC1->ClearLyrics();
    LrcOffset = 0;
    frmLrc->LRC1->ShowMessage(note);
}

// Nothing could be found or kept: no lyrics file either.
void NoLyrics(const QString &note)
{
    ShowLyricsNote(note);
    LrcFilePath.clear();
}

// The text the chooser's link line shows for the last search that found nothing
// because a page could not be had ("" when it shows none).
QString ChooserProblem;

// The chooser says why its grid stayed empty in its link line, below the grid and
// in sight when the chooser covers the lyrics display; "" takes a reason it shows away
// (a link the user asked for stays).
void ShowChooserProblem(const QString &Problem)
{
    rt::Label &line = *LrcDown.peek().Label1;
    if (Problem.isEmpty()) {
        if (!ChooserProblem.isEmpty() && line.Caption() == ChooserProblem) {
            line.setCaption(QString());
            line.hide();
        }
        ChooserProblem.clear();
        return;
    }
    ChooserProblem = Problem;
    line.setCaption(Problem);
    line.RunThrough();
    line.show();
}

bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Lyrics files are a few kilobytes: a download larger than this is no lyrics file and
// is cut off there.
constexpr qint64 kLyricsDownloadLimit = 1024 * 1024;

// A download's own file in the lyrics folder: ".download-", six letters or digits,
// ".tmp" (never named like a lyrics file).
const QString kDownloadFileTemplate = QStringLiteral(".download-XXXXXX.tmp");

// A download's own file beside the lyrics file it may replace; it goes when the object
// does, unless it has become the lyrics file.
class DownloadFile {
public:
    explicit DownloadFile(const QString &target)
    {
        QTemporaryFile file(QFileInfo(target).absolutePath() + QLatin1Char('/') + kDownloadFileTemplate);
        file.setAutoRemove(false);
        if (!file.open())
            rt::Raise(rt::errPathAccess, target);
        path_ = file.fileName();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                            QFileDevice::ReadOther);
        file.close();
    }
    ~DownloadFile()
    {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    DownloadFile(const DownloadFile &) = delete;
    DownloadFile &operator=(const DownloadFile &) = delete;

    const QString &path() const { return path_; }

    // Gives this file the target's name in one step: the target is the old file until
    // then and the new one after, never missing in between.
    void Replace(const QString &target)
    {
        if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
            rt::Raise(rt::errPathAccess, target);
        path_.clear();
    }

private:
    QString path_;
};

// Downloads a lyrics file into path, its bytes as the server sends them (whatever
// their encoding, the readers of lyrics files know it by its byte-order mark). False,
// leaving path as it was, when no answer came or the answer outgrew
// kLyricsDownloadLimit; a file that cannot be written raises.
bool DownloadLyricsFile(const QString &address, const QString &path)
{
    const QString asked = rt::Trim(address);
    const rt::HttpResult answer = rt::HttpGet(asked, kLyricsDownloadLimit);
    SiteWatch::Report(asked, !rt::IsAllowedAddress(asked, rt::AddressUse::Fetch) ? SiteWatch::Outcome::NotAsked
                             : answer.answered && answer.status >= 200 && answer.status <= 299 &&
                                     !answer.body.trimmed().isEmpty()
                                 ? SiteWatch::Outcome::Had
                                 : SiteWatch::Outcome::NotHad);
    if (!answer.answered)
        return false;
    // The file is the download's own until it is checked: written in place.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        rt::Raise(rt::errPathAccess, path);
    if (file.write(answer.body) != answer.body.size() || !file.flush())
        rt::Raise(rt::errDiskFull, path);
    return true;
}

} // namespace

QString CleanTags(const QString &text)
{
    static const QString tags[] = {
        QStringLiteral("</B>"),
        QStringLiteral("</font>"),
        QStringLiteral("<font color=\"#c60a00\">"),
        QStringLiteral("<B>"),
        QStringLiteral("</strong>"),
        QStringLiteral("<strong>"),
        QStringLiteral("&amp;"),
        QStringLiteral("<span class=\"red\">"),
        QStringLiteral("</span>"),
    };
    QString out = text;
    for (const QString &tag : tags)
        out.remove(tag);
    return out;
}

QString LyricsResultTotal(const QString &page)
{
    const qsizetype begin = page.indexOf(kTotalBegin);
    if (begin < 0)
        return QString();
    const qsizetype from = begin + kTotalBegin.size();
    const qsizetype end = page.indexOf(kTotalEnd, from);
    if (end < 0)
        return QString();
    return page.mid(from, end - from);
}

int LyricsPagesToRead(const QString &total)
{
    // The total read as a whole number; a tenth of it, remainder dropped, 1 to 5 (a
    // total that reads below 10, or as no number at all, gives one page).
    double n = 0;
    rt::ResumeNext([&] { n = rt::Val(total); });
    if (!(n >= 10))
        return 1;
    return n >= 50 ? 5 : int(n) / 10;
}

LyricsPageRead ReadLyricsPage0(const QString &page, const QString &root)
{
    LyricsPageRead out;
    const qsizetype begin = page.indexOf(kResultsBegin);
    if (begin < 0) {
        out.stopped = true;
        return out;
    }
    QString text = page.mid(begin + kResultsBegin.size());
    for (int i = 0; i < 10; ++i) {
        const qsizetype entry = text.indexOf(kEntry0);
        if (entry < 0) {
            out.stopped = true;
            break;
        }
        // The next result is sought from here on.
        text = text.mid(entry + kEntry0.size());
        const qsizetype end = text.indexOf(kEntry0End);
        const qsizetype gt = end < 0 ? -1 : text.left(end).indexOf(QLatin1Char('>'));
        if (gt < 0) {
            out.stopped = true;
            break;
        }
        const QString item = text.mid(gt + 1, end - gt - 1);
        const qsizetype anchorEnd = item.indexOf(kAnchorEnd);
        if (anchorEnd < 0) {
            out.stopped = true;
            break;
        }
        out.results.push_back({CleanTags(item.left(anchorEnd)), QString(), QString(), false});
        LyricsResult &result = out.results.back();

        const qsizetype download = item.indexOf(kDownload0);
        const qsizetype format = download < 0 ? -1 : item.indexOf(kTextFormat0, download + kDownload0.size());
        QString link;
        if (format < 0 || !LinkAfter(item, kLink0, format + kTextFormat0.size(), link)) {
            out.stopped = true;
            break;
        }
        result.link = root + link;
        result.linked = true;
        result.singer = SingerAfter(item, kSinger0);
    }
    return out;
}

LyricsPageRead ReadLyricsPage1(QString &text)
{
    LyricsPageRead out;
    for (int i = 0; i < 10; ++i) {
        const qsizetype entry = text.indexOf(kEntry1);
        if (entry < 0) {
            out.stopped = true;
            break;
        }
        text = text.mid(entry + kEntry1.size());
        const qsizetype end = text.indexOf(kEntry1End);
        if (end < 0) {
            out.stopped = true;
            break;
        }
        const QString item = text.left(end);
        const qsizetype titleEnd = item.indexOf(kTitleEnd1);
        if (titleEnd < 0) {
            out.stopped = true;
            break;
        }
        out.results.push_back({CleanTags(item.left(titleEnd)), QString(), QString(), false});
        QString link;
        if (!LinkAfter(item, kLink1, 0, link)) {
            out.stopped = true;
            break;
        }
        out.results.back().link = link;
        out.results.back().linked = true;
        out.results.back().singer = SingerAfter(item, kSinger1);
    }
    return out;
}

QString LyricsSearchAddress(int Engine, const QString &Keyword, int Page)
{
    const QString base = EngineAddress(Engine);
    if (base.isEmpty())
        return QString();
    const QString word = rt::PercentEncodeCP936(Keyword);
    if (Engine == 0)
        return base + QStringLiteral("?p=") + QString::number(Page) + QStringLiteral("&st=all&k=") + word;
    return base + QStringLiteral("/m?z=0&cl=3&ct=150994944&sn=&lm=-1&cm=1&sc=1&bu=&rn=10&tn=baidump3lyric&word=") +
           word + QStringLiteral("&pn=") + QString::number(10 * Page);
}

std::vector<int> RowsOfSinger(const std::vector<QString> &singers, const QString &Who)
{
    std::vector<int> rows;
    for (size_t i = 0; i < singers.size(); ++i)
        if (!singers[i].isEmpty() && singers[i].contains(Who))
            rows.push_back(int(i) + 1);
    return rows;
}

void SearchLyrics(const QString &Title)
{
    if (!frmLrc.IsLoaded() || !frmLrc->Visible())
        return;
    // A newer search or lyrics reload, or another song, stops this one at its next
    // step; it then touches nothing more.
    const WorkGeneration::Ticket ticket = LyricsSearchGeneration.Start();
    const WorkGeneration::Ticket song = SongStartGeneration.Current();
    const auto overtaken = [ticket, song] {
        return LyricsSearchGeneration.Overtaken(ticket) || SongStartGeneration.Current() != song;
    };
    const SiteWatch sites;

    // The chooser's grid, looked up at each use: a wait may outlast the window, and
    // then the search ends at an error rather than making the window anew.
    LrcDown->MSF->setRows(2);
    ShowChooserProblem(QString());
    const auto grid = []() -> VSFlexGrid & { return *LrcDown.peek().MSF; };
    for (int col = 0; col <= 3; ++col)
        grid().setTextMatrix(1, col, QString());
    int count = 0;
    QString keyword = Title;
    keyword = CleanSongTitle(keyword);

    // Each result adds a row at the end and is written into the one before it.
    const auto addRows = [&](const LyricsPageRead &read) {
        for (const LyricsResult &r : read.results) {
            grid().setRows(grid().Rows() + 1);
            const int row = grid().Rows() - 2;
            grid().setRow(row);
            grid().setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0')));
            grid().setTextMatrix(row, 1, r.title);
            grid().setTextMatrix(row, 2, r.singer);
            grid().setTextMatrix(row, 3, r.link);
            if (r.linked)
                ++count;
        }
    };

    // Reading ends at the first missing marker or run-time error; the choice follows
    // with the rows read so far.
    const int engine = LyricsEngineIndex();
    const QString scratch = rt::SystemDir() + QStringLiteral("Lrc.html");
    bool stop = false;
    rt::ErrorExit([&] {
        if (engine == 0) {
            const QString first = LyricsSearchAddress(0, keyword, 1);
            if (first.isEmpty()) {
                SiteWatch::Report(first, SiteWatch::Outcome::NotAsked);
                return;
            }
            FetchPageToFileDirect(first, scratch);
            if ((stop = overtaken()))
                return;
            const int pages = LyricsPagesToRead(LyricsResultTotal(rt::ReadJoinedLines(scratch)));
            const QString root = EngineAddress(0);
            for (int page = 1; page <= pages; ++page) {
                FetchPageToFileDirect(LyricsSearchAddress(0, keyword, page), scratch);
                if ((stop = overtaken()))
                    return;
                const LyricsPageRead read = ReadLyricsPage0(rt::ReadJoinedLines(scratch), root);
                addRows(read);
                if (read.stopped)
                    return;
            }
        } else {
            if (EngineAddress(1).isEmpty()) {
                SiteWatch::Report(QString(), SiteWatch::Outcome::NotAsked);
                return;
            }
            QString text;
            for (int page = 0; page <= 4; ++page) {
                FetchPageToFileDirect(LyricsSearchAddress(1, keyword, page), scratch);
                if ((stop = overtaken()))
                    return;
                text += rt::ReadJoinedLines(scratch);
                const LyricsPageRead read = ReadLyricsPage1(text);
                addRows(read);
                if (read.stopped)
                    return;
            }
        }
    });
    if (stop || overtaken())
        return;

    // The choice. A run-time error ends the search; the display keeps its note.
    rt::ErrorExit([&] {
        if (grid().Rows() < 15)
            grid().setRows(15);
        const QString target = LyricsFilePath(Title);
        if (IsFile(target) && KeepsLrcFile(target))
            return;
        if (count == 0) {
            NoLyrics(WithSiteProblem(kNoLyrics, sites.Problem()));
            ShowChooserProblem(sites.Problem());
            return;
        }
        if (target.isEmpty()) {
            NoLyrics(kTitleRefused);
            return;
        }

        // One candidate: downloaded beside the target, which it replaces when the
        // loader would keep it (valid and a minute long at least); a failed one leaves
        // no target behind. A link outside the address gate is not asked and fails.
        const auto tryRow = [&](int row) {
            const QString link = rt::Trim(grid().TextMatrix(row, 3));
            if (rt::IsAllowedAddress(link, rt::AddressUse::Fetch)) {
                DownloadFile download(target);
                const bool came = DownloadLyricsFile(link, download.path());
                if ((stop = overtaken()))
                    return false;
                if (came && KeepsLrcFile(download.path())) {
                    download.Replace(target);
                    return true;
                }
            }
            QFile::remove(target);
            LrcFilePath.clear();
            return false;
        };

        std::vector<QString> singers;
        for (int row = 1; row <= count; ++row)
            singers.push_back(grid().TextMatrix(row, 2));
        bool found = false;
        if (CurrentSinger != QLatin1String("未知"))
            for (int row : RowsOfSinger(singers, rt::Trim(CurrentSinger)))
                if ((found = tryRow(row)) || stop)
                    break;
        QString author;
        if (!found && !stop)
            author = rt::Trim(frmMain->MP->currentMedia.getItemInfo(QStringLiteral("Author")));
        if (!found && !stop && !IsFile(target) && !author.isEmpty())
            for (int row : RowsOfSinger(singers, author))
                if ((found = tryRow(row)) || stop)
                    break;
        if (!found && !stop && !IsFile(target))
            found = tryRow(1);
        if (stop)
            return;

        rt::DoEvents();
        if (overtaken())
            return;
        if (found || IsFile(target)) {
            frmLrc->LRC1->ShowMessage(kSearchDone);
            LrcFilePath = target;
        } else {
            NoLyrics(WithSiteProblem(kNoLyrics, sites.Problem()));
        }
    });
}

void DownloadChosenLrc(const QString &Title, const QString &Address)
{
    // An address outside the gate, a title that names no file, or a file that cannot
    // be made ends here and nothing is replaced.
    const QString target = LyricsFilePath(Title);
    if (target.isEmpty()) {
        ShowLyricsNote(kTitleRefused);
        return;
    }
    if (!rt::IsAllowedAddress(Address, rt::AddressUse::Fetch))
        return;
    const WorkGeneration::Ticket ticket = LyricsSearchGeneration.Start();
    const WorkGeneration::Ticket song = SongStartGeneration.Current();
    const auto overtaken = [ticket, song] {
        return LyricsSearchGeneration.Overtaken(ticket) || SongStartGeneration.Current() != song;
    };
    const SiteWatch sites;
    rt::ErrorExit([&] {
        DownloadFile download(target);
        const bool came = DownloadLyricsFile(Address, download.path());
        if (overtaken())
            return;
        if (!came || !KeepsLrcFile(download.path())) {
            ShowLyricsNote(WithSiteProblem(kBadDownload, sites.Problem()));
            return;
        }
        // The new file takes the title's name before the display is cleared: the
        // heartbeat's file watch, which may reload while events are pumped, then
        // loads the new file, never the old one.
        download.Replace(target);
        ShowLyricsNote(kSearchDone);
        rt::DoEvents();
        if (overtaken())
            return;
        LoadLrc();
    });
}

int RemoveInterruptedLyricsDownloads()
{
    static const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(kDownloadFileTemplate)
                                                .replace(QStringLiteral("XXXXXX"), QStringLiteral("[A-Za-z0-9]{6}"))));
    const QDir folder(rt::AppPath() + QStringLiteral("Lrc"));
    int removed = 0;
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (leftover.match(info.fileName()).hasMatch() && QFile::remove(info.filePath()))
            ++removed;
    return removed;
}
