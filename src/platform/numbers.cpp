/*
 * Turns text into numbers and numbers into text, with rounding, integer arithmetic and a random
 * generator. Val reads the longest numeric start of a string and skips spaces, tabs and newlines
 * anywhere in it. IsNumeric, CDbl and Format of a string go through parseWhole, which needs the
 * whole string, trimmed of spaces, to be a number. Both paths use readRadix for "&H"/"&O" numbers
 * and scanDecimal for decimals; scanDecimal gathers ASCII text and hands it to std::from_chars.
 * Rnd steps a 24-bit state held in one static RandomState, unless SetRandomSource has put a
 * function in its place.
 */
#include "numbers.h"

#include "rterror.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace rt {
namespace {

// Val skips these characters anywhere, but trimBlanks, and so parseWhole, removes only spaces, so
// a string such as "5\t" is not numeric.
bool isIgnoredInVal(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The value of "&H" / "&O" digits: 16-bit while it fits 16 bits, 32-bit while it fits
// 32 bits, both read as signed; larger values overflow.
double radixValue(quint64 v)
{
    // The digits read as a signed value of the smallest width that holds them: 0xFFFF gives -1,
    // 0x10000 gives 65536, 0xFFFFFFFF gives -1.
    if (v <= 0xFFFFu)
        return double(qint16(quint16(v)));
    if (v <= 0xFFFFFFFFu)
        return double(qint32(quint32(v)));
    Raise(errOverflow, QStringLiteral("number too large"));
}

// Reads "&H..." or "&O..." at text[i] (pointing at '&'); returns false when there is
// no such prefix. skipBlanks lets ignored characters sit between the digits (Val).
bool readRadix(const QString &text, qsizetype &i, bool skipBlanks, double &value, bool &anyDigit)
{
    const qsizetype n = text.size();
    // Needs both '&' and a letter after it; a lone trailing '&' returns false and leaves i where
    // it was.
    if (i + 1 >= n || text[i].unicode() != u'&')
        return false;
    const char16_t p = text[i + 1].unicode();
    int radix = 0;
    if (p == u'h' || p == u'H')
        radix = 16;
    else if (p == u'o' || p == u'O')
        radix = 8;
    else
        return false;
    // From here the prefix counts as read: "&H" with no digits returns true with value 0 and
    // anyDigit false, which parseWhole rejects and Val returns as 0.
    i += 2;
    quint64 v = 0;
    anyDigit = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (skipBlanks && isIgnoredInVal(c))
            continue;
        const int d = hexDigit(c);
        // A digit outside the radix ends the scan: "&O78" reads 7 and stops at the 8.
        if (d < 0 || d >= radix)
            break;
        anyDigit = true;
        v = v * radix + d;
        // Checked after each digit, so v never grows past 0xFFFFFFFF * 16 + 15 and the 64-bit sum
        // cannot wrap.
        if (v > 0xFFFFFFFFull)
            Raise(errOverflow, QStringLiteral("number too large"));
    }
    value = radixValue(v);
    return true;
}

// Parses a decimal number (digits, one ".", exponent E/D) already gathered as ASCII.
double parseDecimal(const std::string &mantissa, const std::string &exponent, bool negative)
{
    // A 'D' exponent has already become "e" here, because scanDecimal keeps only the exponent's
    // sign and digits.
    std::string text = mantissa;
    if (!exponent.empty())
        text += "e" + exponent;
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // An out-of-range result is sorted by the exponent's sign: "1e-400" gives 0 and "1e400" raises
    // an overflow.
    if (res.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large does not fit a double.
        if (!exponent.empty() && exponent[0] == '-')
            return 0.0;
        Raise(errOverflow, QStringLiteral("number too large"));
    }
    if (res.ec != std::errc())
        return 0.0;
    if (std::isinf(v))
        Raise(errOverflow, QStringLiteral("number too large"));
    return negative ? -v : v;
}

// Scans a decimal number from text[i]. With skipBlanks, ignored characters may sit
// anywhere (Val); without, the scan stops at them. Returns whether any digit was read.
bool scanDecimal(const QString &text, qsizetype &i, bool skipBlanks, double &value)
{
    const qsizetype n = text.size();
    auto skip = [&] {
        while (skipBlanks && i < n && isIgnoredInVal(text[i].unicode()))
            ++i;
    };
    bool negative = false;
    skip();
    // One sign is taken, after any leading blanks; with skipBlanks, "- 5" reads as -5.
    if (i < n && (text[i].unicode() == u'+' || text[i].unicode() == u'-')) {
        negative = text[i].unicode() == u'-';
        ++i;
    }
    std::string mantissa;
    bool point = false;
    bool anyDigit = false;
    for (;;) {
        skip();
        if (i >= n)
            break;
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            mantissa += char(c);
            anyDigit = true;
        } else if (c == u'.' && !point) {
            mantissa += '.';
            point = true;
        } else {
            break;
        }
        ++i;
    }
    std::string exponent;
    // The exponent is read with the separate index j and kept only when it has a digit, so "5E" or
    // "5E+" leaves i on the 'E' with value 5. parseWhole then fails, because i does not reach the
    // end.
    if (anyDigit && i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
            qsizetype j = i + 1;
            auto skipJ = [&] {
                while (skipBlanks && j < n && isIgnoredInVal(text[j].unicode()))
                    ++j;
            };
            skipJ();
            std::string e;
            if (j < n && (text[j].unicode() == u'+' || text[j].unicode() == u'-')) {
                e += char(text[j].unicode());
                ++j;
            }
            bool expDigit = false;
            for (;;) {
                skipJ();
                if (j >= n || !isDigit(text[j].unicode()))
                    break;
                e += char(text[j].unicode());
                expDigit = true;
                ++j;
            }
            if (expDigit) {
                exponent = e;
                i = j;
            }
        }
    }
    // A lone sign or point reads no digit; the result is 0 and false.
    if (!anyDigit) {
        value = 0.0;
        return false;
    }
    if (mantissa == ".")
        mantissa = "0";
    value = parseDecimal(mantissa, exponent, negative);
    return true;
}

