// The skin kit, drawn with QPainter. Everything is drawn at start-up into images of
// the sizes the windows lay out, then kept as pictures under their names.
#include "app/skins.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtDebug>

#include <cmath>
#include <functional>

namespace {

// ---------------------------------------------------------------------------
// Palette

const QColor kCyan(33, 219, 255);       // the program's text and meter colour
const QColor kDeep(9, 62, 154);         // deep blue
const QColor kGridText(76, 97, 143);    // grid text
const QColor kLight(241, 249, 252);     // light face
const QColor kFrameLine(144, 182, 208); // frame lines of the list window
const QColor kNight(5, 18, 48);         // darkest body tone
const QColor kBody(16, 52, 118);        // body tone
const QColor kRim(70, 140, 220);        // highlight rim
const QColor kGreen(40, 190, 90);       // play mark

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

enum class Look { Normal, Pressed, Hover };

struct Kit {
    QHash<QString, rt::Picture> pictures;
    QStringList names;
    QHash<QString, rt::Picture> titles;
    bool built = false;
};

Kit &TheKit()
{
    static Kit kit;
    return kit;
}

QImage Canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

struct Painter : QPainter {
    explicit Painter(QImage *img) : QPainter(img)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }
};

QFont UiFont(double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void Put(const QString &name, const QImage &img)
{
    Kit &kit = TheKit();
    if (!kit.pictures.contains(name))
        kit.names.append(name);
    kit.pictures.insert(name, rt::Picture(QPixmap::fromImage(img)));
}

// A second picture with the pixels of `from` (a design picture of a shown control).
void PutCopy(const QString &name, const QString &from)
{
    Kit &kit = TheKit();
    // A deep copy: a pixmap made from the holder's own image data would share its
    // identity.
    const QImage img = kit.pictures.value(from).pixmap().toImage().copy();
    Put(name, img);
}

// The very same picture under a second name.
void PutAlias(const QString &name, const QString &from)
{
    Kit &kit = TheKit();
    if (!kit.pictures.contains(name))
        kit.names.append(name);
    kit.pictures.insert(name, kit.pictures.value(from));
}

// ---------------------------------------------------------------------------
// Glyphs: each draws into the given box with the given colour.

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

void FillPath(QPainter &p, const QPainterPath &path, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void StrokePath(QPainter &p, const QPainterPath &path, const QColor &c, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

void GlyphPlay(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    FillPath(p, Triangle({r.left() + w * 0.30, r.top() + h * 0.18}, {r.left() + w * 0.30, r.bottom() - h * 0.18},
                         {r.right() - w * 0.16, r.center().y()}),
             c);
}

void GlyphPause(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left() + w * 0.24, r.top() + h * 0.2, w * 0.18, h * 0.6), 1, 1);
    path.addRoundedRect(QRectF(r.right() - w * 0.42, r.top() + h * 0.2, w * 0.18, h * 0.6), 1, 1);
    FillPath(p, path, c);
}

void GlyphStop(QPainter &p, const QRectF &r, const QColor &c)
{
    QPainterPath path;
    const double s = qMin(r.width(), r.height()) * 0.42;
    path.addRoundedRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), 1.2, 1.2);
    FillPath(p, path, c);
}

void GlyphSkip(QPainter &p, const QRectF &r, const QColor &c, bool forward)
{
    const double w = r.width(), h = r.height();
    const double cy = r.center().y(), th = h * 0.26;
    QPainterPath path;
    const double x0 = r.left() + w * 0.24, x1 = r.left() + w * 0.5, x2 = r.right() - w * 0.24;
    if (forward) {
        path.addPath(Triangle({x0, cy - th}, {x0, cy + th}, {x1, cy}));
        path.addPath(Triangle({x1 - 0.5, cy - th}, {x1 - 0.5, cy + th}, {x2 - 1.5, cy}));
        path.addRect(QRectF(x2 - 1.6, cy - th, 1.6, th * 2));
    } else {
        path.addPath(Triangle({x2, cy - th}, {x2, cy + th}, {x1, cy}));
        path.addPath(Triangle({x1 + 0.5, cy - th}, {x1 + 0.5, cy + th}, {x0 + 1.5, cy}));
        path.addRect(QRectF(x0, cy - th, 1.6, th * 2));
    }
    FillPath(p, path, c);
}

QPainterPath SpeakerPath(const QRectF &r)
{
    const double w = r.width(), h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.16, r.top() + h * 0.38);
    path.lineTo(r.left() + w * 0.32, r.top() + h * 0.38);
    path.lineTo(r.left() + w * 0.52, r.top() + h * 0.2);
    path.lineTo(r.left() + w * 0.52, r.top() + h * 0.8);
    path.lineTo(r.left() + w * 0.32, r.top() + h * 0.62);
    path.lineTo(r.left() + w * 0.16, r.top() + h * 0.62);
    path.closeSubpath();
    return path;
}

void GlyphSpeaker(QPainter &p, const QRectF &r, const QColor &c, bool muted)
{
    FillPath(p, SpeakerPath(r), c);
    const double w = r.width(), h = r.height();
    if (muted) {
        QPainterPath x;
        x.moveTo(r.left() + w * 0.62, r.top() + h * 0.38);
        x.lineTo(r.left() + w * 0.84, r.top() + h * 0.62);
        x.moveTo(r.left() + w * 0.84, r.top() + h * 0.38);
        x.lineTo(r.left() + w * 0.62, r.top() + h * 0.62);
        StrokePath(p, x, QColor(255, 120, 120), 1.6);
    } else {
        for (int i = 0; i < 2; ++i) {
            const double rr = w * (0.16 + 0.14 * i);
            QPainterPath arc;
            const QRectF box(r.left() + w * 0.5 - rr, r.center().y() - rr, rr * 2, rr * 2);
            arc.arcMoveTo(box, 45);
            arc.arcTo(box, 45, -90);
            StrokePath(p, arc, c, 1.3);
        }
    }
}

void GlyphCross(QPainter &p, const QRectF &r, const QColor &c, double width)
{
    const double m = r.width() * 0.3;
    QPainterPath x;
    x.moveTo(r.left() + m, r.top() + m);
    x.lineTo(r.right() - m, r.bottom() - m);
    x.moveTo(r.right() - m, r.top() + m);
    x.lineTo(r.left() + m, r.bottom() - m);
    StrokePath(p, x, c, width);
}

void GlyphMinimise(QPainter &p, const QRectF &r, const QColor &c)
{
    QPainterPath line;
    line.moveTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.66);
    line.lineTo(r.right() - r.width() * 0.28, r.top() + r.height() * 0.66);
    StrokePath(p, line, c, 1.4);
}

