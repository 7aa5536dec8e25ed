#include "platform/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Full-width digits (U+FF10-FF19), signs (U+FF0B, U+FF0D), comma (U+FF0C) and point (U+FF0E)
// made single-byte.
std::string NarrowNumberCharacters(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
            unsigned char third = static_cast<unsigned char>(text[i + 2]);
            if (third >= 0x90 && third <= 0x99) {
                result += static_cast<char>('0' + (third - 0x90));
                i += 2;
                continue;
            }
            if (third >= 0x8B && third <= 0x8E) {
                result += "+,-."[third - 0x8B];
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// A leading whole part written with digit grouping, as spreadsheets copy amounts: 1 to 3 digits,
// the first not 0, then one or more groups of a comma and exactly three digits ("1,234,567").
// The text with the commas of the longest such part removed, or the text unchanged when it does
// not begin with one ("3,50", "1,2345" and "0,500" keep their comma).
std::string WithoutDigitGrouping(std::string_view text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t first = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == first || i - first > 3 || text[first] == '0') return std::string(text);
    const auto isGroup = [&](size_t at) {
        return at + 3 < n && text[at] == ',' && IsDigit(text[at + 1]) && IsDigit(text[at + 2]) &&
               IsDigit(text[at + 3]) && (at + 4 == n || !IsDigit(text[at + 4]));
    };
    if (!isGroup(i)) return std::string(text);
    std::string result(text.substr(0, i));
    while (isGroup(i)) {
        result.append(text.substr(i + 1, 3));
        i += 4;
    }
    return result.append(text.substr(i));
}

// The longest leading decimal number: blanks, an optional sign, digits with at most one point
// (at least one digit in all), then an exponent when at least one digit follows the e and its
// optional sign. Hexadecimal, "inf" and "nan" are not numbers here. Full-width characters and
// digit grouping are not read: looked receives the position of the character that ended the
// reading (the text's size when none did), which every other character looked at precedes.
double ParsePlainNumber(std::string_view text, size_t& looked) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t start = i;
    std::int64_t digits = 0;  // the digits as a whole number, while there are at most 15
    size_t intDigits = 0;
    size_t intSignificant = 0;  // integer digits from the first non-zero one on
    while (i < n && IsDigit(text[i])) {
        if (intSignificant > 0 || text[i] != '0') ++intSignificant;
        if (intDigits < 15) digits = digits * 10 + (text[i] - '0');
        ++intDigits;
        ++i;
    }
    looked = i;
    size_t fracDigits = 0;
    size_t fracLeadingZeros = 0;
    bool fracNonZeroSeen = false;
    if (i < n && text[i] == '.') {
        size_t j = i + 1;
        while (j < n && IsDigit(text[j])) {
            if (text[j] != '0') fracNonZeroSeen = true;
            if (!fracNonZeroSeen) ++fracLeadingZeros;
            if (intDigits + fracDigits < 15) digits = digits * 10 + (text[j] - '0');
            ++fracDigits;
            ++j;
        }
        looked = j;
        if (intDigits + fracDigits > 0) i = j;
    }
    if (intDigits + fracDigits == 0) return 0.0;
    long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        looked = j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) {
                if (exponent < 1000000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            looked = i = j;
        }
    }
    const size_t pointLength = fracDigits > 0 ? 1 : 0;
    if (intDigits + fracDigits <= 15 && i - start == intDigits + fracDigits + pointLength) {
        // At most 15 digits and no exponent, as amounts are written: the digits as a whole number
        // and a power of ten are both exact doubles, so one division rounds the value correctly.
        static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double value = static_cast<double>(digits) / kPowersOfTen[fracDigits];
        return negative ? -value : value;
    }
    double value = 0.0;
    const auto [ptr, ec] =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the position of the first significant digit
        // relative to the point, shifted by the exponent, tells which.
        long magnitude = intSignificant > 0 ? static_cast<long>(intSignificant)
                                            : -static_cast<long>(fracLeadingZeros);
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc() || ptr != text.data() + i) {
        value = 0.0;
    }
    return negative ? -value : value;
}

// The longest leading decimal number of a text as ParsePlainNumber reads it, once full-width
// characters are made single-byte and the whole part's digit grouping is removed.
double ParseLeadingNumber(std::string_view raw) {
    // A text whose reading no full-width character and no comma ended reads the same without
    // the two steps: everything it looked at before is a blank, a sign, a digit, a point or an e.
    size_t looked = 0;
    const double plain = ParsePlainNumber(raw, looked);
    if (looked >= raw.size() || (raw[looked] != '\xEF' && raw[looked] != ',')) return plain;
    std::string narrowed, ungrouped;
    std::string_view text = raw;
    if (text.find('\xEF') != std::string_view::npos) text = narrowed = NarrowNumberCharacters(text);
    if (text.find(',') != std::string_view::npos) text = ungrouped = WithoutDigitGrouping(text);
    return ParsePlainNumber(text, looked);
}

