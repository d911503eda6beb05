// The drawing tools of the skin kit, shared by the files that draw its pictures:
// skins.cpp (the kit itself, glyphs, buttons and the program icon), skins_main.cpp
// (the main window), skins_chrome.cpp (the chrome of the secondary windows and the
// About window's strip), skins_list.cpp (the list window) and skins_side.cpp (the
// bottom bars, search boxes and loading animation of the secondary windows).
// Nothing outside these files includes it: the windows ask skins.h for pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

namespace skinkit {

// ---------------------------------------------------------------------------
// Palette

inline const QColor kCyan(33, 219, 255);       // the program's text and meter colour
inline const QColor kDeep(9, 62, 154);         // deep blue
inline const QColor kGridText(76, 97, 143);    // grid text
inline const QColor kLight(241, 249, 252);     // light face
inline const QColor kFrameLine(144, 182, 208); // frame lines of the list window
inline const QColor kNight(5, 18, 48);         // darkest body tone
inline const QColor kBody(16, 52, 118);        // body tone
inline const QColor kRim(70, 140, 220);        // highlight rim
inline const QColor kGreen(40, 190, 90);       // play mark

QColor WithAlpha(QColor c, int alpha);

enum class Look { Normal, Pressed, Hover };

// ---------------------------------------------------------------------------
// Images and their names

QImage Canvas(int w, int h, const QColor &fill = Qt::transparent);

struct Painter : QPainter {
    explicit Painter(QImage *img) : QPainter(img)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }
};

QFont UiFont(double pixelSize, bool bold = false);

// Keeps the image as the picture of that name.
void Put(const QString &name, const QImage &img);
// A second picture with the pixels of `from` (a design picture of a shown control).
void PutCopy(const QString &name, const QString &from);
// The very same picture under a second name.
void PutAlias(const QString &name, const QString &from);

// ---------------------------------------------------------------------------
// Glyphs: each draws into the given box with the given colour.

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

void FillPath(QPainter &p, const QPainterPath &path, const QColor &c);
void StrokePath(QPainter &p, const QPainterPath &path, const QColor &c, double width);
QPainterPath Triangle(QPointF a, QPointF b, QPointF c);

void GlyphPlay(QPainter &p, const QRectF &r, const QColor &c);
void GlyphPause(QPainter &p, const QRectF &r, const QColor &c);
void GlyphStop(QPainter &p, const QRectF &r, const QColor &c);
void GlyphSkip(QPainter &p, const QRectF &r, const QColor &c, bool forward);
void GlyphSpeaker(QPainter &p, const QRectF &r, const QColor &c, bool muted);
void GlyphCross(QPainter &p, const QRectF &r, const QColor &c, double width);
void GlyphMinimise(QPainter &p, const QRectF &r, const QColor &c);
// An arrow pointing up (`up`) or down with a bar at its head or tail.
void GlyphArrowBar(QPainter &p, const QRectF &r, const QColor &c, bool up);
void GlyphSearch(QPainter &p, const QRectF &r, const QColor &c);
void GlyphVideo(QPainter &p, const QRectF &r, const QColor &c);
void GlyphTag(QPainter &p, const QRectF &r, const QColor &c);
void GlyphDownload(QPainter &p, const QRectF &r, const QColor &c);
void GlyphList(QPainter &p, const QRectF &r, const QColor &c, bool up);
void GlyphTray(QPainter &p, const QRectF &r, const QColor &c);

// ---------------------------------------------------------------------------
// Buttons

// A round transport button with a glossy face.
QImage RoundButton(int w, int h, Look look, const Glyph &glyph, bool big = false);
// A small square title-bar button (11 x 11) or a small panel button.
QImage SquareButton(int w, int h, Look look, const Glyph &glyph, double radius = 2.5);

using Maker = std::function<QImage(Look)>;

// Puts the normal, pressed and hover pictures of one button under three names.
void PutLooks(const Maker &make, const QString &normal, const QString &pressed, const QString &hover);

// A flat button of a bottom bar; `icon` < 0 draws the text alone.
QImage MenuBarButton(const QString &text, int icon, bool hover, int width = 43);

// ---------------------------------------------------------------------------
// Frame pieces

QImage VerticalStrip(int w, int h, const QList<QPair<double, QColor>> &stops);
// Left and right frame columns: `innerRight` when the side facing the content is the
// right one.
void SideBand(QPainter &p, int w, int h, bool innerRight);
// The bottom bar of a frame, `h` high.
void BottomBand(QPainter &p, int w, int h);
// The dark outer line of a frame piece: one pixel wide at x, the piece's height.
void OuterEdge(QPainter &p, double x, int h);
void DrawGrip(QPainter &p, double right, double bottom, const QColor &c);

// ---------------------------------------------------------------------------
// The pictures of each window, in the order the kit is built.

void DrawMainWindow();               // skins_main.cpp
void DrawChrome();                   // skins_chrome.cpp
void DrawAbout();                    // skins_chrome.cpp
void DrawListWindow();               // skins_list.cpp
void DrawSideWindows();              // skins_side.cpp
void DrawInfoParts();                // skins_info.cpp
void DrawAppIcon();                  // skins.cpp
// The top-left chrome piece with a window's title drawn in (no title: a note mark).
QImage ChromeCorner(const QString &title); // skins_chrome.cpp
inline constexpr QSize kChromeCornerSize(54, 25);

} // namespace skinkit
