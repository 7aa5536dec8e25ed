/*
 * Pins down how texts and numbers turn into each other, how numbers are rounded and compared, and
 * how texts are measured and cut by GBK bytes. Many tests walk a table of inputs with their
 * expected results and print the input when a case fails. Two tests run twenty thousand rounds of
 * pseudo-random values and take the C library's answer as the reference; each sets its own seed,
 * so they do not depend on the order of the tests.
 */
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct TextToDouble {
    std::string text;
    double expected;
};

// Reading stops at the first character that cannot extend the number. An exponent counts only when
// it has digits, so "1e+" gives 1, and "1.5e2.5" gives 1.5e2 = 150. A result too large for a
// double becomes infinity and one too small becomes 0.
TEST(ToDouble, ReadsTheLongestLeadingDecimalNumber) {
    const std::vector<TextToDouble> cases = {
        {"12.5", 12.5},
        {"-3", -3},
        {"+4", 4},
        {"  7", 7},
        {"\t 8.25", 8.25},
        {"12abc", 12},
        {"1 2", 1},
        {"1..5", 1},
        {"007", 7},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5e+2", 250},
        {"3.3333333333333e-08", 3.3333333333333e-08},
        {"1e", 1},
        {"1e+", 1},
        {"1e-x", 1},
        {"1.5e2.5", 150},
        {"１２３", 123},
        {"－５", -5},
        {"＋２", 2},
        {"１．５", 1.5},
        {"  －１２．５ｅ", -12.5},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"0.000001e-320", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDouble(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Amounts copied from a spreadsheet carry digit grouping; a malformed grouping reads as the
// plain number before its first comma, or as the well-formed grouping it begins with.
TEST(ToDouble, DigitGrouping) {
    struct Case {
        const char* name;
        std::string text;
        double expected;
    };
    // A comma joins two groups only when exactly three digits follow it and one to three digits,
    // not a lone leading zero, come first. So "3,50" stops at 3, "1234,567" at 1234, and
    // "12,345,67" keeps 12,345 and drops the short last group.
    const Case cases[] = {
        {"SpreadsheetAmount", "3,500.00", 3500},
        {"Millions", "1,234,567", 1234567},
        {"ThreeLeadingDigits", "123,456.5", 123456.5},
        {"LeadingBlanksAndSign", " \t-1,234.5", -1234.5},
        {"PlusSign", "+12,000", 12000},
        {"FullWidthDigitsAndComma", "３，５００．００", 3500},
        {"FullWidthSign", "－１，０００", -1000},
        {"FullWidthCommaAmongAsciiDigits", "3，500", 3500},
        {"TextAfterTheAmount", "8,000元", 8000},
        {"TrailingComma", "1,234,", 1234},
        {"ExponentAfterTheGroups", "1,234e3", 1234000},
        {"GroupOfTwoDigits", "3,50", 3},
        {"GroupOfFourDigits", "1,2345", 1},
        {"FourLeadingDigits", "1234,567", 1234},
        {"LeadingZero", "0,500", 0},
        {"GroupsThenAShortGroup", "12,345,67", 12345},
        {"GroupsThenALongGroup", "1,234,5678", 1234},
        {"CommaBeforeThePoint", "1,234,.5", 1234},
        {"PointBeforeTheComma", "1.234,567", 1.234},
        {"CommaFirst", ",500", 0},
        {"BlankAfterTheComma", "3, 500", 3},
        {"TwoCommas", "3,,500", 3},
        {"SignAfterTheComma", "3,-500", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDouble(c.text), c.expected) << c.name << " \"" << c.text << '"';
    }
}

// A text is read as it stands until a full-width character or a comma ends the reading; then it
// is read again with both made single-byte, wherever that happened.
TEST(ToDouble, FullWidthCharacterOrCommaAfterAsciiCharacters) {
    struct Case {
        const char* name;
        std::string text;
        double expected;
    };
    // Grouping ends once a fraction or an exponent has begun: "1.5,000" is 1.5 and "1e3,000" is
    // 1000. A full-width character with no meaning in a number, as in "12ｘ3", still ends the
    // reading.
    const Case cases[] = {
        {"AfterBlanks", "  ５", 5},
        {"AfterSign", "-５", -5},
        {"AmongWholeDigits", "12３", 123},
        {"PointAfterSign", "-．5", -0.5},
        {"AfterPoint", ".５", 0.5},
        {"AmongFractionDigits", "2.5５", 2.55},
        {"ExponentDigit", "1e５", 100000},
        {"ExponentSign", "1e－2", 0.01},
        {"AmongExponentDigits", "1e1２", 1e12},
        {"CommaAfterFraction", "1.5,000", 1.5},
        {"CommaAfterExponent", "1e3,000", 1000},
        {"FullWidthCommaAfterGroupedDigits", "1,234，567", 1234567},
        {"OtherFullWidthCharacter", "12ｘ3", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDouble(c.text), c.expected) << c.name << " \"" << c.text << '"';
    }
}

// Short amounts take a shorter path than other texts; both must give the nearest double.
TEST(ToDouble, DecimalTextsReadAsTheNearestDouble) {
    // The fixed seed lets a failing text come up again on the next run with the same C library.
    std::srand(11);
    std::vector<std::string> texts = {"0.1", "-0.0", ".5", "5.", "123456789012345",
                                      "1234567890123456", "99999999999.99", "0.000000000000001"};
    for (int i = 0; i < 20000; ++i) {
        std::string text = i % 2 ? "-" : "";
        // One to seventeen digits, so the texts lie on both sides of the fifteen digits that a
        // double can always hold.
        const int length = 1 + std::rand() % 17;
        // The point may stand before any digit. When it equals the length, the loop never reaches
        // it and the text stays a whole number.
        const int point = std::rand() % (length + 1);
        for (int d = 0; d < length; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + std::rand() % 10);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // ASSERT stops at the first difference instead of printing thousands. The comparison
        // treats -0.0 and 0.0 as equal, so the sign of a zero is not checked here.
        ASSERT_EQ(ToDouble(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(ToDouble, TextWithoutLeadingNumberIsZero) {
    for (const std::string text :
         {"", "-", "+", ".", "-.", "e5", "abc12", " - 5", "inf", "-inf", "nan", "infinity",
          "数值过大", "0x10", "0X1p3",
          "在这里输入个人所得收入\r\nEnter the income of personal income here"}) {
        EXPECT_EQ(ToDouble(text), 0.0) << '"' << text << '"';
    }
}

TEST(ToDouble, NumbersConvertExactly) {
    EXPECT_EQ(ToDouble(std::int32_t{-17}), -17.0);
    EXPECT_EQ(ToDouble(kMax), 2147483647.0);
    EXPECT_EQ(ToDouble(0.1), 0.1);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(ToDouble(kNaN)));
}

TEST(ToText, DoublesAsThirteenSignificantDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Thirteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and is written "0.3".
    // Values from 1e13 up switch to an exponent, so 12345678901234, with fourteen digits, loses
    // its last one. Negative zero and a negative NaN are written without their sign.
    const std::vector<Case> cases = {
        {1.0 / 3, "0.3333333333333"},
        {2.0 / 3, "0.6666666666667"},
        {1 / 3e7, "3.333333333333e-08"},
        {1234.5, "1234.5"},
        {42, "42"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1e+15"},
        {1234567890123.0, "1234567890123"},
        {12345678901234.0, "1.234567890123e+13"},
        {-1e-20, "-1e-20"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {RoundHalfAway(-0.001, 2), "0"},  // rounds to negative zero
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNaN, "nan"},
        {-kNaN, "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToText(c.value), c.expected) << c.value;
    }
}

// Money amounts take a shorter path than other doubles; both must give what "%.13g" gives.
TEST(ToText, MoneyAmountsAndTheirNeighboursAsPrintfWrites) {
    // The fixed values crowd around 1e11. Up to 99999999999.99 an amount with two decimals fits
    // into thirteen digits; above that the cents no longer fit and rounding sets in.
    std::vector<double> values = {0.01, -0.01, 0.05, 0.1, 0.995, 99999999999.99, -99999999999.99,
                                  99999999999.995, 1e11, 1e11 - 0.01, 1999999999.0, 1234.5};
    std::srand(7);
    for (int i = 0; i < 20000; ++i) {
        // Two draws are joined, because one may be too short to cover ten trillion cents. Odd
        // rounds give amounts below 1000 and even rounds amounts below 1e11.
        const long long cents = (static_cast<long long>(std::rand()) << 20 ^ std::rand()) %
                                (i % 2 ? 100000LL : 10000000000000LL);
        // Every third round, starting with the first, gives a negative amount.
        const double amount = static_cast<double>(i % 3 ? cents : -cents) / 100.0;
        values.push_back(amount);
        // The next double above the amount is not the amount itself but must still print the same
        // thirteen digits as printf gives.
        values.push_back(std::nextafter(amount, kInf));
        values.push_back(amount * 1.03);  // a tax computed from it, before rounding
    }
    char expected[64];
    for (double v : values) {
        // Zero is left to the table above, since printf writes negative zero as "-0" where ToText
        // must give "0".
        if (v == 0.0) continue;
        std::snprintf(expected, sizeof expected, "%.13g", v);
        ASSERT_EQ(ToText(v), expected) << v;
    }
}

TEST(ToText, IntegersAndTexts) {
    EXPECT_EQ(ToText(std::int32_t{0}), "0");
    EXPECT_EQ(ToText(std::int32_t{-305}), "-305");
    EXPECT_EQ(ToText(kMin), "-2147483648");
    EXPECT_EQ(ToText(std::string("数值过大 ")), "数值过大 ");
}

// The texts "inf", "-inf" and "nan" hold no leading number, so the round trip loses these values
// and ends at 0.
TEST(ToText, InfinityAndNaNReadBackAsZero) {
    for (double v : {kInf, -kInf, kNaN}) EXPECT_EQ(ToDouble(ToText(v)), 0.0) << v;
}

TEST(ToText, ReadsBackAsTheNumberItsTextDenotes) {
    // The list includes the smallest positive double, 5e-324, and the largest. Thirteen digits
    // round the largest down to 1.797693134862e+308, so it reads back as a finite number.
    std::vector<double> values = {1 / 3e7,       1.0 / 3,
                                  -2.0 / 3,      1e-300,
                                  5e-324,        1.7976931348623157e308,
                                  -1999999999.0, 1999999998.5,
                                  0.07,          123456789.123456789};
    for (int exponent = -30; exponent <= 30; ++exponent) {
        values.push_back(M_PI * std::pow(10.0, exponent));
        values.push_back(-std::exp(1.0) * std::pow(10.0, exponent));
    }
    for (double v : values) {
        const std::string text = ToText(v);
        EXPECT_EQ(ToDouble(text), std::strtod(text.c_str(), nullptr)) << text;
        // Rounding to thirteen digits shifts a value by at most 5e-13 of its size, so a relative
        // bound of 1e-12 holds at any magnitude.
        EXPECT_NEAR(ToDouble(text) / v, 1.0, 1e-12) << text;
    }
}

TEST(ToInteger, Texts) {
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"12.9", 12},
        {"-3", -3},
        {"", 0},
        {"abc", 0},
        {" +7", 7},
        {"\t42x", 42},
        {"1e5", 1},
        {"+", 0},
        {"-", 0},
        {"数值过大", 0},
        {"0x10", 0},
        {"１２", 12},
        {"－４", -4},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", kMax},
        {"99999999999", kMax},
        {"-99999999999", kMin},
        {"123456789012345678901234567890", kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ToInteger, DoublesTruncateAndClamp) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    // The fraction is dropped toward zero, so -12.9 becomes -12. Clamping matters because
    // converting a double outside the integer's range is undefined in C++; NaN has no nearest
    // limit and becomes 0.
    const std::vector<Case> cases = {
        {12.9, 12},           {-12.9, -12},          {-0.5, 0},
        {20.9, 20},           {1e10, kMax},          {-1e10, kMin},
        {2147483647.9, kMax}, {-2147483648.9, kMin}, {2147483646.5, 2147483646},
        {kInf, kMax},         {-kInf, kMin},         {kNaN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInteger(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(ToInteger(std::int32_t{-9}), -9);
}

TEST(RoundHalfAway, HalvesRoundAwayFromZero) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    // The lift over the half must stay tiny: 2.675 has to become 2.68 while 2.6749 stays at 2.67.
    // Negative numbers mirror the positive ones, so -2.5 gives -3.
    const std::vector<Case> cases = {
        // 2.675 and 1.005 lie just below the half in binary; the 1e-12 lifts them over it.
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-2.675, 2, -2.68},
        {2.6749, 2, 2.67},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {1234.564999, 2, 1234.56},
        {1.2345, 3, 1.235},
        {1.2344, 3, 1.234},
        {-1.2345, 3, -1.235},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0, 2, 0},
        {1999999998.995, 2, 1999999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAway(c.x, c.n), c.expected) << c.x << " to " << c.n;
    }
    EXPECT_TRUE(std::isnan(RoundHalfAway(kNaN, 2)));
    EXPECT_EQ(RoundHalfAway(-kInf, 2), -kInf);
}

// A difference of 0.9e-7 counts as equal and one of 1.1e-7 as different. AtLeast therefore accepts
// 1.0 against 1.00000009, while Below rejects the same pair; Above and AtMost are opposites in the
// same way.
TEST(CompareTolerance, BoundariesAtOneTenMillionth) {
    EXPECT_TRUE(AtLeast(1.0, 1.0 + 0.9e-7));
    EXPECT_FALSE(AtLeast(1.0, 1.0 + 1.1e-7));
    EXPECT_TRUE(Below(1.0, 1.0 + 1.1e-7));
    EXPECT_FALSE(Below(1.0, 1.0 + 0.9e-7));
    EXPECT_TRUE(Above(1.0 + 1.1e-7, 1.0));
    EXPECT_FALSE(Above(1.0 + 0.9e-7, 1.0));
    EXPECT_TRUE(AtMost(1.0 + 0.9e-7, 1.0));
    EXPECT_FALSE(AtMost(1.0 + 1.1e-7, 1.0));
}

TEST(GetTextLength, CountsGbkBytes) {
    EXPECT_EQ(GetTextLength(""), 0);
    EXPECT_EQ(GetTextLength("1999999999"), 10);
    EXPECT_EQ(GetTextLength("数值过大"), 8);
    // Each Chinese character counts two bytes, so three of them and the four characters ": 12"
    // make 6 + 4 = 10.
    EXPECT_EQ(GetTextLength("实发数: 12"), 10);
    EXPECT_EQ(GetTextLength("在这里输入个人所得收入\r\nEnter the income of personal income here"),
              64);
    EXPECT_EQ(GetTextLength("\xF0\x9F\x98\x80"), 4);  // outside GBK: a four-byte GB18030 code
    EXPECT_EQ(GetTextLength("a\xFF"), 2);             // a stray byte counts one
}

// The text is UTF-8, but count is in GBK bytes, and start is a GBK byte position that begins at 1.
struct Slice {
    std::string text;
    int start;  // unused by LeftText cases
    int count;
    std::string expected;
};

// Seven bytes of 数值过大 would end halfway through the fourth character, which is then left out
// whole, so the result is six bytes long. A count beyond the end gives the whole text, and a
// negative one gives nothing.
TEST(LeftText, NeverCutsACharacter) {
    const std::vector<Slice> cases = {
        {"数值过大", 0, 7, "数值过"},
        {"数值过大", 0, 8, "数值过大"},
        {"数值过大", 0, 100, "数值过大"},
        {"数值过大", 0, 1, ""},
        {"数值过大", 0, 0, ""},
        {"123", 0, -1, ""},
        {"123", 0, 2, "12"},
        {"ab数c", 0, 3, "ab"},
        {"ab数c", 0, 4, "ab数"},
        {"", 0, 5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeftText(c.text, c.count), c.expected) << c.text << " / " << c.count;
    }
}

TEST(MidText, ByteWindowDropsCutCharacters) {
    const std::string twentyFive = "1234567890123456789012345";
    // With start 2 and count 4 the window covers bytes 2 to 5 of 数值过大. Only 值, at bytes 3 and 4,
    // lies in it whole; its neighbours are each cut in half and dropped.
    const std::vector<Slice> cases = {
        {"123456", 5, 20, "56"},
        {"123456", 1, 20, "123456"},
        {"123456", 6, 1, "6"},
        {"123456", 7, 20, ""},
        {"123456", 100, 2, ""},
        {"123456", 2, 0, ""},
        {"abc", 0, 3, "ab"},  // the window starts one byte before the text
        {twentyFive, 1, 20, "12345678901234567890"},
        {"数值过大", 1, 3, "数"},
        {"数值过大", 2, 4, "值"},  // starts in the middle of 数, ends in the middle of 过
        {"数值过大", 3, 4, "值过"},
        {"数值过大", 8, 20, ""},
        {"a数b", 2, 2, "数"},
        {"a数b", 3, 2, "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MidText(c.text, c.start, c.count), c.expected)
            << c.text << " / " << c.start << " / " << c.count;
    }
}

TEST(CharToText, ByteCodes) {
    EXPECT_EQ(CharToText(86), "V");
    EXPECT_EQ(CharToText(118), "v");
    EXPECT_EQ(CharToText(48), "0");
    // Code 0 gives a text of one zero byte, not an empty one, so the expected value is built with
    // an explicit length. Codes outside 0 to 127 give an empty text.
    EXPECT_EQ(CharToText(0), std::string(1, '\0'));
    EXPECT_EQ(CharToText(128), "");
    EXPECT_EQ(CharToText(-1), "");
}

TEST(Gbk, ConvertsBothWays) {
    const std::string gbk = "\xCA\xFD\xD6\xB5\xB9\xFD\xB4\xF3";
    EXPECT_EQ(ToGbk("数值过大"), gbk);
    EXPECT_EQ(FromGbk(gbk), "数值过大");
    EXPECT_EQ(ToGbk("ab"), "ab");
    const std::string rare = "\xF0\xA0\x80\x80";  // U+20000, beyond GBK
    EXPECT_EQ(ToGbk(rare).size(), 4u);
    EXPECT_EQ(FromGbk(ToGbk(rare)), rare);
}

TEST(Gbk, InvalidBytesBecomeQuestionMarks) {
    // The literal is split because a hex escape takes all hex digits that follow it, and the
    // letter b is one.
    EXPECT_EQ(ToGbk("a\xFF"
                    "b"),
              "a?b");
    // The question marks count bytes, not characters: two bytes of an unfinished three-byte
    // sequence give two marks.
    EXPECT_EQ(ToGbk("\xE6\x95"), "??");  // a truncated sequence
    EXPECT_EQ(FromGbk("x\xFF"), "x?");
    // A GBK lead byte at the end of the text has no second byte, so it becomes a mark while the
    // whole character before it survives.
    EXPECT_EQ(FromGbk("\xCA\xFD\xCA"), "数?");
}

}  // namespace