bool isBlankOnly(char16_t c)
{
    return c == u' ';
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlankOnly(s[b].unicode()))
        ++b;
    while (e > b && isBlankOnly(s[e - 1].unicode()))
        --e;
    return s.mid(b, e - b);
}

// Parses the whole of s as a number; false when s is not numeric.
bool parseWhole(const QString &s, double &value)
{
    const QString t = trimBlanks(s);
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool any = false;
    // A radix number must have digits and use the whole text: "&HFF" gives 255, "&HFFFF" gives -1
    // and "&HFG" fails.
    if (readRadix(t, i, false, value, any))
        return any && i == t.size();
    return scanDecimal(t, i, false, value) && i == t.size();
}

// --- random numbers ---------------------------------------------------------------

struct RandomState {
    quint32 seed = 0x50000; // the generator's customary start value
    std::function<double()> source;
};

RandomState &randomState()
{
    static RandomState s;
    return s;
}

} // namespace

// Never raises on text that is not a number: Val(" 1 2 3abc") is 123 and Val("&H 1F") is 31.
// Overflow errors from readRadix or parseDecimal still propagate.
double Val(const QString &s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && isIgnoredInVal(s[i].unicode()))
        ++i;
    double value = 0.0;
    bool any = false;
    if (readRadix(s, i, true, value, any))
        return value;
    scanDecimal(s, i, true, value);
    return value;
}

bool IsNumeric(const QString &s)
{
    double v;
    // An overflow raised while parsing makes the text count as not numeric.
    try {
        return parseWhole(s, v);
    } catch (const RuntimeError &) {
        return false; // too large to be held
    }
}

double CDbl(const QString &s)
{
    double v = 0.0;
    if (!parseWhole(s, v))
        Raise(errTypeMismatch, QStringLiteral("not a number"));
    return v;
}

// Moves a tie to the even neighbour: 2.5 rounds to 3, which is 0.5 off, so the result is 2 *
// round(1.25) = 2. Likewise -2.5 gives -2 and 3.5 gives 2 * round(1.75) = 4.
double RoundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double r = std::round(x); // halves away from zero
    if (std::fabs(r - x) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return r;
}

