#include "lists/songsearch.h"

#include "app/fetcher.h"
#include "app/globals.h"
#include "app/sites.h"
#include "lists/enginepages.h"
#include "lists/frmList.h"
#include "lists/frmstate.h"
#include "lists/searchengines.h"
#include "lists/titleclean.h"
#include "menus/Menu.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/paths.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "player/frmMain.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

enum Engine { Sogou = 0, Baidu = 1, Soso = 2 };

// How long one pass of the result-link wait sleeps when nothing has happened; the
// browser's completion wakes it at once.
constexpr int kWaitStepMs = 20;

// The media address of a Sogou listen page: after the field name, up to the end of
// the data block.
const QString kListenUrlField = QStringLiteral("url");
const QString kListenUrlEnd = QStringLiteral("}]};");

// Set by GetSongUrl when it ended without an address because its result page could
// not be had.
bool Unreached = false;

std::function<QString()> &UrlSource()
{
    static std::function<QString()> source;
    return source;
}

// Result-link waits running (nested when a new song starts inside a wait), and the
// depth down to which they have been told to end. A new song's start raises
// AnchorWaitAbort for the waits that run at that moment; it is taken over here so
// that a wait the new song starts itself is not ended by it.
int WaitDepth = 0;
int AbortedDepth = 0;

void TakeOverAbort()
{
    if (AnchorWaitAbort && WaitDepth > 0) {
        AbortedDepth = WaitDepth;
        AnchorWaitAbort = false;
    }
}

QString TempPage()
{
    return rt::SystemDir() + QStringLiteral("temp1.html");
}

int EngineLimit(int engine)
{
    return engine == Soso ? 20 : 25;
}

// The query key of the song format (first checked of mp3, wma, rm; else all formats).
QString FormatKey(int engine)
{
    const int checked = SongFormatIndexFromMenu();
    const int format = checked >= 0 && checked <= 2 ? checked : 3;
    const QString value = EngineFormatValue(engine, format);
    return engine == Soso ? QStringLiteral("&clz=") + value : value;
}

// The result-page address for the words; "" when the engine has no base address.
QString QueryAddress(int engine, const QString &words, const QString &key)
{
    const QString base = EngineBaseAddress(engine);
    if (base.isEmpty())
        return QString();
    const QString value = rt::PercentEncodeCP936(words);
    switch (engine) {
    case Sogou:
        return base + QStringLiteral("music.so?w=02210201&query=") + value + key;
    case Baidu:
        return base + QStringLiteral("m?f=ms&rn=&tn=baidump3&ct=134217728&word=") + value + key;
    default:
        return base + QStringLiteral("music.cgi?w=") + value + QStringLiteral("&sc=mus&ch=w.m.soso") + key;
    }
}

// Stores one entry in the next slot of the playing row.
void StoreEntry(const QString &entry, const QString &copy)
{
    rt::ResumeNext([&] {
        if (PlayingRow < 0 || PlayingRow >= rt::Long(RowAddresses.rows.size()) || StoredAddressCount < 0 ||
            StoredAddressCount >= RowAddressTable::kSlots)
            rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
        RowAddresses.rows[PlayingRow][StoredAddressCount] = entry;
    });
    rt::ResumeNext([&] {
        if (StoredAddressCount < 0 || StoredAddressCount >= int(StoredAddresses.size()))
            rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
        StoredAddresses[StoredAddressCount] = copy;
    });
    rt::ResumeNext([&] { ++StoredAddressCount; });
}

QString SlotEntry()
{
    if (PlayingRow < 0 || PlayingRow >= rt::Long(RowAddresses.rows.size()) || StoredAddressIndex < 0 ||
        StoredAddressIndex >= RowAddressTable::kSlots)
        rt::Raise(rt::errSubscript, QStringLiteral("Subscript out of range"));
    return RowAddresses.rows[PlayingRow][StoredAddressIndex];
}

// Row 16 + slot of the monitor grid carries the mark of the address being tried.
void MarkMonitorSlot(int slot)
{
    if (!::frmstate.IsLoaded())
        return;
    VSFlexGrid &grid = *::frmstate.peek().MSF;
    const int row = 16 + slot;
    grid.setCell(flexcpPicture, row, 0, ::frmList->NowPlay->Picture());
    grid.setCell(flexcpForeColor, row, 2, QVariant::fromValue<uint>(rt::RGB(77, 163, 12)));
}