// An arrow pointing up (`up`) or down with a bar at its head or tail.
void GlyphArrowBar(QPainter &p, const QRectF &r, const QColor &c, bool up)
{
    const double w = r.width(), h = r.height();
    const double cx = r.center().x();
    QPainterPath path;
    if (up) {
        path.moveTo(r.left() + w * 0.25, r.top() + h * 0.27);
        path.lineTo(r.right() - w * 0.25, r.top() + h * 0.27);
        path.moveTo(cx, r.bottom() - h * 0.25);
        path.lineTo(cx, r.top() + h * 0.42);
        path.moveTo(r.left() + w * 0.32, r.top() + h * 0.58);
        path.lineTo(cx, r.top() + h * 0.42);
        path.lineTo(r.right() - w * 0.32, r.top() + h * 0.58);
    } else {
        path.moveTo(r.left() + w * 0.25, r.bottom() - h * 0.27);
        path.lineTo(r.right() - w * 0.25, r.bottom() - h * 0.27);
        path.moveTo(cx, r.top() + h * 0.25);
        path.lineTo(cx, r.bottom() - h * 0.42);
        path.moveTo(r.left() + w * 0.32, r.bottom() - h * 0.58);
        path.lineTo(cx, r.bottom() - h * 0.42);
        path.lineTo(r.right() - w * 0.32, r.bottom() - h * 0.58);
    }
    StrokePath(p, path, c, 1.2);
}

void GlyphSearch(QPainter &p, const QRectF &r, const QColor &c)
{
    const double s = qMin(r.width(), r.height());
    const QPointF o(r.center().x() - s * 0.08, r.center().y() - s * 0.06);
    const double rad = s * 0.24;
    QPainterPath lens;
    lens.addEllipse(o, rad, rad);
    StrokePath(p, lens, c, 1.4);
    QPainterPath handle;
    handle.moveTo(o.x() + rad * 0.72, o.y() + rad * 0.72);
    handle.lineTo(o.x() + rad * 1.75, o.y() + rad * 1.75);
    StrokePath(p, handle, c, 2.0);
}

void GlyphVideo(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath screen;
    const QRectF box(r.left() + w * 0.18, r.top() + h * 0.26, w * 0.64, h * 0.46);
    screen.addRoundedRect(box, 1.5, 1.5);
    StrokePath(p, screen, c, 1.1);
    FillPath(p, Triangle({box.left() + box.width() * 0.4, box.top() + box.height() * 0.25},
                         {box.left() + box.width() * 0.4, box.bottom() - box.height() * 0.25},
                         {box.left() + box.width() * 0.68, box.center().y()}),
             c);
    QPainterPath stand;
    stand.moveTo(r.left() + w * 0.38, r.bottom() - h * 0.18);
    stand.lineTo(r.right() - w * 0.38, r.bottom() - h * 0.18);
    StrokePath(p, stand, c, 1.1);
}

void GlyphTag(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath tag;
    tag.moveTo(r.left() + w * 0.22, r.top() + h * 0.24);
    tag.lineTo(r.left() + w * 0.52, r.top() + h * 0.24);
    tag.lineTo(r.right() - w * 0.18, r.top() + h * 0.54);
    tag.lineTo(r.left() + w * 0.52, r.bottom() - h * 0.18);
    tag.lineTo(r.left() + w * 0.22, r.top() + h * 0.52);
    tag.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(r.left() + w * 0.36, r.top() + h * 0.38), w * 0.06, w * 0.06);
    FillPath(p, tag.subtracted(hole), c);
}

void GlyphDownload(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height(), cx = r.center().x();
    QPainterPath arrow;
    arrow.moveTo(r.left() + w * 0.42, r.top() + h * 0.2);
    arrow.lineTo(r.right() - w * 0.42, r.top() + h * 0.2);
    arrow.lineTo(r.right() - w * 0.42, r.top() + h * 0.45);
    arrow.lineTo(r.right() - w * 0.28, r.top() + h * 0.45);
    arrow.lineTo(cx, r.top() + h * 0.66);
    arrow.lineTo(r.left() + w * 0.28, r.top() + h * 0.45);
    arrow.lineTo(r.left() + w * 0.42, r.top() + h * 0.45);
    arrow.closeSubpath();
    FillPath(p, arrow, c);
    QPainterPath tray;
    tray.moveTo(r.left() + w * 0.22, r.top() + h * 0.64);
    tray.lineTo(r.left() + w * 0.22, r.bottom() - h * 0.22);
    tray.lineTo(r.right() - w * 0.22, r.bottom() - h * 0.22);
    tray.lineTo(r.right() - w * 0.22, r.top() + h * 0.64);
    StrokePath(p, tray, c, 1.2);
}

void GlyphList(QPainter &p, const QRectF &r, const QColor &c, bool up)
{
    const double w = r.width(), h = r.height();
    QPainterPath lines;
    for (int i = 0; i < 3; ++i) {
        const double y = r.top() + h * (0.3 + 0.14 * i);
        lines.moveTo(r.left() + w * 0.22, y);
        lines.lineTo(r.left() + w * 0.5, y);
    }
    StrokePath(p, lines, c, 1.2);
    const double ax = r.left() + w * 0.67;
    const double ay = r.center().y();
    const double s = w * 0.13;
    QPainterPath chevron = up ? Triangle({ax - s, ay + s * 0.6}, {ax + s, ay + s * 0.6}, {ax, ay - s * 0.9})
                              : Triangle({ax - s, ay - s * 0.6}, {ax + s, ay - s * 0.6}, {ax, ay + s * 0.9});
    FillPath(p, chevron, c);
}

void GlyphTray(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath path;
    path.moveTo(r.left() + w * 0.5, r.top() + h * 0.22);
    path.lineTo(r.left() + w * 0.5, r.top() + h * 0.58);
    path.moveTo(r.left() + w * 0.32, r.top() + h * 0.42);
    path.lineTo(r.left() + w * 0.5, r.top() + h * 0.6);
    path.lineTo(r.left() + w * 0.68, r.top() + h * 0.42);
    path.moveTo(r.left() + w * 0.24, r.bottom() - h * 0.24);
    path.lineTo(r.right() - w * 0.24, r.bottom() - h * 0.24);
    StrokePath(p, path, c, 1.2);
}

// ---------------------------------------------------------------------------
// Buttons

