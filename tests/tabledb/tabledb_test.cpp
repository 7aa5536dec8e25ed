/*
 * Exercises the table database calls on real files in a temporary folder: creating, opening under
 * an alias, moving between records, converting and cutting values, committing, and refusing bad
 * input. The calls share one current database and, in each open database, a current record, so the
 * order of the calls in a test is part of what it checks. Values are usually read twice, once from
 * the open session and once after closing and reopening, to tell what is in memory from what
 * reached the file. Some tests look at the file from outside, through its bytes, a plain SQLite
 * connection or a child process.
 */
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

// Fields count from 1, so with six fields the indexes 0 and 7 lie just outside both ends. There
// GetFieldName gives an empty string and WriteField gives false, while the session goes on.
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

    // AppendRecord makes the new record current, so these writes need no move. Fields 2, 4 and 5
    // of this record are never written, and field 4 is later read back as 0.0.
    ASSERT_TRUE(AppendRecord());
    EXPECT_TRUE(WriteField(1, std::string("张三")));
    EXPECT_TRUE(WriteField(3, 8000.5));
    EXPECT_TRUE(WriteField(6, std::string("6222 0000")));
    ASSERT_TRUE(AppendRecord());  // the new record is current and blank
    EXPECT_EQ(ReadField(1), Value(std::string()));
    EXPECT_EQ(ReadField(3), Value(0.0));
    EXPECT_TRUE(WriteField(1, std::string("李四")));
    // Field 4 holds doubles: the integer 12 is accepted here and read back as 12.0 after
    // reopening.
    EXPECT_TRUE(WriteField(4, std::int32_t{12}));
    EXPECT_FALSE(WriteField(7, 1.0));
    EXPECT_FALSE(WriteField(0, 1.0));
    ASSERT_TRUE(CloseTableDatabase("打开的文件名"));
    // Closing the current database leaves none selected, and the field count is then 0.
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
    // Record 2 is the last, so this skip moves past the end and returns false, and a further one
    // stays there. Writes then fail until MoveFirst makes a record current again.
    EXPECT_FALSE(SkipRecords());
    EXPECT_FALSE(SkipRecords());
    EXPECT_FALSE(WriteField(1, std::string("past the end")));
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(1), Value(std::string("张三")));
    // The database is alone in its folder: creating, writing, closing and reopening it left no
    // journal or temporary file.
    EXPECT_EQ(Names(), std::vector<std::string>{"个人所得税扣税表.dat"});
}

// A refused creation must leave no trace: an existing file keeps its bytes, and a bad field list
// or path makes no file at all.
TEST_F(TableDb, CreateRefusesBadFieldListsAndExistingFiles) {
    const std::string existing = File("existing.dat");
    ASSERT_TRUE(CreateDatabase(existing, ListFields()));
    const Bytes before = FileBytes(existing);
    // This field list is valid by itself, so the refusal can only come from the file that is
    // already there.
    EXPECT_FALSE(CreateDatabase(existing, {{"a", kFieldDouble, 0}}));
    EXPECT_EQ(FileBytes(existing), before);

    // Each case but the last has a file name of its own, so a file left by one case cannot be the
    // reason that the next is refused. The name with a NUL is built with its length, 3 + 1 + 3 = 7
    // bytes, because a plain literal would end at the NUL. The cut name holds the first two of the
    // three UTF-8 bytes of 姓.
    struct Case {
        const char* name;
        std::vector<FieldInf> fields;
        std::string file;
    } cases[] = {
        {"unknown type", {{"a", 5, 20}}, File("t1.dat")},
        {"type 0", {{"a", 0, 20}}, File("t2.dat")},
        {"empty name", {{"a", kFieldText, 20}, {"", kFieldText, 20}}, File("t3.dat")},
        {"duplicate name", {{"收入", kFieldDouble, 0}, {"收入", kFieldText, 20}}, File("t4.dat")},
        // SQLite takes column names that differ in ASCII case only for the same name.
        {"names that differ in ASCII case only",
         {{"Name", kFieldText, 20}, {"name", kFieldText, 20}},
         File("t5.dat")},
        {"the record number's column name", {{"id", kFieldInteger, 0}}, File("t6.dat")},
        {"the record number's column name in capitals", {{"ID", kFieldInteger, 0}}, File("t7.dat")},
        {"a NUL inside a name", {{std::string("姓\0名", 7), kFieldText, 20}}, File("t8.dat")},
        {"a name cut inside a character", {{"\xE5\xA7", kFieldText, 20}}, File("t9.dat")},
        {"an overlong UTF-8 sequence", {{"\xC0\xAF", kFieldText, 20}}, File("t10.dat")},
        {"missing folder", ListFields(), File("no/such/folder.dat")},
        {"empty file name", ListFields(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CreateDatabase(c.file, c.fields)) << c.name;
        // The last case has an empty path, which names no file to look for.
        if (!c.file.empty()) {
            EXPECT_FALSE(FileExists(c.file)) << c.name;
        }
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"existing.dat"});
}

