// The four-function calculator: operator, equals and clear keys on the amount in the box.

#include "calculator/calculator_globals.h"
#include "calculator_fixture.h"

using FourFunction = CalculatorTest;

// Some results show the rules behind the keys. A second = applies the operator again to the
// result, 42 + 42 = 84. A new operator drops the pending one, so 5 + 3 * 4 gives 3 * 4 = 12. The
// operator also survives =, so 2 + 3 = 4 = gives 5 + 4 = 9.
TEST_F(FourFunction, Sequences) {
    const struct {
        std::string keys;
        std::string box;
        std::string display;
    } cases[] = {
        {"12 + 30 =", "42", ""},
        {"12 + 30 = =", "84", ""},
        {"200 % 15 =", "30", ""},
        {"5 + 3 * 4 =", "12", ""},
        {"5 + + 3 =", "8", ""},
        {"2 + 3 = * 4 =", "20", ""},
        {"2 + 3 = 4 =", "9", ""},
        {"=", "0", ""},
        {"1 / 3 =", "0.3333333333333", ""},
        {"3 - 5 =", "-2", ""},
        {"50000 * 50000 =", "数值过大", ""},
        {"50000 * 50000 = =", "0", ""},
        {"5000 + 3000 =", "8000", "实发数: 7910\r\n应纳税:   90"},
        {"5000 + 3000 = 计算", "8000", "实发数: 7910\r\n应纳税:   90"},
        {"8000 * 3 = < 计算", "2400", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Press("C " + c.keys);
        EXPECT_EQ(BoxText(), c.box);
        EXPECT_EQ(DisplayText(), c.display);
        EXPECT_EQ(InputEdited, 0);
    }
}

TEST_F(FourFunction, EqualsComputesTheTaxOnTheResult) {
    Press("12 + 30 =");
    EXPECT_EQ(Balloon().text, " 收入数低于5000, 无需上税! . . . ");
    Press("C 4000 + 4000 =");
    EXPECT_EQ(DisplayText(), "实发数: 7910\r\n应纳税:   90");
    // Equals keeps its result here for the next operation, besides showing it in the box.
    EXPECT_EQ(Accumulator, 8000);
}

TEST_F(FourFunction, LargeResultKeepsItsValueBehindTheMarker) {
    Press("50000 * 50000 =");
    EXPECT_EQ(BoxText(), "数值过大");
    EXPECT_EQ(Accumulator, 2.5e9);
}

// A division by 0 never shows "inf" or "nan": the box shows the size marker and the calculator
// goes on from 0.
TEST_F(FourFunction, DivisionByZero) {
    // The three divisions would give inf, nan and, with -5 on top, -inf.
    for (const char* keys : {"5 / 0 =", "0 / 0 =", "5 - 10 = / 0 ="}) {
        SCOPED_TRACE(keys);
        // Puts a result on the display, so that the division can be seen to empty it.
        Press("C 8000 计算");
        Press(keys);
        EXPECT_EQ(BoxText(), "数值过大");
        EXPECT_EQ(Accumulator, 0);
        EXPECT_EQ(DisplayText(), "");
        Press("=");
        EXPECT_EQ(BoxText(), "数值过大");
        Press("+ 8000 =");
        EXPECT_EQ(BoxText(), "8000");
        EXPECT_EQ(DisplayText(), "实发数: 7910\r\n应纳税:   90");
    }
}

TEST_F(FourFunction, ClearKeyForgetsEverything) {
    // Ends with an operator waiting, so that the clear key has one to forget.
    Press("8000 + 2000 = *");
    ASSERT_NE(DisplayText(), "");
    Press("C");
    EXPECT_EQ(DisplayText(), "");
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(Accumulator, 0);
    EXPECT_EQ(OpAdd + OpSubtract + OpMultiply + OpDivide + OpPercent, 0);
    EXPECT_EQ(CaretPos, 1);
    // No operator is left and the first operand is 0, so = shows 0 and not the 7.
    Press("7 =");
    EXPECT_EQ(BoxText(), "0");
}
