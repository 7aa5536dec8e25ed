#include <algorithm>

#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "batch/batch_globals.h"
#include "batch/batch_list_file.h"
#include "platform/files/files.h"
#include "platform/grid/grid.h"
#include "platform/ini/ini.h"
#include "platform/runtime/common_dialog.h"
#include "platform/tabledb/tabledb.h"

namespace {

constexpr const char* kListAlias = "打开的文件名";
constexpr const char* kSaveFailed = "文件保存失败！ . . .   ";
constexpr const char* kOpenFailed = "文件打开失败，请选择正确的文件！ . . .   ";

std::string ConfigFile() {
    return GetProgramFolder() + "/config.inf";
}

std::string RememberedFile() {
    return ReadIniValue(ConfigFile(), "目录", "子目录");
}

void RememberFile() {
    WriteIniValue(ConfigFile(), "目录", "子目录", BatchFilePath);
}

// A list file is accepted when at least one of its first five field names is the list's own.
bool IsListFile() {
    if (GetFieldCount() < 6) return false;
    for (int j = 1; j <= 5; ++j) {
        if (GetFieldName(j) == kBatchListFields[j - 1].FieldName) return true;
    }
    return false;
}

// Replaces the records of the open list file by the rows above the totals row; false as soon as
// the file refuses a change. A file with fewer than six fields cannot take a whole row, so it is
// refused before anything is changed.
bool WriteListRecords() {
    if (!SelectDatabase(kListAlias) || GetFieldCount() < 6 || !DeleteAllRecords()) return false;
    const int n = GetRowCount(高级表格1) - 1;
    for (int r = 1; r <= n; ++r) {
        if (ReadCell(高级表格1, r, PersonName) == kTotalsName) break;
        if (!AppendRecord() || !WriteField(1, ReadCell(高级表格1, r, PersonName)) ||
            !WriteField(2, ReadCell(高级表格1, r, IdNumber)) ||
            !WriteField(3, ToDouble(ReadCell(高级表格1, r, Income))) ||
            !WriteField(4, ToDouble(ReadCell(高级表格1, r, Tax))) ||
            !WriteField(5, ToDouble(ReadCell(高级表格1, r, AfterTaxAmount))) ||
            !WriteField(6, ReadCell(高级表格1, r, BankCardNo))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SaveBatchFile() {
    ComputeBatch();
    SetDialogKind(通用对话框1, 1);
    if (FileExists(ConfigFile())) {
        SetDialogFileName(通用对话框1, RememberedFile());
    } else {
        SetDialogFileName(通用对话框1, GetProgramFolder() + "/个人所得税扣税表.dat");
    }
    if (!RunCommonDialog(通用对话框1)) return;
    BatchFilePath = GetDialogFileName(通用对话框1);

    // A file this save creates and cannot fill is removed again, so that a failed save leaves
    // no empty list behind.
    const bool created = !FileExists(BatchFilePath);
    if (created && !CreateDatabase(BatchFilePath, BatchFieldList)) {
        ShowMessageBox(kSaveFailed, 0);
        return;
    }
    bool saved = OpenTableDatabase(BatchFilePath, kListAlias);
    if (saved) {
        saved = WriteListRecords();
        // Closing commits the records; the engine rolls back a change it could not write whole,
        // so the file keeps what it held.
        saved = CloseTableDatabase(kListAlias) && saved;
    }
    if (!saved) {
        if (created) RemoveFile(BatchFilePath);
        ShowMessageBox(kSaveFailed, 0);
        return;
    }
    RememberFile();
}

void OpenBatchFile() {
    SetDialogKind(通用对话框1, 0);
    // Before the first save or open there is no remembered file: the dialog starts in the
    // program folder with no file chosen.
    SetDialogFileName(通用对话框1, RememberedFile());
    if (!RunCommonDialog(通用对话框1)) return;
    BatchFilePath = GetDialogFileName(通用对话框1);

    if (!OpenTableDatabase(BatchFilePath, kListAlias)) {
        ShowMessageBox(kOpenFailed, 0);
        return;
    }
    SelectDatabase(kListAlias);
    MoveFirst();
    if (!IsListFile()) {
        CloseTableDatabase(kListAlias);
        ShowMessageBox(kOpenFailed, 0);
        return;
    }

    // Records beyond the grid's last row have no row to go to.
    const int count = std::min(GetRecordCount(), GetRowCount(高级表格1) - 1);
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= 6; ++j) WriteCell(高级表格1, i, j, 1, ToText(ReadField(j)));
        SkipRecords();
    }

    CloseTableDatabase(kListAlias);
    RememberFile();
}

void OnSaveButtonClick() {
    SaveBatchFile();
}

void OnOpenButtonClick() {
    OpenBatchFile();
}