// The names of the columns that `SELECT * FROM records` shows in any SQLite tool.
std::vector<std::string> ColumnNames(const std::string& file) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Opened read-only, so that looking at the file cannot change it. If the open or the prepare
    // fails, the list stays empty and the caller's comparison fails.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT * FROM records", -1, &stmt, nullptr) == SQLITE_OK) {
        // The column names are known once the statement is prepared, so no step is needed and a
        // table without records works too.
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            names.emplace_back(sqlite3_column_name(stmt, i));
        }
    }
    // Reached on failure as well, since both calls accept null. The statement goes first because
    // sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return names;
}

// The field names are the real column names of the table records, after a leading id column for
// the record number. This layout is what lets other SQLite programs read a plain file, so changing
// it breaks them.
TEST_F(TableDb, AnySqliteToolShowsTheRecordsUnderTheirFieldNames) {
    const std::string list = File("个人所得税扣税表.dat");
    ASSERT_TRUE(CreateDatabase(list, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("张三")));
    ASSERT_TRUE(WriteField(3, 8000.5));
    // Closing commits the record, so the separate connections below find it in the file.
    ASSERT_TRUE(CloseTableDatabase("list"));
    EXPECT_EQ(ColumnNames(list), (std::vector<std::string>{"id", "姓名", "身份证号", "收入",
                                                           "应缴税", "所得合计", "银行卡号"}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(list.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT \"姓名\", \"收入\" FROM records", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // before that.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "张三");
    EXPECT_EQ(sqlite3_column_double(stmt, 1), 8000.5);
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // Names that need quoting as SQL identifiers come out as they went in.
    const std::vector<FieldInf> awkward = {{"a \"quoted\" name", kFieldText, 20},
                                           {"x\"); DROP TABLE fields; --", kFieldDouble, 0},
                                           {"[square] 'single' `back`", kFieldInteger, 0},
                                           {"Ä", kFieldText, 4},  // SQLite folds ASCII case only
                                           {"ä", kFieldText, 4}};
    const std::string file = File("awkward.dat");
    ASSERT_TRUE(CreateDatabase(file, awkward));
    std::vector<std::string> expected{"id"};
    // The expected list is built from the same field definitions, so a name changed by quoting, or
    // one that ended the SQL statement early, would show up as a difference.
    for (const auto& field : awkward) expected.push_back(field.FieldName);
    EXPECT_EQ(ColumnNames(file), expected);
    ASSERT_TRUE(OpenTableDatabase(file, "awkward"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(2, 1.5));
    ASSERT_TRUE(WriteField(5, std::string("值")));
    ASSERT_TRUE(CloseTableDatabase("awkward"));
    ASSERT_TRUE(OpenTableDatabase(file, "awkward"));
    EXPECT_EQ(GetFieldName(2), awkward[1].FieldName);
    EXPECT_EQ(ReadField(awkward[1].FieldName), Value(1.5));
    // Only field 5 was written. Field 4, whose name differs from it in non-ASCII case alone, must
    // stay empty, which shows that a lookup by name keeps the two apart.
    EXPECT_EQ(ReadField("ä"), Value(std::string("值")));
    EXPECT_EQ(ReadField("Ä"), Value(std::string()));
}

// A value of another type is converted, never refused. Into an integer field, 12.9 becomes 12 and
// -3.9 becomes -3, cut towards zero, and 1e12 stops at 2147483647. Text is read as far as it forms
// a number: \" -3,500\" ends at the comma and gives -3, \"１２.５x\" with full-width digits gives
// 12.5, and text without a number gives 0. The sum 0.1 + 0.2 is written as 0.3, without its
// rounding error.
TEST_F(TableDb, WritesConvertToTheFieldsType) {
    const std::string file = File("types.dat");
    ASSERT_TRUE(CreateDatabase(
        file, {{"i", kFieldInteger, 0}, {"d", kFieldDouble, 0}, {"t", kFieldText, 12}}));
    // The lowest integer is spelled -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating it would not give an int value.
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
        // Every case appends one record, so the record count is also the number of the case. The
        // value is already converted here, before any commit.
        EXPECT_EQ(ReadField(c.field), c.read)
            << "field " << c.field << ", case " << GetRecordCount();
    }
    ASSERT_TRUE(CloseTableDatabase("types"));
    // The same values come back from the file.
    ASSERT_TRUE(OpenTableDatabase(file, "types"));
    for (const auto& c : cases) {
        EXPECT_EQ(ReadField(c.field), c.read) << "field " << c.field << " after reopening";
        // The result is ignored because the skip after the last case moves past the end and
        // returns false.
        SkipRecords();
    }
}

// The limit counts bytes in GBK, where each of these Chinese characters takes two, although the
// strings here are UTF-8 with three. In the second case x and seven characters make 1 + 14 = 15
// bytes; the eighth would end at 17, so it is dropped whole and 15 bytes are kept.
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
    // Committed first, so that the deletion has to remove records that are already in the file and
    // not just ones in memory.
    ASSERT_TRUE(CommitAllDatabases());
    ASSERT_TRUE(DeleteAllRecords());
    EXPECT_EQ(GetRecordCount(), 0);
    // Without records there is no current one, so moving and writing fail until AppendRecord makes
    // record 1. The close then commits the deletion and the new record, and the reopened file
    // holds just that one.
    EXPECT_FALSE(MoveFirst());
    EXPECT_FALSE(WriteField(3, 1.0));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(3, 99.0));
    ASSERT_TRUE(CloseTableDatabase("list"));

    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    EXPECT_EQ(GetRecordCount(), 1);
    EXPECT_EQ(ReadField(3), Value(99.0));
}

// Selecting a database brings back the record it was left at. Operations that take no alias act on
// the current database, so callers must select before they switch between files.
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

    // The file b.dat is not open, so only the alias stands in the way. The failed open must also
    // leave 甲 current and at record 2, which the next read checks.
    EXPECT_FALSE(OpenTableDatabase(File("b.dat"), "甲"));  // the alias is in use
    EXPECT_EQ(ReadField(1), Value(std::int32_t{2}));
    // A successful open makes the new database current: the field count is now 2, where 甲 has 1.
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
    // 甲 stayed open while 乙 was closed, and its three records are still there even though none of
    // them was committed explicitly.
    ASSERT_TRUE(SelectDatabase("甲"));
    EXPECT_EQ(GetRecordCount(), 3);

    CloseAllDatabases();
    EXPECT_FALSE(SelectDatabase("甲"));
    // The old alias now names another file, and the value read is the one written under 乙, so
    // nothing of the earlier session is left behind the alias.
    ASSERT_TRUE(OpenTableDatabase(File("b.dat"), "甲"));  // aliases and files are free again
    EXPECT_EQ(ReadField(1), Value(std::string("乙的")));
}

