#include <array>

#include "batch/batch.h"
#include "batch/batch_controls.h"
#include "calculator/globals.h"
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
    static const std::array<const char*, 5> names = {"姓名", "身份证号", "收入", "应缴税",
                                                     "所得合计"};
    if (GetFieldCount() < 6) return false;
    for (int j = 1; j <= 5; ++j) {
        if (GetFieldName(j) == names[j - 1]) return true;
    }
    return false;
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

    if (!FileExists(BatchFilePath) && !CreateDatabase(BatchFilePath, BatchFieldList)) {
        ShowMessageBox(kSaveFailed, 0);
        return;
    }
    if (!OpenTableDatabase(BatchFilePath, kListAlias)) {
        ShowMessageBox(kSaveFailed, 0);
        return;
    }
    SelectDatabase(kListAlias);
    DeleteAllRecords();

    const int n = GetRowCount(高级表格1) - 1;
    for (int r = 1; r <= n; ++r) {
        if (ReadCell(高级表格1, r, PersonName) == kTotalsName) break;
        AppendRecord();
        WriteField(1, ReadCell(高级表格1, r, PersonName));
        WriteField(2, ReadCell(高级表格1, r, IdNumber));
        WriteField(3, ToDouble(ReadCell(高级表格1, r, Income)));
        WriteField(4, ToDouble(ReadCell(高级表格1, r, Tax)));
        WriteField(5, ToDouble(ReadCell(高级表格1, r, AfterTaxAmount)));
        WriteField(6, ReadCell(高级表格1, r, BankCardNo));
    }

    CloseTableDatabase(kListAlias);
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
