#include "platform/tabledb/tabledb.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>

#include "tabledb/test_support.h"

namespace tabledb_test {
namespace {

using TableDb = TempFolderTest;

TEST_F(TableDb, CreatesWritesAndReadsBackAfterReopening) {
    const std::string list = File("个人所得税扣税表.dat");
    ASSERT_TRUE(CreateDatabase(list, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(list, "打开的文件名"));
    EXPECT_EQ(GetRecordCount(), 0);
    EXPECT_EQ(GetFieldCount(), 6);
    EXPECT_EQ(GetFieldName(1), "姓名");
    EXPECT_EQ(GetFieldName(6), "银行卡号");
    EXPECT_EQ(GetFieldName(0), "");
    EXPECT_EQ(GetFieldName(7), "");

    ASSERT_TRUE(AppendRecord());
    EXPECT_TRUE(WriteField(1, std::string("张三")));
    EXPECT_TRUE(WriteField(3, 8000.5));
    EXPECT_TRUE(WriteField(6, std::string("6222 0000")));
    ASSERT_TRUE(AppendRecord());  // the new record is current and blank
    EXPECT_EQ(ReadField(1), Value(std::string()));
    EXPECT_EQ(ReadField(3), Value(0.0));
    EXPECT_TRUE(WriteField(1, std::string("李四")));
    EXPECT_TRUE(WriteField(4, std::int32_t{12}));
    EXPECT_FALSE(WriteField(7, 1.0));
    EXPECT_FALSE(WriteField(0, 1.0));
    ASSERT_TRUE(CloseTableDatabase("打开的文件名"));
    EXPECT_EQ(GetFieldCount(), 0);

    ASSERT_TRUE(OpenTableDatabase(list, "打开的文件名"));
    ASSERT_EQ(GetRecordCount(), 2);
    EXPECT_EQ(ReadField(1), Value(std::string("张三")));  // record 1 is current after opening
    EXPECT_EQ(ReadField("收入"), Value(8000.5));
    EXPECT_EQ(ReadField(4), Value(0.0));
    EXPECT_EQ(ReadField(6), Value(std::string("6222 0000")));
    ASSERT_TRUE(SkipRecords());
    EXPECT_EQ(ReadField("姓名"), Value(std::string("李四")));
    EXPECT_EQ(ReadField(4), Value(12.0));
    EXPECT_FALSE(SkipRecords());
    EXPECT_FALSE(SkipRecords());
    EXPECT_FALSE(WriteField(1, std::string("past the end")));
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(1), Value(std::string("张三")));
    EXPECT_EQ(Names(), std::vector<std::string>{"个人所得税扣税表.dat"});
}

TEST_F(TableDb, CreateRefusesBadFieldListsAndExistingFiles) {
    const std::string existing = File("existing.dat");
    ASSERT_TRUE(CreateDatabase(existing, ListFields()));
    const Bytes before = FileBytes(existing);
    EXPECT_FALSE(CreateDatabase(existing, {{"a", kFieldDouble, 0}}));
    EXPECT_EQ(FileBytes(existing), before);

    struct Case {
        const char* name;
        std::vector<FieldInf> fields;
        std::string file;
    } cases[] = {
        {"unknown type", {{"a", 5, 20}}, File("t1.dat")},
        {"type 0", {{"a", 0, 20}}, File("t2.dat")},
        {"empty name", {{"a", kFieldText, 20}, {"", kFieldText, 20}}, File("t3.dat")},
        {"duplicate name", {{"收入", kFieldDouble, 0}, {"收入", kFieldText, 20}}, File("t4.dat")},
        {"missing folder", ListFields(), File("no/such/folder.dat")},
        {"empty file name", ListFields(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CreateDatabase(c.file, c.fields)) << c.name;
        if (!c.file.empty()) {
            EXPECT_FALSE(FileExists(c.file)) << c.name;
        }
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"existing.dat"});
}

TEST_F(TableDb, WritesConvertToTheFieldsType) {
    const std::string file = File("types.dat");
    ASSERT_TRUE(CreateDatabase(
        file, {{"i", kFieldInteger, 0}, {"d", kFieldDouble, 0}, {"t", kFieldText, 12}}));
    struct Case {
        int field;
        Value written;
        Value read;
    } cases[] = {
        {1, 12.9, std::int32_t{12}},
        {1, -3.9, std::int32_t{-3}},
        {1, 1e12, std::int32_t{2147483647}},
        {1, -1e12, std::int32_t{-2147483647 - 1}},
        {1, std::string(" -3,500"), std::int32_t{-3}},
        {1, std::string("元"), std::int32_t{0}},
        {2, std::int32_t{-2147483647 - 1}, -2147483648.0},
        {2, std::string("１２.５x"), 12.5},
        {2, std::string(""), 0.0},
        {3, 1234.5, std::string("1234.5")},
        {3, 0.1 + 0.2, std::string("0.3")},
        {3, std::int32_t{-7}, std::string("-7")},
        {3, std::string("123456789012345"), std::string("123456789012")},
    };
    ASSERT_TRUE(OpenTableDatabase(file, "types"));
    for (const auto& c : cases) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(c.field, c.written));
        EXPECT_EQ(ReadField(c.field), c.read)
            << "field " << c.field << ", case " << GetRecordCount();
    }
    ASSERT_TRUE(CloseTableDatabase("types"));
    // The same values come back from the file.
    ASSERT_TRUE(OpenTableDatabase(file, "types"));
    for (const auto& c : cases) {
        EXPECT_EQ(ReadField(c.field), c.read) << "field " << c.field << " after reopening";
        SkipRecords();
    }
}

