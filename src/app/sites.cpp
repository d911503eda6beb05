#include "sites.h"

#include "iniCLS.h"

#include "platform/http.h"
#include "platform/paths.h"

namespace {

// Addresses are long; nothing of one may be cut.
const rt::Long AddressSize = 4096;
const int DefaultTimeoutSeconds = 30;
const int DefaultPageLimitMegabytes = 16;
const int MaxPageLimitMegabytes = 1024;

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

} // namespace

QString SiteAddress(const QString &key)
{
    iniCLS ini;
    ini.SpecifyIni(SitesFile());
    rt::Long size = AddressSize;
    return ini.ReadString(QStringLiteral("sites"), key, size).trimmed();
}

void LoadSites()
{
    // At most a day, so that the milliseconds fit.
    rt::SetNetworkTimeoutMs(qMin(NetworkSetting(QStringLiteral("timeout"), DefaultTimeoutSeconds), 86400) * 1000);
    const int megabytes = qMin(NetworkSetting(QStringLiteral("pagelimit"), DefaultPageLimitMegabytes),
                               MaxPageLimitMegabytes);
    rt::SetPageSizeLimit(qint64(megabytes) * 1024 * 1024);
}