// The media address cut out of a Sogou listen page: the value of its "url" field.
// fetched tells whether the page came (an address the gate refuses is not fetched);
// a page that came after a newer song start is not read.
QString ResolveSogou(const QString &listenPage, bool &fetched, WorkGeneration::Ticket ticket)
{
    QString result;
    fetched = false;
    if (!rt::IsAllowedAddress(listenPage, rt::AddressUse::Fetch)) {
        SiteWatch::Report(listenPage, SiteWatch::Outcome::NotAsked);
        return result;
    }
    rt::ResumeNext([&] { fetched = FetchPageToFile(listenPage, TempPage()); });
    if (!fetched || SongStartGeneration.Overtaken(ticket))
        return result;
    rt::TextFile file;
    rt::ResumeNext([&] { file.Open(TempPage(), rt::TextFile::Mode::Input); });
    bool reading = file.IsOpen();
    while (reading) {
        bool atEnd = true;
        rt::ResumeNext([&] { atEnd = file.Eof(); });
        if (atEnd)
            break;
        QString L;
        rt::ResumeNext([&] { L = file.LineInput(); });
        qsizetype p = 0;
        qsizetype e = -1;
        // The value starts at the fourth character after the field name: InStr counts
        // from 1, so dropping InStr + 3 + 2 characters drops everything up to the name,
        // the name and the three characters `":"` after it.
        rt::ResumeNext([&] { p = rt::InStr(L, kListenUrlField) + kListenUrlField.size() + 2; });
        rt::ResumeNext([&] { L = rt::Drop(L, p); });
        rt::ResumeNext([&] { e = rt::InStr(L, kListenUrlEnd) - 1; });
        if (p > 6 && e > -1) {
            rt::ResumeNext([&] { result = rt::Left(L, e - 1); });
            reading = false;
        }
    }
    rt::ResumeNext([&] { file.Close(); });
    return result;
}

