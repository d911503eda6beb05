#include "lists/titleclean.h"

#include "app/globals.h"
#include "platform/rterror.h"
#include "platform/text.h"

namespace {

// The characters before which a title is cut, in the order they are looked for.
const QString &CutCharacters()
{
    static const QString cuts = QStringLiteral("(（[【{『<《_-");
    return cuts;
}

} // namespace

QString CleanSongTitle(QString &title)
{
    if (CleanTitlesBeforeSearch()) {
        // Cutting before the first occurrence of each character in turn, and starting
        // over after every cut, ends with the title cut before the earliest of them.
        bool cut = true;
        while (cut) {
            cut = false;
            for (const QChar c : CutCharacters()) {
                const qsizetype at = title.indexOf(c);
                if (at >= 0) {
                    title.truncate(at);
                    cut = true;
                    break;
                }
            }
        }
    }
    title.replace(QChar(0xFF07), QLatin1Char('\''));
    return title;
}

QString StripHtmlTags(const QString &text)
{
    QString s = text;
    bool more = true;
    while (more) {
        more = false;
        rt::ResumeNext([&] {
            const qsizetype a = rt::InStr(s, QStringLiteral("<"));
            const qsizetype b = rt::InStr(s, QStringLiteral(">"));
            if (a > 0 && b > a) {
                const QString tag = rt::Mid(s, a, b - a + 1);
                s = rt::Replace(s, tag, QString());
                more = s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('>'));
            }
        });
    }
    rt::ResumeNext([&] { s = rt::Trim(s); });
    rt::ResumeNext([&] { s = rt::Replace(s, QStringLiteral("歌词"), QStringLiteral("未知")); });
    return s;
}
