/*
 * Prepares the grid when the window is created: margin numbers, sizes, merged cells, alignments
 * and fixed captions, and last the rates of the selected table.
 */
#include <cstdint>

#include "platform/grid/grid.h"
#include "rate_editor/rate_editor.h"
#include "rate_editor/rate_editor_controls.h"

void OnRateWindowCreated() {
    SetColumnWidth(高级表格税率表, 0, 40);
    AlignCells(高级表格税率表, 0, 0, 14, 9, 2);
    // The grid numbers 13 rows but only 8 columns, so the column part drops out after 8.
    for (std::int32_t i = 1; i <= 13; ++i) {
        WriteCell(高级表格税率表, i, 0, 1, ToText(i));
        if (i <= 8) WriteCell(高级表格税率表, 0, i, 1, ToText(i));
    }

    SetColumnWidth(高级表格税率表, 3, 22);
    SetColumnWidth(高级表格税率表, 4, 100);
    SetColumnWidth(高级表格税率表, 6, 0);
    SetColumnWidth(高级表格税率表, 8, 0);
    SetRowHeight(高级表格税率表, 1, 0);
    SetRowHeight(高级表格税率表, 2, 0);

    MergeCells(高级表格税率表, 1, 1, 1, 8);
    MergeCells(高级表格税率表, 2, 1, 2, 2);
    MergeCells(高级表格税率表, 3, 1, 3, 8);
    MergeCells(高级表格税率表, 4, 2, 4, 4);
    MergeCells(高级表格税率表, 4, 5, 4, 6);
    MergeCells(高级表格税率表, 4, 7, 4, 8);

    AlignCells(高级表格税率表, 5, 2, 13, 2, 3);
    AlignCells(高级表格税率表, 5, 4, 13, 4, 1);

    // These captions lie in rows 3 and 4 or, further down, in column 3. RateTableCell returns none
    // of these cells, so a reload leaves them standing.
    WriteCell(高级表格税率表, 3, 1, 1, std::string("税率表"));
    WriteCell(高级表格税率表, 4, 1, 1, std::string("起征点"));
    WriteCell(高级表格税率表, 4, 2, 1, std::string("个人所得税征税范围"));
    WriteCell(高级表格税率表, 4, 5, 1, std::string("税率（%）"));
    WriteCell(高级表格税率表, 4, 7, 1, std::string("速算率（元）"));
    WriteCell(高级表格税率表, 5, 3, 1, std::string("至"));
    WriteCell(高级表格税率表, 13, 3, 1, std::string("以上"));

    ShowRateTable();
}
