#include "filecharsets.h"

#include "cp936.h"

#include <QStringDecoder>
#include <algorithm>

namespace rt {

FileText TextOfFile(QByteArrayView bytes, TextCharsets charsets)
{
    if (charsets == TextCharsets::CP936OrUtf8 && bytes.startsWith(kUtf8Mark)) {
        const QByteArrayView text = bytes.sliced(kUtf8Mark.size());
        if (text.isValidUtf8())
            return {TextEncoding::Utf8, text};
        return {TextEncoding::CP936, text, LineCharsets::EachItsOwn};
    }
    return {TextEncoding::CP936, bytes};
}

QString DecodeLine(QByteArrayView line)
{
    return DecodeText(line, line.isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::CP936);
}

QString DecodeFileText(const FileText &file)
{
    if (file.lines == LineCharsets::AllAlike)
        return DecodeText(file.bytes, file.encoding);
    // No byte of a character of either set is a line feed.
    QString text;
    qsizetype start = 0;
    while (start < file.bytes.size()) {
        const qsizetype lf = file.bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? file.bytes.size() : lf + 1;
        text += DecodeLine(file.bytes.sliced(start, end - start));
        start = end;
    }
    return text;
}

QString DecodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::CP936)
        return FromCP936(bytes);
    // Without ConvertInitialBom the decoder would drop a U+FEFF at the start.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

TextEncoding EncodingToWrite(QStringView text)
{
    // The mark's bytes in code page 936 are one character (EF BB) and the first byte of
    // the next.
    if (ToCP936(text.first(std::min<qsizetype>(2, text.size()))).startsWith(kUtf8Mark))
        return TextEncoding::Utf8;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!CP936Holds(text.sliced(from, end - from), ReplacementCharacter::HeldAsQuestionMark))
            return TextEncoding::Utf8;
        from = end + 1;
    }
    return TextEncoding::CP936;
}

QByteArray FileBytes(QStringView text)
{
    if (EncodingToWrite(text) == TextEncoding::CP936)
        return ToCP936(text);
    return kUtf8Mark.toByteArray() + text.toUtf8();
}

} // namespace rt
