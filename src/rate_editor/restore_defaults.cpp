#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"
#include "rate_editor/rate_editor.h"
#include "rates/rates.h"

namespace {

bool OpenRateDatabase(const std::string& fileName) {
    return OpenTableDatabase(fileName, kRateDatabaseAlias, RateDatabasePassword());
}

}  // namespace

// The default image replaces the file in one rename, so a failed write leaves the old file whole.
// When the defaults cannot be put in place, the old file is put back and opened again and the
// user is told; the program never goes on without a rate database while the old one can serve.
void OnRestoreDefaultsClick() {
    CloseTableDatabase(kRateDatabaseAlias);
    CloseAllDatabases();
    const std::string fileName = ProgramFile(kRateDatabaseFileName);
    Bytes previous;
    const bool hadPrevious = ReadBytesFromFile(fileName, previous);
    const bool written = WriteBytesToFile(fileName, ToBytes(DefaultRateImage()));
    if (!(written && OpenRateDatabase(fileName))) {
        bool reopened = !written && OpenRateDatabase(fileName);
        if (!reopened && hadPrevious && WriteBytesToFile(fileName, previous)) {
            reopened = OpenRateDatabase(fileName);
        }
        if (reopened) {
            ShowMessageBox("无法恢复默认税率表：文件“" + fileName +
                           "”无法写入或打开。\r\n原有税率表未作改动，仍在使用。");
        } else {
            ShowMessageBox("无法恢复默认税率表：文件“" + fileName +
                           "”无法写入或打开。\r\n请检查程序文件夹是否允许写入，然后重新启动本程序。"
                           "\r\n在此之前无法计算个人所得税。");
        }
    }
    SelectDatabase(kRateDatabaseAlias);
    MoveFirst();
    ShowRateTable();
}
