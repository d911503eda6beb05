// The list window's pictures: frame pieces, tabs, column headings, menu bar and the
// now-playing mark.
#include "app/skinkit.h"

#include <QLinearGradient>

namespace skinkit {

namespace {

// The status strip's rows in the bottom pieces (15 high): the ground, then its edge,
// then the window's outer line.
constexpr int kStripGroundRows = 13;
constexpr int kStripHeight = 15;

// A bottom piece of the list window, `w` wide: the status strip's ground and edge, and
// in a corner piece the frame's side column, which continues that of the edge piece
// above it (3 or 4, 9 wide) down to the bottom. The strip's edge goes on where the
// frame line runs down beside the grids and the menu bar: the column 6 from the
// window's left, and 7 from its right. The bottom-right piece carries the grip.
QImage StatusStripPiece(int w, bool leftColumn, bool rightColumn)
{
    constexpr int kSide = 9, kLeftEdge = 6, kRightEdge = kSide - 2;
    QImage img = VerticalStrip(w, kStripHeight,
                               {{0, QColor(255, 255, 255)}, {double(kStripGroundRows) / kStripHeight, kLight}});
    Painter p(&img);
    QImage side = Canvas(kSide, kStripHeight);
    {
        Painter q(&side);
        SideBand(q, kSide, kStripHeight, leftColumn);
    }
    // The ground lies over [left, right); the edge on each side of it and under it.
    int left = 0, right = w;
    if (leftColumn) {
        p.drawImage(QPointF(0, 0), side, QRectF(0, 0, kLeftEdge, kStripHeight));
        left = kLeftEdge + 1;
    }
    if (rightColumn) {
        const int edge = w - kRightEdge;
        p.drawImage(QPointF(edge + 1, 0), side, QRectF(kSide - kRightEdge + 1, 0, kRightEdge - 1, kStripHeight));
        right = edge;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kFrameLine);
    const int edgeLeft = leftColumn ? left - 1 : left, edgeRight = rightColumn ? right + 1 : right;
    p.drawRect(QRectF(edgeLeft, kStripGroundRows, edgeRight - edgeLeft, 1));
    if (leftColumn)
        p.drawRect(QRectF(left - 1, 0, 1, kStripGroundRows));
    if (rightColumn)
        p.drawRect(QRectF(right, 0, 1, kStripGroundRows));
    p.setBrush(QColor(2, 12, 40));
    p.drawRect(QRectF(0, kStripHeight - 1, w, 1));
    if (rightColumn)
        DrawGrip(p, right + 0.4, kStripGroundRows, kDeep);
    return img;
}

void DrawListFrame()
{
    Put(QStringLiteral("frmList.bg"), VerticalStrip(5, 8, {{0, kLight}, {1, QColor(228, 241, 250)}}));

    auto top = [](int w, int h, bool leftEdge, bool rightEdge) {
        QImage img = Canvas(w, h);
        Painter p(&img);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(40, 104, 196));
        g.setColorAt(1, QColor(12, 48, 118));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(0, 0, w, qMin(h, 5)));
        if (h > 5) {
            // Corner pieces reach below the top band: continue the side column.
            QImage side = Canvas(w, h - 5);
            {
                Painter q(&side);
                SideBand(q, w, h - 5, leftEdge);
            }
            p.drawImage(0, 5, side);
        }
        if (leftEdge)
            OuterEdge(p, 0, h);
        if (rightEdge)
            OuterEdge(p, w - 1, h);
        p.setBrush(WithAlpha(kCyan, 150));
        p.drawRect(QRectF(leftEdge ? 1 : 0, 4, w - (leftEdge ? 1 : 0) - (rightEdge ? 1 : 0), 1));
        return img;
    };
    Put(QStringLiteral("frmList.skins.0"), top(6, 8, true, false));
    Put(QStringLiteral("frmList.skins.1"), top(1, 5, false, false));
    Put(QStringLiteral("frmList.skins.2"), top(7, 8, false, true));
    for (int k : {3, 4}) {
        QImage img = Canvas(9, 8);
        Painter p(&img);
        SideBand(p, 9, 8, k == 3);
        p.end();
        Put("frmList.skins." + QString::number(k), img);
    }
    // The bottom edge holds the status strip, inside the window's frame: the side
    // columns run on down to the window's bottom edge and the dark outer line closes the
    // frame below; between them lies the light ground of the status label, with a thin
    // edge in the colour of the frame lines, which continues the lines down the sides of
    // the grids and the menu bar. The label's green text lies on the ground and has to
    // read: its glyphs take the ground's rows and start at x 7 (the label's left), so the
    // ground is white to the light face there. The grip's dots are deep blue on the
    // ground in its corner.
    Put(QStringLiteral("frmList.skins.5"), StatusStripPiece(8, true, false));
    Put(QStringLiteral("frmList.skins.6"), StatusStripPiece(5, false, false));
    Put(QStringLiteral("frmList.skins.7"), StatusStripPiece(16, false, true));
}

