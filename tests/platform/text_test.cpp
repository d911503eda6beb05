// Text operations and numbers at their edges: where a cut or conversion works, and
// where it fails with the error the readers' error handling depends on.
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/text.h"

#include <functional>
#include <gtest/gtest.h>

// Readable texts in failure messages.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Runs op; returns its text, or "#<number>" when it raised a run-time error.
QString Outcome(const std::function<QString()> &op)
{
    // A thrown rt::RuntimeError becomes "#" followed by its number, so a failing case compares as
    // plain text such as "#5" or "#6" next to the ordinary results. Any other exception is not
    // caught here and escapes the test.
    try {
        return op();
    } catch (const rt::RuntimeError &e) {
        return QStringLiteral("#%1").arg(e.number());
    }
}

// Prints integer results in decimal, so positions, counts and character codes compare against
// plain text such as "3" or "-10544".
QString N(qsizetype n)
{
    return QString::number(n);
}
// The 'g' format with 15 significant digits prints whole doubles without a point ("150", "-3"). It
// also hides binary noise beyond that precision, so Val("2d-1") compares as "0.2".
QString D(double d)
{
    return QString::number(d, 'g', 15);
}

// One named check. The label goes into the failure message, and op stays unevaluated until Outcome
// runs it inside its try block, so a throw becomes "#n" instead of aborting the test.
struct Case {
    const char *what;
    std::function<QString()> op;
    QString expected;
};

// EXPECT_EQ does not stop the loop, so every case runs and each failure is labelled with its own
// description.
void RunCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(Outcome(c.op), c.expected) << c.what;
}

} // namespace

