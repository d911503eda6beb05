// The text of a lyrics file. One rule for everything that reads or writes lyrics files
// (the validity check, the loader, the display, the offset writer): a byte-order mark
// names the encoding (UTF-8, UTF-16 little or big endian) and is no part of the text;
// without one the bytes are code page 936.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace rt {

enum class LrcEncoding { CP936, Utf8, Utf16LE, Utf16BE };

struct LrcText {
    LrcEncoding encoding = LrcEncoding::CP936;
    QString text;
};

// The file's bytes as text. Invalid byte sequences read as U+FFFD and the rest follows.
LrcText DecodeLrcFile(QByteArrayView bytes);

// The text as the bytes of a file in its encoding, led by that encoding's byte-order
// mark (code page 936 has none; a character it cannot hold is written as "?").
QByteArray EncodeLrcFile(const LrcText &file);

} // namespace rt
