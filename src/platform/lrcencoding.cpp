/*
 * Turns a lyrics file's bytes into text and back. A leading byte-order mark picks UTF-8 or UTF-16
 * little or big endian and is dropped from the text; bytes without one are read as code page 936.
 * Encoding puts the remembered encoding's mark back in front, so a file that is read and written
 * again keeps its encoding.
 */
#include "lrcencoding.h"

#include "cp936.h"
#include "filecharsets.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace rt {
namespace {

constexpr char kUtf16LEMark[] = "\xFF\xFE";
constexpr char kUtf16BEMark[] = "\xFE\xFF";

// A new decoder for each call, so no partial state carries from one file into the next.
QString Decode(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding);
    return decoder.decode(bytes);
}

QByteArray Encode(QStringEncoder::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

} // namespace

LrcText DecodeLrcFile(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8Mark))
        return {LrcEncoding::Utf8, Decode(QStringDecoder::Utf8, bytes.sliced(kUtf8Mark.size()))};
    if (bytes.startsWith(kUtf16LEMark))
        return {LrcEncoding::Utf16LE, Decode(QStringDecoder::Utf16LE, bytes.sliced(2))};
    if (bytes.startsWith(kUtf16BEMark))
        return {LrcEncoding::Utf16BE, Decode(QStringDecoder::Utf16BE, bytes.sliced(2))};
    // Without a mark, every byte, the first ones included, is read as code page 936.
    return {LrcEncoding::CP936, FromCP936(bytes)};
}

QByteArray EncodeLrcFile(const LrcText &file)
{
    switch (file.encoding) {
    case LrcEncoding::Utf8:
        return kUtf8Mark.toByteArray() + Encode(QStringEncoder::Utf8, file.text);
    case LrcEncoding::Utf16LE:
        return QByteArray(kUtf16LEMark) + Encode(QStringEncoder::Utf16LE, file.text);
    case LrcEncoding::Utf16BE:
        return QByteArray(kUtf16BEMark) + Encode(QStringEncoder::Utf16BE, file.text);
    // Code page 936 leaves the switch, so any value outside the enum is also written as code page
    // 936.
    case LrcEncoding::CP936:
        break;
    }
    return ToCP936(file.text);
}

} // namespace rt
