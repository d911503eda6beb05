/*
 * Decides which outside names may become file names and which web addresses may be fetched or
 * played, and turns a local-file address into its path and back. SafePath builds on
 * IsSafeFileName, IsLocalFilePath on LocalFileOf, and FileUrlOf writes URLs that LocalFileOf reads
 * back.
 */
#include "safety.h"

#include <QFile>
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
    // The limit is counted in the bytes of the name's on-disk encoding, not in characters.
    return QFile::encodeName(name).size() <= 255;
}

std::optional<QString> SafePath(const QString &dir, const QString &name)
{
    if (!IsSafeFileName(name))
        return std::nullopt;
    // An empty dir gives the bare name; "/tmp/" and "/tmp" both give exactly one "/" before the
    // name.
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

bool IsAllowedAddress(const QString &address, AddressUse use)
{
    const QString text = address.trimmed();
    // Blanks and line ends at the ends were trimmed away first, so only control characters inside
    // the address refuse it.
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    const QUrl url(text, QUrl::TolerantMode);
    // An address without a host, such as "http:foo", is refused whatever its scheme.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    if (use == AddressUse::Play)
        return scheme == QLatin1String("mms") || scheme == QLatin1String("mmsh") || scheme == QLatin1String("rtsp");
    return false;
}

std::optional<QString> LocalFileOf(const QString &address)
{
    const QString text = address.trimmed();
    QString path;
    if (text.startsWith(QLatin1Char('/'))) {
        path = text;
    } else {
        static const QString kScheme = QStringLiteral("file:");
        if (!text.startsWith(kScheme, Qt::CaseInsensitive))
            return std::nullopt;
        QStringView rest = QStringView(text).mid(kScheme.size());
        if (rest.startsWith(u"//")) {
            // The authority: none, or this machine.
            rest = rest.mid(2);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            if (slash < 0)
                return std::nullopt;
            const QStringView host = rest.left(slash);
            if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
            rest = rest.mid(slash);
        }
        // A query or a fragment would make the address something else than a path.
        if (!rest.startsWith(QLatin1Char('/')) || rest.contains(QLatin1Char('?')) || rest.contains(QLatin1Char('#')))
            return std::nullopt;
        path = QUrl::fromPercentEncoding(rest.toUtf8());
    }
    // Tested after decoding, so a "%00" is refused too.
    if (path.contains(QChar(0)))
        return std::nullopt;
    return path;
}

bool IsLocalFilePath(const QString &address)
{
    return LocalFileOf(address).has_value();
}

QString FileUrlOf(const QString &path)
{
    // Only the unreserved characters and "/" stand as themselves.
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/")));
}

} // namespace rt
