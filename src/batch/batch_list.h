#pragma once
// The sums of a BatchRow's money columns, shared by the totals row and the printed table.

#include <array>

#include "batch/batch_controls.h"

// Income, Tax and AfterTaxAmount, in column order.
using MoneySums = std::array<double, 3>;

// Adds ToDouble of the row's Income, Tax and AfterTaxAmount texts; an empty or non-number cell
// adds 0.
void AddRowToColumnSums(int row, MoneySums& sums);