std::int32_t ClampToInt32(long long v) {
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int32_t ParseLeadingInteger(std::string_view raw) {
    // Most texts hold no full-width character and are read where they are.
    std::string narrowed;
    std::string_view text = raw;
    if (text.find('\xEF') != std::string_view::npos) text = narrowed = NarrowNumberCharacters(text);
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;
    // Digits beyond the 32-bit range only saturate the magnitude, they never wrap it.
    constexpr long long kSaturated = 1LL << 40;
    while (i < text.size() && IsDigit(text[i])) {
        magnitude = std::min(kSaturated, magnitude * 10 + (text[i] - '0'));
        ++i;
    }
    return ClampToInt32(negative ? -magnitude : magnitude);
}

// Length in bytes of the valid UTF-8 sequence at text[i], or 0 when none starts there.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    size_t length;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

// Calls visit(utf8Offset, utf8Length, gbkLength) for each character in order; visit returns
// false to stop. A byte that starts no valid sequence counts as one character of one byte, as
// ToGbk turns it into one '?'.
template <typename Visit>
void ForEachCharacter(const std::string& text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        size_t length = Utf8SequenceLength(text, i);
        int gbkLength = 1;
        if (length == 0) {
            length = 1;
        } else if (length > 1) {
            gbkLength = static_cast<int>(ToGbk(text.substr(i, length)).size());
        }
        if (!visit(i, length, gbkLength)) return;
        i += length;
    }
}

// The whole number of cents a money amount is, when the double is the one nearest to that many
// cents and has at most 13 significant digits, so that its "%.13g" text is the cents' digits.
std::optional<long long> ExactCents(double d) {
    if (!(std::fabs(d) < 1e11)) return std::nullopt;
    const long long cents = std::llround(d * 100.0);
    if (static_cast<double>(cents) / 100.0 != d) return std::nullopt;
    return cents;
}

// Cents as "%.13g" writes their amount: no exponent, no trailing zeros, no point for a whole number.
std::string CentsToText(long long cents) {
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? -static_cast<unsigned long long>(cents) : cents;
    // Written backwards from the end of the buffer: the fraction, the point, the whole part, the
    // sign.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        if (fraction % 10 != 0) *--p = static_cast<char>('0' + fraction % 10);
        *--p = static_cast<char>('0' + fraction / 10);
        *--p = '.';
    }
    unsigned long long whole = magnitude / 100;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative) *--p = '-';
    return std::string(p, end);
}

}  // namespace

double ToDouble(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return ParseLeadingNumber(std::get<std::string>(value));
}

std::string ToText(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    const double d = std::get<double>(value);
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    if (d == 0.0) return "0";  // negative zero included
    if (const auto cents = ExactCents(d)) return CentsToText(*cents);
    // to_chars with a precision is "%.13g" in the C locale, whatever locale the process uses.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 13);
    return std::string(buffer, result.ptr);
}

std::int32_t ToInteger(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* s = std::get_if<std::string>(&value)) return ParseLeadingInteger(*s);
    const double d = std::get<double>(value);
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

double text_detail::LeadingNumber(std::string_view text) {
    return ParseLeadingNumber(text);
}

std::int32_t text_detail::LeadingInteger(std::string_view text) {
    return ParseLeadingInteger(text);
}

double RoundHalfAway(double x, int n) {
    if (!std::isfinite(x)) return x;
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double scale = n >= 0 && n <= 8 ? kPowersOfTen[n] : std::pow(10.0, n);
    const double scaled = std::fabs(x) * scale + 1e-12;
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5) whole += 1.0;
    const double result = whole / scale;
    return x < 0 ? -result : result;
}

int GetTextLength(const std::string& text) {
    return static_cast<int>(ToGbk(text).size());
}

std::string LeftText(const std::string& text, int count) {
    if (count <= 0) return "";
    size_t end = 0;
    long long position = 0;
    ForEachCharacter(text, [&](size_t offset, size_t length, int gbkLength) {
        if (position + gbkLength > count) return false;
        position += gbkLength;
        end = offset + length;
        return true;
    });
    return text.substr(0, end);
}

std::string MidText(const std::string& text, int start, int count) {
    if (count <= 0) return "";
    const long long first = static_cast<long long>(start) - 1;  // 0-based GBK byte window
    const long long last = first + count;
    std::string result;
    long long position = 0;
    ForEachCharacter(text, [&](size_t offset, size_t length, int gbkLength) {
        if (position >= last) return false;
        if (position >= first && position + gbkLength <= last) result.append(text, offset, length);
        position += gbkLength;
        return true;
    });
    return result;
}

std::string CharToText(int code) {
    if (code < 0 || code > 127) return "";
    return std::string(1, static_cast<char>(code));
}
