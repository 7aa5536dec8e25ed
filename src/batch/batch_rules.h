#pragma once
// The five batch rules that turn one row's income text into its tax and after-tax texts: A wages
// before tax, B wages after tax (the employer bears it), C labour fee before tax, D labour fee
// after tax, E royalties. They read the rate database, which the caller has made current, from
// record 1 afresh for every row.
//
// A whole-list computation and the recomputation of an edited row share the formulas and differ
// in what they write when there is no tax and when the income is empty.

#include <cstdint>
#include <string>

enum class BatchBranch { A, B, C, D, E };
enum class RuleUse { WholeList, EditedRow };

struct RowOutcome {
    bool write = false;  // false: the row's cells stay as they are
    std::string tax;
    std::string afterTax;
};

// incomeText is the Income cell as read (empty only for an edited row); wageThreshold the wage
// table's threshold as an integer (branches A and B).
RowOutcome ApplyBatchRule(BatchBranch branch, const std::string& incomeText,
                          std::int32_t wageThreshold, RuleUse use);

// Makes the rate database current; false when it is not open or lacks records or fields (a
// damaged file the calculator could not open), so that no rule reads from it.
bool SelectRateDatabase();

// The wage table's threshold (field 1 of record 1) as an integer; record 1 becomes current.
std::int32_t ReadWageThreshold();