Integer CInt(double x)
{
    const double r = RoundHalfEven(x);
    // The negated test also rejects NaN. 32767.5 rounds to 32768 and overflows, while 32766.5
    // rounds to 32766 and fits.
    if (!(r >= -32768.0 && r <= 32767.0))
        Raise(errOverflow, QStringLiteral("Integer overflow"));
    return Integer(r);
}

Long CLng(double x)
{
    const double r = RoundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Raise(errOverflow, QStringLiteral("Long overflow"));
    return Long(r);
}

Integer CInt(const QString &s)
{
    return CInt(CDbl(s));
}
Long CLng(const QString &s)
{
    return CLng(CDbl(s));
}

double Int(double x)
{
    return std::floor(x);
}
double Fix(double x)
{
    return std::trunc(x);
}

// Both operands are rounded half to even first, and the quotient truncates toward zero:
// IntDiv(7.5, 2) is 8 / 2 = 4, and -7 / 2 is -3. Only -2147483648 / -1 exceeds the Long range.
Long IntDiv(double a, double b)
{
    const qint64 x = CLng(a);
    const qint64 y = CLng(b);
    if (y == 0)
        Raise(errDivisionByZero, QStringLiteral("division by zero"));
    const qint64 q = x / y;
    if (q > std::numeric_limits<Long>::max())
        Raise(errOverflow, QStringLiteral("Long overflow"));
    return Long(q);
}

// The remainder takes the dividend's sign: Mod(-7, 3) is -1. The 64-bit operands keep -2147483648
// % -1 from trapping.
Long Mod(double a, double b)
{
    const qint64 x = CLng(a);
    const qint64 y = CLng(b);
    if (y == 0)
        Raise(errDivisionByZero, QStringLiteral("division by zero"));
    return Long(x % y);
}