TEST_F(TableDb, AFileAlreadyOpenIsRefusedUnderAnyAliasOrPath) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    // The folder has to exist, or the path sub/../list.dat would not resolve.
    fs::create_directory(File("sub"));
    // A hard link has a path of its own that resolves to no other, so comparing resolved paths
    // would miss it. The refusal has to rest on which file it is.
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
    // A refused open must not leave its alias registered.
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
    // The commit has put a new file at this path, so an identity remembered from the opening alone
    // would no longer match. It has to be renewed with each replacement, or a second session could
    // open the file and the two would overwrite each other's commits.
    EXPECT_FALSE(OpenTableDatabase(file, "again", password));
    // This link is made after the commit and so leads to the replacement file.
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
    // The bytes after the first commit are the reference: appending, writing and moving must leave
    // them as they are.
    const Bytes committed = FileBytes(file);

    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("after")));
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(FileBytes(file), committed);

    ASSERT_TRUE(CommitAllDatabases());
    // The original is still open and would be refused a second time, so a copy is opened to see
    // what the commit put on disk.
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
    // The file goes first, as fs::remove deletes only an empty folder.
    fs::remove(folder_);

    // These changes succeed because they stay in memory until the commit. Its failure undoes both:
    // the count falls from 2 to 1 and record 1 goes from 5.0 back to 1.0.
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(3, 2.0));
    ASSERT_TRUE(MoveFirst());
    ASSERT_TRUE(WriteField(3, 5.0));
    EXPECT_EQ(ReadField(3), Value(5.0));  // read back from memory before the commit
    EXPECT_FALSE(CommitAllDatabases());
    EXPECT_EQ(GetRecordCount(), 1);
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(3), Value(1.0));
    EXPECT_TRUE(CloseTableDatabase("list"));  // nothing left to commit
    // The folder belongs to the fixture, so it is put back before the test ends.
    fs::create_directory(folder_);
}

