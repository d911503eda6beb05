// The main window's pictures: background, buttons, knobs and tracks, tabs, panel
// buttons and the pointing hand.
#include "app/skinkit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QSize>

namespace skinkit {

namespace {

// Button places (pixels) on the main window's background.
struct Place {
    // Matches the button index used by DrawMainButtons and GlyphOf; there is no entry for 3 or 7,
    // and index 3 (pause) borrows the place of index 2 (play).
    int index;
    QRect rect;
};
// Each rect gives both the button image's size and, for indexes 0 to 5, where the background
// paints its round socket; e.g. index 2 is 31 x 32 at (8, 95).
const Place kButtons[] = {
    {0, {120, 100, 23, 23}}, {1, {67, 100, 23, 23}}, {2, {8, 95, 31, 32}},  {4, {41, 100, 21, 22}},
    {5, {96, 100, 23, 23}},  {6, {267, 7, 11, 11}},  {8, {283, 7, 11, 11}}, {9, {269, 27, 21, 16}},
    {10, {252, 8, 11, 11}},  {11, {229, 7, 11, 11}},
};

// The display panel; its QRect::bottom() is 46 + 33 - 1 = 78, and right() is 4 + 257 - 1 = 260,
// which the scan lines and the reflection below rely on.
const QRect kLcd(4, 46, 257, 33);

// Paints the 300 x 128 background in layers from back to front and stores it, then cuts the two
// decorations from the finished image, so the cuts have to come after the painter ends.
void DrawMainBackground()
{
    // The stops at 0.17 and 0.18 make a hard step between rows 21.8 and 23.0 (0.17 x 128, 0.18 x
    // 128), the same place as the cyan rule at y 22 below the title bar.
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
    // The subtitle starts 6 px after the measured name, and its box is 225 - after wide, so it
    // stops at x 225, just before the leftmost title button (index 11 at x 229).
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
    // The outer frame runs from 146.5 to 291.5, so it takes in the text box (149 to 269) and the
    // search button, index 9, at 269..290 x 27..43.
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
    // Scan lines go on every second row from 48 to 76 and run from x 7 to 257; the +0.5 puts each
    // 1 px line on a single pixel row.
    for (int y = kLcd.top() + 2; y < kLcd.bottom(); y += 2)
        p.drawLine(QPointF(kLcd.left() + 3, y + 0.5), QPointF(kLcd.right() - 3, y + 0.5));
    p.setPen(QPen(WithAlpha(kCyan, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(kLcd).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Dividers between the meter, the play time and the status line.
    p.setPen(QPen(WithAlpha(kCyan, 90), 1));
    // The x 78.5 and 116.5 lines split the display into three parts; the TIME label's box (80 to
    // 116) sits between them.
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
    // The well covers 263.5..297.5 x 49.5..74.5; the second decoration is copied from (263, 49,
    // 36, 25), so that copy takes in this whole well.
    p.drawRoundedRect(QRectF(263.5, 49.5, 34, 25), 5, 5);
    p.setPen(QPen(WithAlpha(kRim, 140), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(264.5, 50.5, 32, 23), 4, 4);

    // Progress track: the knob's left runs over 16..264 and the knob is 20 wide.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(2, 8, 22));
    // The knob runs from 16 to 264 + 20 = 284, which stays inside this 15..285 track.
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
        // Only indexes 0 to 5 are round transport buttons; the title-bar and search buttons get no
        // socket.
        if (b.index > 5)
            continue;
        const QRectF r(b.rect);
        // The socket is 3 px wider than the button's short side and shares its centre; e.g. index
        // 2 (31 x 32) gives d 34, leaving a ring about 1.5 px wide around the button.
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
    // The knob runs from 157 to 212 + 12 = 224, which stays inside this 156..226 track.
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
    // The painter ends before the image is stored and copied, so both get the finished picture.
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
    // The overlay at (4, 2) maps to (267, 51) in window coordinates, inside the save well's inner
    // rim.
    QImage deco1 = img.copy(263, 49, 36, 25);
    {
        Painter q(&deco1);
        q.setPen(Qt::NoPen);
        q.setBrush(WithAlpha(kCyan, 40));
        q.drawRoundedRect(QRectF(4, 2, 28, 21), 4, 4);
    }
    Put(QStringLiteral("frmMain.Image3.1"), deco1);
}

// The radial gradient is centred at (6, 5), up and to the left of the circle's centre, so the ball
// is brightest at its upper left; the arc starts at the top of the 8 x 8 box, at (8, 4), and turns
// 250 degrees, and the small triangle there points right as its arrowhead.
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

// Maps a button index to its drawing; 3 is pause, and any index with no case, such as 7, gives an
// empty Glyph.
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
    // The same indexes as kButtons plus 3; 7 is left out here as it is there.
    const int indexes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (int i : indexes) {
        QSize size;
        // Index 3 looks up the place of index 2, so pause is drawn at play's size; every listed
        // index finds an entry.
        for (const Place &b : kButtons)
            if (b.index == (i == 3 ? 2 : i))
                size = b.rect.size();
        const Glyph glyph = GlyphOf(i);
        Maker make;
        // Indexes 0 to 5 are round; the last argument is true only for play and pause. The other
        // buttons are square, and their last argument is 4 for search (9) and 2.5 for the rest.
        if (i <= 5) {
            make = [=](Look look) { return RoundButton(size.width(), size.height(), look, glyph, i == 2 || i == 3); };
        } else {
            make = [=](Look look) { return SquareButton(size.width(), size.height(), look, glyph, i == 9 ? 4 : 2.5); };
        }
        const QString n = QString::number(i);
        // The three looks go to I2, I3 and I4; I1 copies I2 for every button except pause, which
        // gets no I1 entry.
        PutLooks(make, "frmMain.I2." + n, "frmMain.I3." + n, "frmMain.I4." + n);
        if (i != 3)
            PutCopy("frmMain.I1." + n, "frmMain.I2." + n);
    }
    // The unmuted speaker reuses the normal look of button 0; the muted one is drawn at that
    // button's 23 x 23 size, with its three looks in the same order that PutLooks takes elsewhere.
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
    // The halo is painted at full size before the body, which is inset by 1.3 px, so a cyan rim
    // shows around the hovered knob.
    if (look == Look::Hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(WithAlpha(kCyan, 110));
        if (round)
            p.drawEllipse(QRectF(0, 0, w, h));
        else
            p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    }
    // For a 20 x 10 knob the body spans 1.3..18.7 x 1.3..8.7, and a radius of half its height
    // (3.7) turns the rounded rect into a pill.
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
    // The pressed gradient runs from dark to light, the reverse of the other two looks, which is
    // why the grip mark below turns pale for it.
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
    // Each knob's three looks go to elements 1 to 3, and element 0 copies the normal look.
    PutLooks([](Look look) { return Knob(20, 10, look, false); }, QStringLiteral("frmMain.P1.1"),
             QStringLiteral("frmMain.P1.2"), QStringLiteral("frmMain.P1.3"));
    PutCopy(QStringLiteral("frmMain.P1.0"), QStringLiteral("frmMain.P1.1"));
    PutLooks([](Look look) { return Knob(12, 13, look, true); }, QStringLiteral("frmMain.P2.1"),
             QStringLiteral("frmMain.P2.2"), QStringLiteral("frmMain.P2.3"));
    PutCopy(QStringLiteral("frmMain.P2.0"), QStringLiteral("frmMain.P2.1"));

    // Builds a 1 x 3 column of three colours, top to bottom: a cyan fill for B1 and a green one
    // for B2.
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
    // The rect reaches 0.5 px below the image, so the sides run to the bottom edge.
    const QRectF r(0.5, 0.5, w - 1.0, h);
    const double rad = 4;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + rad);
    shape.quadTo(r.left(), r.top(), r.left() + rad, r.top());
    shape.lineTo(r.right() - rad, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
    // The path is never closed: the fill closes it, but the pen draws no bottom line, so the tab
    // stays open toward what lies under it.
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
    // The font is 12 px only when the tab is at least 24 high; the tabs drawn here are 20 high, so
    // they use 11 px.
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
        // Menus1 holds the active look and Menus2 the inactive one; Menus copies the inactive one.
        Put("frmMain.Menus1." + n, Tab(34, 20, words[i], true));
        Put("frmMain.Menus2." + n, Tab(34, 20, words[i], false));
        PutCopy("frmMain.Menus." + n, "frmMain.Menus2." + n);
    }
}

void DrawPanelButtons()
{
    // Turns a glyph into a maker of a 20 x 20 round button for any look.
    auto small = [](const Glyph &glyph) { return [=](Look look) { return RoundButton(20, 20, look, glyph); }; };
    const Maker video = small(GlyphVideo);
    Put(QStringLiteral("frmMain.MTV1.1"), video(Look::Normal));
    Put(QStringLiteral("frmMain.MTV1.2"), video(Look::Hover));
    PutCopy(QStringLiteral("frmMain.MTV1.0"), QStringLiteral("frmMain.MTV1.1"));

    const Maker tag = small(GlyphTag);
    Put(QStringLiteral("frmMain.ID3TAG.1"), tag(Look::Normal));
    Put(QStringLiteral("frmMain.ID3TAG.2"), tag(Look::Hover));
    PutCopy(QStringLiteral("frmMain.ID3TAG.0"), QStringLiteral("frmMain.ID3TAG.1"));

    const Maker down = small(GlyphDownload);
    // Unlike MTV1 and ID3TAG, where .1 is normal and .2 is hover, the download button stores hover
    // at .1, normal at .2 and pressed at .3; in each case .0 copies the normal look.
    Put(QStringLiteral("frmMain.down.1"), down(Look::Hover));
    Put(QStringLiteral("frmMain.down.2"), down(Look::Normal));
    Put(QStringLiteral("frmMain.down.3"), down(Look::Pressed));
    PutCopy(QStringLiteral("frmMain.down.0"), QStringLiteral("frmMain.down.2"));

    // The first pass (up 0) makes the listShow images and the second (up 1) makes listHide, each
    // with three looks at 0 to 2; frmMain.list then copies listShow.0.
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
    // With its control point at y -0.5, the fingertip curve peaks at about y 1.0 (0.25 x 2.5 + 0.5
    // x -0.5 + 0.25 x 2.5), inside the 32 x 32 canvas.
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
    // Short strokes at x 9.5 and 12.5 divide the bent fingers where the outline's bumps meet.
    p.drawLine(QPointF(9.5, 9.5), QPointF(9.5, 13));
    p.drawLine(QPointF(12.5, 10.2), QPointF(12.5, 13));
    Put(QStringLiteral("frmMain.hand"), img);
}

} // namespace

// Each helper stores the source of every copy or alias earlier in its own body, so each copy's
// source is already there when the copy is made.
void DrawMainWindow()
{
    DrawMainBackground();
    DrawUpdateIcon();
    DrawMainButtons();
    DrawKnobsAndTracks();
    DrawMainTabs();
    DrawPanelButtons();
    DrawHand();
}

} // namespace skinkit
