/*
 * String helpers that count positions from 1 and raise errInvalidCall on arguments outside their
 * range, rather than clamping them. Blanks are U+0020 alone. Case mapping keeps each character's
 * length in UTF-16 units. Chr and Asc go through code page 936 bytes, while ChrW and AscW use
 * UTF-16 units; all four give and take codes as signed 16-bit values.
 */
#include "text.h"

#include "cp936.h"
#include "rterror.h"

namespace rt {
namespace {

// Never returns, so a caller's check needs no return after it.
[[noreturn]] void invalidCall(const char *what)
{
    Raise(errInvalidCall, QString::fromLatin1(what));
}

// Tabs and other white space are not blanks and survive LTrim, RTrim and Trim.
bool isBlank(QChar c)
{
    return c.unicode() == 0x20;
}

// Maps each code point in place. A mapped value that would change between one and two UTF-16 units
// is dropped and the character stays as it was, so the result is always as long as the input. A
// lone surrogate is mapped as itself.
template <class MapCodePoint>
QString mapOneToOne(const QString &s, MapCodePoint map)
{
    QString out(s);
    QChar *d = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            const char32_t cp = QChar::surrogateToUcs4(u, d[i + 1].unicode());
            const char32_t m = map(cp);
            if (QChar::requiresSurrogates(m)) {
                d[i] = QChar(QChar::highSurrogate(m));
                d[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            ++i;
            continue;
        }
        const char32_t m = map(char32_t(u));
        if (!QChar::requiresSurrogates(m))
            d[i] = QChar(char16_t(m));
    }
    return out;
}

} // namespace

qsizetype InStr(const QString &s, const QString &m)
{
    return InStr(1, s, m);
}

// Returns a position from 1, or 0 when there is no match: InStr(2, "abcabc", "c") searches from
// index 1, finds index 2 and returns 3. An empty m gives start while start lies within s.
qsizetype InStr(qsizetype start, const QString &s, const QString &m)
{
    if (start < 1)
        invalidCall("InStr: start below 1");
    if (start > s.size())
        return 0;
    if (m.isEmpty())
        return start;
    return s.indexOf(m, start - 1, Qt::CaseSensitive) + 1;
}

// A start of -1 stands for the end of s. For "abcabc", "bc" and start 4, lastIndexOf searches back
// from index 2 and finds index 1, so the result is 2.
qsizetype InStrRev(const QString &s, const QString &m, qsizetype start)
{
    if (start == 0 || start < -1)
        invalidCall("InStrRev: bad start");
    if (start == -1)
        start = s.size();
    if (start > s.size())
        return 0;
    if (m.isEmpty())
        return start;
    // An m longer than start cannot end within it, and this check keeps lastIndexOf's from-index
    // non-negative.
    if (m.size() > start)
        return 0;
    // The match must end at or before position start.
    return s.lastIndexOf(m, start - m.size(), Qt::CaseSensitive) + 1;
}

QString Left(const QString &s, qsizetype n)
{
    if (n < 0)
        invalidCall("Left: negative length");
    return n >= s.size() ? s : s.left(n);
}

QString Right(const QString &s, qsizetype n)
{
    if (n < 0)
        invalidCall("Right: negative length");
    return n >= s.size() ? s : s.right(n);
}

QString Mid(const QString &s, qsizetype start)
{
    if (start < 1)
        invalidCall("Mid: start below 1");
    if (start > s.size())
        return QString();
    return start == 1 ? s : s.mid(start - 1);
}

QString Mid(const QString &s, qsizetype start, qsizetype n)
{
    if (start < 1)
        invalidCall("Mid: start below 1");
    if (n < 0)
        invalidCall("Mid: negative length");
    if (start > s.size())
        return QString();
    // The length is clamped to what remains: with 5 characters, start 4 and n 10, two are taken.
    return s.mid(start - 1, qMin(n, s.size() - start + 1));
}

QString Drop(QString s, qsizetype n)
{
    if (n <= 0)
        return s;
    // Dropping fewer or exactly all characters is allowed; dropping more raises.
    if (n > s.size())
        invalidCall("drop past the end");
    if (n == s.size()) {
        s.clear();
        return s;
    }
    // On an unshared string this only advances the start of the text.
    s.remove(0, n);
    return s;
}

QString LTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i == 0 ? s : s.mid(i);
}

QString RTrim(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && isBlank(s[e - 1]))
        --e;
    return e == s.size() ? s : s.left(e);
}

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString UCase(const QString &s)
{
    return mapOneToOne(s, [](char32_t c) { return QChar::toUpper(c); });
}

QString LCase(const QString &s)
{
    return mapOneToOne(s, [](char32_t c) { return QChar::toLower(c); });
}

// An empty s gives no parts at all, not one empty part; empty parts between delimiters are kept.
QStringList Split(const QString &s, const QString &delim)
{
    if (s.isEmpty())
        return {};
    if (delim.isEmpty())
        return {s};
    return s.split(delim, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Replace(const QString &s, const QString &find, const QString &repl)
{
    // An empty find would match everywhere, so the text is returned unchanged.
    if (find.isEmpty() || s.isEmpty())
        return s;
    QString out(s);
    out.replace(find, repl, Qt::CaseSensitive);
    return out;
}

QString Space(qsizetype n)
{
    return String(n, QChar(0x20));
}

QString String(qsizetype n, QChar ch)
{
    if (n < 0)
        invalidCall("negative count");
    return QString(n, ch);
}

QString Chr(int code)
{
    if (code < -32768 || code > 65535)
        invalidCall("Chr: code out of range");
    // A negative code stands for its 16-bit value, so -1 is 0xFFFF, as Asc returns it.
    const unsigned u = unsigned(code) & 0xFFFFu;
    if (u < 0x80)
        return QString(QChar(char16_t(u)));
    QByteArray bytes;
    if (u > 0xFF)
        bytes.append(char(u >> 8));
    bytes.append(char(u & 0xFF));
    return FromCP936(bytes);
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        invalidCall("ChrW: code out of range");
    return QString(QChar(char16_t(unsigned(code) & 0xFFFFu)));
}

int Asc(const QString &s)
{
    if (s.isEmpty())
        invalidCall("Asc of an empty text");
    // A surrogate pair is passed whole so that ToCP936 sees the full character.
    const qsizetype units = (s[0].isHighSurrogate() && s.size() > 1) ? 2 : 1;
    const QByteArray b = ToCP936(QStringView(s).left(units));
    int code = static_cast<unsigned char>(b.at(0));
    if (b.size() > 1) {
        // Lead and trail bytes form one code, folded into the signed range: C7 E7 is 51175, which
        // becomes -14361.
        code = (code << 8) | static_cast<unsigned char>(b.at(1));
        if (code > 32767)
            code -= 65536;
    }
    return code;
}

int AscW(const QString &s)
{
    if (s.isEmpty())
        invalidCall("AscW of an empty text");
    // The same signed folding applies to UTF-16 units: U+8DEF is 36335, which becomes -29201.
    int code = s[0].unicode();
    return code > 32767 ? code - 65536 : code;
}

} // namespace rt
