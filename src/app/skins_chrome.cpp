// The chrome that every secondary window wears: the title corner, the seven frame
// pieces, the close button and the arrow; and the About window's bottom strip.
#include "app/skinkit.h"

#include <QFontMetricsF>
#include <QLinearGradient>

namespace skinkit {

namespace {

// The title-bar band (25 high) as it runs along the top pieces.
void TitleBand(QPainter &p, int w)
{
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, QColor(44, 110, 204));
    g.setColorAt(0.45, QColor(18, 64, 146));
    g.setColorAt(0.5, QColor(12, 50, 122));
    g.setColorAt(1, QColor(10, 40, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, w, 25));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(QRectF(0, 0, w, 1));
    p.setBrush(QColor(2, 12, 40));
    p.drawRect(QRectF(0, 23, w, 1));
    p.setBrush(WithAlpha(kCyan, 120));
    p.drawRect(QRectF(0, 24, w, 1));
}

// Pieces 1 to 7 of the chrome (piece 0, the title corner, is ChromeCorner). Each is
// one band: the title bar, a side column (its inner side facing the content) or the
// bottom bar; a corner piece adds the frame's outer line on its outer side; piece 2
// carries the wells of the title-bar buttons and piece 7 the resize grip.
enum class Band { Title, LeftColumn, RightColumn, Bottom };
enum class Edge { None, Left, Right };

struct ChromePieceLook {
    int index;
    int width, height;
    Band band;
    Edge edge;
    bool buttonWells;
    bool grip;
};

const ChromePieceLook kChromePieces[] = {
    {1, 1, 25, Band::Title, Edge::None, false, false},        // top edge (stretched)
    {2, 40, 25, Band::Title, Edge::Right, true, false},       // top-right corner under the buttons
    {3, 7, 13, Band::LeftColumn, Edge::None, false, false},   // left edge (stretched)
    {4, 8, 15, Band::RightColumn, Edge::None, false, false},  // right edge (stretched)
    {5, 7, 20, Band::Bottom, Edge::Left, false, false},       // bottom-left corner
    {6, 1, 20, Band::Bottom, Edge::None, false, false},       // bottom edge (stretched)
    {7, 17, 20, Band::Bottom, Edge::Right, false, true},      // bottom-right corner with the grip
};

QImage DrawChromePiece(const ChromePieceLook &piece)
{
    const int w = piece.width, h = piece.height;
    QImage img = Canvas(w, h);
    Painter p(&img);
    switch (piece.band) {
    case Band::Title:
        TitleBand(p, w);
        break;
    case Band::LeftColumn:
        SideBand(p, w, h, true);
        break;
    case Band::RightColumn:
        SideBand(p, w, h, false);
        break;
    case Band::Bottom:
        BottomBand(p, w, h);
        break;
    }
    if (piece.edge != Edge::None)
        OuterEdge(p, piece.edge == Edge::Left ? 0 : w - 1, h);
    if (piece.buttonWells) {
        // Wells for the arrow (x 7) and the close button (x 23), both at y 8.
        for (double x : {6.0, 22.0}) {
            p.setBrush(QColor(2, 14, 44, 150));
            p.drawRoundedRect(QRectF(x, 7, 13, 13), 3, 3);
        }
    }
    if (piece.grip)
        DrawGrip(p, w - 2, h - 2, QColor(170, 220, 250));
    p.end();
    return img;
}

} // namespace

QImage ChromeCorner(const QString &title)
{
    QImage img = Canvas(kChromeCornerSize.width(), kChromeCornerSize.height());
    Painter p(&img);
    TitleBand(p, kChromeCornerSize.width());
    // Left frame line continues up into the corner.
    OuterEdge(p, 0, 25);
    if (title.isEmpty()) {
        // A small note mark where a title would go.
        p.setBrush(kCyan);
        p.drawEllipse(QPointF(9, 15), 2.5, 2);
        p.setPen(QPen(kCyan, 1.2));
        p.drawLine(QPointF(11.2, 15), QPointF(11.2, 7));
        p.drawLine(QPointF(11.2, 7), QPointF(14.5, 9));
        return img;
    }
    // Fit the title in the piece: shrink the font a little when needed.
    double px = 12;
    QFont f = UiFont(px, true);
    while (px > 8 && QFontMetricsF(f).horizontalAdvance(title) > 46) {
        px -= 0.5;
        f = UiFont(px, true);
    }
    const double tw = QFontMetricsF(f).horizontalAdvance(title);
    const bool mark = tw <= 38;
    const double x = mark ? 12 : 5;
    if (mark) {
        p.setPen(Qt::NoPen);
        p.setBrush(kCyan);
        p.drawEllipse(QPointF(6.5, 12.5), 2.2, 2.2);
    }
    p.setFont(f);
    p.setPen(QColor(0, 10, 40, 160));
    p.drawText(QRectF(x + 0.8, 1.8, 54 - x, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(kLight);
    p.drawText(QRectF(x, 1, 54 - x, 22), Qt::AlignLeft | Qt::AlignVCenter, title);
    return img;
}

void DrawChrome()
{
    Put(QStringLiteral("chrome.0"), ChromeCorner(QString()));
    for (const ChromePieceLook &piece : kChromePieces)
        Put(QStringLiteral("chrome.") + QString::number(piece.index), DrawChromePiece(piece));
    const Glyph cross = [](QPainter &p, const QRectF &r, const QColor &c) { GlyphCross(p, r, c, 1.3); };
    PutLooks([=](Look look) { return SquareButton(11, 11, look, cross); }, QStringLiteral("chrome.T2"),
             QStringLiteral("chrome.T3"), QStringLiteral("chrome.T4"));
    PutCopy(QStringLiteral("chrome.T1"), QStringLiteral("chrome.T2"));
    const Glyph arrow = [](QPainter &p, const QRectF &r, const QColor &c) {
        FillPath(p,
                 Triangle({r.left() + 3, r.top() + 4}, {r.right() - 3, r.top() + 4},
                          {r.center().x(), r.bottom() - 3.5}),
                 c);
    };
    Put(QStringLiteral("chrome.I2"), SquareButton(11, 11, Look::Normal, arrow));
    Put(QStringLiteral("chrome.I3"), SquareButton(11, 11, Look::Hover, arrow));
    PutCopy(QStringLiteral("chrome.I1"), QStringLiteral("chrome.I2"));
    {
        QImage img = Canvas(8, 8, Qt::white);
        Put(QStringLiteral("chrome.bg"), img);
    }
}

void DrawAbout()
{
    QImage strip = VerticalStrip(2, 23, {{0, QColor(255, 255, 255)}, {0.5, kLight}, {1, QColor(206, 230, 246)}});
    Put(QStringLiteral("About.menuBg"), strip);
    QImage line = Canvas(1, 2);
    line.setPixelColor(0, 0, kFrameLine);
    line.setPixelColor(0, 1, QColor(255, 255, 255));
    Put(QStringLiteral("About.line"), line);
}

} // namespace skinkit
