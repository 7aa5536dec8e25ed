#pragma once
// Temporary folders, file bytes and the field lists shared by the engine's tests.

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/tabledb/tabledb.h"

namespace tabledb_test {

namespace fs = std::filesystem;

// The list file's fields: two short texts, three numbers and a text.
inline std::vector<FieldInf> ListFields() {
    return {{"姓名", kFieldText, 16},      {"身份证号", kFieldText, 20},
            {"收入", kFieldDouble, 0},     {"应缴税", kFieldDouble, 0},
            {"所得合计", kFieldDouble, 0}, {"银行卡号", kFieldText, 20}};
}

inline Bytes FileBytes(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(ReadBytesFromFile(path, bytes)) << path;
    return bytes;
}

// Runs SQL on a file directly, to build files the engine must refuse.
inline void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error == nullptr ? "" : error;
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// A fresh folder per test; every database is closed and the folder removed afterwards.
class TempFolderTest : public testing::Test {
protected:
    void TearDown() override { CloseAllDatabases(); }
    std::string File(const std::string& name) const { return temp_.File(name); }
    // Journals or temporary files left behind show here.
    std::vector<std::string> Names() const { return temp_.Names(); }

    TempFolder temp_{"tabledb_test"};
    const std::string folder_ = temp_.path();
};

}  // namespace tabledb_test