TEST_F(TableDb, TextIsCutToItsLengthInGbkBytesAtACharacterBoundary) {
    const std::string file = File("names.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "names"));
    struct Case {
        std::string written;
        std::string kept;
    } cases[] = {
        {"欧阳司马上官诸葛x", "欧阳司马上官诸葛"},  // 17 bytes: the last byte goes
        {"x欧阳司马上官诸葛", "x欧阳司马上官诸"},   // 17 bytes: the character cut in half goes
        {"欧阳司马上官诸葛", "欧阳司马上官诸葛"},   // exactly 16 bytes
        {"abcdefghijklmnopq", "abcdefghijklmnop"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, c.written));
        EXPECT_EQ(ReadField(1), Value(c.kept)) << c.written;
    }
    ASSERT_TRUE(CloseTableDatabase("names"));
    ASSERT_TRUE(OpenTableDatabase(file, "names"));
    for (const auto& c : cases) {
        EXPECT_EQ(ReadField(1), Value(c.kept)) << c.written << " after reopening";
        SkipRecords();
    }
}

TEST_F(TableDb, DeleteAllRecordsEmptiesTheFileAndAppendingStartsAtOne) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(3, double(i)));
    }
    ASSERT_TRUE(CommitAllDatabases());
    ASSERT_TRUE(DeleteAllRecords());
    EXPECT_EQ(GetRecordCount(), 0);
    EXPECT_FALSE(MoveFirst());
    EXPECT_FALSE(WriteField(3, 1.0));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(3, 99.0));
    ASSERT_TRUE(CloseTableDatabase("list"));

    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    EXPECT_EQ(GetRecordCount(), 1);
    EXPECT_EQ(ReadField(3), Value(99.0));
}

TEST_F(TableDb, EachDatabaseKeepsItsOwnCurrentRecord) {
    ASSERT_TRUE(CreateDatabase(File("a.dat"), {{"n", kFieldInteger, 0}}));
    ASSERT_TRUE(CreateDatabase(File("b.dat"), {{"t", kFieldText, 8}, {"d", kFieldDouble, 0}}));
    ASSERT_TRUE(OpenTableDatabase(File("a.dat"), "甲"));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::int32_t{i}));
    }
    ASSERT_TRUE(MoveFirst());
    ASSERT_TRUE(SkipRecords());  // record 2 of 甲

    EXPECT_FALSE(OpenTableDatabase(File("b.dat"), "甲"));  // the alias is in use
    EXPECT_EQ(ReadField(1), Value(std::int32_t{2}));
    ASSERT_TRUE(OpenTableDatabase(File("b.dat"), "乙"));
    EXPECT_EQ(GetFieldCount(), 2);
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("乙的")));

    ASSERT_TRUE(SelectDatabase("甲"));
    EXPECT_EQ(GetFieldName(1), "n");
    EXPECT_EQ(ReadField(1), Value(std::int32_t{2}));
    EXPECT_FALSE(SelectDatabase("丙"));  // an unknown alias leaves the current database current
    EXPECT_EQ(ReadField(1), Value(std::int32_t{2}));

    ASSERT_TRUE(SelectDatabase("乙"));
    EXPECT_EQ(ReadField(1), Value(std::string("乙的")));
    ASSERT_TRUE(CloseTableDatabase("乙"));
    EXPECT_EQ(GetFieldCount(), 0);  // no database is current after closing the current one
    EXPECT_EQ(GetRecordCount(), 0);
    EXPECT_FALSE(AppendRecord());
    EXPECT_FALSE(CloseTableDatabase("乙"));
    ASSERT_TRUE(SelectDatabase("甲"));
    EXPECT_EQ(GetRecordCount(), 3);

    CloseAllDatabases();
    EXPECT_FALSE(SelectDatabase("甲"));
    ASSERT_TRUE(OpenTableDatabase(File("b.dat"), "甲"));  // aliases and files are free again
    EXPECT_EQ(ReadField(1), Value(std::string("乙的")));
}

