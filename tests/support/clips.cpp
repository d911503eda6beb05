#include "clips.h"

#include "platform/tagtext.h"

#include "platform/cp936.h"
#include "tag_bytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

void PutLE32(QByteArray &b, quint32 v)
{
    char buf[4];
    qToLittleEndian(v, buf);
    b.append(buf, 4);
}

void PutLE16(QByteArray &b, quint16 v)
{
    char buf[2];
    qToLittleEndian(v, buf);
    b.append(buf, 2);
}

// The text's bytes as written; none for UTF-16, which only a frame marked so holds.
QByteArray TextBytes(const QString &text, Id3TextBytes bytes)
{
    switch (bytes) {
    case Id3TextBytes::CodePage936:
        return rt::ToCP936(text);
    case Id3TextBytes::Utf8:
        return text.toUtf8();
    case Id3TextBytes::Latin1:
        return rt::ToWindows1252(text).value_or(text.toLatin1());
    case Id3TextBytes::Utf16:
        break;
    }
    return QByteArray();
}

QByteArray Id3TextFrame(const char *id, const QString &text, Id3TextBytes bytes)
{
    if (bytes != Id3TextBytes::Utf16)
        return Id3v2Frame(3, id, 0, TextBytes(text, bytes)); // marked Latin-1
    QByteArray data("\xFF\xFE"); // UTF-16 with a byte-order mark, little-endian
    for (QChar c : text)
        PutLE16(data, c.unicode());
    return Id3v2Frame(3, id, 1, data);
}

