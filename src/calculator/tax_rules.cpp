/*
 * Computes the tax on one amount by one of five rules and turns the result into display text.
 * ApplyTaxRule picks the rule from CurrentKind and CurrentMode. Each rule starts its own
 * RateReading, which moves the current database to record 1, and asks Failed before it hands out
 * figures. The rules also overwrite the shared working globals, even when they end in "0".
 * TaxRuleCaption then formats what the rule returned.
 */
#include "calculator/tax_rules.h"

#include <cmath>
#include <variant>

#include "calculator/calculator_globals.h"
#include "platform/tabledb/tabledb.h"
#include "platform/text/text.h"
#include "rates/net_wage_bracket.h"
#include "rates/rates.h"

namespace {

const std::string kWages = "薪金收入";
const std::string kLabourFee = "劳务费";
const std::string kRoyalties = "稿费";
const std::string kEmployerBorne = "税后";

// One rule's reads of the current database, from record 1 on. A read that fails (a field the
// database lacks, a value that is no finite number) marks the reading failed and the rule then
// gives "0"; reads after a failure return 0 and touch the database no more, so no read can reach
// a field or a record the database lacks.
class RateReading {
public:
    RateReading() : failed_(!MoveFirst()) {}

    bool Failed() const { return failed_; }

    double Double(int field) {
        if (failed_ || field > GetFieldCount()) {
            failed_ = true;
            return 0.0;
        }
        const Value value = ReadField(field);
        // A text value becomes NAN and so fails the reading, even if the text looks like a number.
        const double number = std::holds_alternative<std::string>(value) ? NAN : ToDouble(value);
        if (!std::isfinite(number)) {
            failed_ = true;
            return 0.0;
        }
        return number;
    }

    std::int32_t Integer(int field) {
        const double number = Double(field);
        return failed_ ? 0 : ToInteger(number);
    }

    double Double(RateTable table, RateGroupField field) { return Double(RateField(table, field)); }

    std::int32_t Integer(RateTable table, RateGroupField field) {
        return Integer(RateField(table, field));
    }

    // The next record becomes current; a reading past the last record fails.
    void NextRecord() {
        if (!failed_ && !SkipRecords()) failed_ = true;
    }

    // The first record from record 1 on whose lowerField is at most the amount and whose
    // upperField lies above it; true with that record current.
    bool FindBracket(double amount, int lowerField, int upperField) {
        // The scan begins at the current record and does not go back to record 1, so it has to
        // come before any NextRecord. Without a match the position has moved on, so the rules read
        // what they need from record 1 beforehand.
        const int count = GetRecordCount();
        for (int record = 1; record <= count && !failed_; ++record) {
            const double lower = Double(lowerField);
            const double upper = Double(upperField);
            // Ranges are half open: with brackets 0 to 100 and 100 to 200, an amount of 100
            // belongs to the second.
            if (!failed_ && AtLeast(amount, lower) && Below(amount, upper)) return true;
            SkipRecords();
        }
        return false;
    }

    // The wage bracket whose range of net taxable amounts holds the net taxable amount; true with
    // that record current.
    bool FindNetWageBracket(double net) {
        const int count = GetRecordCount();
        for (int record = 1; record <= count && !failed_; ++record) {
            const double lower = Double(WageTable, LowerBound);
            const double upper = Double(WageTable, UpperBound);
            // The table holds percentages, so a stored 20 is passed on as 0.2.
            const double rate = Double(WageTable, RatePercent) / 100;
            const double quick = Double(WageTable, QuickDeduction);
            if (!failed_ && NetInWageBracket(net, lower, upper, rate, quick)) return true;
            SkipRecords();
        }
        return false;
    }

private:
    bool failed_;
};

double Round2(double x) {
    return RoundHalfAway(x, 2);
}

TaxRuleResult TwoLines(const char* label, double amount, double tax) {
    return TaxRuleResult{false, label, amount, tax};
}

TaxRuleResult ZeroText() {
    return TaxRuleResult{true, "", 0.0, 0.0};
}

}  // namespace

// A kind that is neither labour fee nor royalties gets the wage table, and a mode other than "税后"
// counts as before tax. ApplyTaxRule falls back the same way, so change both together.
int ThresholdField(const std::string& kind, const std::string& mode) {
    if (kind == kLabourFee) {
        return RateField(mode == kEmployerBorne ? LabourAfterTaxTable : LabourBeforeTaxTable,
                         Threshold);
    }
    if (kind == kRoyalties) return RateField(RoyaltyTable, Threshold);
    return RateField(WageTable, Threshold);
}

bool ReadCurrentThreshold() {
    RateReading rates;
    CurrentThreshold = rates.Integer(ThresholdField(CurrentKind, CurrentMode));
    return !rates.Failed();
}

