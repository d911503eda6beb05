#include "player/listpaths.h"

#include "platform/cp936.h"
#include "platform/safety.h"

#include <optional>

namespace {

// The text comes back unchanged from the list file: the code page holds every
// character, and no double quote ends the field early.
bool ListFileHolds(const QString &text)
{
    bool ascii = true;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            return false;
        ascii = ascii && c.unicode() < 0x80;
    }
    return ascii || rt::FromCP936(rt::ToCP936(text)) == text;
}

} // namespace

QString ListFilePathField(const QString &path)
{
    if (ListFileHolds(path))
        return path;
    // An absolute path stands for itself to the byte; a "file:" URL for the file it names.
    const std::optional<QString> local = path.startsWith(QLatin1Char('/')) ? std::optional<QString>(path)
                                                                           : rt::LocalFileOf(path);
    if (!local)
        return path; // a web address: as it stands, as before
    return rt::FileUrlOf(*local);
}

QString PathOfListFileField(const QString &field)
{
    static const QString kFileUrl = QStringLiteral("file://");
    if (!field.startsWith(kFileUrl))
        return field;
    const std::optional<QString> local = rt::LocalFileOf(field);
    if (local && ListFilePathField(*local) == field)
        return *local;
    return field;
}
