// The number and text conversions on any bytes. The first two bytes also give the counts for
// LeftText and MidText; the whole input is the text.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/text/text.h"

namespace {

// The text with full-width digits, signs, comma and point made single-byte, as the number
// reading makes them.
std::string Narrowed(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
            const unsigned char third = static_cast<unsigned char>(text[i + 2]);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int a = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
    const int b = size > 1 ? static_cast<std::int8_t>(data[1]) : 0;

    const double number = ToDouble(text);
    const std::int32_t integer = ToInteger(text);
    // Full-width characters read as their single-byte forms, wherever they stand.
    const std::string narrowed = Narrowed(text);
    Check(ToDouble(narrowed) == number);
    Check(integer == ToInteger(narrowed));
    const std::string shown = ToText(number);
    // A finite number reads back from its own text to within its 13 digits.
    if (std::isfinite(number) && number != 0) {
        Check(std::fabs(ToDouble(shown) - number) <= std::fabs(number) * 1e-12);
    }
    Check(ToText(static_cast<double>(ToInteger(number))) == ToText(ToInteger(number)));
    (void)RoundHalfAway(number, a % 16);

    const int length = GetTextLength(text);
    Check(length >= 0);
    const std::string left = LeftText(text, a);
    Check(text.compare(0, left.size(), left) == 0);
    Check(GetTextLength(left) <= std::max(a, 0));
    const std::string mid = MidText(text, a, b);
    Check(GetTextLength(mid) <= std::max(b, 0));
    Check(text.find(mid) != std::string::npos);

    (void)FromGbk(text);
    (void)FromGbk(ToGbk(text));
    return 0;
}
