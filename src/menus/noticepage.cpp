/*
 * Finds the first OPTION element by three 1-based searches, each cutting the text just past its
 * marker, and returns what lies before the close.
 */
#include "noticepage.h"

#include "platform/text.h"

std::optional<QString> ReadNoticeText(const QString &page)
{
    // The upper-cased copy has the same positions as the page itself.
    QString text = page;
    qsizetype at = rt::InStr(rt::UCase(text), notice::kOptionOpen);
    if (at == 0)
        return std::nullopt;
    text = rt::Mid(text, at + notice::kOptionOpen.size());
    at = rt::InStr(text, notice::kTagEnd);
    if (at == 0)
        return std::nullopt;
    text = rt::Mid(text, at + notice::kTagEnd.size());
    at = rt::InStr(rt::UCase(text), notice::kOptionClose);
    if (at == 0)
        return std::nullopt;
    // For "<option a>Hi</option>", the close is found at 3 of "Hi</option>", so Left keeps 2
    // characters, "Hi".
    return rt::Left(text, at - 1);
}
