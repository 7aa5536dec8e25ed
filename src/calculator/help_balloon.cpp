/*
 * Holds the help text and shows it in the same balloon control that carries the tax warnings,
 * placed relative to the window's current position so that it follows a moved window.
 */
#include "calculator/calculator_controls.h"
#include "calculator/calculator_handlers.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text.h"

// Thirteen lines with one blank line between two; the year goes directly in front of line 1.
const std::string HelpText =
    "个人所得税计算器使用说明：\r\n\r\n"
    "◆  该计算器可对不同类型的收入进行个税计算：\r\n\r\n"
    "◆  1、工资薪金收入；\r\n\r\n"
    "◆  2、劳务费收入；\r\n\r\n"
    "◆  3、稿酬收入。\r\n\r\n"
    "◆  计算方式，可以进行税金‘自行负担’计算\r\n\r\n"
    "　  或‘雇主全额负担’计算，即根据收入反推\r\n\r\n"
    "　  个税。\r\n\r\n"
    "◆  支持批量操作，最大计算人数：10,000人\r\n\r\n"
    "◆  或作为简易计算器进行加减乘除计算。\r\n\r\n"
    "◆  自行负担：税金由自己负担，\r\n\r\n"
    "◆  雇主全额负担：税金由用人单位负担。\r\n\r\n"
    "◆  谢谢使用！";

void OnHelpKeyClick() {
    SetBalloonDirection(气球提示框1, 11);
    const int x = GetLeft(CalculatorWindow) + 320;
    const int y = GetTop(CalculatorWindow) + 430;
    // HelpText has no year of its own: in 2024 the first line begins with 2024 followed directly
    // by the title.
    const std::string text = ToText(GetYear(GetNow())) + HelpText;
    PopBalloon(气球提示框1, x, y, text, 0);
}