// One pass of the result-link wait: pending events, then, unless the browser has
// already answered, a short sleep that its completion or any timer ends.
void WaitStep(WebBrowser *browser)
{
    rt::DoEvents();
    if (!browser || AnchorHrefReady || AnchorWaitAbort || !browser->Busy())
        return;
    QEventLoop loop;
    QTimer::singleShot(kWaitStepMs, &loop, &QEventLoop::quit);
    QObject::connect(browser, &WebBrowser::DocumentComplete, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the result link in the menu form's hidden browser and waits for its
// document-complete handler to hand over the anchor "urla". The wait ends too when a
// newer song start has run in one of its passes.
QString ResolveBaidu(const QString &link, WorkGeneration::Ticket ticket)
{
    AnchorHrefReady = false;
    rt::ResumeNext([&] { AnchorHref.clear(); });
    rt::ResumeNext([&] { ::frmMain->Echo1->setCaption(QStringLiteral("解码百度地址...")); });
    // An empty slot, or a link the gate refuses, has no page to open.
    if (link.isEmpty() || !rt::IsAllowedAddress(link, rt::AddressUse::Fetch))
        return QString();
    QPointer<WebBrowser> browser;
    rt::ResumeNext([&] {
        browser = &::Menu->WebBrowser1;
        browser->Silent = true;
        browser->Navigate2(link);
    });
    if (!browser)
        return QString();

    const int depth = ++WaitDepth;
    for (;;) {
        AnchorWaitActive = true;
        rt::ResumeNext([&] { WaitStep(browser); });
        TakeOverAbort();
        if (AbortedDepth >= depth || AnchorHrefReady || SongStartGeneration.Overtaken(ticket))
            break;
        // Every load completes (with an empty page after a failure or the time-out),
        // and its handler runs before the browser leaves the busy state. A browser that
        // is idle without a hand-off will hand over nothing more.
        if (!browser || !browser->Busy())
            break;
    }
    if (AbortedDepth >= depth)
        AbortedDepth = depth - 1;
    --WaitDepth;
    const QString result = AnchorHref;
    AnchorWaitActive = false;
    return result;
}

} // namespace

QString GetSongUrl()
{
    // The song start this search serves. A newer start that runs inside one of its
    // fetches or waits owns the playing row and the stored addresses from then on:
    // the search then stores nothing more and answers "".
    const WorkGeneration::Ticket ticket = SongStartGeneration.Current();
    const auto overtaken = [ticket] { return SongStartGeneration.Overtaken(ticket); };

    // A new song that starts while a result link is being decoded ends that wait.
    TakeOverAbort();
    Unreached = false;

    QString result;
    const int engine = SearchEngineIndex;
    QString key;
    QString title;
    QString words;
    QString query;
    rt::ResumeNext([&] { key = FormatKey(engine); });
    rt::ResumeNext([&] { title = rt::Trim(::frmList->MSF1->TextMatrix(::frmList->MSF1->Row(), 1)); });
    rt::ResumeNext([&] {
        QString cleaned = title;
        CleanSongTitle(cleaned);
        if (SearchWithSinger())
            words = cleaned + QLatin1Char(' ') +
                    rt::Replace(::frmList->MSF1->TextMatrix(::frmList->MSF1->Row(), 2), QStringLiteral("未知"),
                                QString());
        else
            words = cleaned;
    });
    rt::ResumeNext([&] { query = QueryAddress(engine, words, key); });
    SearchText = words;

    bool blank = true;
    rt::ResumeNext([&] {
        VSFlexGrid &grid = *::frmList->MSF1;
        const int row = grid.Row();
        blank = row < 1 || rt::Trim(grid.TextMatrix(row, 1)).isEmpty();
    });
    if (blank)
        return result;
    // A number that names no engine asks nothing.
    if (!IsSearchEngine(engine))
        return result;

    if (UrlSource()) {
        rt::ResumeNext([&] { MarkMonitorSlot(StoredAddressIndex); });
        rt::ResumeNext([&] { result = UrlSource()(); });
        return result;
    }

    const int limit = EngineLimit(engine);
    if (StoredAddressCount < limit) {
        // An engine without a base address is not asked, and an answer that is no page
        // (an error status, silence, nothing but blanks) is not read: a failed fetch,
        // which stores nothing, so that a later try searches again.
        bool fetched = false;
        rt::ResumeNext([&] { fetched = FetchEngineResultPage(query, TempPage()); });
        if (overtaken())
            return result;
        if (!fetched) {
            Unreached = true;
            return result;
        }
        QString T;
        rt::ResumeNext([&] { T = rt::ReadJoinedLines(TempPage()); });
        // Read after the result page came, so that a key it lacks is the one named.
        const QString listenPrefix = engine == Sogou ? SogouListenPrefix() : QString();
        QList<StoredEntry> entries;
        rt::ResumeNext([&] {
            switch (engine) {
            case Soso:
                entries = ReadSosoEntries(std::move(T), StoredAddressCount);
                break;
            case Baidu:
                entries = ReadBaiduEntries(std::move(T), StoredAddressCount);
                break;
            default:
                entries = ReadSogouEntries(std::move(T), StoredAddressCount, listenPrefix);
                break;
            }
        });
        // Sogou's entries are listen pages: with a listen host that the fetcher does not
        // ask (none set, one without its scheme, one that is no http or https address)
        // none of them can be asked, and every song would fail the same way. Such
        // entries would never become addresses, so nothing is stored: a later try, once
        // the host is right, searches afresh.
        if (engine == Sogou && !entries.isEmpty() && !rt::IsAllowedAddress(listenPrefix, rt::AddressUse::Fetch)) {
            SiteWatch::Report(entries.first().Entry, SiteWatch::Outcome::NotAsked);
            Unreached = true;
            return result;
        }
        for (const StoredEntry &e : entries)
            StoreEntry(e.Entry, e.Copy);
        StoredAddressCount = rt::Integer(limit);
    }

    rt::ResumeNext([&] { MarkMonitorSlot(StoredAddressIndex); });

    QString entry;
    rt::ResumeNext([&] { entry = SlotEntry(); });
    switch (engine) {
    case Soso:
        result = entry;
        break;
    case Baidu:
        rt::ResumeNext([&] { result = ResolveBaidu(entry, ticket); });
        if (overtaken())
            return QString();
        break;
    default: {
        bool fetched = false;
        rt::ResumeNext([&] { result = ResolveSogou(entry, fetched, ticket); });
        // No listen page, or a newer song now: the search ends here, the wait flags
        // as they are.
        if (!fetched || overtaken())
            return QString();
        break;
    }
    }
    // Only what the player may open leaves the search.
    if (!result.isEmpty() && !rt::IsAllowedAddress(result, rt::AddressUse::Play))
        result.clear();

    AnchorWaitAbort = false;
    AnchorWaitActive = false;
    return result;
}

bool SongSearchUnreached()
{
    return Unreached;
}

QString SogouListenPrefix()
{
    const QString host = SiteAddress(QStringLiteral("sogoulisten"));
    return host.isEmpty() ? QString() : host + QStringLiteral("listenV2.jsp?");
}

void SetSongUrlSource(std::function<QString()> source)
{
    UrlSource() = std::move(source);
}