// With a threshold of 1000 and a matching bracket of 10 % and quick deduction 25, an income of
// 3000 gives a taxable amount of 2000, tax 2000 * 0.1 - 25 = 175 and net 2825.
TaxRuleResult WagesSelfBorneRule(double I) {
    RateReading rates;
    TaxableAmount = I - rates.Double(WageTable, Threshold);
    BracketRate = 1.0;
    BracketQuickDeduction = 0;
    if (rates.FindBracket(TaxableAmount, RateField(WageTable, LowerBound),
                          RateField(WageTable, UpperBound))) {
        BracketRate = rates.Double(WageTable, RatePercent) / 100;
        BracketQuickDeduction = rates.Double(WageTable, QuickDeduction);
    }
    const double tax = Round2(TaxableAmount * BracketRate - BracketQuickDeduction);
    // One test after the last read is enough, because a failed reading stays failed and its later
    // reads return 0.
    if (rates.Failed()) return ZeroText();
    return TwoLines("实发数: ", I - tax, tax);
}

// Solves the self-borne formula for the gross. With threshold 1000, rate 10 % and quick deduction
// 25, a net of 2825 gives (1825 - 25) / 0.9 + 1000 = 3000, and the tax is 3000 - 2825 = 175.
TaxRuleResult WagesEmployerBorneRule(double I) {
    RateReading rates;
    TaxableAmount = I - rates.Double(WageTable, Threshold);
    WorkThreshold = rates.Integer(WageTable, Threshold);
    // If no bracket is found the rate stays 1 and the division for the gross is by zero; the range
    // check after it is there for such results.
    BracketRate = 1.0;
    BracketQuickDeduction = 0;
    if (AtMost(I, WorkThreshold)) TaxableAmount = TaxableAmount + 0.9;
    if (rates.FindNetWageBracket(TaxableAmount)) {
        BracketRate = rates.Double(WageTable, RatePercent) / 100;
        BracketQuickDeduction = rates.Double(WageTable, QuickDeduction);
    }
    if (rates.Failed()) return ZeroText();
    const double gross =
        Round2((TaxableAmount - BracketQuickDeduction) / (1 - BracketRate) + WorkThreshold);
    if (!(AtLeast(gross, 0) && Below(gross, 1e12))) return ZeroText();
    // The display text keeps 13 significant digits, so a gross of 123456789012.34 reads
    // 123456789012.3. Taking the tax from the text keeps it in step with the gross the user sees.
    const double shownGross = ToDouble(ToText(gross));
    return TwoLines("合计数：", gross, Round2(shownGross - I));
}

// Record 1 supplies the threshold, the end of the middle band and that band's rate. With 800, 4000
// and 20 % and no quick deduction, a fee of 3000 is taxed (3000 - 800) * 0.2 = 440.
TaxRuleResult LabourFeeSelfBorneRule(double I) {
    RateReading rates;
    TaxableAmount = I;
    WorkThreshold = rates.Integer(LabourBeforeTaxTable, Threshold);
    const std::int32_t Hi1 = rates.Integer(LabourBeforeTaxTable, UpperBound);
    BracketRate = rates.Double(LabourBeforeTaxTable, RatePercent);
    // The same field as BracketRate, kept separately because above Hi1 it is the expense share
    // while BracketRate may be replaced by the bracket's own rate.
    const std::int32_t ExpensePercent = rates.Integer(LabourBeforeTaxTable, RatePercent);
    BracketQuickDeduction = rates.Double(LabourBeforeTaxTable, QuickDeduction);
    double tax;
    if (AtMost(I, WorkThreshold)) {
        tax = 0;
    } else if (AtMost(I, Hi1)) {
        tax = Round2((I - WorkThreshold) * BracketRate / 100 - BracketQuickDeduction);
    } else {
        // The bracket is looked up by the whole fee, before expenses are taken off; without a
        // match the rate and deduction of record 1 remain.
        if (rates.FindBracket(I, RateField(LabourBeforeTaxTable, LowerBound),
                              RateField(LabourBeforeTaxTable, UpperBound))) {
            BracketRate = rates.Double(LabourBeforeTaxTable, RatePercent);
            BracketQuickDeduction = rates.Double(LabourBeforeTaxTable, QuickDeduction);
        }
        tax = Round2((I - I * ExpensePercent / 100) * BracketRate / 100 - BracketQuickDeduction);
    }
    if (rates.Failed()) return ZeroText();
    return TwoLines("实发数: ", I - tax, tax);
}

