// Opening the rate database at start-up, and what happens when the file cannot be opened: the
// file is kept under a new name (never deleted), the defaults are written in its place and
// opened, so the program works, and the user is to be told which file was wrong.

#include <ctime>
#include <filesystem>
#include <system_error>

#include "calculator/calculator.h"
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

// What holds the file's name when it is not a regular file: "一个文件夹" or another kind; empty
// for a regular file or none at all.
std::string NotAFileInTheWay(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(fileName, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) {
        return "";
    }
    return std::filesystem::is_directory(status) ? "一个文件夹" : "一个特殊文件（不是普通文件）";
}

}  // namespace

void PrepareRateDatabaseKey() {
    const std::string rateFile = ProgramFile(std::string(kRateDatabaseFileName));
    // On the first start the built-in rates are written in the file's place before the open.
    if (FileExists(rateFile)) {
        PrepareDatabaseKey(rateFile, RateDatabasePassword());
    } else {
        PrepareDatabaseKeyForBytes(DefaultRateImage(), RateDatabasePassword());
    }
}

std::string OpenRateDatabaseAtStart(const std::string& fileName) {
    const std::string shown = FileNameOnly(fileName);
    // A folder or a named pipe of that name is neither opened, moved aside nor replaced.
    const std::string inTheWay = NotAFileInTheWay(fileName);
    if (!inTheWay.empty()) {
        return "程序文件夹“" + GetProgramFolder() + "”中的“" + shown + "”是" + inTheWay +
               "，不是税率表文件，因此无法打开，也无法在此写入默认税率表。\r\n请将它移走或改名，"
               "然后重新启动本程序。\r\n在此之前无法计算个人所得税。";
    }
    if (OpenRateDatabase(fileName)) return "";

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
