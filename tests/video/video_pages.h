// Result pages of the video site, written the way the site writes them.
#pragma once

#include <QString>

// "· <a href=\"/path\" ...>[singer] title</a>" as the site writes a result.
inline QString VideoEntry(const QString &path, const QString &singer, const QString &title)
{
    return QStringLiteral("· <a href=\"/") + path + QStringLiteral("\" target=\"_blank\" class=\"searchtitle\">[") +
           singer + QStringLiteral("] ") + title + QStringLiteral("</a><br>\n");
}

// A result page stating total, with the results first .. first + count - 1 (path
// "mtv/N.html", singer "歌手N", title "歌N").
inline QString VideoResultPage(const QString &total, int first, int count)
{
    QString page = QStringLiteral("<html><body><div>共找到 总数：<b>") + total + QStringLiteral("</b> 个MTV</div>\n");
    for (int n = first; n < first + count; ++n)
        page += VideoEntry(QStringLiteral("mtv/%1.html").arg(n), QStringLiteral("歌手%1").arg(n),
                           QStringLiteral("歌%1").arg(n));
    return page + QStringLiteral("</body></html>\n");
}