// A round transport button with a glossy face.
QImage RoundButton(int w, int h, Look look, const Glyph &glyph, bool big = false)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    const double d = qMin(w, h) - 1.0;
    const QRectF face((w - d) / 2.0, (h - d) / 2.0, d, d);
    const QPointF c = face.center();

    // Outer glow for hover, ring for all.
    if (look == Look::Hover) {
        QRadialGradient glow(c, d / 2.0 + 0.5);
        glow.setColorAt(0.75, WithAlpha(kCyan, 160));
        glow.setColorAt(1.0, WithAlpha(kCyan, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(face.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    const QRectF ring = face.adjusted(1, 1, -1, -1);
    QLinearGradient rim(ring.topLeft(), ring.bottomLeft());
    rim.setColorAt(0, look == Look::Pressed ? QColor(10, 30, 70) : QColor(150, 200, 245));
    rim.setColorAt(1, look == Look::Pressed ? QColor(90, 150, 220) : QColor(10, 34, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(ring);

    const QRectF inner = ring.adjusted(1.2, 1.2, -1.2, -1.2);
    QRadialGradient fill(QPointF(c.x(), inner.top() + inner.height() * 0.3), inner.width() * 0.75);
    switch (look) {
    case Look::Normal:
        fill.setColorAt(0, big ? QColor(60, 130, 215) : QColor(48, 110, 196));
        fill.setColorAt(1, big ? QColor(14, 52, 128) : QColor(12, 44, 112));
        break;
    case Look::Hover:
        fill.setColorAt(0, QColor(96, 178, 250));
        fill.setColorAt(1, QColor(20, 84, 176));
        break;
    case Look::Pressed:
        fill.setColorAt(0, QColor(8, 30, 80));
        fill.setColorAt(1, QColor(26, 74, 150));
        break;
    }
    p.setBrush(fill);
    p.drawEllipse(inner);

    if (look != Look::Pressed) {
        // Gloss on the upper half.
        QLinearGradient gloss(inner.topLeft(), QPointF(inner.left(), inner.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, look == Look::Hover ? 120 : 90));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawEllipse(QRectF(inner.left() + inner.width() * 0.14, inner.top() + 0.6, inner.width() * 0.72,
                             inner.height() * 0.52));
    }
    QRectF g = inner;
    if (look == Look::Pressed)
        g.translate(0.6, 0.7);
    const QColor gc = look == Look::Hover ? QColor(255, 255, 255) : look == Look::Pressed ? QColor(120, 200, 240) : kLight;
    if (look != Look::Pressed) {
        // A soft shadow under the glyph.
        glyph(p, g.translated(0, 0.8), QColor(0, 10, 40, 110));
    }
    glyph(p, g, gc);
    return img;
}

// A small square title-bar button (11 x 11) or a small panel button.
QImage SquareButton(int w, int h, Look look, const Glyph &glyph, double radius = 2.5)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    const QRectF face(0.5, 0.5, w - 1.0, h - 1.0);
    QLinearGradient fill(face.topLeft(), face.bottomLeft());
    switch (look) {
    case Look::Normal:
        fill.setColorAt(0, QColor(52, 112, 196));
        fill.setColorAt(1, QColor(16, 52, 124));
        break;
    case Look::Hover:
        fill.setColorAt(0, QColor(110, 200, 255));
        fill.setColorAt(1, QColor(26, 120, 210));
        break;
    case Look::Pressed:
        fill.setColorAt(0, QColor(8, 28, 74));
        fill.setColorAt(1, QColor(30, 80, 156));
        break;
    }
    p.setPen(QPen(look == Look::Pressed ? QColor(4, 14, 40) : look == Look::Hover ? QColor(190, 240, 255)
                                                                                    : QColor(8, 30, 80),
                  1.0));
    p.setBrush(fill);
    p.drawRoundedRect(face, radius, radius);
    if (look != Look::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, look == Look::Hover ? 90 : 55));
        p.drawRoundedRect(QRectF(face.left() + 1, face.top() + 1, face.width() - 2, face.height() * 0.42), radius - 1,
                          radius - 1);
    }
    QRectF g(0, 0, w, h);
    if (look == Look::Pressed)
        g.translate(0.5, 0.5);
    glyph(p, g, look == Look::Pressed ? QColor(140, 205, 240) : QColor(255, 255, 255));
    return img;
}

using Maker = std::function<QImage(Look)>;

// Puts the normal, pressed and hover pictures of one button under three names.
void PutLooks(const Maker &make, const QString &normal, const QString &pressed, const QString &hover)
{
    if (!normal.isEmpty())
        Put(normal, make(Look::Normal));
    if (!pressed.isEmpty())
        Put(pressed, make(Look::Pressed));
    if (!hover.isEmpty())
        Put(hover, make(Look::Hover));
}

// ---------------------------------------------------------------------------
// Main window

// Button places (pixels) on the main window's background.
struct Place {
    int index;
    QRect rect;
};
const Place kButtons[] = {
    {0, {120, 100, 23, 23}}, {1, {67, 100, 23, 23}},  {2, {8, 95, 31, 32}},    {4, {41, 100, 21, 22}},
    {5, {96, 100, 23, 23}},  {6, {267, 7, 11, 11}},   {8, {283, 7, 11, 11}},   {9, {269, 27, 21, 16}},
    {10, {252, 8, 11, 11}},  {11, {229, 7, 11, 11}},
};

const QRect kLcd(4, 46, 257, 33);

void DrawMainBackground()
{
    QImage img = Canvas(300, 128, kNight);
    Painter p(&img);

    // Body.
    QLinearGradient body(0, 0, 0, 128);
    body.setColorAt(0.0, QColor(40, 104, 196));
    body.setColorAt(0.17, QColor(16, 58, 136));
    body.setColorAt(0.18, QColor(12, 44, 108));
    body.setColorAt(0.62, QColor(10, 36, 90));
    body.setColorAt(0.7, QColor(14, 48, 112));
    body.setColorAt(1.0, QColor(6, 24, 64));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(0, 0, 300, 128);

    // Gloss over the title bar and a cyan rule under it.
    QLinearGradient gloss(0, 0, 0, 11);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 8));
    p.setBrush(gloss);
    p.drawRect(0, 0, 300, 11);
    QLinearGradient rule(0, 0, 300, 0);
    rule.setColorAt(0, WithAlpha(kCyan, 0));
    rule.setColorAt(0.3, WithAlpha(kCyan, 150));
    rule.setColorAt(0.7, WithAlpha(kCyan, 150));
    rule.setColorAt(1, WithAlpha(kCyan, 0));
    p.setBrush(rule);
    p.drawRect(QRectF(0, 22, 300, 1));

    // Program name in the title bar.
    const QFont nameFont = UiFont(12, true);
    const QString name = QStringLiteral("Chartwave");
    p.setFont(nameFont);
    p.setPen(QColor(0, 16, 50, 150));
    p.drawText(QRectF(25, 4, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
    p.setPen(kLight);
    p.drawText(QRectF(24, 3, 120, 16), Qt::AlignLeft | Qt::AlignVCenter, name);
    const double after = 24 + QFontMetricsF(nameFont).horizontalAdvance(name) + 6;
    p.setFont(UiFont(9));
    p.setPen(WithAlpha(kCyan, 200));
    p.drawText(QRectF(after, 4, 225 - after, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("音乐排行播放器"));

    // Tab strip base line.
    p.setBrush(WithAlpha(kRim, 120));
    p.drawRect(QRectF(6, 44.5, 140, 1));

    // Search box frame around the text box (149, 28, 120 x 15) and the button well.
    p.setPen(QPen(QColor(4, 16, 44), 1));
    p.setBrush(QColor(6, 22, 58));
    p.drawRoundedRect(QRectF(146.5, 25.5, 145, 20), 4, 4);
    p.setPen(QPen(WithAlpha(kRim, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(147.5, 26.5, 143, 18), 3.5, 3.5);

    // LCD display.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(2, 8, 24));
    p.drawRoundedRect(QRectF(kLcd).adjusted(-1, -1, 1, 1), 5, 5);
    QLinearGradient lcd(0, kLcd.top(), 0, kLcd.bottom());
    lcd.setColorAt(0, QColor(6, 24, 52));
    lcd.setColorAt(0.5, QColor(3, 14, 34));
    lcd.setColorAt(1, QColor(8, 30, 62));
    p.setBrush(lcd);
    p.drawRoundedRect(QRectF(kLcd), 4, 4);
    p.setPen(QPen(WithAlpha(kCyan, 40), 1));
    for (int y = kLcd.top() + 2; y < kLcd.bottom(); y += 2)
        p.drawLine(QPointF(kLcd.left() + 3, y + 0.5), QPointF(kLcd.right() - 3, y + 0.5));
    p.setPen(QPen(WithAlpha(kCyan, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(kLcd).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Dividers between the meter, the play time and the status line.
    p.setPen(QPen(WithAlpha(kCyan, 90), 1));
    p.drawLine(QPointF(78.5, 50), QPointF(78.5, 75));
    p.drawLine(QPointF(116.5, 50), QPointF(116.5, 75));
    p.setFont(UiFont(7));
    p.setPen(WithAlpha(kCyan, 150));
    p.drawText(QRectF(80, 70, 36, 8), Qt::AlignCenter, QStringLiteral("TIME"));
    // Reflection across the display.
    QLinearGradient shine(0, kLcd.top(), 0, kLcd.top() + 12);
    shine.setColorAt(0, QColor(255, 255, 255, 30));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(kLcd.left() + 2, kLcd.top() + 1, kLcd.width() - 4, 12), 3, 3);

    // Save-button well at the right of the display.
    p.setBrush(QColor(2, 10, 28));
    p.drawRoundedRect(QRectF(263.5, 49.5, 34, 25), 5, 5);
    p.setPen(QPen(WithAlpha(kRim, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(264.5, 50.5, 32, 23), 4, 4);

    // Progress track: the knob's left runs over 16..264 and the knob is 20 wide.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(2, 8, 22));
    p.drawRoundedRect(QRectF(15, 82, 270, 5), 2.5, 2.5);
    p.setBrush(QColor(120, 180, 240, 90));
    p.drawRect(QRectF(17, 86.5, 266, 0.8));

    // Control panel: a slightly raised plate.
    QLinearGradient plate(0, 92, 0, 128);
    plate.setColorAt(0, QColor(255, 255, 255, 30));
    plate.setColorAt(0.1, QColor(255, 255, 255, 6));
    plate.setColorAt(1, QColor(0, 0, 0, 40));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(3, 92, 294, 34), 6, 6);

    // Sockets behind the round transport buttons.
    for (const Place &b : kButtons) {
        if (b.index > 5)
            continue;
        const QRectF r(b.rect);
        const double d = qMin(r.width(), r.height()) + 3;
        const QRectF socket(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
        QLinearGradient sg(socket.topLeft(), socket.bottomLeft());
        sg.setColorAt(0, QColor(2, 8, 24));
        sg.setColorAt(1, QColor(70, 130, 210, 160));
        p.setBrush(sg);
        p.drawEllipse(socket);
    }

    // Volume wedge and track: knob left 157..212, knob 12 wide.
    QPainterPath wedge = Triangle({157, 117}, {224, 117}, {224, 104});
    QLinearGradient wg(157, 0, 224, 0);
    wg.setColorAt(0, WithAlpha(kCyan, 10));
    wg.setColorAt(1, WithAlpha(kCyan, 70));
    p.setBrush(wg);
    p.drawPath(wedge);
    p.setBrush(QColor(2, 8, 22));
    p.drawRoundedRect(QRectF(156, 108, 70, 5), 2.5, 2.5);
    p.setBrush(QColor(120, 180, 240, 90));
    p.drawRect(QRectF(158, 112.5, 66, 0.8));
    // A small speaker left of the volume track.
    GlyphSpeaker(p, QRectF(144, 104, 12, 12), WithAlpha(kLight, 170), false);

    // Outer border.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(2, 10, 30), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 299, 127), 7, 7);
    p.setPen(QPen(QColor(120, 180, 245, 110), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 297, 125), 6, 6);
    p.end();
    Put(QStringLiteral("frmMain.Image1"), img);

    // The decorations are cut from the background where they lie, with a touch each.
    QImage deco0 = img.copy(0, 53, 119, 19);
    {
        Painter q(&deco0);
        q.setPen(QPen(WithAlpha(kCyan, 70), 1));
        q.drawLine(QPointF(82, 15.5), QPointF(113, 15.5));
    }
    Put(QStringLiteral("frmMain.Image3.0"), deco0);
    QImage deco1 = img.copy(263, 49, 36, 25);
    {
        Painter q(&deco1);
        q.setPen(Qt::NoPen);
        q.setBrush(WithAlpha(kCyan, 40));
        q.drawRoundedRect(QRectF(4, 2, 28, 21), 4, 4);
    }
    Put(QStringLiteral("frmMain.Image3.1"), deco1);
}

void DrawUpdateIcon()
{
    QImage img = Canvas(16, 16);
    Painter p(&img);
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor(140, 240, 255));
    g.setColorAt(1, QColor(10, 120, 200));
    p.setPen(QPen(QColor(4, 30, 80), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // Circular arrows.
    QPainterPath arc;
    const QRectF box(4, 4, 8, 8);
    arc.arcMoveTo(box, 90);
    arc.arcTo(box, 90, 250);
    StrokePath(p, arc, Qt::white, 1.4);
    FillPath(p, Triangle({8, 2}, {11, 4}, {8, 6.2}), Qt::white);
    p.end();
    Put(QStringLiteral("frmMain.Image2"), img);
}

Glyph GlyphOf(int index)
{
    switch (index) {
    case 0:
        return [](QPainter &p, const QRectF &r, const QColor &c) { GlyphSpeaker(p, r, c, false); };
    case 1:
        return [](QPainter &p, const QRectF &r, const QColor &c) { GlyphSkip(p, r, c, false); };
    case 2:
        return GlyphPlay;
    case 3:
        return GlyphPause;
    case 4:
        return GlyphStop;
    case 5:
        return [](QPainter &p, const QRectF &r, const QColor &c) { GlyphSkip(p, r, c, true); };
    case 6:
        return [](QPainter &p, const QRectF &r, const QColor &c) { GlyphArrowBar(p, r, c, true); };
    case 8:
        return [](QPainter &p, const QRectF &r, const QColor &c) { GlyphCross(p, r, c, 1.4); };
    case 9:
        return GlyphSearch;
    case 10:
        return GlyphMinimise;
    case 11:
        return GlyphTray;
    }
    return {};
}

void DrawMainButtons()
{
    const int indexes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (int i : indexes) {
        QSize size;
        for (const Place &b : kButtons)
            if (b.index == (i == 3 ? 2 : i))
                size = b.rect.size();
        const Glyph glyph = GlyphOf(i);
        Maker make;
        if (i <= 5) {
            make = [=](Look look) { return RoundButton(size.width(), size.height(), look, glyph, i == 2 || i == 3); };
        } else {
            make = [=](Look look) { return SquareButton(size.width(), size.height(), look, glyph, i == 9 ? 4 : 2.5); };
        }
        const QString n = QString::number(i);
        PutLooks(make, "frmMain.I2." + n, "frmMain.I3." + n, "frmMain.I4." + n);
        if (i != 3)
            PutCopy("frmMain.I1." + n, "frmMain.I2." + n);
    }
    PutAlias(QStringLiteral("frmMain.sound"), QStringLiteral("frmMain.I2.0"));
    const Glyph muted = [](QPainter &p, const QRectF &r, const QColor &c) { GlyphSpeaker(p, r, c, true); };
    PutLooks([=](Look look) { return RoundButton(23, 23, look, muted); }, QStringLiteral("frmMain.soundno"),
             QStringLiteral("frmMain.sound2no"), QStringLiteral("frmMain.sound1no"));
}

// Knob of the progress track (20 x 10) and of the volume track (12 x 13).
QImage Knob(int w, int h, Look look, bool round)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    const QRectF face = round ? QRectF(0.5, 0.5, w - 1.0, h - 1.0) : QRectF(0.5, 0.5, w - 1.0, h - 1.0);
    if (look == Look::Hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(kCyan, 110));
        if (round)
            p.drawEllipse(QRectF(0, 0, w, h));
        else
            p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    }
    const QRectF body = face.adjusted(0.8, 0.8, -0.8, -0.8);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    switch (look) {
    case Look::Normal:
        g.setColorAt(0, QColor(236, 246, 255));
        g.setColorAt(0.5, QColor(150, 196, 236));
        g.setColorAt(1, QColor(60, 112, 180));
        break;
    case Look::Hover:
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.5, QColor(150, 236, 255));
        g.setColorAt(1, QColor(30, 170, 230));
        break;
    case Look::Pressed:
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(0.5, QColor(90, 150, 210));
        g.setColorAt(1, QColor(170, 210, 240));
        break;
    }
    p.setPen(QPen(QColor(4, 20, 60), 1));
    p.setBrush(g);
    if (round)
        p.drawEllipse(body);
    else
        p.drawRoundedRect(body, body.height() / 2.0, body.height() / 2.0);
    // Grip mark in the middle.
    p.setPen(QPen(look == Look::Pressed ? QColor(220, 240, 255) : kDeep, 1));
    if (round) {
        p.setBrush(look == Look::Pressed ? QColor(220, 240, 255) : kDeep);
        p.drawEllipse(body.center(), 1.2, 1.2);
    } else {
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(body.center().x() + i * 2.5, body.top() + 2.5),
                       QPointF(body.center().x() + i * 2.5, body.bottom() - 2.5));
    }
    return img;
}

void DrawKnobsAndTracks()
{
    PutLooks([](Look look) { return Knob(20, 10, look, false); }, QStringLiteral("frmMain.P1.1"),
             QStringLiteral("frmMain.P1.2"), QStringLiteral("frmMain.P1.3"));
    PutCopy(QStringLiteral("frmMain.P1.0"), QStringLiteral("frmMain.P1.1"));
    PutLooks([](Look look) { return Knob(12, 13, look, true); }, QStringLiteral("frmMain.P2.1"),
             QStringLiteral("frmMain.P2.2"), QStringLiteral("frmMain.P2.3"));
    PutCopy(QStringLiteral("frmMain.P2.0"), QStringLiteral("frmMain.P2.1"));

    auto fill = [](const QColor &top, const QColor &mid, const QColor &bottom) {
        QImage img = Canvas(1, 3);
        img.setPixelColor(0, 0, top);
        img.setPixelColor(0, 1, mid);
        img.setPixelColor(0, 2, bottom);
        return img;
    };
    Put(QStringLiteral("frmMain.B1"), fill(QColor(160, 240, 255), kCyan, QColor(10, 130, 200)));
    Put(QStringLiteral("frmMain.B2"), fill(QColor(180, 250, 200), QColor(60, 210, 150), QColor(20, 130, 110)));
}

QImage Tab(int w, int h, const QString &text, bool active, bool hover = false)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    QPainterPath shape;
    const QRectF r(0.5, 0.5, w - 1.0, h);
    const double rad = 4;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + rad);
    shape.quadTo(r.left(), r.top(), r.left() + rad, r.top());
    shape.lineTo(r.right() - rad, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
    shape.lineTo(r.right(), r.bottom());
    QLinearGradient g(0, 0, 0, h);
    if (active) {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.5, kLight);
        g.setColorAt(1, QColor(176, 218, 244));
    } else if (hover) {
        g.setColorAt(0, QColor(90, 160, 230));
        g.setColorAt(1, QColor(30, 90, 170));
    } else {
        g.setColorAt(0, QColor(40, 92, 170));
        g.setColorAt(1, QColor(14, 46, 106));
    }
    p.setPen(QPen(active ? kCyan : QColor(80, 140, 215), 1));
    p.setBrush(g);
    p.drawPath(shape);
    p.setFont(UiFont(h >= 24 ? 12 : 11, active));
    if (active) {
        p.setPen(kDeep);
    } else {
        p.setPen(hover ? QColor(255, 255, 255) : QColor(170, 205, 240));
    }
    p.drawText(QRectF(0, 1, w, h - 1), Qt::AlignCenter, text);
    return img;
}

void DrawMainTabs()
{
    const QString words[] = {QStringLiteral("歌词"), QStringLiteral("歌手"), QStringLiteral("写真"),
                             QStringLiteral("专辑")};
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i);
        Put("frmMain.Menus1." + n, Tab(34, 20, words[i], true));
        Put("frmMain.Menus2." + n, Tab(34, 20, words[i], false));
        PutCopy("frmMain.Menus." + n, "frmMain.Menus2." + n);
    }
}

void DrawPanelButtons()
{
    auto small = [](const Glyph &glyph) {
        return [=](Look look) { return RoundButton(20, 20, look, glyph); };
    };
    const Maker video = small(GlyphVideo);
    Put(QStringLiteral("frmMain.MTV1.1"), video(Look::Normal));
    Put(QStringLiteral("frmMain.MTV1.2"), video(Look::Hover));
    PutCopy(QStringLiteral("frmMain.MTV1.0"), QStringLiteral("frmMain.MTV1.1"));

    const Maker tag = small(GlyphTag);
    Put(QStringLiteral("frmMain.ID3TAG.1"), tag(Look::Normal));
    Put(QStringLiteral("frmMain.ID3TAG.2"), tag(Look::Hover));
    PutCopy(QStringLiteral("frmMain.ID3TAG.0"), QStringLiteral("frmMain.ID3TAG.1"));

    const Maker down = small(GlyphDownload);
    Put(QStringLiteral("frmMain.down.1"), down(Look::Hover));
    Put(QStringLiteral("frmMain.down.2"), down(Look::Normal));
    Put(QStringLiteral("frmMain.down.3"), down(Look::Pressed));
    PutCopy(QStringLiteral("frmMain.down.0"), QStringLiteral("frmMain.down.2"));

    for (int up = 0; up < 2; ++up) {
        const Glyph g = [up](QPainter &p, const QRectF &r, const QColor &c) { GlyphList(p, r, c, up == 1); };
        const QString array = up ? QStringLiteral("frmMain.listHide.") : QStringLiteral("frmMain.listShow.");
        PutLooks([=](Look look) { return RoundButton(21, 21, look, g); }, array + "0", array + "1", array + "2");
    }
    PutCopy(QStringLiteral("frmMain.list"), QStringLiteral("frmMain.listShow.0"));
}

void DrawHand()
{
    QImage img = Canvas(32, 32);
    Painter p(&img);
    // A pointing hand whose index finger tip is at (5, 0).
    QPainterPath hand;
    hand.moveTo(3.5, 2.5);
    hand.quadTo(5, -0.5, 6.5, 2.5);
    hand.lineTo(6.5, 9);
    hand.quadTo(8, 7.6, 9.5, 9.2);
    hand.quadTo(11, 8, 12.5, 9.8);
    hand.quadTo(14, 9, 15.5, 10.8);
    hand.lineTo(15.5, 16);
    hand.quadTo(15.5, 19.5, 13, 21.5);
    hand.lineTo(6.5, 21.5);
    hand.lineTo(1.5, 14);
    hand.quadTo(0.8, 12, 2.6, 12);
    hand.lineTo(3.5, 13.5);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(QColor(0, 0, 0, 150), 0.8));
    p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 13));
    p.drawLine(QPointF(12.5, 10.2), QPointF(12.5, 13));
    Put(QStringLiteral("frmMain.hand"), img);
}