// All positions and lengths here are 1-based and counted in QString characters, so each CJK
// character counts as one.
TEST(TextOperations, EdgesAndFailures)
{
    // Indexed from 1: "<td>" starts at 3, 歌名 sits at 7 and 8, and "</td>" spans 9 to 13, so
    // s.size() is 13. For example, InStrRev for "td>" ending by 12 skips the match at 11, which
    // ends at 13, and finds the one at 4.
    const QString s = QStringLiteral("ab<td>歌名</td>");
    // A default-constructed QString, used where empty input has its own result: InStr finds "" at
    // 0, and Split returns no pieces rather than one empty piece.
    const QString empty;
    // A start of 0 or a negative count raises #5. A start beyond the end is not an error and
    // yields 0 or "". Mid at s.size() still returns the last character, ">".
    RunCases({
        // positions
        {"InStr found", [&] { return N(rt::InStr(s, "<td>")); }, "3"},
        {"InStr absent is 0", [&] { return N(rt::InStr(s, "<tr>")); }, "0"},
        {"InStr is case-sensitive", [&] { return N(rt::InStr(s, "<TD>")); }, "0"},
        {"InStr from start", [&] { return N(rt::InStr(4, s, "<")); }, "9"},
        {"InStr start at match", [&] { return N(rt::InStr(9, s, "<")); }, "9"},
        {"InStr start past end", [&] { return N(rt::InStr(99, s, "<")); }, "0"},
        {"InStr start 0 fails", [&] { return N(rt::InStr(0, s, "<")); }, "#5"},
        {"InStr empty marker", [&] { return N(rt::InStr(5, s, "")); }, "5"},
        {"InStr empty in empty", [&] { return N(rt::InStr(empty, "")); }, "0"},
        {"InStrRev last", [&] { return N(rt::InStrRev(s, "td>")); }, "11"},
        {"InStrRev ending before start", [&] { return N(rt::InStrRev(s, "td>", 12)); }, "4"},
        {"InStrRev absent", [&] { return N(rt::InStrRev(s, "x")); }, "0"},
        {"InStrRev start 0 fails", [&] { return N(rt::InStrRev(s, "x", 0)); }, "#5"},
        // first n / last n
        {"Left n = 0", [&] { return rt::Left(s, 0); }, ""},
        {"Left n = length", [&] { return rt::Left(s, s.size()); }, s},
        {"Left n > length", [&] { return rt::Left(s, 999); }, s},
        {"Left n < 0 fails", [&] { return rt::Left(s, -1); }, "#5"},
        {"Right", [&] { return rt::Right(s, 5); }, "</td>"},
        {"Right n < 0 fails", [&] { return rt::Right(s, -1); }, "#5"},
        // n from s
        {"Mid cut", [&] { return rt::Mid(s, 7, 2); }, "歌名"},
        {"Mid to end", [&] { return rt::Mid(s, 7); }, "歌名</td>"},
        {"Mid n = 0", [&] { return rt::Mid(s, 3, 0); }, ""},
        {"Mid fewer left gives the rest", [&] { return rt::Mid(s, 11, 99); }, "td>"},
        {"Mid at last char", [&] { return rt::Mid(s, s.size(), 5); }, ">"},
        {"Mid start past end", [&] { return rt::Mid(s, s.size() + 1, 3); }, ""},
        {"Mid start 0 fails", [&] { return rt::Mid(s, 0, 3); }, "#5"},
        {"Mid n < 0 fails", [&] { return rt::Mid(s, 1, -1); }, "#5"},
        {"Mid start -1 fails", [&] { return rt::Mid(s, -1); }, "#5"},
        // drop n
        {"Drop n = 0", [&] { return rt::Drop(s, 0); }, s},
        {"Drop n < 0", [&] { return rt::Drop(s, -3); }, s},
        {"Drop some", [&] { return rt::Drop(s, 6); }, "歌名</td>"},
        {"Drop n = length", [&] { return rt::Drop(s, s.size()); }, ""},
        {"Drop n > length fails", [&] { return rt::Drop(s, s.size() + 1); }, "#5"},
        // trims: blanks only
        {"Trim blanks only", [] { return rt::Trim(QStringLiteral("  a b \t\r\n ")); }, "a b \t\r\n"},
        {"Trim ideographic space stays", [] { return rt::Trim(QStringLiteral("\u3000a ")); }, "\u3000a"},
        {"LTrim", [] { return rt::LTrim(QStringLiteral("  a  ")); }, "a  "},
        {"RTrim", [] { return rt::RTrim(QStringLiteral("  a  ")); }, "  a"},
        {"Trim all blanks", [] { return rt::Trim(QStringLiteral("   ")); }, ""},
        // case mapping keeps positions
        {"LCase one to one", [] { return rt::LCase(QStringLiteral("ABC歌ÀÉ")); }, "abc歌àé"},
        {"UCase sharp s stays one char", [] { return rt::UCase(QStringLiteral("straße")); }, "STRAßE"},
        {"UCase ligature stays one char", [] { return rt::UCase(QStringLiteral("\uFB01x")); }, "\uFB01X"},
        // split and replace
        {"Split empty gives no pieces", [&] { return N(rt::Split(empty, ";").size()); }, "0"},
        {"Split keeps empty pieces", [] { return rt::Split("a;;b;", ";").join('|'); }, "a||b|"},
        {"Split without separator", [] { return rt::Split("abc", ";").join('|'); }, "abc"},
        {"Replace", [] { return rt::Replace("a&amp;b&amp;", "&amp;", "&"); }, "a&b&"},
        {"Replace empty find", [] { return rt::Replace("abc", "", "x"); }, "abc"},
        {"Space", [] { return rt::Space(3); }, "   "},
        {"Space negative fails", [] { return rt::Space(-1); }, "#5"},
        // characters
        {"Chr 13", [] { return rt::Chr(13); }, "\r"},
        {"Chr two-byte code", [] { return rt::Chr(0xD6D0); }, "中"},
        {"Asc two-byte code is a negative Integer", [] { return N(rt::Asc("中")); }, "-10544"},
        {"Asc empty fails", [] { return N(rt::Asc("")); }, "#5"},
        {"AscW", [] { return N(rt::AscW("中")); }, "20013"},
    });
}

