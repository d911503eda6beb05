// A popup as the tests read it: one line per shown entry, indented by depth, with
// " [x]" for a check mark, " (off)" for a disabled entry and " >" for a submenu.
#pragma once

#include "platform/menus.h"

#include <QStringList>
#include <vector>

inline QStringList Describe(const std::vector<rt::ShownMenuEntry> &entries)
{
    QStringList out;
    for (const auto &e : entries) {
        QString s = QString(e.depth * 2, QLatin1Char(' ')) + e.caption;
        if (e.checked)
            s += QLatin1String(" [x]");
        if (!e.enabled)
            s += QLatin1String(" (off)");
        if (e.submenu)
            s += QLatin1String(" >");
        out << s;
    }
    return out;
}
