/*
 * Maps engine numbers 0 to 2 onto site-setting keys and a fixed table of format values. Both fetch
 * wrappers treat an empty address as a failed fetch without asking.
 */
#include "lists/searchengines.h"

#include "app/fetcher.h"
#include "app/sites.h"

bool IsSearchEngine(int Engine)
{
    return Engine >= 0 && Engine <= 2;
}

QString EngineBaseAddress(int Engine)
{
    // Site-setting keys indexed by engine number.
    static const char *const keys[3] = {"sogou", "baidu", "soso"};
    if (!IsSearchEngine(Engine))
        return QString();
    return SiteAddress(QString::fromLatin1(keys[Engine]));
}

QString EngineFormatValue(int Engine, int FormatIndex)
{
    static const char *const values[3][4] = {
        {"&pf=mp3", "&pf=wma", "&pf=rm", "&pf="},
        {"&lm=0", "&lm=2", "&lm=1", "&lm=-1"},
        {"mp3", "wma", "rm", ""},
    };
    // The bounds checks keep both table indices inside their rows.
    if (!IsSearchEngine(Engine) || FormatIndex < 0 || FormatIndex > 3)
        return QString();
    return QString::fromLatin1(values[Engine][FormatIndex]);
}

namespace {

bool FetchUnlessEmpty(const QString &Url, const QString &File, bool (*fetch)(QString, QString))
{
    if (Url.isEmpty()) {
        // The NotAsked report lets the watching web action name an unset site.
        SiteWatch::Report(Url, SiteWatch::Outcome::NotAsked);
        return false;
    }
    return fetch(Url, File);
}

} // namespace

bool FetchEnginePage(const QString &Url, const QString &File)
{
    return FetchUnlessEmpty(Url, File, FetchPageToFile);
}

bool FetchEngineResultPage(const QString &Url, const QString &File)
{
    return FetchUnlessEmpty(Url, File, FetchWholePageToFile);
}