// Records are read a run at a time and kept in memory; what is written there is what every later
// read finds, before and after the commit.
TEST_F(TableDb, ManyRecordsReadBackAsWrittenBeforeAndAfterTheCommit) {
    const std::string file = File("list.dat");
    constexpr int kCount = 1300;  // more than two runs of reads
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    for (int i = 1; i <= kCount; ++i) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, "职工" + std::to_string(i)));
        ASSERT_TRUE(WriteField(3, double(i)));
    }
    ASSERT_TRUE(CommitAllDatabases());

    // Every seventh record changed, read first or not, and one record appended.
    ASSERT_TRUE(MoveFirst());
    // Record 7 is written without being read and record 14 is read first, and so on in turn, so
    // both orders are covered. The last skip moves past the end, from where AppendRecord still
    // works.
    for (int i = 1; i <= kCount; ++i, SkipRecords()) {
        if (i % 14 == 0) {
            EXPECT_EQ(ReadField(3), Value(double(i)));
        }
        if (i % 7 == 0) {
            ASSERT_TRUE(WriteField(3, -double(i)));
        }
    }
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, std::string("新职工")));
    // A failed ASSERT here leaves only the lambda, so the test goes on; the trace tells which of
    // the three passes it was.
    auto expectRecords = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(GetRecordCount(), kCount + 1);
        ASSERT_TRUE(MoveFirst());
        for (int i = 1; i <= kCount; ++i, SkipRecords()) {
            ASSERT_EQ(ReadField(1), Value("职工" + std::to_string(i)));
            ASSERT_EQ(ReadField(3), Value(i % 7 == 0 ? -double(i) : double(i))) << i;
        }
        // After 1300 skips the current record is 1301, the appended one, whose field 3 was never
        // written.
        EXPECT_EQ(ReadField(1), Value(std::string("新职工")));
        EXPECT_EQ(ReadField(3), Value(0.0));
    };
    expectRecords("before the commit");
    ASSERT_TRUE(CommitAllDatabases());
    expectRecords("after the commit");
    ASSERT_TRUE(CloseTableDatabase("list"));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    expectRecords("after reopening");

    // A record written before the records around it are read keeps what was written.
    ASSERT_TRUE(CloseTableDatabase("list"));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    ASSERT_TRUE(MoveFirst());
    // 699 skips lead to record 700, which lies beyond the first run of reads. It is written
    // unread; reading record 699 afterwards may bring in its neighbours from the file, where
    // record 700 still holds -700.0, and that must not replace 7e5.
    for (int i = 1; i < 700; ++i) ASSERT_TRUE(SkipRecords());
    ASSERT_TRUE(WriteField(3, 7e5));
    ASSERT_TRUE(MoveFirst());
    for (int i = 1; i < 699; ++i) ASSERT_TRUE(SkipRecords());
    EXPECT_EQ(ReadField(3), Value(699.0));
    ASSERT_TRUE(SkipRecords());
    EXPECT_EQ(ReadField(3), Value(7e5));
}