// A cover picture frame of the size: a small PNG, then zero bytes.
QByteArray CoverFrame(qsizetype size)
{
    QImage cover(16, 16, QImage::Format_RGB32);
    cover.fill(qRgb(200, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    // Latin-1, front cover, no description; the encoding byte goes before them.
    QByteArray data = QByteArray("image/png\0", 10) + '\x03' + '\0' + png;
    const qsizetype frameHeader = 10, encoding = 1;
    data.resize(std::max(data.size(), size - frameHeader - encoding), '\0');
    return Id3v2Frame(3, "APIC", 0, data);
}

QString Lame()
{
    return QStandardPaths::findExecutable(QStringLiteral("lame"));
}

// Encodes the WAV file into an MP3 file at the rate (64 kbit/s unless told), with
// lame's further options.
bool EncodeMp3(const QString &wav, const QString &mp3, const QStringList &options = {}, int kbps = 64)
{
    QProcess p;
    p.start(Lame(), QStringList{QStringLiteral("--silent"), QStringLiteral("-b"), QString::number(kbps)} + options +
                        QStringList{wav, mp3});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray Id3Tag(const QString &title, const QString &artist, Id3TextBytes bytes, qsizetype coverBytes)
{
    QByteArray frames;
    if (coverBytes > 0)
        frames += CoverFrame(coverBytes);
    if (!title.isEmpty())
        frames += Id3TextFrame("TIT2", title, bytes);
    if (!artist.isEmpty())
        frames += Id3TextFrame("TPE1", artist, bytes);
    return Id3v2Tag(3, frames);
}

// The RIFF WAVE bytes of the tone, followed by the chunks given.
QByteArray WavBytes(double seconds, const QByteArray &chunks = {})
{
    const int rate = 22050;
    const quint32 frames = quint32(std::lround(seconds * rate));
    QByteArray pcm;
    pcm.reserve(int(frames) * 2);
    for (quint32 i = 0; i < frames; ++i)
        PutLE16(pcm, quint16(qint16(std::lround(3000.0 * std::sin(2 * M_PI * 440.0 * i / rate)))));
    QByteArray wav("RIFF");
    PutLE32(wav, 36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    PutLE32(wav, 16);
    PutLE16(wav, 1); // PCM
    PutLE16(wav, 1); // mono
    PutLE32(wav, rate);
    PutLE32(wav, rate * 2);
    PutLE16(wav, 2);
    PutLE16(wav, 16);
    wav.append("data");
    PutLE32(wav, quint32(pcm.size()));
    wav.append(pcm);
    wav.append(chunks);
    qToLittleEndian(quint32(wav.size() - 8), wav.data() + 4);
    return wav;
}

// A RIFF chunk: its name, size and data, padded to an even size.
QByteArray RiffChunk(const char *id, const QByteArray &data)
{
    QByteArray c(id, 4);
    PutLE32(c, quint32(data.size()));
    c.append(data);
    if (data.size() % 2)
        c.append('\0');
    return c;
}

// Writes the bytes as dir/name; its path, "" when it cannot be written.
QString WriteClip(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The CRC-8 (polynomial x^8 + x^2 + x + 1) and CRC-16 (x^16 + x^15 + x^2 + 1) of FLAC
// frames.
template <class Word>
Word FlacCrc(const QByteArray &bytes, Word polynomial)
{
    constexpr int bits = sizeof(Word) * 8;
    Word crc = 0;
    for (char c : bytes) {
        crc ^= Word(Word(quint8(c)) << (bits - 8));
        for (int i = 0; i < 8; ++i)
            crc = Word((crc & (Word(1) << (bits - 1))) ? Word(crc << 1) ^ polynomial : Word(crc << 1));
    }
    return crc;
}

} // namespace

QString MakeWavClip(const QString &dir, double seconds, const QString &name)
{
    return WriteClip(dir, name, WavBytes(seconds));
}

QString MakeWavClipWithInfo(const QString &dir, double seconds, const QByteArray &title, const QByteArray &artist,
                            const QString &name)
{
    const QByteArray info = "INFO" + RiffChunk("INAM", title + '\0') + RiffChunk("IART", artist + '\0');
    return WriteClip(dir, name, WavBytes(seconds, RiffChunk("LIST", info)));
}

QString MakeFlacClip(const QString &dir, double seconds, const QString &title, const QString &artist,
                     const QString &name)
{
    // Mono, 16 bits, 22050 Hz, blocks of 4096 samples, each frame one constant
    // subframe of silence.
    const quint32 rate = 22050, block = 4096;
    const quint32 frames = quint32(std::max(1L, std::lround(std::ceil(seconds * rate / block))));
    const quint64 samples = quint64(frames) * block;
    if (frames > 127)
        return QString(); // a frame's number would take more than one byte
    auto blockHeader = [](bool last, int type, const QByteArray &data) {
        const quint32 n = quint32(data.size());
        return QByteArray(1, char((last ? 0x80 : 0) | type)) + char(n >> 16) + char(n >> 8) + char(n) + data;
    };
    QByteArray info;
    for (quint16 v : {quint16(block), quint16(block)})
        info += char(v >> 8), info += char(v);
    info += QByteArray(6, '\0'); // frame sizes not known
    // 20 bits of rate, 3 of channels - 1, 5 of bits per sample - 1, 36 of samples.
    const quint64 packed = (quint64(rate) << 44) | (quint64(0) << 41) | (quint64(15) << 36) | samples;
    for (int i = 7; i >= 0; --i)
        info += char(packed >> (8 * i));
    info += QByteArray(16, '\0'); // no MD5 signature
    QByteArray comments;
    PutLE32(comments, 0); // no vendor
    const QByteArray fields[] = {"TITLE=" + title.toUtf8(), "ARTIST=" + artist.toUtf8()};
    PutLE32(comments, quint32(std::size(fields)));
    for (const QByteArray &f : fields) {
        PutLE32(comments, quint32(f.size()));
        comments += f;
    }
    QByteArray flac = "fLaC" + blockHeader(false, 0, info) + blockHeader(true, 4, comments);
    for (quint32 i = 0; i < frames; ++i) {
        // Sync code, fixed blocks; 4096 samples, 22050 Hz; mono, 16 bits; frame number.
        QByteArray frame("\xFF\xF8\xC6\x08", 4);
        frame += char(i); // frames below 128 take one byte
        frame += char(FlacCrc<quint8>(frame, 0x07));
        frame += QByteArray(3, '\0'); // a constant subframe of the value 0
        const quint16 crc = FlacCrc<quint16>(frame, 0x8005);
        frame += char(crc >> 8);
        frame += char(crc);
        flac += frame;
    }
    return WriteClip(dir, name, flac);
}

QString MakeMp3Clip(const QString &dir, double seconds, const QString &title, const QString &artist,
                    const QString &name, Id3TextBytes bytes, qsizetype coverBytes)
{
    if (Lame().isEmpty())
        return QString();
    const QString wav = MakeWavClip(dir, seconds, name + QStringLiteral(".src.wav"));
    if (wav.isEmpty())
        return QString();
    const QString raw = QDir(dir).filePath(name + QStringLiteral(".raw.mp3"));
    if (!EncodeMp3(wav, raw))
        return QString();
    QFile in(raw);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray mp3 = in.readAll();
    in.close();
    QFile::remove(raw);
    QFile::remove(wav);

    return WriteClip(dir, name, Id3Tag(title, artist, bytes, coverBytes) + mp3);
}

QByteArray Mp3StreamBytes(const QString &dir, double seconds, int kbps)
{
    if (Lame().isEmpty())
        return QByteArray();
    const QString wav = MakeWavClip(dir, seconds, QStringLiteral("stream.src.wav"));
    const QString raw = QDir(dir).filePath(QStringLiteral("stream.raw.mp3"));
    // "-t": no header frame that holds the stream's length and frame count.
    QByteArray bytes;
    if (!wav.isEmpty() && EncodeMp3(wav, raw, {QStringLiteral("-t")}, kbps)) {
        QFile in(raw);
        if (in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
    }
    QFile::remove(raw);
    QFile::remove(wav);
    return bytes;
}

QString MakeMp3ClipWithCover(const QString &dir, double seconds, const QString &name)
{
    if (Lame().isEmpty())
        return QString();
    const QString wav = MakeWavClip(dir, seconds, name + QStringLiteral(".src.wav"));
    const QString png = QDir(dir).filePath(name + QStringLiteral(".cover.png"));
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(qRgb(200, 30, 30));
    if (wav.isEmpty() || !cover.save(png, "PNG"))
        return QString();
    const QString path = QDir(dir).filePath(name);
    const bool made = EncodeMp3(wav, path, {QStringLiteral("--ti"), png});
    QFile::remove(wav);
    QFile::remove(png);
    return made ? path : QString();
}

bool AppendId3v1Tag(const QString &path, const QString &title, const QString &artist, Id3TextBytes bytes)
{
    if (bytes == Id3TextBytes::Utf16)
        return false;
    const QByteArray tag = Id3v1Trailer(TextBytes(title, bytes), TextBytes(artist, bytes));
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(tag) == tag.size();
}

QString MakeGarbageFile(const QString &dir, const QString &name)
{
    QByteArray bytes;
    for (int i = 0; i < 400; ++i)
        bytes += "This line is plain text and no kind of sound or picture.\n";
    return WriteClip(dir, name, bytes);
}

QString MakeVideoClip(const QString &dir, double seconds, const QString &name)
{
    // An AVI of uncompressed 24-bit frames, 32 x 24 at 10 frames a second, whose
    // colour changes from frame to frame, with an index.
    const quint32 w = 32, h = 24, fps = 10;
    const quint32 frames = quint32(std::max(1L, std::lround(seconds * fps)));
    const quint32 frameBytes = w * h * 3; // rows of 96 bytes need no padding

    auto list = [](const char *type, const QByteArray &data) { return RiffChunk("LIST", QByteArray(type, 4) + data); };

    QByteArray avih;
    for (quint32 v :
         {1000000 / fps, frameBytes * fps, 0u, 0x10u /* has index */, frames, 0u, 1u, frameBytes, w, h, 0u, 0u, 0u, 0u})
        PutLE32(avih, v);
    QByteArray strh("vidsDIB ", 8);
    for (quint32 v : {0u, 0u, 0u, 1u, fps, 0u, frames, frameBytes, 0xFFFFFFFFu, 0u})
        PutLE32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)})
        PutLE16(strh, v);
    QByteArray strf;
    PutLE32(strf, 40);
    PutLE32(strf, w);
    PutLE32(strf, h);
    PutLE16(strf, 1);
    PutLE16(strf, 24);
    for (quint32 v : {0u, frameBytes, 0u, 0u, 0u, 0u})
        PutLE32(strf, v);
    const QByteArray hdrl = list("hdrl", RiffChunk("avih", avih) +
                                             list("strl", RiffChunk("strh", strh) + RiffChunk("strf", strf)));

    QByteArray movi("movi");
    QByteArray idx1;
    for (quint32 i = 0; i < frames; ++i) {
        QByteArray pixels(int(frameBytes), char((i * 37) % 256));
        PutLE32(idx1, qFromLittleEndian<quint32>("00db"));
        PutLE32(idx1, 0x10);
        PutLE32(idx1, quint32(movi.size()));
        PutLE32(idx1, frameBytes);
        movi.append(RiffChunk("00db", pixels));
    }
    QByteArray body("AVI ");
    body += hdrl + RiffChunk("LIST", movi) + RiffChunk("idx1", idx1);
    const QByteArray avi = RiffChunk("RIFF", body);

    return WriteClip(dir, name, avi);
}