// ---------------------------------------------------------------------------
// Shared chrome of the secondary windows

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

// Left and right frame columns: `inner` is the side that faces the content.
void SideBand(QPainter &p, int w, int h, bool innerRight)
{
    for (int x = 0; x < w; ++x) {
        const int fromOuter = innerRight ? x : w - 1 - x;
        QColor c;
        if (fromOuter == 0)
            c = QColor(2, 12, 40);
        else if (fromOuter == w - 1)
            c = WithAlpha(kCyan, 140);
        else {
            const double t = double(fromOuter) / (w - 1);
            c = QColor(int(40 - 26 * t), int(104 - 56 * t), int(196 - 80 * t));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(x, 0, 1, h));
    }
}

void BottomBand(QPainter &p, int w)
{
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(20, 70, 150));
    g.setColorAt(1, QColor(8, 32, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, w, 20));
    p.setBrush(WithAlpha(kCyan, 140));
    p.drawRect(QRectF(0, 0, w, 1));
    p.setBrush(QColor(2, 12, 40));
    p.drawRect(QRectF(0, 19, w, 1));
}

void DrawGrip(QPainter &p, double right, double bottom, const QColor &c)
{
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            const QPointF at(right - 3 - col * 3.2, bottom - 3 - (2 - row) * 3.2);
            p.setBrush(QColor(0, 0, 0, 120));
            p.drawRect(QRectF(at.x() + 0.8, at.y() + 0.8, 1.6, 1.6));
            p.setBrush(c);
            p.drawRect(QRectF(at.x(), at.y(), 1.6, 1.6));
        }
}

