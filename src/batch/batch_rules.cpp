/*
 * Turns one income text into the tax and after-tax texts of its row. The caller runs
 * SelectRateDatabase first and, for the wage branches, passes in the threshold from
 * ReadWageThreshold; ApplyBatchRule then picks the formula. The rules share the database's current
 * record: a bracket search moves it and the rate is read from wherever it stopped. Values needed
 * from record 1 must therefore be copied into locals before any search.
 */
#include "batch/batch_rules.h"

#include <cmath>

#include "platform/tabledb/tabledb.h"
#include "platform/text/text.h"
#include "rates/net_wage_bracket.h"
#include "rates/rates.h"

namespace {

// A field of the current rate record, read as a double or as a 32-bit integer.
double RateDouble(RateTable table, RateGroupField field) {
    return ToDouble(ReadField(RateField(table, field)));
}

std::int32_t RateInteger(RateTable table, RateGroupField field) {
    return ToInteger(ReadField(RateField(table, field)));
}

double Round2(double x) {
    return RoundHalfAway(x, 2);
}

double Round3(double x) {
    return RoundHalfAway(x, 3);
}

// The first record from record 1 on whose LowerBound is at most x and whose UpperBound lies
// above it; true with that record current.
bool FindBatchBracket(double x, RateTable table) {
    // Brackets are half-open: with bounds 0 to 1500 and 1500 to 4500, an amount of 1500 falls in
    // the second. Where ranges overlap, the earlier record wins.
    MoveFirst();
    const int count = GetRecordCount();
    for (int record = 1; record <= count; ++record) {
        if (AtLeast(x, RateDouble(table, LowerBound)) && Below(x, RateDouble(table, UpperBound)))
            return true;
        SkipRecords();
    }
    // The search has moved the current record, so callers keep the rate and deduction they already
    // hold and read nothing from here.
    return false;
}

// The wage bracket whose range of net taxable amounts holds the net taxable amount; true with
// that record current.
bool FindNetWageBracket(double net) {
    MoveFirst();
    const int count = GetRecordCount();
    for (int record = 1; record <= count; ++record) {
        // The stored bounds apply to taxable amounts before tax, so the test also needs the rate,
        // as a fraction, and the quick deduction to place a net amount.
        if (NetInWageBracket(
                net, RateDouble(WageTable, LowerBound), RateDouble(WageTable, UpperBound),
                RateDouble(WageTable, RatePercent) / 100, RateInteger(WageTable, QuickDeduction))) {
            return true;
        }
        SkipRecords();
    }
    return false;
}

// The row's Tax and AfterTaxAmount cells are written with these texts.
RowOutcome WriteTaxCells(const std::string& tax, const std::string& afterTax) {
    return RowOutcome{true, tax, afterTax};
}

// The pair of a row without tax: an empty Tax and the income, as typed for the whole list and
// as ToText writes it for an edited row.
RowOutcome NoTax(const std::string& incomeText, double I, RuleUse use) {
    // A typed "5000.00" stays as it is in a whole-list run, while an edited row gets the number
    // reformatted.
    return WriteTaxCells("", use == RuleUse::WholeList ? incomeText : ToText(I));
}

// With a threshold of 3500 and an income of 4500, T is 1000; at 3 % and no deduction the tax is 30
// and the after-tax amount 4470.
RowOutcome WagesSelfBorne(const std::string& incomeText, double I, std::int32_t WageThr,
                          RuleUse use) {
    // These defaults apply when no bracket holds T.
    double rate = 0.03;
    std::int32_t quick = 0;
    const double T = I - WageThr;
    if (Below(I, WageThr)) return NoTax(incomeText, I, use);
    if (FindBatchBracket(T, WageTable)) {
        rate = RateDouble(WageTable, RatePercent) / 100;
        quick = RateInteger(WageTable, QuickDeduction);
    }
    const double tax = Round2(T * rate - quick);
    if (tax <= kCompareTolerance) return NoTax(incomeText, I, use);
    return WriteTaxCells(ToText(tax), ToText(Round2((T - tax) + WageThr)));
}

// Solves for the gross wage, so here AfterTaxAmount receives the gross G, not a net amount. With a
// threshold of 3500 and a net wage of 4470, T is 970, 970 / 0.97 is 1000, G is 4500 and the tax
// 30.
RowOutcome WagesEmployerBorne(const std::string& incomeText, double I, std::int32_t WageThr,
                              RuleUse use) {
    double rate = 0.03;
    std::int32_t quick = 0;
    const double T = I - WageThr;
    if (FindNetWageBracket(T)) {
        rate = RateDouble(WageTable, RatePercent) / 100;
        quick = RateInteger(WageTable, QuickDeduction);
    }
    // Inverts net = gross - (gross * rate - quick) for the taxable part, then adds the threshold
    // back.
    const double G = Round2((T - quick) / (1 - rate) + WageThr);
    // A bracket rate of 100 % leaves no gross amount to find.
    if (!std::isfinite(G)) return NoTax(incomeText, I, use);
    // The two uses round differently before testing for no tax: a difference of 0.004 survives
    // three decimals but becomes 0 at two.
    if (use == RuleUse::WholeList) {
        if (Round3((G - T) - WageThr) <= kCompareTolerance) return WriteTaxCells("", incomeText);
    } else if (Round2((G - T) - WageThr) <= kCompareTolerance) {
        return WriteTaxCells("", ToText(T + WageThr));
    }
    return WriteTaxCells(ToText(Round2((G - T) - WageThr)), ToText(G));
}

RowOutcome LabourFeeSelfBorne(const std::string& incomeText, double I, RuleUse use) {
    MoveFirst();
    const std::int32_t Thr = RateInteger(LabourBeforeTaxTable, Threshold);
    const std::int32_t Hi1 = RateInteger(LabourBeforeTaxTable, UpperBound);
    // The rate of record 1 also serves as the expense share for incomes above the first bracket,
    // so it is kept apart from rate, which the search may replace.
    const std::int32_t ExpensePercent = RateInteger(LabourBeforeTaxTable, RatePercent);
    std::int32_t quick = RateInteger(LabourBeforeTaxTable, QuickDeduction);
    double rate = RateDouble(LabourBeforeTaxTable, RatePercent);
    double tax;
    // An income equal to the first upper bound still takes the fixed deduction Thr. With Thr 800
    // and 20 %, 3000 gives 2200 * 0.2 = 440.
    if (I - Hi1 <= kCompareTolerance) {
        tax = Round2((((I - Thr) * rate) / 100) - quick);
    } else {
        if (FindBatchBracket(I, LabourBeforeTaxTable)) {
            rate = RateDouble(LabourBeforeTaxTable, RatePercent);
            quick = RateInteger(LabourBeforeTaxTable, QuickDeduction);
        }
        // Above that bound the deduction is a share of the income: at 20 % for both share and
        // rate, 5000 gives 4000 * 0.2 = 800.
        tax = Round2((((I - ((I * ExpensePercent) / 100)) * rate) / 100) - quick);
    }
    if (tax <= kCompareTolerance) return NoTax(incomeText, I, use);
    return WriteTaxCells(ToText(tax), ToText(I - tax));
}

RowOutcome LabourFeeEmployerBorne(const std::string& incomeText, double I, RuleUse use) {
    MoveFirst();
    const std::int32_t Thr = RateInteger(LabourAfterTaxTable, Threshold);
    const std::int32_t Hi1 = RateInteger(LabourAfterTaxTable, UpperBound);
    const std::int32_t ExpensePercent = RateInteger(LabourAfterTaxTable, RatePercent);
    std::int32_t quick = RateInteger(LabourAfterTaxTable, QuickDeduction);
    double rate = RateDouble(LabourAfterTaxTable, RatePercent);
    double tax;
    if (I - Hi1 <= kCompareTolerance) {
        // Recovers the taxable amount from the net fee: with Thr 800 and 20 %, 2560 gives 1760 /
        // 0.8 = 2200 and a tax of 440. Dividing by 100.0 matters, since an integer 20 / 100 would
        // be 0.
        tax =
            Round2(((((I - Thr) / (1 - (ExpensePercent / 100.0))) * ExpensePercent) / 100) - quick);
    } else {
        if (FindBatchBracket(I, LabourAfterTaxTable)) {
            rate = RateDouble(LabourAfterTaxTable, RatePercent);
            quick = RateInteger(LabourAfterTaxTable, QuickDeduction);
        }
        const double F = 1 - (ExpensePercent / 100.0);
        // F is the share left after expenses. For a net fee of 4200 with rate and expense share 20
        // % and no quick deduction, 3360 / 0.84 is 4000, the tax 800 and the gross 5000.
        tax = Round2((((((I - quick) * F) / (1 - ((rate / 100) * F))) * rate) / 100) - quick);
    }
    // An expense share of 100 % divides by zero: no amount can be written.
    if (!std::isfinite(tax) || tax <= kCompareTolerance) return NoTax(incomeText, I, use);
    return WriteTaxCells(ToText(tax), ToText(tax + I));
}

RowOutcome Royalties(double I, RuleUse use) {
    MoveFirst();
    const std::int32_t Thr = RateInteger(RoyaltyTable, Threshold);
    const std::int32_t rate1 = RateInteger(RoyaltyTable, RatePercent);
    const std::int32_t Hi1 = RateInteger(RoyaltyTable, UpperBound);
    // The reduction is the rate field of record 2, so record 1 has to be read completely before
    // this step; without a second record nothing is reduced.
    const std::int32_t ReductionPercent =
        SkipRecords() ? RateInteger(RoyaltyTable, RatePercent) : 0;
    double tax;
    if (I - Thr <= kCompareTolerance) {
        tax = 0;
    } else if (I - Hi1 <= kCompareTolerance) {
        // With Thr 800, a rate of 20 % and a reduction of 30 %, 2000 gives 240 * 0.7 = 168.
        tax = Round2((((I - Thr) * rate1) / 100) * (1 - (ReductionPercent / 100.0)));
    } else {
        tax = Round2((((I * (1 - (rate1 / 100.0))) * rate1) / 100) *
                     (1 - (ReductionPercent / 100.0)));
    }
    // Only an edited row blanks a zero tax; a whole-list run writes the zero as a number.
    if (use == RuleUse::EditedRow && tax <= kCompareTolerance) return WriteTaxCells("", ToText(I));
    return WriteTaxCells(ToText(tax), ToText(I - tax));
}

}  // namespace

