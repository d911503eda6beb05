// Chart pages made for tests and benchmarks: a page of each chart layout holding the
// given songs, built from the layouts' markers (written out here, not taken from the
// program), with filler markup before the list when asked. The pages are what the
// fetcher writes: one text, lines ending in "\n" (the fixture server serves them with
// CR LF, and the page file is read back with its lines joined).
#pragma once

#include "lists/chartreaders.h"

#include <QList>
#include <QString>

struct ChartSong {
    QString Title;
    QString Singer;
};

// n songs "<prefix>歌001" by "<prefix>手001" and so on.
inline QList<ChartSong> ChartSongs(int n, const QString &prefix = QStringLiteral("榜"))
{
    QList<ChartSong> songs;
    for (int i = 1; i <= n; ++i) {
        const QString k = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        songs.append({prefix + QStringLiteral("歌") + k, prefix + QStringLiteral("手") + k});
    }
    return songs;
}

// Markup without any chart marker, at least chars characters long.
inline QString ChartFiller(qsizetype chars)
{
    static const QString unit =
        QStringLiteral("<div class=\"ad\"><span style=\"color:#999\">相关推荐 热门专辑 新碟上架</span></div>\n");
    QString s;
    while (s.size() < chars)
        s += unit;
    return s;
}

// Layout of a reader's page: which of the two (or three) layouts a sub-index uses.
enum class ChartLayout { Top, Group, Resbody, RankA, RankB, RankC, Category, HotMusic, Cached, PlayerA, PlayerB };

inline ChartLayout ChartLayoutOf(ChartReader reader, int sub)
{
    switch (reader) {
    case ChartReader::Top:
        return ChartLayout::Top;
    case ChartReader::Group:
        return ChartLayout::Group;
    case ChartReader::Resbody:
        return ChartLayout::Resbody;
    case ChartReader::Rank:
        return sub == 0 ? ChartLayout::RankA : sub == 3 ? ChartLayout::RankC : ChartLayout::RankB;
    case ChartReader::Category:
        return ChartLayout::Category;
    case ChartReader::HotMusic:
        return ChartLayout::HotMusic;
    case ChartReader::Cached:
        return ChartLayout::Cached;
    case ChartReader::Player:
        return sub <= 1 ? ChartLayout::PlayerA : ChartLayout::PlayerB;
    case ChartReader::Local:
        break;
    }
    return ChartLayout::Top;
}