TEST_F(TableDb, AFileAlreadyOpenIsRefusedUnderAnyAliasOrPath) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    fs::create_directory(File("sub"));
    ASSERT_EQ(link(file.c_str(), File("hard.dat").c_str()), 0);
    fs::create_symlink(file, File("soft.dat"));
    ASSERT_TRUE(OpenTableDatabase(file, "first"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("kept")));

    const std::string paths[] = {file, File("hard.dat"), File("soft.dat"), File("sub/../list.dat"),
                                 folder_ + "//./list.dat"};
    for (const auto& path : paths) {
        EXPECT_FALSE(OpenTableDatabase(path, "second")) << path;
        EXPECT_FALSE(OpenTableDatabase(path, "first")) << path;
    }
    EXPECT_FALSE(SelectDatabase("second"));
    EXPECT_EQ(ReadField(1), Value(std::string("kept")));  // the first opening stays in force
    ASSERT_TRUE(CloseTableDatabase("first"));
    ASSERT_TRUE(OpenTableDatabase(File("soft.dat"), "second"));
    EXPECT_EQ(ReadField(1), Value(std::string("kept")));
}

// A commit of an enciphered file renames a new file over the old one; it is still the open file.
TEST_F(TableDb, AnEncipheredFileStaysRefusedAfterItsCommitsReplacedIt) {
    const std::string file = File("rates.dat");
    const std::string password = "abc1234567";
    ASSERT_TRUE(CreateDatabase(file, ListFields(), password));
    ASSERT_TRUE(OpenTableDatabase(file, "rates", password));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("saved")));
    ASSERT_TRUE(CommitAllDatabases());
    EXPECT_FALSE(OpenTableDatabase(file, "again", password));
    fs::create_symlink(file, File("soft.dat"));
    EXPECT_FALSE(OpenTableDatabase(File("soft.dat"), "again", password));
    EXPECT_FALSE(SelectDatabase("again"));
}

TEST_F(TableDb, ChangesReachTheFileOnlyWhenCommitted) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("before")));
    ASSERT_TRUE(CommitAllDatabases());
    const Bytes committed = FileBytes(file);

    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("after")));
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(FileBytes(file), committed);

    ASSERT_TRUE(CommitAllDatabases());
    fs::copy_file(file, File("copy.dat"));
    ASSERT_TRUE(OpenTableDatabase(File("copy.dat"), "copy"));
    EXPECT_EQ(GetRecordCount(), 2);
    ASSERT_TRUE(SkipRecords());
    EXPECT_EQ(ReadField(1), Value(std::string("after")));
}

TEST_F(TableDb, AFailedCommitReportsFalseAndRollsBackToTheLastCommit) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(3, 1.0));
    ASSERT_TRUE(CommitAllDatabases());
    // With its folder gone the file stays readable, but no journal can be made for a commit.
    fs::remove(file);
    fs::remove(folder_);

    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(3, 2.0));
    EXPECT_FALSE(CommitAllDatabases());
    EXPECT_EQ(GetRecordCount(), 1);
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(3), Value(1.0));
    EXPECT_TRUE(CloseTableDatabase("list"));  // nothing left to commit
    fs::create_directory(folder_);
}

