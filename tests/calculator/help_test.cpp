// The help key: the year and the instructions in the balloon over the keypad.

#include "calculator/calculator_globals.h"
#include "calculator/calculator_handlers.h"
#include "calculator_fixture.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text.h"

namespace {

// Splits at each blank line, that is CR LF CR LF, and steps over those four bytes. The rest after
// the last separator is kept too, so twelve separators give thirteen lines, and a text without any
// gives one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n\r\n", start)) != std::string::npos; start = end + 4) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

using HelpBalloon = CalculatorTest;

TEST_F(HelpBalloon, ShowsTheYearAndThirteenLines) {
    Click("按钮说明");
    const BalloonState balloon = Balloon();
    EXPECT_TRUE(balloon.visible);
    EXPECT_EQ(GetBalloonDirection(kBalloon), 11);
    EXPECT_EQ(balloon.icon, 0);

    // The text is cut at byte 4 below, so the year must have exactly four digits.
    const std::string year = ToText(GetYear(GetNow()));
    ASSERT_EQ(year.size(), 4u);
    ASSERT_EQ(balloon.text.substr(0, 4), year);
    const std::vector<std::string> lines = Lines(balloon.text.substr(4));
    ASSERT_EQ(lines.size(), 13u);
    // Three bytes hold one Chinese character or full-width sign in UTF-8, here and in the check of
    // the last sign.
    EXPECT_EQ(lines[0].substr(0, 3), "个");  // the title follows the year at once
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "：");
    EXPECT_NE(lines[12], "");
    // The eleven lines between are compared whole below; these two are only checked for a stray
    // line break.
    for (const std::string& line : {lines[0], lines[12]}) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    // The byte counts take two for a Chinese character or full-width sign and one for an ASCII
    // character: the fourth entry has 8 such signs and 1 + 2 ASCII characters, hence 17 + 2 less
    // the 2 that its eight signs do not need.
    const struct {
        std::string text;
        int bytes;
    } fixed[] = {
        {"◆  该计算器可对不同类型的收入进行个税计算：", 44},
        {"◆  1、工资薪金收入；", 21},
        {"◆  2、劳务费收入；", 19},
        {"◆  3、稿酬收入。", 17},
        {"◆  计算方式，可以进行税金‘自行负担’计算", 42},
        {"　  或‘雇主全额负担’计算，即根据收入反推", 42},
        {"　  个税。", 10},
        {"◆  支持批量操作，最大计算人数：10,000人", 40},
        {"◆  或作为简易计算器进行加减乘除计算。", 38},
        {"◆  自行负担：税金由自己负担，", 30},
        {"◆  雇主全额负担：税金由用人单位负担。", 38},
    };
    // The title is lines[0], so entry i is compared with lines[i + 1]; the trace counts lines from
    // one.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i + 2);
        EXPECT_EQ(lines[i + 1], fixed[i].text);
        EXPECT_EQ(GetTextLength(lines[i + 1]), fixed[i].bytes);
    }
    EXPECT_EQ(year + HelpText, balloon.text);
}

TEST_F(HelpBalloon, PointsAtTheKeyWhereverTheWindowIs) {
    // Two window positions, so that a balloon fixed to one point of the screen fails.
    for (const auto& [left, top] : {std::pair{50, 20}, std::pair{300, 140}}) {
        SetLeft(kWindow, left);
        SetTop(kWindow, top);
        Click("按钮说明");
        EXPECT_EQ(Balloon().x, left + 320);
        EXPECT_EQ(Balloon().y, top + 430);
        ExpectBalloonPointsAt(left + 320, top + 430);
    }
}

TEST_F(HelpBalloon, ChangesNothingOfTheCalculator) {
    Click("图形按钮3");
    // A digit after a result starts a new number, so the box holds 1 and InputEdited is 1 when the
    // help key is clicked.
    Press("25000 计算 1");
    const std::string box = BoxText();
    const std::string display = DisplayText();
    Click("按钮说明");
    EXPECT_EQ(BoxText(), box);
    EXPECT_EQ(DisplayText(), display);
    EXPECT_EQ(InputEdited, 1);
    EXPECT_EQ(CurrentKind, "劳务费");
    EXPECT_EQ(CurrentMode, "税前");
    // A warning takes the balloon's place.
    Press("C 计算");
    EXPECT_EQ(Balloon().text, kEmptyBoxWarning);
}
