// Window shapes from pixels: the part of a picture that is not of one colour, as a
// region. Forms use it for colour-key transparency (Form::setColorKey).
#pragma once

#include <QImage>
#include <QRegion>

namespace rt {

// The pixels of the image whose colour (alpha ignored) differs from key, as a region
// of optimally banded rectangles.
QRegion RegionWithoutColor(const QImage &image, QRgb key);

} // namespace rt