// Each check runs only if the one before it held, and success leaves record 1 current.
bool SelectRateDatabase() {
    return SelectDatabase(kRateDatabaseAlias) && GetRecordCount() > 0 &&
           GetFieldCount() >= kRateFieldCount && MoveFirst();
}

std::int32_t ReadWageThreshold() {
    MoveFirst();
    return RateInteger(WageTable, Threshold);
}

RowOutcome ApplyBatchRule(BatchBranch branch, const std::string& incomeText,
                          std::int32_t wageThreshold, RuleUse use) {
    const double I = ToDouble(incomeText);
    if (incomeText.empty()) {
        // Only an edited row reaches a rule with an empty income.
        if (branch == BatchBranch::C || branch == BatchBranch::D) return WriteTaxCells("", "0");
        return RowOutcome{};
    }
    switch (branch) {
        case BatchBranch::A:
            return WagesSelfBorne(incomeText, I, wageThreshold, use);
        case BatchBranch::B:
            return WagesEmployerBorne(incomeText, I, wageThreshold, use);
        case BatchBranch::C:
            return LabourFeeSelfBorne(incomeText, I, use);
        case BatchBranch::D:
            return LabourFeeEmployerBorne(incomeText, I, use);
        case BatchBranch::E:
            return Royalties(I, use);
    }
    return RowOutcome{};
}
