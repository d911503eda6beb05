#include "clips.h"

#include "platform/cp936.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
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

QByteArray Id3Frame(const char *id, const QString &text)
{
    QByteArray data;
    data.append('\0'); // "Latin-1"
    data.append(rt::ToCP936(text));
    QByteArray f(id, 4);
    char size[4];
    qToBigEndian(quint32(data.size()), size);
    f.append(size, 4);
    f.append("\0\0", 2);
    f.append(data);
    return f;
}

QByteArray Id3Tag(const QString &title, const QString &artist)
{
    QByteArray frames;
    if (!title.isEmpty())
        frames += Id3Frame("TIT2", title);
    if (!artist.isEmpty())
        frames += Id3Frame("TPE1", artist);
    QByteArray tag("ID3\x03\x00\x00", 6);
    const quint32 n = quint32(frames.size());
    tag.append(char((n >> 21) & 0x7F));
    tag.append(char((n >> 14) & 0x7F));
    tag.append(char((n >> 7) & 0x7F));
    tag.append(char(n & 0x7F));
    return tag + frames;
}

} // namespace

QString MakeWavClip(const QString &dir, double seconds, const QString &name)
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

    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size())
        return QString();
    return path;
}

QString MakeMp3Clip(const QString &dir, double seconds, const QString &title, const QString &artist,
                    const QString &name)
{
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty())
        return QString();
    const QString wav = MakeWavClip(dir, seconds, name + QStringLiteral(".src.wav"));
    if (wav.isEmpty())
        return QString();
    const QString raw = QDir(dir).filePath(name + QStringLiteral(".raw.mp3"));
    QProcess p;
    p.start(lame, {QStringLiteral("--silent"), QStringLiteral("-b"), QStringLiteral("64"), wav, raw});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    QFile in(raw);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray mp3 = in.readAll();
    in.close();
    QFile::remove(raw);
    QFile::remove(wav);

    const QString path = QDir(dir).filePath(name);
    QFile out(path);
    const QByteArray all = Id3Tag(title, artist) + mp3;
    if (!out.open(QIODevice::WriteOnly) || out.write(all) != all.size())
        return QString();
    return path;
}

QString MakeGarbageFile(const QString &dir, const QString &name)
{
    QByteArray bytes;
    for (int i = 0; i < 400; ++i)
        bytes += "This line is plain text and no kind of sound or picture.\n";
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}