TaxRuleResult LabourFeeEmployerBorneRule(double I) {
    RateReading rates;
    TaxableAmount = I;
    WorkThreshold = rates.Integer(LabourAfterTaxTable, Threshold);
    const std::int32_t Hi1 = rates.Integer(LabourAfterTaxTable, UpperBound);
    BracketRate = rates.Double(LabourAfterTaxTable, RatePercent);
    const std::int32_t ExpensePercent = rates.Integer(LabourAfterTaxTable, RatePercent);
    BracketQuickDeduction = rates.Double(LabourAfterTaxTable, QuickDeduction);
    double raw;
    if (AtMost(I, WorkThreshold)) {
        raw = 0;
    } else if (AtMost(I, Hi1)) {
        // The division recovers the gross above the threshold from the net. With threshold 800, 20
        // % and no deduction, a net of 2560 gives 1760 / 0.8 * 0.2 = 440, so the gross is 3000.
        raw = (I - WorkThreshold) / (1 - ExpensePercent / 100.0) * ExpensePercent / 100 -
              BracketQuickDeduction;
    } else {
        if (rates.FindBracket(I, RateField(LabourAfterTaxTable, LowerBound),
                              RateField(LabourAfterTaxTable, UpperBound))) {
            BracketRate = rates.Double(LabourAfterTaxTable, RatePercent);
            BracketQuickDeduction = rates.Double(LabourAfterTaxTable, QuickDeduction);
        }
        const double p = ExpensePercent;
        const double r = BracketRate;
        const double q = BracketQuickDeduction;
        // Here the gross is (I - q) / (1 - r (1 - p)) with p and r as fractions, and the tax
        // follows from it. For p 20, r 30, q 2000 and a net of 24800 the gross is 30000 and the
        // tax 30000 * 0.8 * 0.3 - 2000 = 5200.
        raw = (I - q) * (1 - p / 100) / (1 - r / 100 * (1 - p / 100)) * r / 100 - q;
    }
    // A table whose expense share is 100 %, or whose bracket takes the whole gross, divides by 0.
    if (rates.Failed() || !std::isfinite(raw)) return ZeroText();
    const double tax = Round2(raw);
    return TwoLines("合计数: ", I + tax, tax);
}

TaxRuleResult RoyaltiesRule(double I) {
    RateReading rates;
    TaxableAmount = I;
    WorkThreshold = rates.Integer(RoyaltyTable, Threshold);
    const std::int32_t rate1 = rates.Integer(RoyaltyTable, RatePercent);
    const std::int32_t Hi1 = rates.Integer(RoyaltyTable, UpperBound);
    // Record 2 holds the reduction in its rate field, so record 1 must be read completely first. A
    // table with a single record fails here and the rule gives "0".
    rates.NextRecord();
    const std::int32_t ReductionPercent = rates.Integer(RoyaltyTable, RatePercent);
    double tax;
    if (AtMost(I, WorkThreshold)) {
        tax = 0;
    } else if (AtMost(I, Hi1)) {
        tax = Round2((I - WorkThreshold) * rate1 / 100 * (1 - ReductionPercent / 100.0));
    } else {
        // Above Hi1, rate1 is both the expense share and the tax rate: with 20 and a reduction of
        // 30, an amount of 5000 is taxed 5000 * 0.8 * 0.2 * 0.7 = 560.
        tax = Round2(I * (1 - rate1 / 100.0) * rate1 / 100 * (1 - ReductionPercent / 100.0));
    }
    if (rates.Failed()) return ZeroText();
    return TwoLines("实发数: ", I - tax, tax);
}

TaxRuleResult ApplyTaxRule(double income) {
    const bool employerBorne = CurrentMode == kEmployerBorne;
    if (CurrentKind == kRoyalties) return RoyaltiesRule(income);
    if (CurrentKind == kLabourFee) {
        return employerBorne ? LabourFeeEmployerBorneRule(income) : LabourFeeSelfBorneRule(income);
    }
    return employerBorne ? WagesEmployerBorneRule(income) : WagesSelfBorneRule(income);
}

void AlignNumberTexts(std::string& first, std::string& second) {
    const int a = GetTextLength(first);
    const int b = GetTextLength(second);
    // Branching on the longer text keeps the count from going negative, and equal lengths add
    // nothing. "2825" and "175" set PadCounter to 1 and put one blank before "175".
    if (a > b) {
        PadCounter = a - b;
        second.insert(0, PadCounter, ' ');
    } else {
        PadCounter = b - a;
        first.insert(0, PadCounter, ' ');
    }
}

std::string TaxResultCaption(const std::string& label, double amount, double tax) {
    std::string A = ToText(amount);
    std::string B = ToText(tax);
    AlignNumberTexts(A, B);
    // Padding the numbers alone is enough because "应纳税: " takes 8 bytes in GBK, as do the labels
    // the rules pass, including the one with the full-width colon.
    return label + A + "\r\n应纳税: " + B;
}

std::string TaxRuleCaption(const TaxRuleResult& result) {
    if (result.IsZeroText) return "0";
    return TaxResultCaption(result.Label, result.Amount, result.Tax);
}