QImage ChromeCorner(const QString &title)
{
    QImage img = Canvas(54, 25);
    Painter p(&img);
    TitleBand(p, 54);
    // Left frame line continues up into the corner.
    p.setBrush(QColor(2, 12, 40));
    p.drawRect(QRectF(0, 0, 1, 25));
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
    {
        QImage img = Canvas(1, 25);
        Painter p(&img);
        TitleBand(p, 1);
        p.end();
        Put(QStringLiteral("chrome.1"), img);
    }
    {
        QImage img = Canvas(40, 25);
        Painter p(&img);
        TitleBand(p, 40);
        p.setBrush(QColor(2, 12, 40));
        p.drawRect(QRectF(39, 0, 1, 25));
        // Wells for the arrow (x 7) and the close button (x 23), both at y 8.
        for (double x : {6.0, 22.0}) {
            p.setBrush(QColor(2, 14, 44, 150));
            p.drawRoundedRect(QRectF(x, 7, 13, 13), 3, 3);
        }
        p.end();
        Put(QStringLiteral("chrome.2"), img);
    }
    {
        QImage img = Canvas(7, 13);
        Painter p(&img);
        SideBand(p, 7, 13, true);
        p.end();
        Put(QStringLiteral("chrome.3"), img);
    }
    {
        QImage img = Canvas(8, 15);
        Painter p(&img);
        SideBand(p, 8, 15, false);
        p.end();
        Put(QStringLiteral("chrome.4"), img);
    }
    {
        QImage img = Canvas(7, 20);
        Painter p(&img);
        BottomBand(p, 7);
        p.setBrush(QColor(2, 12, 40));
        p.drawRect(QRectF(0, 0, 1, 20));
        p.end();
        Put(QStringLiteral("chrome.5"), img);
    }
    {
        QImage img = Canvas(1, 20);
        Painter p(&img);
        BottomBand(p, 1);
        p.end();
        Put(QStringLiteral("chrome.6"), img);
    }
    {
        QImage img = Canvas(17, 20);
        Painter p(&img);
        BottomBand(p, 17);
        p.setBrush(QColor(2, 12, 40));
        p.drawRect(QRectF(16, 0, 1, 20));
        DrawGrip(p, 15, 18, QColor(170, 220, 250));
        p.end();
        Put(QStringLiteral("chrome.7"), img);
    }
    const Glyph cross = [](QPainter &p, const QRectF &r, const QColor &c) { GlyphCross(p, r, c, 1.3); };
    PutLooks([=](Look look) { return SquareButton(11, 11, look, cross); }, QStringLiteral("chrome.T2"),
             QStringLiteral("chrome.T3"), QStringLiteral("chrome.T4"));
    PutCopy(QStringLiteral("chrome.T1"), QStringLiteral("chrome.T2"));
    const Glyph arrow = [](QPainter &p, const QRectF &r, const QColor &c) {
        FillPath(p, Triangle({r.left() + 3, r.top() + 4}, {r.right() - 3, r.top() + 4}, {r.center().x(), r.bottom() - 3.5}),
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

QImage VerticalStrip(int w, int h, const QList<QPair<double, QColor>> &stops)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, h);
    for (const auto &s : stops)
        g.setColorAt(s.first, s.second);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(0, 0, w, h);
    return img;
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

// ---------------------------------------------------------------------------
// List window

void DrawListFrame()
{
    Put(QStringLiteral("frmList.bg"),
        VerticalStrip(5, 8, {{0, kLight}, {1, QColor(228, 241, 250)}}));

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
        p.setBrush(QColor(2, 12, 40));
        if (leftEdge)
            p.drawRect(QRectF(0, 0, 1, h));
        if (rightEdge)
            p.drawRect(QRectF(w - 1, 0, 1, h));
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
    auto bottom = [](int w, bool leftEdge, bool rightEdge, bool grip) {
        QImage img = Canvas(w, 15);
        Painter p(&img);
        QLinearGradient g(0, 0, 0, 15);
        g.setColorAt(0, QColor(20, 70, 150));
        g.setColorAt(1, QColor(8, 32, 84));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(0, 0, w, 15));
        p.setBrush(WithAlpha(kCyan, 140));
        p.drawRect(QRectF(0, 0, w, 1));
        p.setBrush(QColor(2, 12, 40));
        p.drawRect(QRectF(0, 14, w, 1));
        if (leftEdge)
            p.drawRect(QRectF(0, 0, 1, 15));
        if (rightEdge)
            p.drawRect(QRectF(w - 1, 0, 1, 15));
        if (grip)
            DrawGrip(p, w - 2, 13, QColor(170, 220, 250));
        return img;
    };
    Put(QStringLiteral("frmList.skins.5"), bottom(8, true, false, false));
    Put(QStringLiteral("frmList.skins.6"), bottom(5, false, false, false));
    Put(QStringLiteral("frmList.skins.7"), bottom(16, false, true, true));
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

// A flat button of a bottom bar; `icon` < 0 draws the text alone.
QImage MenuBarButton(const QString &text, int icon, bool hover, int width = 43)
{
    QImage img = Canvas(width, 15);
    Painter p(&img);
    const QRectF r(0.5, 0.5, width - 1.0, 14);
    if (hover) {
        QLinearGradient g(0, 0, 0, 15);
        g.setColorAt(0, QColor(230, 252, 255));
        g.setColorAt(1, QColor(130, 210, 250));
        p.setPen(QPen(QColor(40, 140, 210), 1));
        p.setBrush(g);
    } else {
        QLinearGradient g(0, 0, 0, 15);
        g.setColorAt(0, QColor(255, 255, 255, 200));
        g.setColorAt(1, QColor(214, 234, 248, 200));
        p.setPen(QPen(kFrameLine, 1));
        p.setBrush(g);
    }
    p.drawRoundedRect(r, 3, 3);
    const QColor c = hover ? kDeep : kGridText;
    if (icon < 0) {
        QFont f = UiFont(11, hover);
        if (QFontMetricsF(f).horizontalAdvance(text) > width - 4)
            f = UiFont(10, hover);
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRectF(0, 0, width, 15), Qt::AlignCenter, text);
        return img;
    }
    // Small mark at the left: one per command.
    const QRectF m(3, 3, 9, 9);
    switch (icon) {
    case 0: { // add
        QPainterPath plus;
        plus.moveTo(m.center().x(), m.top() + 1);
        plus.lineTo(m.center().x(), m.bottom() - 1);
        plus.moveTo(m.left() + 1, m.center().y());
        plus.lineTo(m.right() - 1, m.center().y());
        StrokePath(p, plus, c, 1.5);
        break;
    }
    case 1: { // delete
        QPainterPath minus;
        minus.moveTo(m.left() + 1, m.center().y());
        minus.lineTo(m.right() - 1, m.center().y());
        StrokePath(p, minus, c, 1.5);
        break;
    }
    case 2: { // settings: a small gear
        QPainterPath gear;
        gear.addEllipse(m.center(), 3.2, 3.2);
        StrokePath(p, gear, c, 1.4);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(m.center(), 1.0, 1.0);
        break;
    }
    case 3: { // mode: loop arrows
        QPainterPath loop;
        const QRectF b = m.adjusted(1, 1.5, -1, -1.5);
        loop.addRoundedRect(b, 2.5, 2.5);
        StrokePath(p, loop, c, 1.2);
        FillPath(p, Triangle({b.right() - 3, b.top() - 1.8}, {b.right() - 3, b.top() + 1.8}, {b.right(), b.top()}), c);
        break;
    }
    case 4: { // charts: bars
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(m.left() + 1, m.bottom() - 4, 2, 4));
        p.drawRect(QRectF(m.left() + 4, m.bottom() - 7, 2, 7));
        p.drawRect(QRectF(m.left() + 7, m.bottom() - 5.5, 2, 5.5));
        break;
    }
    default: { // lists
        QPainterPath lines;
        for (int i = 0; i < 3; ++i) {
            lines.moveTo(m.left() + 1, m.top() + 2 + i * 2.6);
            lines.lineTo(m.right() - 1, m.top() + 2 + i * 2.6);
        }
        StrokePath(p, lines, c, 1.1);
        break;
    }
    }
    p.setFont(UiFont(11, hover));
    p.setPen(c);
    p.drawText(QRectF(13, 0, width - 14, 15), Qt::AlignCenter, text);
    return img;
}

