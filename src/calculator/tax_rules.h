#pragma once
// The calculator's five tax rules and the text of its result display. The rules read the rate
// database, which the caller has made the current database, afresh at every computation, and
// leave their working values in the globals TaxableAmount, WorkThreshold, BracketRate and
// BracketQuickDeduction.
//
// A rule gives back a two-line result or the single text "0". "0" also stands for a rate
// database that cannot be read (no record, a field it lacks, a field that holds no finite
// number) and for a result that would not be a number: the display never shows "inf" or "nan".

#include <cstdint>
#include <string>

struct TaxRuleResult {
    bool IsZeroText = false;  // the display shows the single text "0"
    std::string Label;        // first-line label, 8 bytes
    double Amount = 0.0;      // net or gross amount on the first line
    double Tax = 0.0;         // tax on the second line
};

// Field number of the Threshold of the rate table that belongs to the kind and mode: the wage
// table, the labour fee table before or after tax, or the royalty table.
int ThresholdField(const std::string& kind, const std::string& mode);

// Record 1 of the current database becomes current and CurrentThreshold is read from the
// threshold field of CurrentKind and CurrentMode, as an integer. False (CurrentThreshold 0)
// when the database holds no record or the field cannot be read as a number.
bool ReadCurrentThreshold();

// The rules on the amount I. A: wages, income before tax. B: wages, net income (the employer
// bears the tax). C: labour fee before tax. D: labour fee, net income. E: royalties.
TaxRuleResult WagesSelfBorneRule(double income);
TaxRuleResult WagesEmployerBorneRule(double income);
TaxRuleResult LabourFeeSelfBorneRule(double income);
TaxRuleResult LabourFeeEmployerBorneRule(double income);
TaxRuleResult RoyaltiesRule(double income);

// The rule of CurrentKind and CurrentMode (royalties whatever the mode).
TaxRuleResult ApplyTaxRule(double income);

// Pads the shorter of two number texts with leading blanks to the GBK byte length of the longer
// one; PadCounter receives the count of blanks added.
void AlignNumberTexts(std::string& first, std::string& second);

// The two-line display text: label + first amount, CR LF, "应纳税: " + tax, both numbers in the
// "%.13g" form and aligned to end in one column.
std::string TaxResultCaption(const std::string& label, double amount, double tax);

// The display text of a rule's result: its two lines, or "0".
std::string TaxRuleCaption(const TaxRuleResult& result);
