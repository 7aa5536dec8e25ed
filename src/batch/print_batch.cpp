/*
 * Copies the grid's people into a print layout, adds the totals and prints after the settings
 * dialog is confirmed. The layout is loaded first and then grows by one row per person, so
 * positions below the people are worked out from the row count after the loop. The sums come from
 * the rows being printed, not from the grid's totals row. The print table is shown only while the
 * call runs.
 */
#include "batch/print_batch.h"

#include <string>

#include "batch/batch_controls.h"
#include "batch/batch_list.h"
#include "platform/files/files.h"
#include "platform/grid/grid.h"
#include "platform/print/print.h"
#include "platform/runtime/properties.h"
#include "platform/text/text.h"
#include "print_layout_image.h"

namespace {

constexpr int kPlaceTopCentre = 2;
constexpr int kPlaceTopRight = 3;

}  // namespace

void PrintBatch() {
    MoneySums ColumnSums{0, 0, 0};

    BindPrintTable(kPrintTable, kPrintDataSource);
    SetPrintTableVisible(kPrintTable, true);

    // A missing or damaged print.dbf prints from the built-in layout, so the user still gets
    // the table.
    if (!LoadDataSourceFile(kPrintDataSource, ProgramFile("print.dbf"))) {
        LoadDataSourceBytes(kPrintDataSource, kPrintLayoutImage);
    }

    // Layout column c + 1 shows grid column c; row 2 holds the headers.
    if (IsChecked(单选框税前2)) SetDataSourceCell(kPrintDataSource, 2, Income + 1, "税前收入");
    if (IsChecked(单选框税后2)) SetDataSourceCell(kPrintDataSource, 2, Income + 1, "税后收入");

    // Each person goes into a new row above layout row 3, below the people printed before.
    int printed = 0;
    for (int r = 1; r <= MaxBatchRows; ++r) {
        // The totals row can hold an Income too, so it is skipped by name; otherwise it would be
        // printed as a person and its amounts added again.
        if (ReadCell(高级表格1, r, Income).empty() ||
            ReadCell(高级表格1, r, PersonName) == kTotalsName)
            continue;
        ++printed;
        // The first person lands in layout row 3 and the second in row 4; each insert pushes the
        // rows below down by one.
        InsertDataSourceRows(kPrintDataSource, printed + 2, 1);
        for (int c = SerialNo; c <= BankCardNo; ++c) {
            SetDataSourceCell(kPrintDataSource, printed + 2, c + 1, ReadCell(高级表格1, r, c));
        }
        AddRowToColumnSums(r, ColumnSums);
    }

    // Read after the inserts, so that n - 1, the last row but one, is where the totals belong.
    const int n = GetDataSourceRowCount(kPrintDataSource);
    MergeDataSourceCells(kPrintDataSource, n - 1, SerialNo + 1, 1, 2);
    SetDataSourceCell(kPrintDataSource, n - 1, SerialNo + 1, kTotalsName);
    for (int c = Income; c <= AfterTaxAmount; ++c) {
        SetDataSourceCell(kPrintDataSource, n - 1, c + 1, ToText(ColumnSums[c - Income]));
    }

    // With n = 10 the serial column is aligned over 7 rows, 3 to 9, and the three money columns
    // over 8 rows, 3 to 10.
    AlignDataSourceCells(kPrintDataSource, 3, SerialNo + 1, n - 3, 1, kPlaceTopCentre);
    AlignDataSourceCells(kPrintDataSource, 3, Income + 1, n - 2, 3, kPlaceTopRight);

    PrintInf settings;
    settings.PaperKind = 2;
    settings.Orientation = 0;
    settings.LeftMargin = 120;
    settings.TopMargin = 160;
    settings.RightMargin = 120;
    settings.BottomMargin = 120;
    settings.PageNumberPosition = 6;
    settings.Copies = 1;
    settings.FirstPageNumber = 1;
    settings.PrintToFile = false;
    settings.PrintFileName = "";
    settings.FillLastPage = false;
    settings.AddTableLines = false;
    settings.OddEvenPages = 0;
    settings.PrintRange = 0;
    settings.RangeStart = 1;
    settings.RangeEnd = 0;
    settings.RowsPerPage = 0;
    settings.Zoom = -1;
    ApplyPrintSettings(kPrintDataSource, settings);

    // A dialog that is not confirmed skips the printing, but the table is still hidden below.
    if (ShowPrintSettingsDialog(kPrintDataSource)) PrintGrid(kPrintTable);

    SetPrintTableVisible(kPrintTable, false);
}
