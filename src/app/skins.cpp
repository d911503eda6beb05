// The skin kit, drawn with QPainter. Each window's group is drawn the first time one
// of its pictures is asked for, into images of the sizes the windows lay out, then
// kept as pictures under their names. This file
// holds the kit itself (the named pictures), the glyphs, the buttons and the program
// icon; each window's pictures are drawn in a file of their own (see skinkit.h).
#include "app/skins.h"

#include "app/skinkit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtDebug>
#include <array>
#include <unordered_map>

namespace skinkit {

// The kit is drawn a group at a time, each the first time one of its pictures is
// asked for: a window's pictures are drawn when that window is made.
enum Group { kIconGroup, kMainGroup, kChromeGroup, kAboutGroup, kListGroup, kSideGroup, kInfoGroup, kGroups };

// The named pictures drawn so far (a node map, so a picture handed out stays where it
// is while later groups are added), their names by group, and the title corners.
struct Kit {
    // An unordered_map is used because its nodes never move: SkinPicture hands out references into
    // it, and those references stay valid while later groups insert more names.
    std::unordered_map<QString, rt::Picture> pictures;
    // Each group's names, in the order Keep first saw them. SkinNames joins these lists in group
    // order.
    std::array<QStringList, kGroups> names;
    // The braces value-initialise every flag to false. Draw sets a flag before it starts drawing
    // that group.
    std::array<bool, kGroups> drawn{};
    // This is the group whose Draw call is running. Keep files each new name under it, so a name's
    // group comes from who drew it, not from its prefix.
    int drawing = kIconGroup;
    // The per-title top-left chrome pieces, keyed by window title and filled only by ChromeTitle.
    // These names never reach `names`.
    QHash<QString, rt::Picture> titles;
    // Pictures handed out before their group was drawn (sized from the table of
    // SkinTableSize): the pixels their group draws for them, once it has.
    QHash<QString, QPixmap> waiting;
};

// A function-local static, built on the first call and shared by every function here, so all
// groups, names and titles live in one kit for the whole run.
Kit &TheKit()
{
    static Kit kit;
    return kit;
}

// ---------------------------------------------------------------------------
// Palette and the named pictures

QColor WithAlpha(QColor c, int alpha)
{
    // The colour is taken by value, so the caller's colour keeps its alpha. For example,
    // WithAlpha(kCyan, 140) is kCyan at about 55% opacity.
    c.setAlpha(alpha);
    return c;
}

QImage Canvas(int w, int h, const QColor &fill)
{
    // Premultiplied ARGB is the format QPainter draws into fastest.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QFont UiFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    // The sans-serif hint picks the fallback face when the named face is missing.
    f.setStyleHint(QFont::SansSerif);
    // The size is rounded and clamped to at least 1 pixel, so 10.6 gives 11 and 0.3 gives 1; a
    // pixel size of 0 would not be a valid font size.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void Keep(const QString &name, const rt::Picture &picture)
{
    // A name reaches one of two places. A name handed out early (in `waiting`) has a deferred
    // picture in `pictures` that must stay put, so only its pixels are stored. Any other name goes
    // straight into `pictures`.
    Kit &kit = TheKit();
    // A picture already handed out keeps its identity and takes these pixels.
    if (auto it = kit.waiting.find(name); it != kit.waiting.end()) {
        // A null pixmap means the group has not drawn this name yet, so this is its first Keep and
        // the name is listed once here.
        if (it.value().isNull())
            kit.names[kit.drawing].append(name);
        // The deferred picture's producer in SkinPicture reads these pixels back from `waiting`.
        it.value() = picture.pixmap();
        return;
    }
    // insert_or_assign replaces the pixels of a name drawn twice. `.second` is true only on first
    // insertion, so the name appears only once in `names`.
    if (kit.pictures.insert_or_assign(name, picture).second)
        kit.names[kit.drawing].append(name);
}

void Put(const QString &name, const QImage &img)
{
    // Each Put wraps a new pixmap, so each name gets a picture of its own even when the pixels are
    // equal.
    Keep(name, rt::Picture(QPixmap::fromImage(img)));
}

// The pixels put under a name of the group being drawn. A picture handed out before
// its group was drawn may be the one whose drawing runs now: its pixels are only in
// the waiting list yet.
static QPixmap PutPixels(const QString &name)
{
    // A waiting name whose group is drawing now holds only a placeholder in `pictures`; its real
    // pixels are in `waiting`, so that entry wins once it is filled.
    Kit &kit = TheKit();
    if (auto it = kit.waiting.constFind(name); it != kit.waiting.constEnd() && !it.value().isNull())
        return it.value();
    // at() throws std::out_of_range when `from` has not been put yet, so a group must put `from`
    // before any copy or alias of it.
    return kit.pictures.at(name).pixmap();
}

// A second picture with the pixels of `from` (a design picture of a shown control).
void PutCopy(const QString &name, const QString &from)
{
    // A deep copy: a pixmap made from the holder's own image data would share its
    // identity.
    const QImage img = PutPixels(from).toImage().copy();
    // Put stores the copy as a new pixmap, giving a second picture that looks the same but
    // compares different.
    Put(name, img);
}

// The very same picture under a second name.
void PutAlias(const QString &name, const QString &from)
{
    // Which branch runs depends on whether the name was already handed out early.
    Kit &kit = TheKit();
    // For a waiting name, the deferred placeholder already sits in `pictures`. Storing from's
    // pixmap in `waiting` lets that placeholder yield the very same pixmap.
    if (kit.waiting.contains(name))
        Keep(name, rt::Picture(PutPixels(from))); // the same pixmap, so the same identity
    else
        Keep(name, rt::Picture(kit.pictures.at(from)));
}

// ---------------------------------------------------------------------------
// Glyphs

void FillPath(QPainter &p, const QPainterPath &path, const QColor &c)
{
    // With no pen, the fill gets no outline. The painter keeps NoPen and this brush afterwards,
    // and later drawing relies on what it sets next.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

void StrokePath(QPainter &p, const QPainterPath &path, const QColor &c, double width)
{
    p.setBrush(Qt::NoBrush);
    // Round caps and joins keep thin strokes of 1 to 2 pixels from showing square ends at small
    // sizes.
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    // Closing the subpath makes the third edge part of the path, so fills and strokes both see a
    // full triangle.
    path.closeSubpath();
    return path;
}

void GlyphPlay(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    // For a 20 x 20 box at the origin, the points are (6, 3.6), (6, 16.4) and (16.8, 10): a
    // right-pointing triangle, slightly left of centre.
    FillPath(p,
             Triangle({r.left() + w * 0.30, r.top() + h * 0.18}, {r.left() + w * 0.30, r.bottom() - h * 0.18},
                      {r.right() - w * 0.16, r.center().y()}),
             c);
}

void GlyphPause(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath path;
    // Each bar is 18% of the width and 60% of the height. For w = 20, the bars span x 4.8–8.4 and
    // 11.6–15.2, leaving a gap of 3.2 between them.
    path.addRoundedRect(QRectF(r.left() + w * 0.24, r.top() + h * 0.2, w * 0.18, h * 0.6), 1, 1);
    path.addRoundedRect(QRectF(r.right() - w * 0.42, r.top() + h * 0.2, w * 0.18, h * 0.6), 1, 1);
    FillPath(p, path, c);
}

void GlyphStop(QPainter &p, const QRectF &r, const QColor &c)
{
    QPainterPath path;
    // The square's side is 42% of the smaller side, so it stays square in a non-square box. For 31
    // x 32, s = 13.02, centred.
    const double s = qMin(r.width(), r.height()) * 0.42;
    path.addRoundedRect(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s), 1.2, 1.2);
    FillPath(p, path, c);
}

void GlyphSkip(QPainter &p, const QRectF &r, const QColor &c, bool forward)
{
    const double w = r.width(), h = r.height();
    // `th` is half the triangles' height. For 23 x 23, th = 5.98, and the x0, x1 and x2 stops fall
    // at 5.52, 11.5 and 17.48.
    const double cy = r.center().y(), th = h * 0.26;
    QPainterPath path;
    const double x0 = r.left() + w * 0.24, x1 = r.left() + w * 0.5, x2 = r.right() - w * 0.24;
    if (forward) {
        path.addPath(Triangle({x0, cy - th}, {x0, cy + th}, {x1, cy}));
        // The second triangle starts 0.5 before x1 so the two overlap with no hairline gap, and
        // its tip stops 1.5 short of x2 to leave room for the bar.
        path.addPath(Triangle({x1 - 0.5, cy - th}, {x1 - 0.5, cy + th}, {x2 - 1.5, cy}));
        // The bar is 1.6 wide and sits flush against the far edge, on the side the arrows point
        // to.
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
    // This traces a closed six-point outline: a box from 16% to 32% of the width, then the cone
    // widening out to 52%.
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
    // A muted speaker gets a light-red X to the right of the cone; otherwise it gets sound arcs.
    if (muted) {
        QPainterPath x;
        x.moveTo(r.left() + w * 0.62, r.top() + h * 0.38);
        x.lineTo(r.left() + w * 0.84, r.top() + h * 0.62);
        x.moveTo(r.left() + w * 0.84, r.top() + h * 0.38);
        x.lineTo(r.left() + w * 0.62, r.top() + h * 0.62);
        StrokePath(p, x, QColor(255, 120, 120), 1.6);
    } else {
        for (int i = 0; i < 2; ++i) {
            // The two arc radii are 16% and 30% of the width. For w = 23, they are 3.68 and 6.9,
            // both centred at the cone's edge (50% of the width).
            const double rr = w * (0.16 + 0.14 * i);
            QPainterPath arc;
            const QRectF box(r.left() + w * 0.5 - rr, r.center().y() - rr, rr * 2, rr * 2);
            arc.arcMoveTo(box, 45);
            // A sweep of −90 from 45° runs clockwise to −45°, so each arc opens to the right, away
            // from the speaker.
            arc.arcTo(box, 45, -90);
            StrokePath(p, arc, c, 1.3);
        }
    }
}

void GlyphCross(QPainter &p, const QRectF &r, const QColor &c, double width)
{
    // The margin is taken from the width alone and used for both axes, so the strokes meet at 45°
    // only in a square box. For an 11 x 11 box, m = 3.3 and the lines run from 3.3 to 7.7.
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
    // The line sits at 66% of the height and is inset 28% on each side.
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
    // Up: a bar at 27% from the top, a shaft rising from 25% above the bottom to 42%, and two
    // wings meeting at the shaft's top. Down mirrors each y about the box.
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
    // The lens centre is moved up and left by 8% and 6% of the smaller side, which leaves room for
    // the handle toward the lower right.
    const QPointF o(r.center().x() - s * 0.08, r.center().y() - s * 0.06);
    const double rad = s * 0.24;
    QPainterPath lens;
    lens.addEllipse(o, rad, rad);
    StrokePath(p, lens, c, 1.4);
    QPainterPath handle;
    // The handle starts 0.72·rad along each axis, that is 0.72·√2 ≈ 1.02·rad along the diagonal,
    // just outside the 1.4-wide ring, and ends at about 2.47·rad.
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
    // The play triangle sits inside the screen box, from 40% to 68% of its width and 25% inset
    // from its top and bottom.
    FillPath(p,
             Triangle({box.left() + box.width() * 0.4, box.top() + box.height() * 0.25},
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
    // Subtracting the hole leaves a real gap in the fill, so the button face shows through it.
    FillPath(p, tag.subtracted(hole), c);
}

void GlyphDownload(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height(), cx = r.center().x();
    QPainterPath arrow;
    // The arrow is one closed outline: a shaft from 42% to 58% of the width, then a head 28% to
    // 72% wide with its tip at 66% of the height.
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
    // The tray is an open U from 64% down to 22% above the bottom, so its top stays open under the
    // arrow.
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
        // The three lines sit at 30%, 44% and 58% of the height on the left half (22% to 50% of
        // the width).
        const double y = r.top() + h * (0.3 + 0.14 * i);
        lines.moveTo(r.left() + w * 0.22, y);
        lines.lineTo(r.left() + w * 0.5, y);
    }
    StrokePath(p, lines, c, 1.2);
    const double ax = r.left() + w * 0.67;
    const double ay = r.center().y();
    const double s = w * 0.13;
    // `s` is 13% of the width. The triangle is centred at 67% of the width; `up` points it up,
    // otherwise it points down.
    QPainterPath chevron = up ? Triangle({ax - s, ay + s * 0.6}, {ax + s, ay + s * 0.6}, {ax, ay - s * 0.9})
                              : Triangle({ax - s, ay - s * 0.6}, {ax + s, ay - s * 0.6}, {ax, ay + s * 0.9});
    FillPath(p, chevron, c);
}

void GlyphTray(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width(), h = r.height();
    QPainterPath path;
    // This is a downward arrow with open strokes (a shaft and a chevron meeting at 60%) above a
    // base line at 24% from the bottom.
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
QImage RoundButton(int w, int h, Look look, const Glyph &glyph, bool big)
{
    // The layers paint back to front: hover glow, rim ring, inner face, gloss, glyph shadow, then
    // glyph.
    QImage img = Canvas(w, h);
    Painter p(&img);
    // The face is the largest centred circle one pixel smaller than the shorter side. For 31 x 32,
    // d = 30 and face = (0.5, 1, 30, 30).
    const double d = qMin(w, h) - 1.0;
    const QRectF face((w - d) / 2.0, (h - d) / 2.0, d, d);
    const QPointF c = face.center();

    // Outer glow for hover, ring for all.
    if (look == Look::Hover) {
        // The glow is transparent up to 75% of its radius and fades out past the face, so only a
        // rim of cyan shows around the ring.
        QRadialGradient glow(c, d / 2.0 + 0.5);
        glow.setColorAt(0.75, WithAlpha(kCyan, 160));
        glow.setColorAt(1.0, WithAlpha(kCyan, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(face.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    // The ring is inset one pixel from the face so the hover glow stays visible outside it.
    const QRectF ring = face.adjusted(1, 1, -1, -1);
    QLinearGradient rim(ring.topLeft(), ring.bottomLeft());
    // Pressed swaps the rim gradient, dark on top and light at the bottom, so the button reads as
    // sunken.
    rim.setColorAt(0, look == Look::Pressed ? QColor(10, 30, 70) : QColor(150, 200, 245));
    rim.setColorAt(1, look == Look::Pressed ? QColor(90, 150, 220) : QColor(10, 34, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(ring);

    // The 1.2 inset leaves the rim showing as a band around the face.
    const QRectF inner = ring.adjusted(1.2, 1.2, -1.2, -1.2);
    // The highlight centre is set at 30% of the face height, giving light from above.
    QRadialGradient fill(QPointF(c.x(), inner.top() + inner.height() * 0.3), inner.width() * 0.75);
    switch (look) {
    case Look::Normal:
        // `big` only changes the normal look; hover and pressed use the same colours at every
        // size.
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

    // Pressed buttons get no gloss and no glyph shadow, which keeps them flat.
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
    // On press, the glyph moves slightly down and right, as if pushed in.
    if (look == Look::Pressed)
        g.translate(0.6, 0.7);
    const QColor gc = look == Look::Hover     ? QColor(255, 255, 255)
                      : look == Look::Pressed ? QColor(120, 200, 240)
                                              : kLight;
    if (look != Look::Pressed) {
        // A soft shadow under the glyph.
        glyph(p, g.translated(0, 0.8), QColor(0, 10, 40, 110));
    }
    glyph(p, g, gc);
    return img;
}

// A small square title-bar button (11 x 11) or a small panel button.
QImage SquareButton(int w, int h, Look look, const Glyph &glyph, double radius)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border is crisp.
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
    p.setPen(QPen(look == Look::Pressed ? QColor(4, 14, 40)
                  : look == Look::Hover ? QColor(190, 240, 255)
                                        : QColor(8, 30, 80),
                  1.0));
    p.setBrush(fill);
    p.drawRoundedRect(face, radius, radius);
    if (look != Look::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, look == Look::Hover ? 90 : 55));
        // The highlight covers the top 42% of the face, inset one pixel. Its radius is one less so
        // it follows the border's curve.
        p.drawRoundedRect(QRectF(face.left() + 1, face.top() + 1, face.width() - 2, face.height() * 0.42), radius - 1,
                          radius - 1);
    }
    // The glyph gets the whole image, not the face, so glyph proportions match those of same-size
    // buttons drawn elsewhere.
    QRectF g(0, 0, w, h);
    if (look == Look::Pressed)
        g.translate(0.5, 0.5);
    glyph(p, g, look == Look::Pressed ? QColor(140, 205, 240) : QColor(255, 255, 255));
    return img;
}

// Puts the normal, pressed and hover pictures of one button under three names.
void PutLooks(const Maker &make, const QString &normal, const QString &pressed, const QString &hover)
{
    // An empty name skips that look, so `make` runs only for the looks needed. Names enter their
    // group in the order normal, pressed, hover.
    if (!normal.isEmpty())
        Put(normal, make(Look::Normal));
    if (!pressed.isEmpty())
        Put(pressed, make(Look::Pressed));
    if (!hover.isEmpty())
        Put(hover, make(Look::Hover));
}

// A flat button of a bottom bar; `icon` < 0 draws the text alone.
QImage MenuBarButton(const QString &text, int icon, bool hover, int width)
{
    // Every bar button is 15 pixels high; only its width varies.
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
    // A negative icon draws text only, centred over the full width with no mark.
    if (icon < 0) {
        QFont f = UiFont(11, hover);
        // If the text does not fit in the width less 4 at 11 px, it drops to 10 px. For a 43-wide
        // button, the limit is 39. There is no further shrink.
        if (QFontMetricsF(f).horizontalAdvance(text) > width - 4)
            f = UiFont(10, hover);
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRectF(0, 0, width, 15), Qt::AlignCenter, text);
        return img;
    }
    // Small mark at the left: one per command.
    const QRectF m(3, 3, 9, 9);
    // Marks 0 to 4 are individual; 5 and anything above draws the list lines.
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
    // The text area starts at x = 13, just past the mark's box, and ends one pixel short of the
    // right edge.
    p.drawText(QRectF(13, 0, width - 14, 15), Qt::AlignCenter, text);
    return img;
}

// ---------------------------------------------------------------------------
// Frame pieces

QImage VerticalStrip(int w, int h, const QList<QPair<double, QColor>> &stops)
{
    QImage img = Canvas(w, h);
    Painter p(&img);
    // Stops are positions from 0 at the top to 1 at the bottom, as QGradient expects; an empty
    // list gives Qt's default gradient.
    QLinearGradient g(0, 0, 0, h);
    for (const auto &s : stops)
        g.setColorAt(s.first, s.second);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(0, 0, w, h);
    return img;
}

// Left and right frame columns: `inner` is the side that faces the content.
void SideBand(QPainter &p, int w, int h, bool innerRight)
{
    for (int x = 0; x < w; ++x) {
        // `fromOuter` counts columns from the outer edge. With innerRight true, column 0 is the
        // outer (left) one.
        const int fromOuter = innerRight ? x : w - 1 - x;
        QColor c;
        // The outermost column is a dark line and the innermost is translucent cyan; the columns
        // between shade from bright to dark moving inward.
        if (fromOuter == 0)
            c = QColor(2, 12, 40);
        else if (fromOuter == w - 1)
            c = WithAlpha(kCyan, 140);
        else {
            // The division only runs when w ≥ 3, since for w of 1 or 2 every column is first or
            // last. For w = 7, fromOuter = 3 gives t = 0.5 and colour (27, 76, 156).
            const double t = double(fromOuter) / (w - 1);
            c = QColor(int(40 - 26 * t), int(104 - 56 * t), int(196 - 80 * t));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRect(QRectF(x, 0, 1, h));
    }
}

// The bottom bar of a frame, `h` high: a gradient between a cyan rule at the top and a
// dark line at the bottom.
void BottomBand(QPainter &p, int w, int h)
{
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(20, 70, 150));
    g.setColorAt(1, QColor(8, 32, 84));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, w, h));
    // The two rules are drawn after the gradient so they cover its first and last rows.
    p.setBrush(WithAlpha(kCyan, 140));
    p.drawRect(QRectF(0, 0, w, 1));
    p.setBrush(QColor(2, 12, 40));
    p.drawRect(QRectF(0, h - 1, w, 1));
}

// The dark outer line of a frame piece: one pixel wide at x, the piece's height.
void OuterEdge(QPainter &p, double x, int h)
{
    p.setBrush(QColor(2, 12, 40));
    // The line uses whatever pen the painter already holds.
    p.drawRect(QRectF(x, 0, 1, h));
}

void DrawGrip(QPainter &p, double right, double bottom, const QColor &c)
{
    p.setPen(Qt::NoPen);
    // Row `row` has row + 1 dots, so the grip has 1 + 2 + 3 = 6 dots in a triangle. The bottom row
    // is full, and each column is spaced 3.2 leftward from right − 3.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            const QPointF at(right - 3 - col * 3.2, bottom - 3 - (2 - row) * 3.2);
            // Each dot's dark shadow is drawn first, 0.8 down and to the right, so the coloured
            // dot sits on top of it.
            p.setBrush(QColor(0, 0, 0, 120));
            p.drawRect(QRectF(at.x() + 0.8, at.y() + 0.8, 1.6, 1.6));
            p.setBrush(c);
            p.drawRect(QRectF(at.x(), at.y(), 1.6, 1.6));
        }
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
    // Each bar is 3 wide, 4.3 apart from x = 6, and they share a baseline at y = 27. The first bar
    // spans 6–9 with height 8.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(WithAlpha(kCyan, 200));
        p.drawRoundedRect(QRectF(6 + i * 4.3, 27 - bars[i], 3, bars[i]), 1, 1);
    }
    QPainterPath wave;
    // The wave starts at the left edge at y = 18 and ends high at the right, drawn over the bars.
    wave.moveTo(4, 18);
    wave.cubicTo(10, 6, 14, 26, 20, 14);
    wave.cubicTo(23, 8, 26, 10, 28, 8);
    StrokePath(p, wave, QColor(255, 255, 255), 2.2);
    // The painter is ended before Put so the image is complete and no longer held by the painter
    // when it is turned into a pixmap.
    p.end();
    // Draw has set `drawing` to the icon group, so the name is listed there.
    Put(QStringLiteral("app.icon"), img);
}

} // namespace skinkit

namespace skinkit {
namespace {

// The group that draws a picture of that name.
Group GroupOf(const QString &name)
{
    // Prefixes are tested in order and the first match wins. "QQPai.Picture2" goes to the info
    // group, while "QQPai.Image3.1" matches nothing and falls through to the side group.
    const auto starts = [&name](const char *prefix) { return name.startsWith(QLatin1String(prefix)); };
    if (starts("app."))
        return kIconGroup;
    if (starts("frmMain."))
        return kMainGroup;
    if (starts("chrome."))
        return kChromeGroup;
    if (starts("About."))
        return kAboutGroup;
    if (starts("frmList."))
        return kListGroup;
    if (starts("frmNet.") || starts("info.") || starts("QQPai.Picture"))
        return kInfoGroup;
    // The other windows' bars, buttons and search boxes, and the loading animation.
    return kSideGroup;
}

void Draw(Group group)
{
    Kit &kit = TheKit();
    // The flag is set before drawing, so a group whose drawing asks SkinPicture for one of its own
    // names returns here at once instead of drawing twice.
    if (kit.drawn[group])
        return;
    kit.drawn[group] = true;
    // Keep reads this to file each name the group puts.
    kit.drawing = group;
    switch (group) {
    case kIconGroup:
        DrawAppIcon();
        break;
    case kMainGroup:
        DrawMainWindow();
        break;
    case kChromeGroup:
        DrawChrome();
        break;
    case kAboutGroup:
        DrawAbout();
        break;
    case kListGroup:
        DrawListWindow();
        break;
    case kSideGroup:
        DrawSideWindows();
        break;
    case kInfoGroup:
        DrawInfoParts();
        break;
    // kGroups only counts the groups; it has nothing to draw.
    case kGroups:
        break;
    }
}

} // namespace
} // namespace skinkit

void BuildSkins()
{
    // Groups are drawn in enum order, and Draw skips those already done, so a second call does
    // nothing.
    for (int g = 0; g < skinkit::kGroups; ++g)
        skinkit::Draw(skinkit::Group(g));
}

const rt::Picture &SkinPicture(const QString &name)
{
    // There are three outcomes: a known name, a name handed out undrawn, and a name whose group
    // must be drawn first.
    skinkit::Kit &kit = skinkit::TheKit();
    auto it = kit.pictures.find(name);
    if (it == kit.pictures.end()) {
        const skinkit::Group group = skinkit::GroupOf(name);
        // A hidden window's picture whose size is known is drawn with its group when
        // its pixels are first needed: loading the window only sizes its controls.
        if (const QSize size = SkinTableSize(name); !size.isEmpty() && !kit.drawn[group]) {
            // The empty pixmap marks the name as waiting. Keep fills it when the group draws the
            // name, and PutCopy/PutAlias read it from here.
            kit.waiting.insert(name, QPixmap());
            // The picture carries its size now and a producer that runs only when its pixels are
            // first needed.
            const rt::Picture deferred(size, [name, group] {
                skinkit::Draw(group);
                QPixmap pixels = skinkit::TheKit().waiting.value(name);
                // A null pixmap here means the named group did not put this name.
                if (pixels.isNull()) {
                    // Not drawn where its name says: every group is drawn, as for any name.
                    BuildSkins();
                    pixels = skinkit::TheKit().waiting.value(name);
                }
                return pixels;
            });
            // The deferred picture holds the name's slot in `pictures`, so later calls return this
            // same object, and Keep leaves it in place.
            return kit.pictures.emplace(name, deferred).first->second;
        }
        // Drawing the group puts its names, so the lookup is repeated.
        skinkit::Draw(group);
        it = kit.pictures.find(name);
    }
    if (it == kit.pictures.end()) {
        // Not where its name says: every group is drawn before the name is given up.
        BuildSkins();
        it = kit.pictures.find(name);
    }
    if (it != kit.pictures.end())
        return it->second;
#ifndef NDEBUG
    qWarning("SkinPicture: no picture named %s", qPrintable(name));
#endif
    // One shared null picture is returned for every unknown name.
    static const rt::Picture none;
    return none;
}

QStringList SkinNames()
{
    // Everything is drawn first so the list is complete. Names come in group order, then in the
    // order each was first put.
    BuildSkins();
    QStringList names;
    for (const QStringList &group : skinkit::TheKit().names)
        names += group;
    return names;
}

QSize SkinSize(const QString &name)
{
    const rt::Picture &pic = SkinPicture(name);
    // An unknown name gives a null picture and therefore an empty size, not 0 x 0 from the
    // picture.
    return pic.isNull() ? QSize() : QSize(pic.WidthPixels(), pic.HeightPixels());
}

const rt::Picture &ChromeTitle(const QString &windowTitle)
{
    // An empty title gives the plain corner, chrome.0, not a per-title picture.
    if (windowTitle.isEmpty())
        return SkinPicture(QStringLiteral("chrome.0"));
    skinkit::Kit &kit = skinkit::TheKit();
    auto it = kit.titles.find(windowTitle);
    // A title is drawn once, when its pixels are first needed, and kept for the rest of the run.
    // Later calls with that title return the same entry.
    if (it == kit.titles.end())
        it = kit.titles.insert(windowTitle, rt::Picture(skinkit::kChromeCornerSize, [windowTitle] {
                                   return QPixmap::fromImage(skinkit::ChromeCorner(windowTitle));
                               }));
    return it.value();
}

rt::Picture ChromePiece(int index, const QString &title)
{
    if (index == 0)
        return ChromeTitle(title);
    // Anything outside 0–7 gives a new null picture rather than a lookup.
    if (index < 1 || index > 7)
        return rt::Picture();
    // Going through SkinPicture means the same index always gives the same picture, for example
    // chrome.3 for index 3.
    return SkinPicture(QStringLiteral("chrome.") + QString::number(index));
}
