// The online notice page: the maker's page whose first OPTION element holds a short
// notice that the monitor window shows in its "Online" row.
#pragma once

#include <QString>
#include <optional>

namespace notice {
// The markers, searched for in an upper-cased copy of the page.
inline const QString kOptionOpen = QStringLiteral("<OPTION");
inline const QString kTagEnd = QStringLiteral(">");
inline const QString kOptionClose = QStringLiteral("</OPTION>");
} // namespace notice

// The text of the page's first OPTION element, in its own letter case and with any
// markup or character references inside it as they stand; nothing when the page has
// no OPTION tag, no end to that tag or no "</OPTION>" after it.
std::optional<QString> ReadNoticeText(const QString &page);
