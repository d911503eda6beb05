// Twips and Windows colour values, converted to Qt's pixels and colours in one place.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <cmath>

namespace rt {

// Geometry is kept in twips exactly as the program sets it; 15 twips make a pixel.
constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}
inline double PixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}
inline QPoint TwipsToPixels(double x, double y)
{
    return QPoint(TwipsToPixels(x), TwipsToPixels(y));
}
inline QRect TwipsToPixels(double left, double top, double width, double height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// A Windows colour value: 0x00BBGGRR.
using WinColor = quint32;

constexpr WinColor RGB(int r, int g, int b)
{
    return static_cast<WinColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline QColor ToQColor(WinColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline WinColor FromQColor(const QColor &c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace rt