void DrawListParts()
{
    Put(QStringLiteral("frmList.Picture1"),
        Heading(162, {{5, QStringLiteral("序号")}, {36, QStringLiteral("歌名")}}));
    Put(QStringLiteral("frmList.Picture2"), Heading(69, {{6, QStringLiteral("歌手")}}));
    Put(QStringLiteral("frmList.Picture3"), Heading(40, {{6, QStringLiteral("时间")}}));
    Put(QStringLiteral("frmList.Picture6"),
        Heading(268, {{5, QStringLiteral("序号")}, {36, QStringLiteral("榜单名")}}));

    Put(QStringLiteral("frmList.menuBg"),
        VerticalStrip(2, 23, {{0, QColor(255, 255, 255)}, {0.08, QColor(200, 224, 242)}, {0.12, kLight},
                              {1, QColor(210, 232, 247)}}));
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

// ---------------------------------------------------------------------------
// Bottom bars, search boxes and the loading animation of the secondary windows

void DrawSatelliteParts()
{
    // The search box frame (stretched over 153 x 18) and its button.
    {
        QImage img = Canvas(153, 18);
        Painter p(&img);
        p.setPen(QPen(kFrameLine, 1));
        p.setBrush(QColor(191, 221, 245));
        p.drawRoundedRect(QRectF(0.5, 0.5, 152, 17), 4, 4);
        p.setPen(QPen(QColor(255, 255, 255, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 1.5, 150, 15), 3, 3);
        p.end();
        Put(QStringLiteral("search.frame"), img);
    }
    PutLooks([](Look look) { return SquareButton(21, 16, look, GlyphSearch, 4); }, QStringLiteral("search.normal"),
             QStringLiteral("search.pressed"), QStringLiteral("search.hover"));
    PutCopy(QStringLiteral("search.design"), QStringLiteral("search.normal"));

    struct Bar {
        const char *normal, *hover, *design;
        int width;
        const char *text;
    };
    const Bar bars[] = {
        {"QQPai.Image3.1", "QQPai.Image3.2", nullptr, 69, "专辑分类"},
        {"QQPai.Image7.1", "QQPai.Image7.2", nullptr, 69, "专辑类型"},
        {"QQPai.Image8.1", "QQPai.Image8.2", nullptr, 43, "翻页"},
        {"QQPai.Image9.1", "QQPai.Image9.2", nullptr, 69, "播放所选"},
        {"QQPai.Image10.1", "QQPai.Image10.2", nullptr, 43, "返回"},
        {"PicList.Image9.1", "PicList.Image9.0", nullptr, 69, "写真类型"},
        {"PicList.Image10.1", "PicList.Image10.0", nullptr, 43, "上一页"},
        {"PicList.Image11.1", "PicList.Image11.0", nullptr, 43, "下一页"},
        {"frmLrc.Image5.0", "frmLrc.Image4.0", "frmLrc.Image3.0", 69, "歌词调整"},
        {"frmLrc.Image5.1", "frmLrc.Image4.1", "frmLrc.Image3.1", 69, "更换歌词"},
        {"LrcDown.Image3.1", "LrcDown.Image3.2", "LrcDown.Image3.0", 69, "下载歌词"},
        {"frmID3Tag.Image3.1", "frmID3Tag.Image3.2", "frmID3Tag.Image3.0", 43, "保存"},
    };
    for (const Bar &b : bars) {
        const QString text = QString::fromUtf8(b.text);
        Put(QString::fromLatin1(b.normal), MenuBarButton(text, -1, false, b.width));
        Put(QString::fromLatin1(b.hover), MenuBarButton(text, -1, true, b.width));
        if (b.design)
            PutCopy(QString::fromLatin1(b.design), QString::fromLatin1(b.normal));
    }

    // Eight frames of a turning ring of dots, 76 x 91, with room for a caption below.
    for (int f = 1; f <= 8; ++f) {
        QImage img = Canvas(76, 91, Qt::white);
        Painter p(&img);
        const QPointF c(38, 40);
        for (int k = 0; k < 8; ++k) {
            const double angle = (k * 45.0 - 90.0) * M_PI / 180.0;
            const int age = (f - 1 - k + 16) % 8; // 0: the head of the ring
            QColor dot = age == 0 ? kCyan : kDeep;
            dot.setAlpha(qMax(40, 255 - age * 30));
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            const double r = age == 0 ? 5.0 : 4.0 - age * 0.25;
            p.drawEllipse(QPointF(c.x() + 22 * std::cos(angle), c.y() + 22 * std::sin(angle)), r, r);
        }
        p.end();
        Put(QStringLiteral("loading.") + QString::number(f), img);
    }
}

// ---------------------------------------------------------------------------
// Singer and album windows: song-list buttons, the name-source toggle, headings,
// default photo, cover and thumbnail, grid lines

// A default picture: a soft light-blue ground with a figure (a person for the
// singer photo, a disc for a cover) in pale deep blue.
QImage DefaultPicture(int size, bool person)
{
    QImage img = Canvas(size, size);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(236, 246, 253));
    g.setColorAt(1, QColor(200, 224, 242));
    p.setPen(QPen(kFrameLine, 1));
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    const QColor figure = WithAlpha(kDeep, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    const double c = size / 2.0;
    if (person) {
        p.drawEllipse(QPointF(c, size * 0.38), size * 0.16, size * 0.16);
        QPainterPath body;
        body.moveTo(size * 0.2, size * 0.92);
        body.cubicTo(size * 0.22, size * 0.62, size * 0.78, size * 0.62, size * 0.8, size * 0.92);
        body.closeSubpath();
        p.drawPath(body);
    } else {
        p.drawEllipse(QPointF(c, c), size * 0.36, size * 0.36);
        p.setBrush(QColor(236, 246, 253));
        p.drawEllipse(QPointF(c, c), size * 0.08, size * 0.08);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c, c), size * 0.24, size * 0.24);
    }
    return img;
}

