/*
 * Builds raw tag bytes for tests. ID3v2 frame and tag sizes go through BigEndianNumber, APE
 * numbers go through a local little-endian helper, and ShownTags turns the fields read into one
 * comparable line.
 */
#include "tag_bytes.h"

#include "platform/cp936.h"

#include <QStringList>

QByteArray BigEndianNumber(quint32 value, int n, int bits)
{
    QByteArray b;
    // Each byte takes the next `bits` bits from the top: value 200, n 4, bits 7 gives 00 00 01 48,
    // since 200 = 1*128 + 72.
    for (int i = n - 1; i >= 0; --i)
        b += char((value >> (i * bits)) & ((1u << bits) - 1));
    return b;
}

QByteArray Id3v2Frame(int version, const char *id, char encoding, const QByteArray &text)
{
    // The size counts the encoding byte: encoding 0 with text "ab" gives size 3.
    const QByteArray data = encoding + text;
    const quint32 n = quint32(data.size());
    if (version == 2)
        return QByteArray(id, 3) + BigEndianNumber(n, 3) + data;
    return QByteArray(id, 4) + BigEndianNumber(n, 4, version == 3 ? 8 : 7) + QByteArray(2, '\0') + data;
}

QByteArray Id3v2Tag(int version, const QByteArray &frames, qint64 size, char flags)
{
    // A negative size stands for the frames' own length; the header size is always 7 bits a byte,
    // after a zero revision byte and the flags.
    return QByteArray("ID3") + char(version) + '\0' + flags +
           BigEndianNumber(quint32(size < 0 ? frames.size() : size), 4, 7) + frames;
}

QByteArray Id3v1Trailer(const QByteArray &title, const QByteArray &artist)
{
    auto field = [](QByteArray b, int size) {
        b.resize(size, '\0');
        return b;
    };
    // Fields are cut or NUL-padded to title 30, artist 30, then blank 30, 4 and 30, making 128
    // bytes with TAG and the genre byte.
    return "TAG" + field(title, 30) + field(artist, 30) + field({}, 30) + field({}, 4) + field({}, 30) + '\xFF';
}

namespace {

// The number in n bytes, least significant first.
QByteArray LittleEndianNumber(quint32 value, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += char((value >> (i * 8)) & 0xFF);
    return b;
}

} // namespace

QByteArray ApeTag(const QList<QPair<QByteArray, QByteArray>> &items)
{
    QByteArray body;
    for (const auto &[key, text] : items)
        body += LittleEndianNumber(quint32(text.size()), 4) + LittleEndianNumber(0, 4) + key + '\0' + text;
    // The header and the footer: version 2.000, the size of the items and the footer,
    // the number of items, the flags (the tag has a header; this is the header).
    constexpr quint32 kHasHeader = 1u << 31, kIsHeader = 1u << 29;
    const auto headerOrFooter = [&](quint32 flags) {
        // The size counts the items and the 32-byte footer but not the header, so an empty list
        // gives 32.
        return "APETAGEX" + LittleEndianNumber(2000, 4) + LittleEndianNumber(quint32(body.size() + 32), 4) +
               LittleEndianNumber(quint32(items.size()), 4) + LittleEndianNumber(flags, 4) + QByteArray(8, '\0');
    };
    return headerOrFooter(kHasHeader | kIsHeader) + body + headerOrFooter(kHasHeader);
}

QByteArray ReplayGainApeTag()
{
    return ApeTag({{"REPLAYGAIN_TRACK_GAIN", "-6.48 dB"}, {"REPLAYGAIN_TRACK_PEAK", "0.988831"}});
}

QByteArray CP(const char *utf8)
{
    return rt::ToCP936(QString::fromUtf8(utf8));
}

QString ShownTags(const QHash<QString, QString> &tags)
{
    QStringList keys = tags.keys();
    // Sorting makes the line independent of the hash's order.
    keys.sort();
    QStringList out;
    for (const QString &k : keys)
        out << k + QLatin1Char('=') + tags.value(k);
    return out.join(QLatin1Char('|'));
}