// One song record of a layout (the i-th of the list, from 1).
inline QString ChartRecord(ChartLayout layout, int i, const ChartSong &s)
{
    const QString n = QString::number(i);
    switch (layout) {
    case ChartLayout::Top:
        return QStringLiteral("<li><span class=\"no\">%1</span><input name=\"s%1\" type=\"checkbox\" value=\"%1\">"
                              "<a href=\"/play/%1.htm\" target=\"_blank\" title='点击试听'>%2-%3</a></li>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::Group:
        return QStringLiteral(
                   "<tr><td class=\"no\">%1</td><td><a href=\"/play/%1.htm\" target=\"_blank\">%2</a></td>"
                   "<td><font color=\"#3866af\">%3</font></td><td><font color=\"#95d889\">热度</font></td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::Resbody:
        return QStringLiteral(
                   "<tr><td width=17%>%1</td><td class=\"song\"><a href=\"http://music/%1.mp3\" target=_blank>"
                   "%2</a></td><td class=\"singer\"><a href=\"/singer/%1\" target=_blank>%3</a></td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::RankA:
        return QStringLiteral("<tr><td><input type=checkbox value=%1><a href=\"/song/%1.html\" w=\"%1\" title=\"%2\">"
                              "%2</a></td><td><a href=\"/singer/%1.html\" target=_blank>%3</a>&gt;&gt;</td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::RankB:
        return QStringLiteral("<tr><td>%1.<input type=checkbox w=%1><a href=\"/song/%1.html\" target=_blank>%2</a>"
                              "</td><td><a href=\"/singer/%1.html\" target=_blank>%3</a>&gt;&gt;</td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::RankC:
        return QStringLiteral("<tr><td><input section=\"%1\" type=checkbox><a href=\"/song/%1.html\" title=\"%2\" "
                              "target=\"_blank\">%2</a></td><td><a href=\"/singer/%1.html\" class=s  title=\"%3\" "
                              "singer=\"%1\">%3</a></td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::Category:
        return QStringLiteral("<li><span>%1</span><a href=\"/mp3/%1.htm\" target=\"play\">%2</a> - "
                              "<a href=\"/singer/%1.htm\">%3</a></li>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::HotMusic:
        return QStringLiteral("%1. <A href='/play/%1.htm' target=htmlplay>%2</A> <A href='/singer/%1.htm' "
                              "target=_blank>%3</A><br>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::Cached:
        return QStringLiteral("<tr><td><input name=\"song\" type=checkbox value=%1></td><td><a title=\"%2\" "
                              "href=\"/q?w=%1\">%2</a></td><td><a title=\"%3\" href=\"/s?w=%1\">%3</a></td></tr>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::PlayerA:
        return QStringLiteral("<li><input name=\"chkTracks\" type=\"checkbox\" value=\"%1\"><a href=\"/play/%1.htm\" "
                              "target=\"Player\">%2</a> <a href=\"/singer/%1.htm\" target=_blank>[%3]</a></li>\n")
            .arg(n, s.Title, s.Singer);
    case ChartLayout::PlayerB:
        return QStringLiteral("<div class=\"middle_b\"><span>%1</span><a href=\"/play/%1.htm\" target=Player>%2</a>"
                              "<a href=\"/singer/%1.htm\" target=_blank>%3</a></div>\n")
            .arg(n, s.Title, s.Singer);
    }
    return QString();
}

// The list of a layout around its records, with what the reader needs before the
// first record and after the last one.
inline QString ChartList(ChartLayout layout, const QString &records)
{
    switch (layout) {
    case ChartLayout::Top:
        return QStringLiteral("<ul class=\"top\">\n") + records + QStringLiteral("</ul>\n");
    case ChartLayout::Group:
        return QStringLiteral("<h3>第1组歌曲</h3><table>\n") + records +
               QStringLiteral("</table><p><a href=\"/contact.htm\">联系本站</a></p>\n");
    case ChartLayout::Resbody:
        return QStringLiteral("<input type=hidden name=refreshtime value=@+RESBODY+@><table>\n") + records +
               QStringLiteral(
                   "<tr><td width=17%></td></tr></table><input type=hidden name=refreshtime value=@-RESBODY-@>\n");
    case ChartLayout::RankA:
        return QStringLiteral("<table>\n") + records +
               QStringLiteral("<tr><td><input type=submit value=play></td></tr></table>\n");
    case ChartLayout::RankB:
        return QStringLiteral("<table>\n") + records +
               QStringLiteral("<tr><td>.<input type=submit></td></tr></table>\n");
    case ChartLayout::RankC:
        return QStringLiteral("<table>\n") + records +
               QStringLiteral("<tr><td><input section=\"end\"></td></tr></table>\n");
    case ChartLayout::Category:
        return QStringLiteral("<p>共收录") + QString::number(records.count(QStringLiteral("<li>"))) +
               QStringLiteral("首歌曲</p><ul>\n") + records + QStringLiteral("</ul><p>共收录歌曲</p>\n");
    case ChartLayout::HotMusic:
        return QStringLiteral("<!--hot music here-->\n") + records +
               QStringLiteral("0. <A href='/more.htm'>更多</A>\n");
    case ChartLayout::Cached:
        return QStringLiteral("<h2>No.1—12</h2><table>\n") + records +
               QStringLiteral("<tr><td><input name=\"all\" type=button></td></tr></table>\n");
    case ChartLayout::PlayerA:
        return QStringLiteral("<div id=\"TopHt\"><div class=\"all_c\"><ul>\n") + records +
               QStringLiteral("</ul></div></div>\n");
    case ChartLayout::PlayerB:
        return QStringLiteral("<div class=\"middle_t\">排行</div>\n") + records;
    }
    return QString();
}

// A whole page of a layout: head, lead characters of filler, the list, and a foot.
inline QString ChartPageText(ChartLayout layout, const QList<ChartSong> &songs, qsizetype lead = 1200)
{
    QString records;
    for (int i = 0; i < songs.size(); ++i)
        records += ChartRecord(layout, i + 1, songs[i]);
    return QStringLiteral("<html><head><title>排行榜</title></head><body>\n") + ChartFiller(lead) +
           ChartList(layout, records) + QStringLiteral("<div class=\"foot\">版权所有</div></body></html>\n");
}

inline QString ChartPageText(ChartReader reader, int sub, const QList<ChartSong> &songs, qsizetype lead = 1200)
{
    return ChartPageText(ChartLayoutOf(reader, sub), songs, lead);
}
