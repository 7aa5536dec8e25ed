#include "batch/print_batch.h"

#include <array>
#include <string>

#include "platform/files/files.h"
#include "platform/grid/grid.h"
#include "platform/print/print.h"
#include "platform/runtime/properties.h"
#include "platform/text/text.h"
#include "print_layout_image.h"

namespace {

const Control kPeopleGrid{"BatchWindow", "高级表格1"};
const Control kBeforeTaxRadio{"BatchWindow", "单选框税前2"};
const Control kAfterTaxRadio{"BatchWindow", "单选框税后2"};
constexpr int kMaxBatchRows = 10000;

constexpr int kPlaceTopCentre = 2;
constexpr int kPlaceTopRight = 3;

}  // namespace

void PrintBatch() {
    std::array<double, 3> ColumnSums{0, 0, 0};

    BindPrintTable(kPrintTable, kPrintDataSource);
    SetPrintTableVisible(kPrintTable, true);

    // A missing or damaged print.dbf prints from the built-in layout, so the user still gets
    // the table.
    if (!LoadDataSourceFile(kPrintDataSource, ProgramFile("print.dbf"))) {
        LoadDataSourceBytes(kPrintDataSource, kPrintLayoutImage);
    }

    if (IsChecked(kBeforeTaxRadio)) SetDataSourceCell(kPrintDataSource, 2, 4, "税前收入");
    if (IsChecked(kAfterTaxRadio)) SetDataSourceCell(kPrintDataSource, 2, 4, "税后收入");

    int k = 0;
    for (int r = 1; r <= kMaxBatchRows; ++r) {
        const std::string income = ReadCell(kPeopleGrid, r, 3);
        if (income.empty() || ReadCell(kPeopleGrid, r, 1) == "合计") continue;
        ++k;
        InsertDataSourceRows(kPrintDataSource, k + 2, 1);
        for (int c = 1; c <= 7; ++c) {
            SetDataSourceCell(kPrintDataSource, k + 2, c, ReadCell(kPeopleGrid, r, c - 1));
        }
        for (int i = 0; i < 3; ++i) ColumnSums[i] += ToDouble(ReadCell(kPeopleGrid, r, 3 + i));
    }

    const int n = GetDataSourceRowCount(kPrintDataSource);
    MergeDataSourceCells(kPrintDataSource, n - 1, 1, 1, 2);
    SetDataSourceCell(kPrintDataSource, n - 1, 1, "合计");
    for (int i = 0; i < 3; ++i) {
        SetDataSourceCell(kPrintDataSource, n - 1, 4 + i, ToText(ColumnSums[i]));
    }

    AlignDataSourceCells(kPrintDataSource, 3, 1, n - 3, 1, kPlaceTopCentre);
    AlignDataSourceCells(kPrintDataSource, 3, 4, n - 2, 3, kPlaceTopRight);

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

    if (ShowPrintSettingsDialog(kPrintDataSource)) PrintGrid(kPrintTable);

    SetPrintTableVisible(kPrintTable, false);
}