TEST_F(TableDb, AnInterruptedCommitIsRolledBackWhenTheFileIsNextOpened) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::string("committed")));
    }
    ASSERT_TRUE(CloseTableDatabase("list"));

    // A process that ends in the middle of a large commit leaves a half-written file and its
    // journal behind.
    EXPECT_EXIT(
        {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db,
                         "PRAGMA cache_size=1; BEGIN; UPDATE records SET \"姓名\"='x'; "
                         "INSERT INTO records(id, \"姓名\") SELECT id + 500, 'y' FROM records;",
                         nullptr, nullptr, nullptr);
            std::_Exit(FileExists(file + "-journal") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    EXPECT_EQ(GetRecordCount(), 500);
    EXPECT_EQ(ReadField(1), Value(std::string("committed")));
    EXPECT_FALSE(FileExists(file + "-journal"));
}

TEST_F(TableDb, EncipheredFileRoundTripAndCommit) {
    const std::string file = File("rates.dat");
    const std::string password = "abc1234567";
    ASSERT_TRUE(CreateDatabase(file, ListFields(), password));
    ASSERT_TRUE(OpenTableDatabase(file, "rates", password));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("王五")));
    ASSERT_TRUE(WriteField(3, 3000.25));
    ASSERT_TRUE(CommitAllDatabases());
    const Bytes committed = FileBytes(file);
    // Neither field names nor values are readable in the file.
    const std::string bytes(committed.begin(), committed.end());
    EXPECT_EQ(bytes.find("王五"), std::string::npos);
    EXPECT_EQ(bytes.find("身份证号"), std::string::npos);
    EXPECT_EQ(bytes.find("SQLite"), std::string::npos);

    ASSERT_TRUE(CommitAllDatabases());  // nothing changed: the file is not rewritten
    EXPECT_EQ(FileBytes(file), committed);
    ASSERT_TRUE(WriteField(3, 4000.0));
    EXPECT_EQ(FileBytes(file), committed);
    ASSERT_TRUE(CloseTableDatabase("rates"));
    EXPECT_NE(FileBytes(file), committed);
    EXPECT_EQ(Names(), std::vector<std::string>{"rates.dat"});

    ASSERT_TRUE(OpenTableDatabase(file, "rates", password));
    EXPECT_EQ(GetRecordCount(), 1);
    EXPECT_EQ(ReadField("姓名"), Value(std::string("王五")));
    EXPECT_EQ(ReadField(3), Value(4000.0));
}

TEST_F(TableDb, ReadingWithoutACurrentRecordOrFieldIsFatal) {
    EXPECT_DEATH(ReadField(1), "no database is current");
    EXPECT_DEATH(ReadField("姓名"), "no database is current");
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    EXPECT_DEATH(ReadField(1), "no current record");  // an empty file
    ASSERT_TRUE(AppendRecord());
    EXPECT_DEATH(ReadField(0), "no such field");
    EXPECT_DEATH(ReadField(7), "no such field");
    EXPECT_DEATH(ReadField("工资"), "no such field");
    EXPECT_FALSE(SkipRecords());
    EXPECT_DEATH(ReadField(1), "no current record");  // past the last record
    ASSERT_TRUE(CloseTableDatabase("list"));
    EXPECT_DEATH(ReadField(1), "no database is current");
}

// Runs the checks as an unprivileged user when the tests run as root, for whom no file is
// read-only; exits 0 when every check held.
void ExpectAsUnprivilegedUser(const std::function<bool()>& checks) {
    EXPECT_EXIT(
        {
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                std::fputs("cannot drop privileges\n", stderr);
                std::_Exit(2);
            }
            std::_Exit(checks() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

bool Check(bool condition, const char* what) {
    if (!condition) std::fprintf(stderr, "failed: %s\n", what);
    return condition;
}

TEST_F(TableDb, ReadOnlyFilesAndFoldersOpenForReadingAndRefuseWrites) {
    struct Case {
        const char* name;
        std::optional<std::string> password;
        fs::perms folder, file;
    } cases[] = {
        {"read-only file", std::nullopt, fs::perms::all, fs::perms(0444)},
        {"read-only folder", std::nullopt, fs::perms(0555), fs::perms(0666)},
        {"read-only enciphered file", "abc1234567", fs::perms::all, fs::perms(0444)},
        {"enciphered file in a read-only folder", "abc1234567", fs::perms(0555), fs::perms(0666)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sub = File("f" + std::to_string(++n));
        const std::string file = sub + "/list.dat";
        fs::create_directory(sub);
        ASSERT_TRUE(CreateDatabase(file, ListFields(), c.password));
        ASSERT_TRUE(OpenTableDatabase(file, "list", c.password));
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::string("stored")));
        ASSERT_TRUE(CloseTableDatabase("list"));
        fs::permissions(file, c.file);
        fs::permissions(sub, c.folder);
        fs::permissions(folder_, fs::perms(0755));
        const Bytes before = FileBytes(file);

        ExpectAsUnprivilegedUser([&] {
            return Check(OpenTableDatabase(file, "list", c.password), "opens") &&
                   Check(ReadField(1) == Value(std::string("stored")), "reads") &&
                   Check(!WriteField(1, std::string("changed")), "WriteField fails") &&
                   Check(!AppendRecord(), "AppendRecord fails") &&
                   Check(!DeleteAllRecords(), "DeleteAllRecords fails") &&
                   Check(ReadField(1) == Value(std::string("stored")), "value kept") &&
                   Check(GetRecordCount() == 1, "count kept") &&
                   Check(CloseTableDatabase("list"), "closes");
        });
        EXPECT_EQ(FileBytes(file), before);
        fs::permissions(sub, fs::perms::all);
        // Neither a journal nor a temporary file is left beside the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator{}), 1);
    }
}

}  // namespace
}  // namespace tabledb_test
