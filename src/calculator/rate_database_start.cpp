// Opening the rate database at start-up, and what happens when the file cannot be opened: the
// file is kept under a new name (never deleted), the defaults are written in its place and
// opened, so the program works, and the user is to be told which file was wrong.

#include <ctime>
#include <filesystem>
#include <system_error>

#include "calculator/shell.h"
#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"

namespace {

bool OpenRateDatabase(const std::string& fileName) {
    return OpenTableDatabase(fileName, std::string(kRateDatabaseAlias), RateDatabasePassword());
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A free name beside the file for keeping the damaged one.
std::string AsideName(const std::string& fileName) {
    const std::string base = fileName + ".damaged-" + Timestamp();
    std::string name = base;
    for (int n = 2; FileExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string FileNameOnly(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

std::string OpenRateDatabaseAtStart(const std::string& fileName) {
    if (OpenRateDatabase(fileName)) return "";
    const std::string shown = FileNameOnly(fileName);

    if (!FileExists(fileName)) {
        // The default file was missing and could not be written.
        if (WriteBytesToFile(fileName, ToBytes(DefaultRateImage())) && OpenRateDatabase(fileName)) {
            return "";
        }
        return "无法在程序文件夹“" + GetProgramFolder() + "”中写入税率表文件“" + shown +
               "”。\r\n请检查该文件夹是否允许写入，然后重新启动本程序。\r\n在此之前无法计算"
               "个人所得税。";
    }

    const std::string aside = AsideName(fileName);
    std::error_code error;
    std::filesystem::rename(fileName, aside, error);
    if (error) {
        return "税率表文件“" + fileName + "”已损坏，或不是本程序的税率表，无法打开。\r\n" +
               "该文件也无法改名保存，因此未作任何改动。\r\n请检查文件和文件夹的权限，然后"
               "重新启动本程序。\r\n在此之前无法计算个人所得税。";
    }
    if (WriteBytesToFile(fileName, ToBytes(DefaultRateImage())) && OpenRateDatabase(fileName)) {
        return "税率表文件“" + shown + "”已损坏，或不是本程序的税率表，无法打开。\r\n" +
               "原文件已改名保存为“" + FileNameOnly(aside) + "”。\r\n" +
               "程序已写入默认税率表并使用它；如有需要，请在“税率表”中重新调整税率。";
    }
    return "税率表文件“" + shown + "”已损坏，或不是本程序的税率表，无法打开。\r\n" +
           "原文件已改名保存为“" + FileNameOnly(aside) + "”，但默认税率表无法写入程序文件夹“" +
           GetProgramFolder() + "”。\r\n请检查该文件夹是否允许写入，然后重新启动本程序。\r\n" +
           "在此之前无法计算个人所得税。";
}