// The singer window's name-source toggle (30 x 26): "1" or "2" in a round badge.
QImage ModeToggle(int mode)
{
    QImage img = Canvas(30, 26);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, 26);
    g.setColorAt(0, QColor(230, 252, 255));
    g.setColorAt(1, mode == 1 ? QColor(130, 210, 250) : QColor(120, 220, 150));
    p.setPen(QPen(QColor(40, 140, 210), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 25), 6, 6);
    p.setFont(UiFont(11, true));
    p.setPen(kDeep);
    p.drawText(QRectF(0, 0, 30, 26), Qt::AlignCenter, QStringLiteral("模") + QString::number(mode));
    return img;
}

// A small heading mark (12 x 12): a note for songs, a page for text.
QImage HeadingMark(bool note)
{
    QImage img = Canvas(12, 12);
    Painter p(&img);
    if (note) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(41, 115, 189));
        p.drawEllipse(QPointF(3.5, 9), 2.5, 2);
        p.drawRect(QRectF(5.2, 1.5, 1.3, 7.5));
        p.drawRect(QRectF(5.2, 1.5, 4.5, 1.5));
    } else {
        p.setPen(QPen(QColor(41, 115, 189), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(1.5, 0.5, 9, 11));
        for (int y : {3, 5, 7, 9})
            p.drawLine(QPointF(3, y + 0.5), QPointF(9, y + 0.5));
    }
    return img;
}