// The pattern splits at its first '.'; '0' and '#' are placeholders and every other character is
// copied as it stands. decimals counts the placeholders after the point.
QString Format(double value, const QString &pattern)
{
    const qsizetype pointAt = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = pointAt < 0 ? pattern : pattern.left(pointAt);
    const QString fracPattern = pointAt < 0 ? QString() : pattern.mid(pointAt + 1);
    auto isPlaceholder = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    int decimals = 0;
    for (QChar c : fracPattern)
        decimals += isPlaceholder(c) ? 1 : 0;

    if (!std::isfinite(value))
        return QString::number(value);

    // The value as 15 significant decimal digits, then rounded in decimal to the
    // pattern's decimals, a half away from zero.
    char buf[64];
    // "%.14e" gives 15 significant digits. For 1234.5, digits becomes "123450000000000" with exp10
    // 3, so pointPos is 4, and "0.0" makes keep 5.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    int pointPos = exp10 + 1; // digits before the decimal point
    const int keep = pointPos + decimals;
    // A negative keep means the value lies below half of the last decimal: 0.0004 with "0.00"
    // gives exp10 -4 and keep -1, so every digit is zero. With keep 0, 0.006 and "0.00" round up
    // to an inserted '1' and pointPos -1, giving ".01".
    if (keep < 0) {
        digits.clear();
    } else if (keep < int(digits.size())) {
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int k = keep - 1;
            for (; k >= 0; --k) {
                if (digits[size_t(k)] == '9') {
                    digits[size_t(k)] = '0';
                } else {
                    ++digits[size_t(k)];
                    break;
                }
            }
            // The carry runs out of digits: 9.96 with "0.0" turns "99" into "00", inserts '1' and
            // raises pointPos to 2, which gives "10.0".
            if (k < 0) {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    } else {
        // Pads with zeros when the pattern asks for more digits than the 15 available. After this
        // step fracDigits always holds exactly decimals characters, the length the fraction loop
        // indexes.
        digits.append(size_t(keep) - digits.size(), '0');
    }
    std::string intDigits, fracDigits;
    if (keep < 0) {
        fracDigits.assign(size_t(decimals), '0');
    } else if (pointPos <= 0) {
        fracDigits = std::string(size_t(-pointPos), '0') + digits;
    } else {
        intDigits = digits.substr(0, size_t(pointPos));
        fracDigits = digits.substr(size_t(pointPos));
    }
    // Leading zeros go, so '#' shows nothing for a zero whole part ("#.0" gives ".5"), while '0'
    // placeholders put a zero back.
    const size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
    // Keeps a negative value that rounds to zero from printing as "-0.00".
    const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;

    // Whole part: placeholders filled from the right.
    qsizetype leftmost = -1;
    // The leftmost placeholder takes every digit that is left, so 12345 with "#,##0" gives
    // "12,345".
    for (qsizetype i = 0; i < intPattern.size(); ++i) {
        if (isPlaceholder(intPattern[i])) {
            leftmost = i;
            break;
        }
    }
    QString whole;
    int next = int(intDigits.size()) - 1;
    for (qsizetype i = intPattern.size() - 1; i >= 0; --i) {
        const QChar c = intPattern[i];
        if (!isPlaceholder(c)) {
            whole.prepend(c);
        } else if (i == leftmost && next >= 0) {
            whole.prepend(QString::fromLatin1(intDigits.data(), next + 1));
            next = -1;
        } else if (next >= 0) {
            whole.prepend(QLatin1Char(intDigits[size_t(next--)]));
        } else if (c == QLatin1Char('0')) {
            whole.prepend(QLatin1Char('0'));
        }
    }
    // A pattern with no whole-part placeholder still shows the whole digits: 12.5 with ".00" gives
    // "12.50".
    if (leftmost < 0 && next >= 0)
        whole.prepend(QString::fromLatin1(intDigits.data(), next + 1));

    // Fraction: placeholders filled from the left; trailing zeros of "#" dropped.
    QString frac;
    if (pointAt >= 0) {
        std::string fd = fracDigits;
        // Trailing '#' digits are dropped only while they are '0', counting from the right; a '0'
        // placeholder stops the dropping. With "0.0#", 1.5 gives "1.5" and 1.25 gives "1.25".
        int lastKept = decimals - 1;
        {
            int k = decimals - 1;
            for (qsizetype i = fracPattern.size() - 1; i >= 0 && k >= 0; --i) {
                if (!isPlaceholder(fracPattern[i]))
                    continue;
                if (fracPattern[i] == QLatin1Char('#') && fd[size_t(k)] == '0') {
                    lastKept = k - 1;
                    --k;
                } else {
                    break;
                }
            }
        }
        frac = QStringLiteral(".");
        int k = 0;
        for (QChar c : fracPattern) {
            if (isPlaceholder(c)) {
                if (k <= lastKept)
                    frac += QLatin1Char(fd[size_t(k)]);
                ++k;
            } else {
                frac += c;
            }
        }
    }
    QString out = whole + frac;
    if (value < 0 && !isZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Text that is not numeric, or is too large, comes back unchanged.
QString Format(const QString &value, const QString &pattern)
{
    double v = 0.0;
    bool numeric = false;
    try {
        numeric = parseWhole(value, v);
    } catch (const RuntimeError &) {
        numeric = false;
    }
    return numeric ? Format(v, pattern) : value;
}

double Rnd()
{
    RandomState &st = randomState();
    if (st.source)
        return st.source();
    // The product wraps in 32 bits, which leaves the low 24 bits unchanged; the mask keeps seed
    // below 2^24, so the result lies in [0, 1).
    st.seed = (st.seed * 1140671485u + 12820163u) & 0xFFFFFFu;
    return double(st.seed) / 16777216.0;
}

void Randomize()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    // Only the low 32 bits of the mixed clock counts are kept, so the double holds them exactly.
    Randomize(double(now & 0xFFFFFFFF));
}

void Randomize(double seed)
{
    // Mix the bits of the seed's double into the 24-bit state.
    quint64 bits;
    // Mixes the seed's bit pattern, so doubles that differ only slightly give different states;
    // the same seed always restarts the same sequence.
    std::memcpy(&bits, &seed, sizeof bits);
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdull;
    bits ^= bits >> 33;
    RandomState &st = randomState();
    st.seed = quint32(bits) & 0xFFFFFFu;
}

void SetRandomSource(std::function<double()> source)
{
    // Once set, Rnd returns this function's values and ignores the seed until an empty function is
    // set; Randomize still changes the seed in the meantime.
    randomState().source = std::move(source);
}

} // namespace rt
