/*
 * Prepares the batch window on creation: grid widths, headings, alignment and serial numbers, then
 * the field list for new list files and the dialog's starting folder.
 */
#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/batch_globals.h"
#include "batch/batch_list_file.h"
#include "platform/files/files.h"
#include "platform/grid/grid.h"
#include "platform/runtime/common_dialog.h"
#include "platform/tabledb/tabledb.h"

void OnBatchWindowCreated() {
    SetColumnWidth(高级表格1, 0, 45);
    SetColumnWidth(高级表格1, 2, 160);
    SetColumnWidth(高级表格1, 6, 150);

    WriteCell(高级表格1, 0, 0, 1, "序号");
    WriteCell(高级表格1, 0, 1, 1, "姓  名");
    WriteCell(高级表格1, 0, 2, 1, "身份证号");
    WriteCell(高级表格1, 0, 3, 1, "用于报\r\n税金额");
    WriteCell(高级表格1, 0, 4, 1, "应  缴\r\n税  额");
    WriteCell(高级表格1, 0, 5, 1, "计税后\r\n所得额");
    WriteCell(高级表格1, 0, 6, 1, "银行卡号");

    AlignCells(高级表格1, 0, 0, 0, 6, 2);
    AlignCells(高级表格1, 0, 0, MaxBatchRows, 0, 2);
    SetRowHeight(高级表格1, 0, 50);
    SetCellWrap(高级表格1, 0, 0, 0, 6, true);
    AlignCells(高级表格1, 1, 3, MaxBatchRows, 5, 3);

    // Serial numbers are written once here for the full grid; ClearBatchGrid leaves them alone.
    for (std::int32_t r = 1; r <= MaxBatchRows; ++r)
        WriteCell(高级表格1, r, SerialNo, 1, ToText(r));

    // Indexing does not grow the vector, so BatchFieldList must already hold at least six
    // elements.
    for (std::size_t i = 0; i < kBatchListFields.size(); ++i)
        BatchFieldList[i] = kBatchListFields[i];

    SetInitialFolder(通用对话框1, GetProgramFolder());
}
