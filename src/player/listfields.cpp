#include "player/listfields.h"

#include "menus/songfiles.h"
#include "platform/cp936.h"
#include "platform/safety.h"

#include <optional>

namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kFullWidthQuote = QChar(0xFF02);

// The text comes back unchanged from a code page 936 list file: the code page holds
// every character, and no double quote ends the field early.
bool ListFileHolds(const QString &text)
{
    bool ascii = true;
    for (QChar c : text) {
        if (c == kQuote)
            return false;
        ascii = ascii && c.unicode() < 0x80;
    }
    return ascii || rt::CP936Holds(text);
}

// What a text field comes back as from a list file in the given character set.
QString AsTheListFileKeepsIt(QString text, rt::TextEncoding fileEncoding)
{
    text.replace(kQuote, kFullWidthQuote);
    return fileEncoding == rt::TextEncoding::CP936 ? rt::FromCP936(rt::ToCP936(text)) : text;
}

} // namespace

QString QuotedListField(QString field)
{
    field.replace(kQuote, kFullWidthQuote);
    return kQuote + field + kQuote;
}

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

QString TitleOfListFileRow(const QString &title, const QString &pathField, rt::TextEncoding fileEncoding)
{
    const QString path = PathOfListFileField(pathField);
    if (path == pathField)
        return title;
    const QString named = SongTitleOfFile(path);
    return AsTheListFileKeepsIt(named, fileEncoding) == title ? named : title;
}
