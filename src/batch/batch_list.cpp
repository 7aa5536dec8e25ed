/*
 * Adds one grid row's amounts to running sums that the caller initialises.
 */
#include "batch/batch_list.h"

#include "platform/grid/grid.h"
#include "platform/text/text.h"

void AddRowToColumnSums(int row, MoneySums& sums) {
    for (int c = Income; c <= AfterTaxAmount; ++c) {
        // Column 3 goes to index 0, column 5 to index 2.
        sums[c - Income] += ToDouble(ReadCell(高级表格1, row, c));
    }
}
