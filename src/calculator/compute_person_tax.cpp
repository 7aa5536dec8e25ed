/*
 * Turns the content of the income box into a tax caption or a warning balloon. An empty box or the
 * prompt is turned away first, then an oversized amount, an unreadable database and an income
 * below the threshold; what is left goes to the tax rule.
 */
#include "calculator/calculator_controls.h"
#include "calculator/calculator_globals.h"
#include "calculator/calculator_handlers.h"
#include "calculator/tax_rules.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "platform/text/text.h"
#include "rates/rates.h"

namespace {

// The warning balloon points into the income box near its right end.
void ShowWarning(const std::string& text) {
    PopBalloon(气球提示框1, GetLeft(CalculatorWindow) + 310, GetTop(CalculatorWindow) + 120, text,
               0);
}

}  // namespace

void ComputePersonTax() {
    SetBalloonDirection(气球提示框1, 11);
    const std::string content = GetContent(编辑框1);
    if (content.empty() || content == kInputPrompt) {
        ShowWarning(" 请在这里输入个人所得收入! . . . ");
        return;
    }
    const double I = ToDouble(content);
    if (Above(I, kMaxIncome)) {
        ShowWarning(" 输入的数值过大! . . . ");
        return;
    }
    // A rate database that cannot be selected or read shows "0", as a rule's failure does.
    if (!SelectDatabase(kRateDatabaseAlias) || !ReadCurrentThreshold()) {
        SetCaption(标签1, "0");
        InputEdited = 0;
        return;
    }
    if (Below(I, CurrentThreshold)) {
        ShowWarning(" 收入数低于" + ToText(CurrentThreshold) + ", 无需上税! . . . ");
        // Removes the old result, which the two earlier warnings leave standing. InputEdited is
        // not reset, so a number being typed can be continued.
        SetCaption(标签1, "");
        return;
    }
    const TaxRuleResult result = ApplyTaxRule(I);
    if (result.IsZeroText) {
        SetCaption(标签1, "0");
    } else {
        ShowTaxResult(result.Label, result.Amount, result.Tax);
    }
    // The next entry key now empties the box and starts a new amount.
    InputEdited = 0;
}

void ShowTaxResult(const std::string& label, double amount, double tax) {
    SetCaption(标签1, TaxResultCaption(label, amount, tax));
}
