// Test material of the lyrics tests: lyrics files of a given length and result pages
// of the two lyrics engines, laid out as the engines lay them out around their
// markers.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A lyrics file of n time-tag lines, the last at lastSeconds, each long enough that
// the file passes 300 characters; extra lines go first.
inline QStringList LyricsLines(int n, double lastSeconds, const QStringList &extra = {})
{
    QStringList lines = extra;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 1 == n) ? lastSeconds : lastSeconds * i / n;
        const int m = static_cast<int>(t) / 60;
        const double s = t - m * 60;
        lines << QStringLiteral("[%1:%2]这是第%3行歌词 line of the song")
                     .arg(m, 2, 10, QLatin1Char('0'))
                     .arg(s, 5, 'f', 2, QLatin1Char('0'))
                     .arg(i + 1);
    }
    return lines;
}

// One result as a page shows it; link "" leaves the download part out.
struct PageHit {
    QString title;
    QString singer;
    QString link;
};

// Engine 0 (the lyrics site): the total line (when total >= 0), the advertising
// marker the results follow (when withAds) and one block per hit.
inline QString Engine0Page(int total, const std::vector<PageHit> &hits, bool withAds = true)
{
    QString page = QStringLiteral("<html><head><title>歌词搜索</title></head><body>\n");
    if (total >= 0)
        page += QStringLiteral("<div class=\"tip\">共找到<span class=\"fred\">%1</span>个结果</div>\n").arg(total);
    if (withAds)
        page += QStringLiteral("<div class=\"ad\">赞助广告</div>\n");
    int n = 0;
    for (const PageHit &h : hits) {
        page += QStringLiteral("<div class=\"item\">%1.歌曲：<a href=\"/song/%1.html\" target=\"_blank\">"
                               "<font color=\"#c60a00\">%2</font></a>\n")
                    .arg(++n)
                    .arg(h.title);
        if (!h.singer.isEmpty())
            page += QStringLiteral("歌手：<a href=\"/singer/%1.html\">%2</a>\n").arg(n).arg(h.singer);
        if (!h.link.isEmpty())
            page += QStringLiteral("下载：<a href=\"/lrc/%1\">LRC格式</a> <b>TXT格式</b> "
                                   "<a href=\"%2\" target=\"_blank\">点击下载</a>\n")
                        .arg(n)
                        .arg(h.link);
        page += QStringLiteral("<span>音乐播放LRC同步显示</span></div>\n");
    }
    return page + QStringLiteral("</body></html>\n");
}

// Engine 1 (the MP3 search in its lyrics mode): one block per hit.
inline QString Engine1Page(const std::vector<PageHit> &hits)
{
    QString page = QStringLiteral("<html><body><div id=\"lyrics\">\n");
    for (const PageHit &h : hits) {
        page += QStringLiteral("<div class=\"t\">歌曲：<B>%1</B></div>\n").arg(h.title);
        if (!h.singer.isEmpty())
            page += QStringLiteral("<div><strong>歌手：</strong><A href=\"/s?w=1\">%1</a></div>\n").arg(h.singer);
        if (!h.link.isEmpty())
            page +=
                QStringLiteral("<div style=\"word-break:break-all\"><a href=\"%1\" target=\"_blank\">%1</a></div>\n")
                    .arg(h.link);
        page += QStringLiteral("<div class=\"from\">LRC歌词来自：歌词站</div>\n");
    }
    return page + QStringLiteral("</div></body></html>\n");
}
