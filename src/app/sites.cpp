#include "sites.h"

#include "iniCLS.h"

#include "platform/http.h"
#include "platform/paths.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Addresses are long; nothing of one may be cut.
const rt::Long AddressSize = 4096;
const int DefaultTimeoutSeconds = 30;
const int DefaultPageLimitMegabytes = 16;
const int MaxPageLimitMegabytes = 1024;

const QString kSettingPlace = QStringLiteral("bin/sites.ini [sites] ");

QString SitesFile()
{
    return rt::AppPath() + QStringLiteral("bin/sites.ini");
}

// A whole number above 0 from the section "network"; fallback for a missing, zero or
// unreadable value.
int NetworkSetting(const QString &key, int fallback)
{
    iniCLS ini;
    ini.SpecifyIni(SitesFile());
    rt::Long size = 32;
    bool ok = false;
    const int value = ini.ReadString(QStringLiteral("network"), key, size).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// Every key read so far with the address it gave and when (a count of reads), by key
// in lower case (keys are not case-sensitive).
struct KeyRead {
    QString key; // as asked
    QString address;
    quint64 serial = 0;
};
QHash<QString, KeyRead> ReadKeys;
quint64 Reads = 0;

thread_local SiteWatch *Innermost = nullptr;

// True when address begins with the site's address: as text, and for web addresses
// also at the same scheme, host and port, so that "http://a.com" does not claim
// "http://a.com.example.org/".
bool Feeds(const QString &site, const QString &address)
{
    if (!address.startsWith(site, Qt::CaseInsensitive))
        return false;
    const QUrl s(site), a(address);
    if (s.host().isEmpty())
        return true;
    return s.scheme().compare(a.scheme(), Qt::CaseInsensitive) == 0 &&
           s.host().compare(a.host(), Qt::CaseInsensitive) == 0 && s.port() == a.port();
}

// The host of an address for the user; the address itself when it names none.
QString HostOf(const QString &address)
{
    const QString host = QUrl(address).host();
    return host.isEmpty() ? address : host;
}

} // namespace

void NoteSiteRead(const QString &key, const QString &address)
{
    ReadKeys.insert(key.toLower(), {key, address, ++Reads});
    if (Innermost && address.isEmpty())
        Innermost->unsetKey_ = key;
}

QString SiteAddress(const QString &key)
{
    iniCLS ini;
    ini.SpecifyIni(SitesFile());
    rt::Long size = AddressSize;
    const QString address = ini.ReadString(QStringLiteral("sites"), key, size).trimmed();
    NoteSiteRead(key, address);
    return address;
}

void LoadSites()
{
    // At most a day, so that the milliseconds fit.
    rt::SetNetworkTimeoutMs(qMin(NetworkSetting(QStringLiteral("timeout"), DefaultTimeoutSeconds), 86400) * 1000);
    const int megabytes = qMin(NetworkSetting(QStringLiteral("pagelimit"), DefaultPageLimitMegabytes),
                               MaxPageLimitMegabytes);
    rt::SetPageSizeLimit(qint64(megabytes) * 1024 * 1024);
}

QString SiteKeyOf(const QString &Address)
{
    QString best;
    qsizetype bestLength = 0;
    quint64 bestSerial = 0;
    for (auto it = ReadKeys.cbegin(); it != ReadKeys.cend(); ++it) {
        const KeyRead &read = it.value();
        if (read.address.isEmpty() || !Feeds(read.address, Address))
            continue;
        // "http://host/" and "http://host" name the same site.
        qsizetype length = read.address.size();
        while (length > 0 && read.address[length - 1] == QLatin1Char('/'))
            --length;
        if (length > bestLength || (length == bestLength && read.serial > bestSerial)) {
            best = read.key;
            bestLength = length;
            bestSerial = read.serial;
        }
    }
    return best;
}

QString SiteNotSetText(const QString &key)
{
    return QStringLiteral("未设置网站地址: ") + kSettingPlace + key;
}

QString PageNotFetchedText(const QString &host, const QString &key)
{
    return QStringLiteral("无法获取网页: ") + host + QStringLiteral(" (") + kSettingPlace + key + QLatin1Char(')');
}

QString WithSiteProblem(const QString &failure, const QString &Problem)
{
    if (failure.isEmpty() || Problem.isEmpty())
        return failure + Problem;
    return failure + QLatin1Char('\n') + Problem;
}

SiteWatch::SiteWatch() : outer_(Innermost)
{
    Innermost = this;
}

SiteWatch::~SiteWatch()
{
    Innermost = outer_;
}

QString SiteWatch::Problem() const
{
    return troubles_.isEmpty() ? QString() : troubles_.last().text;
}

void SiteWatch::Report(const QString &Address, Outcome outcome)
{
    if (Innermost)
        Innermost->note(Address, outcome);
}

void SiteWatch::note(const QString &address, Outcome outcome)
{
    const QString unset = std::exchange(unsetKey_, QString());
    QString key = SiteKeyOf(address);
    if (outcome == Outcome::Had) {
        troubles_.removeIf([&](const Trouble &t) { return t.address == address; });
        if (!key.isEmpty())
            lastKey_ = key;
        return;
    }
    // A step that asks nothing after a page that was not had follows from that page
    // (the address it lacks is one the page would have given): the page stays named.
    if (outcome == Outcome::NotAsked &&
        std::any_of(troubles_.cbegin(), troubles_.cend(), [](const Trouble &t) { return t.asked; }))
        return;
    // A page asked for at an address no key fed is a link taken from the last page that
    // came, and named after that page's key; an address that was not asked and that no
    // key fed (an empty slot, a link that is no web address) is no trouble of a site.
    if (outcome == Outcome::NotHad && key.isEmpty())
        key = lastKey_;
    QString text;
    if (outcome == Outcome::NotAsked && !unset.isEmpty())
        text = SiteNotSetText(unset);
    else if (!key.isEmpty())
        text = PageNotFetchedText(HostOf(address), key);
    // Asked again in vain, the address keeps what was found out about it the first time.
    for (qsizetype i = 0; i < troubles_.size(); ++i) {
        if (troubles_[i].address == address) {
            if (text.isEmpty())
                text = troubles_[i].text;
            troubles_.removeAt(i);
            break;
        }
    }
    if (!text.isEmpty())
        troubles_.append({address, text, outcome == Outcome::NotHad});
}