// Conversions round before they check range, and rounding rules differ by operation: CInt, CLng
// and IntDiv round half to even, Format rounds half away from zero, and Int and Fix floor and
// truncate.
TEST(Numbers, ConversionsRoundingAndFormats)
{
    // Worked cases. CInt(32767.5) rounds to 32768 before the range check, so it overflows (#6),
    // while 32766.5 rounds down to 32766. IntDiv rounds its operands first: 7.5 becomes 8 and 2.5
    // becomes 2, giving 4, and a divisor of 0.4 rounds to 0, giving #11. Format(1.05, "0.0") gives
    // "1.1" even though the double 1.05 lies slightly below the half. "&HFFFF" reads as the 16-bit
    // value -1, while "&H10000" needs 32 bits and stays 65536.
    RunCases({
        // 16-bit and 32-bit bounds
        {"CInt 32767", [] { return N(rt::CInt(32767.0)); }, "32767"},
        {"CInt 32768 overflows", [] { return N(rt::CInt(32768.0)); }, "#6"},
        {"CInt -32768", [] { return N(rt::CInt(-32768.0)); }, "-32768"},
        {"CInt -32769 overflows", [] { return N(rt::CInt(-32769.0)); }, "#6"},
        {"CInt 32767.5 rounds up to overflow", [] { return N(rt::CInt(32767.5)); }, "#6"},
        {"CInt 32766.5 rounds to even", [] { return N(rt::CInt(32766.5)); }, "32766"},
        {"CLng 2147483647", [] { return N(rt::CLng(2147483647.0)); }, "2147483647"},
        {"CLng 2147483648 overflows", [] { return N(rt::CLng(2147483648.0)); }, "#6"},
        {"CLng -2147483649 overflows", [] { return N(rt::CLng(-2147483649.0)); }, "#6"},
        {"CInt of a text", [] { return N(rt::CInt(QStringLiteral(" 12.5 "))); }, "12"},
        {"CInt of a non-number", [] { return N(rt::CInt(QStringLiteral("12a"))); }, "#13"},
        {"CDbl of empty", [] { return D(rt::CDbl(QString())); }, "#13"},
        // half to even
        {"round 0.5", [] { return D(rt::RoundHalfEven(0.5)); }, "0"},
        {"round 1.5", [] { return D(rt::RoundHalfEven(1.5)); }, "2"},
        {"round 2.5", [] { return D(rt::RoundHalfEven(2.5)); }, "2"},
        {"round -2.5", [] { return D(rt::RoundHalfEven(-2.5)); }, "-2"},
        {"round -3.5", [] { return D(rt::RoundHalfEven(-3.5)); }, "-4"},
        {"round 2.500001", [] { return D(rt::RoundHalfEven(2.500001)); }, "3"},
        {"Int floors", [] { return D(rt::Int(-2.5)); }, "-3"},
        {"Fix truncates", [] { return D(rt::Fix(-2.5)); }, "-2"},
        // integer division and remainder
        {"IntDiv truncates", [] { return N(rt::IntDiv(7, 2)); }, "3"},
        {"IntDiv negative truncates to zero", [] { return N(rt::IntDiv(-7, 2)); }, "-3"},
        {"IntDiv rounds operands half-even", [] { return N(rt::IntDiv(7.5, 2.5)); }, "4"},
        {"IntDiv by zero", [] { return N(rt::IntDiv(1, 0)); }, "#11"},
        {"IntDiv by 0.4 rounds to zero", [] { return N(rt::IntDiv(1, 0.4)); }, "#11"},
        {"IntDiv operand overflow", [] { return N(rt::IntDiv(3e9, 1)); }, "#6"},
        {"IntDiv quotient overflow", [] { return N(rt::IntDiv(-2147483648.0, -1)); }, "#6"},
        {"Mod sign of dividend", [] { return N(rt::Mod(-7, 3)); }, "-1"},
        {"Mod tenths", [] { return N(rt::Mod(12345 / 100, 10)); }, "3"},
        // Val
        {"Val digits", [] { return D(rt::Val("  123abc")); }, "123"},
        {"Val blanks inside digits", [] { return D(rt::Val(" 1 2\t3\n4")); }, "1234"},
        {"Val decimal", [] { return D(rt::Val("-3.25kb")); }, "-3.25"},
        {"Val second point stops", [] { return D(rt::Val("1.5.3")); }, "1.5"},
        {"Val leading point", [] { return D(rt::Val(".5")); }, "0.5"},
        {"Val exponent", [] { return D(rt::Val("1.5E2x")); }, "150"},
        {"Val D exponent", [] { return D(rt::Val("2d-1")); }, "0.2"},
        {"Val dangling exponent", [] { return D(rt::Val("7e")); }, "7"},
        {"Val no number", [] { return D(rt::Val("abc")); }, "0"},
        {"Val empty", [] { return D(rt::Val("")); }, "0"},
        {"Val sign only", [] { return D(rt::Val("-")); }, "0"},
        {"Val CR is not skipped", [] { return D(rt::Val("\r5")); }, "0"},
        {"Val comma stops", [] { return D(rt::Val("1,000")); }, "1"},
        {"Val time text", [] { return D(rt::Val("03:25")); }, "3"},
        {"Val hex 16-bit", [] { return D(rt::Val("&HFFFF")); }, "-1"},
        {"Val hex 32-bit", [] { return D(rt::Val("&H10000")); }, "65536"},
        {"Val hex lower case", [] { return D(rt::Val("&hff")); }, "255"},
        {"Val octal", [] { return D(rt::Val("&O17")); }, "15"},
        {"Val hex too large", [] { return D(rt::Val("&H1FFFFFFFF")); }, "#6"},
        {"Val huge exponent", [] { return D(rt::Val("1e999")); }, "#6"},
        {"Val tiny exponent", [] { return D(rt::Val("1e-999")); }, "0"},
        // Format
        {"Format 000", [] { return rt::Format(7, "000"); }, "007"},
        {"Format 000 wider", [] { return rt::Format(1234, "000"); }, "1234"},
        {"Format 000 rounds half away", [] { return rt::Format(2.5, "000"); }, "003"},
        {"Format 00", [] { return rt::Format(2, "00"); }, "02"},
        {"Format 00:00", [] { return rt::Format(125, "00:00"); }, "01:25"},
        {"Format 00:00 zero", [] { return rt::Format(0, "00:00"); }, "00:00"},
        {"Format 00:00 wider", [] { return rt::Format(12345, "00:00"); }, "123:45"},
        {"Format 0.0", [] { return rt::Format(12.34, "0.0"); }, "12.3"},
        {"Format 0.0 half up", [] { return rt::Format(2.25, "0.0"); }, "2.3"},
        {"Format 0.0 decimal half", [] { return rt::Format(1.05, "0.0"); }, "1.1"},
        {"Format 0.0 of a single", [] { return rt::Format(double(12.3f), "0.0"); }, "12.3"},
        {"Format 0.0 carry", [] { return rt::Format(9.96, "0.0"); }, "10.0"},
        {"Format 0.0 small", [] { return rt::Format(0.04, "0.0"); }, "0.0"},
        {"Format 0.0 negative", [] { return rt::Format(-1.25, "0.0"); }, "-1.3"},
        {"Format #.## drops zeros", [] { return rt::Format(0.5, "#.##"); }, ".5"},
        {"Format of a number text", [] { return rt::Format(QStringLiteral("3.45"), "0.0"); }, "3.5"},
        {"Format of other text", [] { return rt::Format(QStringLiteral("abc"), "000"); }, "abc"},
    });
}