// The result of a write by another connection, waiting at most the timeout for the file's lock.
int WriteFromAnotherConnection(const std::string& file, const std::string& sql, int timeoutMs) {
    sqlite3* db = nullptr;
    // SQLite normally gives a handle even when opening fails, so it is closed on every path. A
    // timeout of 0 makes a locked file answer SQLITE_BUSY at once.
    int rc = sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, timeoutMs);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// While a handler reads a plain file, the file is locked against other writers, so the records in
// memory stay true; once it has committed, another program may change the file, and the next
// operation finds the change.
TEST_F(TableDb, RecordsInMemoryFollowChangesThatAnotherConnectionMadeBetweenCommits) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    for (const char* name : {"甲", "乙"}) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::string(name)));
    }
    ASSERT_TRUE(CommitAllDatabases());
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(1), Value(std::string("甲")));
    const std::string change =
        "UPDATE records SET \"姓名\"='丙' WHERE id=1; "
        "INSERT INTO records(id, \"姓名\") VALUES(3, '丁')";
    // The read above holds the lock. The wait is 0 because this same thread would have to release
    // it, so waiting could not help.
    EXPECT_EQ(WriteFromAnotherConnection(file, change, 0), SQLITE_BUSY);
    EXPECT_EQ(ReadField(1), Value(std::string("甲")));

    // Nothing was changed, but the commit still ends the read and frees the file for the other
    // connection.
    ASSERT_TRUE(CommitAllDatabases());
    ASSERT_EQ(WriteFromAnotherConnection(file, change, 2000), SQLITE_OK);
    EXPECT_EQ(GetRecordCount(), 3);
    ASSERT_TRUE(MoveFirst());
    EXPECT_EQ(ReadField(1), Value(std::string("丙")));
    ASSERT_TRUE(SkipRecords());
    // Two skips from record 1 reach record 3, the one the other connection inserted.
    ASSERT_TRUE(SkipRecords());
    EXPECT_EQ(ReadField(1), Value(std::string("丁")));

    // The engine's own commits are no change from elsewhere: what it wrote stays in memory.
    ASSERT_TRUE(WriteField(1, std::string("戊")));
    ASSERT_TRUE(CommitAllDatabases());
    EXPECT_EQ(ReadField(1), Value(std::string("戊")));
}

