// The INI reader and writer on any file: the input is "section=key|section=key|how"
// (the first key to write, the second to watch, and how), a NUL, then the file's bytes.
// The first letter of "how" names the file as the program names its INI files: "c"
// as the configuration (config.ini, code page 936 or UTF-8), anything else as the
// sites (sites.ini, code page 936 alone); the number after it chooses the value
// written, code page 936 holding it or not. Writing the first key must give back what
// was written (in code page 936 alone, what the code page makes of it) and must leave
// the second as it was, but where the write changed the character set of a file whose
// text held U+FFFD (bytes that were not valid in it, or the character itself): code page
// 936 writes that character "?", and a code page 936 file turns UTF-8 each line as the
// code page reads it, so a byte pair the format took for one character (a lead byte
// before "=") may read as two. A file read line by line is held in UTF-8 where code page
// 936 cannot hold its text.
// Seeds: fuzz/seeds/ini data/bin
#include "support/fuzzing.h"

#include "app/iniCLS.h"
#include "platform/cp936.h"
#include "platform/filecharsets.h"
#include "platform/profile.h"

#include <QFile>
#include <QRegularExpression>
#include <iterator>

namespace {

struct Name {
    QString section, key;
};

Name NameOf(const QString &text)
{
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return {text, text};
    return {text.left(eq), text.mid(eq + 1)};
}

// Names that the file format can hold as they are.
bool PlainName(const QString &name)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    return plain.match(name).hasMatch();
}

// The values written: code page 936 holds the first three, not the others.
const char *const kValues[] = {"v", "晴天", "Café", "Größe", "Coração", "a🎵b"};

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The character set the configuration holds a file's text in: its own where it is read
// in one, else (a file read line by line) UTF-8 where code page 936 cannot hold its text.
rt::TextEncoding HeldIn(const QByteArray &bytes, rt::TextCharsets charsets)
{
    const rt::FileText text = rt::TextOfFile(bytes, charsets);
    if (text.lines == rt::LineCharsets::AllAlike)
        return text.encoding;
    return rt::EncodingToWrite(rt::DecodeFileText(text));
}

// True when the file's text holds U+FFFD.
bool HoldsReplacement(const QByteArray &bytes, rt::TextCharsets charsets)
{
    const rt::FileText text = rt::TextOfFile(bytes, charsets);
    return rt::DecodeText(text.bytes, text.encoding).contains(QChar(0xFFFD));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = InputBytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    const QStringList names = rt::FromCP936(nul < 0 ? QByteArray() : input.left(nul)).split(u'|');
    const Name written = NameOf(names.value(0, QStringLiteral("sites=sogou")));
    const Name watched = NameOf(names.value(1, QStringLiteral("network=timeout")));
    const QString how = names.value(2, QStringLiteral("c"));
    const bool configuration = how.startsWith(u'c');
    const rt::TextCharsets charsets = configuration ? rt::TextCharsets::CP936OrUtf8 : rt::TextCharsets::CP936Only;
    const QString path = ScratchPath(configuration ? QStringLiteral("config.ini") : QStringLiteral("sites.ini"));
    const QByteArray file = nul < 0 ? input : input.mid(nul + 1);
    WriteInputFile(path, file);

    iniCLS ini;
    ini.SpecifyIni(path, charsets);
    ini.ReadString(written.section, written.key);
    ini.ReadInt(watched.section, watched.key);
    rt::GetPrivateProfileString(written.section, written.key, QStringLiteral("none"), 3, path, charsets);
    const QString before =
        rt::GetPrivateProfileString(watched.section, watched.key, QStringLiteral("\x01"), 4096, path, charsets);

    const uint choice = how.mid(1).toUInt() % std::size(kValues);
    const QString value = QString::fromUtf8(kValues[choice]) + QString::number(size);
    const bool wrote = ini.WriteString(written.section, written.key, value);
    if (!wrote || !PlainName(written.section) || !PlainName(written.key))
        return 0;
    const QString kept = configuration ? value : rt::FromCP936(rt::ToCP936(value));
    FUZZ_CHECK(rt::GetPrivateProfileString(written.section, written.key, QString(), 4096, path, charsets) == kept);
    const bool same = written.section.compare(watched.section, Qt::CaseInsensitive) == 0 &&
                      written.key.trimmed().compare(watched.key.trimmed(), Qt::CaseInsensitive) == 0;
    const bool turned = HeldIn(file, charsets) != HeldIn(ReadBytes(path), charsets);
    if (!same && !(turned && HoldsReplacement(file, charsets)))
        FUZZ_CHECK(rt::GetPrivateProfileString(watched.section, watched.key, QStringLiteral("\x01"), 4096, path,
                                               charsets) == before);
    return 0;
}