// Checks that Randomize makes the sequence repeatable and that the random source can be replaced
// and then restored.
TEST(Numbers, RandomSequenceCanBeFixed)
{
    // Seeding with the same value must restart the identical sequence, which is why the replay
    // below can compare with exact equality.
    rt::Randomize(42);
    double first[5];
    // Each draw must fall in the half-open range [0, 1).
    for (double &r : first) {
        r = rt::Rnd();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // Reseeding with 42 rewinds the generator, so the next five draws repeat the recorded ones in
    // order.
    rt::Randomize(42);
    for (double r : first)
        EXPECT_EQ(rt::Rnd(), r);

    // The injected source fixes the draw just below 1: 0.99995 × 10000 = 9999.5, Int floors that
    // to 9999, and adding 1 gives 10000. This is the largest pick of a 1 to 10000 range, so the
    // range's upper end is reachable.
    rt::SetRandomSource([] { return 0.99995; });
    EXPECT_EQ(int(rt::Int(rt::Rnd() * 10000)) + 1, 10000);
    // An empty function removes the injected source. Without this line, the fixed 0.99995 would
    // make the two draws below equal.
    rt::SetRandomSource({});
    // Two consecutive draws that differ show that a varying source is back in use.
    const double a = rt::Rnd(), b = rt::Rnd();
    EXPECT_NE(a, b);
}