TEST_F(TableDb, AnInterruptedCommitIsRolledBackWhenTheFileIsNextOpened) {
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    // Enough records that the child's update, with a cache of one page, has to write pages to the
    // file before its transaction ends.
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::string("committed")));
    }
    // Closing commits the 500 records and frees the file for the child's write. The child leaves
    // through _Exit without ending its transaction, and reports 0 only if the journal is there, so
    // the test cannot pass without an interrupted commit.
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

    // SQLite finds the journal and plays it back, then deletes it. The child's insert would have
    // made 1000 records, and its update would have turned the name into x.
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
    // A plain SQLite file starts with a header containing this word, so its absence shows that the
    // header is enciphered too.
    EXPECT_EQ(bytes.find("SQLite"), std::string::npos);

    ASSERT_TRUE(CommitAllDatabases());  // nothing changed: the file is not rewritten
    EXPECT_EQ(FileBytes(file), committed);
    ASSERT_TRUE(WriteField(3, 4000.0));
    // The write is only in memory so far; the close below commits it, and the bytes then differ.
    EXPECT_EQ(FileBytes(file), committed);
    ASSERT_TRUE(CloseTableDatabase("rates"));
    EXPECT_NE(FileBytes(file), committed);
    EXPECT_EQ(Names(), std::vector<std::string>{"rates.dat"});

    ASSERT_TRUE(OpenTableDatabase(file, "rates", password));
    EXPECT_EQ(GetRecordCount(), 1);
    EXPECT_EQ(ReadField("姓名"), Value(std::string("王五")));
    EXPECT_EQ(ReadField(3), Value(4000.0));
}

// ReadField returns a plain value and has no way to report failure, so a read without a target
// ends the program, unlike a write, which returns false. Each death check runs in a child process,
// so the session here carries on unchanged.
TEST_F(TableDb, ReadingWithoutACurrentRecordOrFieldIsFatal) {
    EXPECT_DEATH(ReadField(1), "no database is current");
    EXPECT_DEATH(ReadField("姓名"), "no database is current");
    const std::string file = File("list.dat");
    ASSERT_TRUE(CreateDatabase(file, ListFields()));
    ASSERT_TRUE(OpenTableDatabase(file, "list"));
    EXPECT_DEATH(ReadField(1), "no current record");  // an empty file
    ASSERT_TRUE(AppendRecord());
    // A record is current by now, so the field alone is the reason for these deaths.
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
    // The privileges are dropped in the child, so the test process keeps its own. Groups go before
    // the user, because after setuid the process may no longer change them. Code 2 marks a failed
    // drop and 1 a failed check.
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

// Passes the condition through, so checks can be joined with && and stop at the first failure,
// whose name goes to the error output.
bool Check(bool condition, const char* what) {
    if (!condition) std::fprintf(stderr, "failed: %s\n", what);
    return condition;
}

TEST_F(TableDb, ReadOnlyFilesAndFoldersOpenForReadingAndRefuseWrites) {
    // A folder with mode 0555 allows no new files, so neither a journal nor a replacement file can
    // be made there, even though the file itself is writable. Such a file has to count as
    // read-only from the opening on.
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
        // The file is made and filled while everything is still writable; the permissions are
        // narrowed only afterwards.
        ASSERT_TRUE(CreateDatabase(file, ListFields(), c.password));
        ASSERT_TRUE(OpenTableDatabase(file, "list", c.password));
        ASSERT_TRUE(AppendRecord());
        ASSERT_TRUE(WriteField(1, std::string("stored")));
        ASSERT_TRUE(CloseTableDatabase("list"));
        fs::permissions(file, c.file);
        fs::permissions(sub, c.folder);
        // The other user must be able to pass through the outer folder to reach the file.
        fs::permissions(folder_, fs::perms(0755));
        const Bytes before = FileBytes(file);

        ExpectAsUnprivilegedUser([&] {
            // The order matters: the session is opened first, and the value and count are read
            // again after the refused writes, to show that these changed nothing in memory either.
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
        // Write access is given back so that the folder's contents can be deleted later.
        fs::permissions(sub, fs::perms::all);
        // Neither a journal nor a temporary file is left beside the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator{}), 1);
    }
}

}  // namespace
}  // namespace tabledb_test
