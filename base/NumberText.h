// Numbers to text and text to numbers, the same whatever the user's locale:
// the full stop is the decimal separator and exponents carry a sign and three digits.
#pragma once

#include <cstdint>
#include <string>

namespace qwk {

// The decimal grammar every number reader of the system shares. Each scanner
// skips leading white space, reads the longest prefix of its form from
// [begin, end), stores the value (0 without such a prefix) and returns the end
// of what it read (begin when it read no number).
//  - real: optional sign, digits with at most one full stop, optional
//    exponent (e or E, optional sign, digits); no hex, inf or nan
//  - integer: optional sign and decimal digits, wrapping in 32 bits
//  - unsigned: optional sign (which negates), for base 16 an optional "0x",
//    digits of the base; a value beyond 32 bits gives 4294967295
const wchar_t* scanReal(const wchar_t* begin, const wchar_t* end, double& value);
const char* scanReal(const char* begin, const char* end, double& value);
const wchar_t* scanInt(const wchar_t* begin, const wchar_t* end, int32_t& value);
const char* scanInt(const char* begin, const char* end, int32_t& value);
const wchar_t* scanUnsigned(const wchar_t* begin, const wchar_t* end, int base, uint32_t& value);

int32_t textToInt(const std::wstring& text);
// The leading integer as textToInt reads it, but held at the 32-bit limits
// instead of wrapping: the rule for integers the user types into a field.
int32_t textToIntClamped(const std::wstring& text);
int32_t hexTextToInt(const std::wstring& text);
double textToDouble(const std::wstring& text);
double textToReal(const std::wstring& text);

std::wstring boolToText(bool value);
std::wstring intToText(int32_t value);
std::wstring longToText(int32_t value);
// Upper-case digits without prefix; negative values as 32-bit two's complement.
std::wstring intToHexText(int32_t value);

// Six significant digits in the general form; scientific with six decimals
// above 100000 and below -1000000.
std::wstring doubleToText(double x);
std::wstring doubleToTextPrecision(double x, int precision);
// Rounds to the given number of decimals (a half goes up) and writes the
// result with six significant digits, trailing zeros dropped.
std::wstring roundFloatToText(float x, int decimals);
// Sign, integer part and exactly that many decimals, rounded; an exact zero
// gives "0" (the colour-swatch text and the position toolbar show this form).
std::wstring floatToFixedText(double x, int decimals);

// The formatting primitives behind the writers above, appending narrow text.
// Exponents are padded to a sign and at least three digits.
void appendGeneral(std::string& out, double x, int significantDigits);
void appendScientific(std::string& out, double x, int decimals);
void appendFixed(std::string& out, double x, int decimals);
// The general form at the precision of the shortest text that reads back to
// exactly x, but never below six digits; so a value that six digits carry is
// written as appendGeneral (out, x, 6) writes it. Infinities and NaN as there.
void appendExact(std::string& out, double x);
std::wstring exactDoubleToText(double x);

// The writers' fast form of a single-precision number: exactly the text of
// appendGeneral (out, x, 6), made without the general formatter for the
// magnitudes files hold most. formatGeneral6 writes it from first on, into
// at most kGeneral6Room bytes, and returns its end.
constexpr int kGeneral6Room = 40;
char* formatGeneral6(char* first, double x);
void appendGeneral6(std::string& out, double x);

// How many digits a written real keeps: six significant digits (what the
// user reads), or the shortest text that reads back to exactly the stored
// double, or to exactly the stored single-precision number (x holds a float
// widened to double; the text read as a double and narrowed gives it back).
// The exact forms lay the digits out as the general form does at that
// precision but never below six digits, so a value that six digits carry is
// written as the six-digit form writes it.
enum class RealDigits { Six, Exact, ExactFloat };

// The text of x in that form, written from first on into at most kRealRoom
// bytes; returns its end. The one rule every writer of reals shares.
constexpr int kRealRoom = 64;
char* formatReal(char* first, double x, RealDigits digits);
void appendReal(std::string& out, double x, RealDigits digits);

// The decimal text of an integer (as std::to_chars writes it), written from first on into
// at most kInt32Room bytes; returns its end.
constexpr int kInt32Room = 11;
char* formatInt32(char* first, int32_t value);

} // namespace qwk
