#pragma once
// Values and texts as the handlers see them. Texts are UTF-8 in memory; wherever a length or a
// position is counted, it counts the bytes the text has in GBK (through GB18030), so a Chinese
// character counts two. No operation ever cuts a character in half.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// A field or property value: a 32-bit integer, a double or a text.
using Value = std::variant<std::int32_t, double, std::string>;

// The text paths of the conversions below, for a text read where it is.
namespace text_detail {
double LeadingNumber(std::string_view text);
std::int32_t LeadingInteger(std::string_view text);
}  // namespace text_detail

// The longest leading decimal number of a text (after full-width digits, signs, comma and point
// are made single-byte; leading blanks allowed; an exponent included), 0 when the text begins
// with no number. The whole part may be grouped in threes by commas ("3,500.00" is 3500, "3,50"
// is 3): the longest well-formed grouping counts. A number value converts exactly.
double ToDouble(const Value& value);

// A double as "%.13g" (never "-0"), an integer as its decimal digits, a text unchanged.
std::string ToText(const Value& value);

// A double truncated toward zero and clamped to the 32-bit range (NaN gives 0); a text read as
// its leading integer (leading blanks and a sign allowed, full-width digits made single-byte),
// clamped likewise, 0 when it begins with no number.
std::int32_t ToInteger(const Value& value);

// The same three for a std::string, which is read where it is instead of being copied into a
// Value first. Only a std::string argument takes these: a literal or a number still becomes a
// Value, so that no 0 is ever taken for a null text.
template <std::same_as<std::string> Text>
double ToDouble(const Text& text) {
    return text_detail::LeadingNumber(text);
}
template <std::same_as<std::string> Text>
std::string ToText(const Text& text) {
    return text;
}
template <std::same_as<std::string> Text>
std::int32_t ToInteger(const Text& text) {
    return text_detail::LeadingInteger(text);
}

// x rounded to n decimal places, half away from zero: |x| scaled by 10^n, 1e-12 added, a
// fraction of 0.5 or more rounds up, the sign restored.
double RoundHalfAway(double x, int n);

// Tolerant comparisons of amounts (tolerance 1e-7).
inline constexpr double kCompareTolerance = 1e-7;
inline bool AtLeast(double a, double b) {
    return a - b >= -kCompareTolerance;
}
inline bool Below(double a, double b) {
    return a - b < -kCompareTolerance;
}
inline bool Above(double a, double b) {
    return a - b > kCompareTolerance;
}
inline bool AtMost(double a, double b) {
    return a - b <= kCompareTolerance;
}

// Length of a text in GBK bytes.
int GetTextLength(const std::string& text);

// The first count GBK bytes of a text; a character that would be cut is left out. Empty for a
// count of 0 or less.
std::string LeftText(const std::string& text, int count);

// At most count GBK bytes from the 1-based byte position start on; empty when start lies beyond
// the end. A character cut at either end is left out.
std::string MidText(const std::string& text, int start, int count);

// The one-character text of a key code (a byte value).
std::string CharToText(int code);

// UTF-8 <-> GBK (GB18030) conversion, for the layers that store GBK bytes.
std::string ToGbk(const std::string& utf8);
std::string FromGbk(const std::string& gbk);