void DrawInfoParts()
{
    struct Bar {
        const char *array;
        int width;
        const char *text;
    };
    // Element 1 hover, element 2 normal, element 0 the design copy of the normal look.
    const Bar bars[] = {{"frmNet.Image5", 43, "全选"}, {"frmNet.Image6", 43, "全不选"}, {"frmNet.Image7", 69, "播放所选"}};
    for (const Bar &b : bars) {
        const QString name = QString::fromLatin1(b.array);
        const QString text = QString::fromUtf8(b.text);
        Put(name + ".1", MenuBarButton(text, -1, true, b.width));
        Put(name + ".2", MenuBarButton(text, -1, false, b.width));
        PutCopy(name + ".0", name + ".2");
    }
    Put(QStringLiteral("frmNet.Image8.1"), ModeToggle(1));
    Put(QStringLiteral("frmNet.Image8.2"), ModeToggle(2));
    PutCopy(QStringLiteral("frmNet.Image8.0"), QStringLiteral("frmNet.Image8.1"));
    Put(QStringLiteral("info.text"), HeadingMark(false));
    Put(QStringLiteral("info.songs"), HeadingMark(true));
    Put(QStringLiteral("frmNet.ReadyIMG"), DefaultPicture(146, true));
    Put(QStringLiteral("QQPai.Picture2"), DefaultPicture(88, false));
    Put(QStringLiteral("QQPai.Picture3"), DefaultPicture(146, false));
    Put(QStringLiteral("info.line"), Canvas(1, 1, QColor(206, 231, 255)));
}

// ---------------------------------------------------------------------------
// Program icon

void DrawAppIcon()
{
    QImage img = Canvas(32, 32);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(60, 140, 230));
    g.setColorAt(1, kDeep);
    p.setPen(QPen(QColor(4, 24, 70), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(3, 3, 26, 12), 5, 5);
    // A wave over a chart of bars.
    const int bars[] = {8, 14, 11, 18, 13};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(WithAlpha(kCyan, 200));
        p.drawRoundedRect(QRectF(6 + i * 4.3, 27 - bars[i], 3, bars[i]), 1, 1);
    }
    QPainterPath wave;
    wave.moveTo(4, 18);
    wave.cubicTo(10, 6, 14, 26, 20, 14);
    wave.cubicTo(23, 8, 26, 10, 28, 8);
    StrokePath(p, wave, QColor(255, 255, 255), 2.2);
    p.end();
    Put(QStringLiteral("app.icon"), img);
}

} // namespace

void BuildSkins()
{
    Kit &kit = TheKit();
    if (kit.built)
        return;
    kit.built = true;
    DrawMainBackground();
    DrawUpdateIcon();
    DrawMainButtons();
    DrawKnobsAndTracks();
    DrawMainTabs();
    DrawPanelButtons();
    DrawHand();
    DrawChrome();
    DrawAbout();
    DrawListFrame();
    DrawListTabs();
    DrawListParts();
    DrawSatelliteParts();
    DrawInfoParts();
    DrawAppIcon();
}

const rt::Picture &SkinPicture(const QString &name)
{
    BuildSkins();
    const Kit &kit = TheKit();
    const auto it = kit.pictures.constFind(name);
    if (it != kit.pictures.constEnd())
        return it.value();
#ifndef NDEBUG
    qWarning("SkinPicture: no picture named %s", qPrintable(name));
#endif
    static const rt::Picture none;
    return none;
}

QStringList SkinNames()
{
    BuildSkins();
    return TheKit().names;
}

QSize SkinSize(const QString &name)
{
    const rt::Picture &pic = SkinPicture(name);
    return pic.isNull() ? QSize() : pic.pixmap().size();
}

const rt::Picture &ChromeTitle(const QString &windowTitle)
{
    if (windowTitle.isEmpty())
        return SkinPicture(QStringLiteral("chrome.0"));
    Kit &kit = TheKit();
    auto it = kit.titles.find(windowTitle);
    if (it == kit.titles.end())
        it = kit.titles.insert(windowTitle, rt::Picture(QPixmap::fromImage(ChromeCorner(windowTitle))));
    return it.value();
}

rt::Picture ChromePiece(int index, const QString &title)
{
    if (index == 0)
        return ChromeTitle(title);
    if (index < 1 || index > 7)
        return rt::Picture();
    return SkinPicture(QStringLiteral("chrome.") + QString::number(index));
}