QImage ListTab(int w, const QString &text, int state /*0 selected, 1 normal, 2 hover*/)
{
    QImage img = Canvas(w, 27);
    Painter p(&img);
    QPainterPath shape;
    const QRectF r(0.5, 1.5, w - 1.0, 26);
    shape.addRoundedRect(r.adjusted(0, 0, 0, 6), 5, 5);
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, w, 27));
    shape = shape.intersected(clip);
    QLinearGradient g(0, 0, 0, 27);
    switch (state) {
    case 0:
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, kLight);
        break;
    case 1:
        g.setColorAt(0, QColor(206, 228, 246));
        g.setColorAt(1, QColor(168, 202, 232));
        break;
    default:
        g.setColorAt(0, QColor(226, 250, 255));
        g.setColorAt(1, QColor(140, 216, 250));
        break;
    }
    p.setPen(QPen(state == 0 ? kDeep : kFrameLine, 1));
    p.setBrush(g);
    p.drawPath(shape);
    if (state == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDeep);
        p.drawRect(QRectF(4, 1.5, w - 8, 2));
        FillPath(p, Triangle({10, 10}, {10, 20}, {18, 15}), kGreen);
    }
    p.setFont(UiFont(12, state == 0));
    p.setPen(state == 0 ? kDeep : kGridText);
    p.drawText(QRectF(state == 0 ? 14 : 0, 2, w - (state == 0 ? 14 : 0), 25), Qt::AlignCenter, text);
    return img;
}

void DrawListTabs()
{
    const QString words[] = {QStringLiteral("播放列表"), QStringLiteral("分组列表"), QStringLiteral("热门播放")};
    const int widths[] = {97, 98, 94};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        Put("frmList.tab2." + n, ListTab(widths[i], words[i], 0));
        Put("frmList.tab3." + n, ListTab(widths[i], words[i], 1));
        Put("frmList.tab4." + n, ListTab(widths[i], words[i], 2));
        PutCopy("frmList.tab1." + n, (i == 0 ? "frmList.tab2." : "frmList.tab3.") + n);
    }
    QImage strip = Canvas(1, 7);
    for (int y = 0; y < 6; ++y)
        strip.setPixelColor(0, y, QColor(241 - y * 2, 249 - y, 252));
    strip.setPixelColor(0, 6, kFrameLine);
    Put(QStringLiteral("frmList.L1"), strip);
}

QImage Heading(int w, const QList<QPair<int, QString>> &texts)
{
    QImage img = Canvas(w, 14);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, 14);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(222, 238, 249));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(0, 0, w, 14);
    p.setBrush(kFrameLine);
    p.drawRect(QRectF(0, 13, w, 1));
    p.setFont(UiFont(11, true));
    p.setPen(kGridText);
    for (const auto &t : texts) {
        p.drawText(QRectF(t.first, 0, w - t.first, 13), Qt::AlignLeft | Qt::AlignVCenter, t.second);
        if (t.first > 4) {
            p.fillRect(QRectF(t.first - 4, 3, 1, 8), kFrameLine);
        }
    }
    return img;
}

void DrawListParts()
{
    Put(QStringLiteral("frmList.Picture1"), Heading(162, {{5, QStringLiteral("序号")}, {36, QStringLiteral("歌名")}}));
    Put(QStringLiteral("frmList.Picture2"), Heading(69, {{6, QStringLiteral("歌手")}}));
    Put(QStringLiteral("frmList.Picture3"), Heading(40, {{6, QStringLiteral("时间")}}));
    Put(QStringLiteral("frmList.Picture6"),
        Heading(268, {{5, QStringLiteral("序号")}, {36, QStringLiteral("榜单名")}}));

    Put(QStringLiteral("frmList.menuBg"),
        VerticalStrip(
            2, 23,
            {{0, QColor(255, 255, 255)}, {0.08, QColor(200, 224, 242)}, {0.12, kLight}, {1, QColor(210, 232, 247)}}));
    const QString words[] = {QStringLiteral("添加"), QStringLiteral("删除"), QStringLiteral("设置"),
                             QStringLiteral("模式"), QStringLiteral("榜单"), QStringLiteral("列表")};
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i);
        Put("frmList.mnu2." + n, MenuBarButton(words[i], i, false));
        Put("frmList.mnu3." + n, MenuBarButton(words[i], i, true));
        PutCopy("frmList.mnu1." + n, "frmList.mnu2." + n);
    }
    QImage now = Canvas(6, 9);
    {
        Painter p(&now);
        FillPath(p, Triangle({0.5, 0.5}, {0.5, 8.5}, {5.8, 4.5}), kGreen);
    }
    Put(QStringLiteral("frmList.NowPlay"), now);
}

} // namespace

void DrawListWindow()
{
    DrawListFrame();
    DrawListTabs();
    DrawListParts();
}

} // namespace skinkit
