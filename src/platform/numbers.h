// Numbers as the program computes with them: reading numbers out of text, the 16-bit
// Integer and 32-bit Long with their overflow errors, rounding half to even, integer
// division, the number formats and the random numbers.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace rt {

using Integer = qint16;
using Long = qint32;

// The number at the start of s: blanks, tabs and line feeds are ignored wherever they
// are; an optional sign; digits with at most one "."; an exponent "E" or "D" with an
// optional sign; or "&H" (hexadecimal) / "&O" (octal) digits, which read as a 16-bit
// value with up to 4 hex (6 octal) digits and as a 32-bit value above that.
// Reading stops at the first character that cannot continue the number; no number
// at all gives 0. A value too large for a double raises errOverflow.
double Val(const QString &s);

// True when s, without surrounding blanks, is a whole number text (sign, digits, one
// ".", exponent; or &H / &O digits). "" is not numeric.
bool IsNumeric(const QString &s);

// A number text converted as the program's implicit conversions do: surrounding
// blanks allowed, otherwise the whole text must be a number (IsNumeric), else
// errTypeMismatch.
double CDbl(const QString &s);

// The nearest whole number, a half going to the even neighbour (0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -2.5 -> -2).
double RoundHalfEven(double x);

// Checked conversions: rounded half to even, outside the type's range errOverflow.
Integer CInt(double x);
Long CLng(double x);
Integer CInt(const QString &s); // via CDbl
Long CLng(const QString &s);

// The largest whole number not above x (Int(-2.5) = -3) / x with its fraction cut
// off (Fix(-2.5) = -2).
double Int(double x);
double Fix(double x);

// Integer division a \ b: both operands rounded half to even to a Long first
// (errOverflow when they do not fit), the quotient truncated towards zero; b of 0
// raises errDivisionByZero; a quotient that does not fit a Long raises errOverflow.
Long IntDiv(double a, double b);
// The remainder of the same division; its sign is the sign of a.
Long Mod(double a, double b);

// A number written by a digit pattern: "0" is a digit that is always written, "#" a
// digit written only when significant, "." the decimal point; every other character
// (":" included) is written as it stands. Digits fill the placeholders of the whole
// part from the right; digits that do not fit go before the leftmost placeholder.
// The value is rounded to the pattern's decimals, a half away from zero.
// Format(7, "000") = "007", Format(125, "00:00") = "01:25", Format(2.25, "0.0") = "2.3".
QString Format(double value, const QString &pattern);
// A number text is formatted as its number; any other text comes back unchanged.
QString Format(const QString &value, const QString &pattern);

// The next random number, 0 <= r < 1.
double Rnd();
// Seeds the random numbers from the clock / from the given seed.
void Randomize();
void Randomize(double seed);
// Tests fix the sequence: every Rnd() returns source(); an empty source restores the
// program's own generator.
void SetRandomSource(std::function<double()> source);

} // namespace rt
