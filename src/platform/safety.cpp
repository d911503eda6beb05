#include "safety.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace rt {

bool IsSafeFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    }
    return QFile::encodeName(name).size() <= 255;
}

std::optional<QString> SafePath(const QString &dir, const QString &name)
{
    if (!IsSafeFileName(name))
        return std::nullopt;
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

bool IsAllowedAddress(const QString &address, AddressUse use)
{
    const QString text = address.trimmed();
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    if (use == AddressUse::Play)
        return scheme == QLatin1String("mms") || scheme == QLatin1String("mmsh") || scheme == QLatin1String("rtsp");
    return false;
}

bool IsLocalFilePath(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return !scheme.match(address).hasMatch() && QDir::isAbsolutePath(address);
}

} // namespace rt
