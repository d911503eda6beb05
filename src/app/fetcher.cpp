#include "fetcher.h"

#include "globals.h"
#include "sites.h"

#include "platform/cp936.h"
#include "platform/filecharsets.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/safety.h"
#include "platform/textfile.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

// Writes the page text and one CR LF into the file, replacing it in one step; a file
// that cannot be created, or a write that falls short (a full disk), raises as the
// program's file module does, and the old file stays.
void WritePageFile(const QString &file, const QString &text)
{
    rt::AtomicTextWriter f(file);
    f.Print(text);
    f.Commit();
}

// True when the text holds anything but spaces (the answer of both fetchers), read
// in place: a page can be large.
bool HoldsText(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c != QLatin1Char(' '); });
}

// The body of a GET of address decoded in Charset, and whether it is a page: a whole
// answer with a success status.
QString Fetch(const QString &address, const QString &Charset, bool &answered)
{
    // Only the body is kept while it is decoded, and it goes as soon as the text is made.
    const rt::HttpResult answer = rt::HttpGet(address);
    answered = answer.answered && answer.status >= 200 && answer.status <= 299;
    if (answer.body.isEmpty())
        return QString();
    return BytesToText(answer.body, Charset);
}

// What a fetch brought: text holding anything but blanks, and whether that text is the
// page itself (a whole answer with a success status), as the running web action counts it.
struct Fetched {
    bool text = false;
    bool page = false;
};

// Tells the running web action how the page of asked (the address the caller gave,
// without the anti-cache query) went.
Fetched FetchToFile(const QString &address, const QString &file, const QString &asked)
{
    bool answered = false;
    const QString text = Fetch(address, QStringLiteral("GB2312"), answered);
    // Only the page file is closed: a fetch can run inside an event pump while
    // another file of the program is being read or written.
    WritePageFile(file, text);
    const bool had = HoldsText(text);
    using Outcome = SiteWatch::Outcome;
    SiteWatch::Report(asked, !rt::IsAllowedAddress(address, rt::AddressUse::Fetch) ? Outcome::NotAsked
                             : answered && had                                     ? Outcome::Had
                                                                                   : Outcome::NotHad);
    return {had, answered && had};
}

// URL with the anti-cache query while the force-update option bears its mark and
// ForceRefresh is up; it joins a query the address already has.
QString WithAntiCacheQuery(QString URL)
{
    if (ForceUpdateChecked() && ForceRefresh)
        URL += (URL.contains(QLatin1Char('?')) ? QStringLiteral("&fakeParam=") : QStringLiteral("?fakeParam=")) +
               QString::number(static_cast<int>(rt::Int(rt::Rnd() * 10000 + 1)));
    return URL;
}

} // namespace

bool FetchPageToFile(QString URL, QString File)
{
    return FetchToFile(WithAntiCacheQuery(URL), File, URL).text;
}

bool FetchWholePageToFile(QString URL, QString File)
{
    return FetchToFile(WithAntiCacheQuery(URL), File, URL).page;
}

bool FetchPageToFileDirect(QString URL, QString File)
{
    return FetchToFile(URL, File, URL).text;
}

QString FetchText(const QString &URL, const QString &Charset)
{
    bool answered = false;
    return Fetch(URL, Charset, answered);
}

QString BytesToText(const QByteArray &Bytes, const QString &Charset)
{
    const QString name = Charset.trimmed().toUpper();
    if (name == QLatin1String("GB2312") || name == QLatin1String("GBK") || name == QLatin1String("CP936") ||
        name.isEmpty())
        return rt::FromCP936(Bytes);
    if (name == QLatin1String("UTF-8") || name == QLatin1String("UTF8")) {
        QByteArrayView view(Bytes);
        if (view.startsWith(rt::kUtf8Mark))
            view = view.sliced(rt::kUtf8Mark.size());
        return QString::fromUtf8(view);
    }
    QStringDecoder decoder(Charset.trimmed().toLatin1().constData());
    if (!decoder.isValid())
        return rt::FromCP936(Bytes);
    return decoder.decode(Bytes);
}
