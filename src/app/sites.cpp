#include "sites.h"

#include "iniCLS.h"

#include "platform/http.h"
#include "platform/paths.h"

namespace {

// Addresses are long; nothing of one may be cut.
const rt::Long AddressSize = 4096;
const int DefaultTimeoutSeconds = 30;

QString SitesFile()
{
    return rt::AppPath() + QStringLiteral("bin/sites.ini");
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
    iniCLS ini;
    ini.SpecifyIni(SitesFile());
    rt::Long size = 32;
    bool ok = false;
    int seconds = ini.ReadString(QStringLiteral("network"), QStringLiteral("timeout"), size).trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        seconds = DefaultTimeoutSeconds;
    // At most a day, so that the milliseconds fit.
    rt::SetNetworkTimeoutMs(qMin(seconds, 86400) * 1000);
}
