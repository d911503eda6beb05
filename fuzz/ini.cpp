// The INI reader and writer on any file: the input is "section=key|section=key"
// (the first key to write, the second to watch), a NUL, then the file's bytes. Keys
// are read as the program reads them (a file that begins with the UTF-8 byte-order
// mark as the configuration, which may be UTF-8); writing the first key must give
// back what was written and must leave the second as it was.
// Seeds: fuzz/seeds/ini data/bin
#include "support/fuzzing.h"

#include "app/iniCLS.h"
#include "platform/cp936.h"
#include "platform/profile.h"

#include <QRegularExpression>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = InputBytes(data, size);
    const qsizetype nul = input.indexOf('\0');
    const QStringList names = rt::FromCP936(nul < 0 ? QByteArray() : input.left(nul)).split(u'|');
    const Name written = NameOf(names.value(0, QStringLiteral("sites=sogou")));
    const Name watched = NameOf(names.value(1, QStringLiteral("network=timeout")));
    const QString path = ScratchPath(QStringLiteral("fuzz.ini"));
    const QByteArray file = nul < 0 ? input : input.mid(nul + 1);
    WriteInputFile(path, file);
    const rt::TextCharsets charsets = file.startsWith(rt::kUtf8Mark) ? rt::TextCharsets::CP936OrUtf8
                                                                     : rt::TextCharsets::CP936Only;

    iniCLS ini;
    ini.SpecifyIni(path, charsets);
    ini.ReadString(written.section, written.key);
    ini.ReadInt(watched.section, watched.key);
    rt::GetPrivateProfileString(written.section, written.key, QStringLiteral("none"), 3, path, charsets);
    const QString before =
        rt::GetPrivateProfileString(watched.section, watched.key, QStringLiteral("\x01"), 4096, path, charsets);

    const QString value = QStringLiteral("v%1").arg(size);
    const bool wrote = ini.WriteString(written.section, written.key, value);
    if (!wrote || !PlainName(written.section) || !PlainName(written.key))
        return 0;
    FUZZ_CHECK(rt::GetPrivateProfileString(written.section, written.key, QString(), 4096, path, charsets) == value);
    const bool same = written.section.compare(watched.section, Qt::CaseInsensitive) == 0 &&
                      written.key.trimmed().compare(watched.key.trimmed(), Qt::CaseInsensitive) == 0;
    if (!same)
        FUZZ_CHECK(rt::GetPrivateProfileString(watched.section, watched.key, QStringLiteral("\x01"), 4096, path,
                                               charsets) == before);
    return 0;
}
