// Files the engine must refuse: each attempt fails, leaves the file byte for byte as it was and
// leaves nothing beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/tabledb/file_io.h"
#include "platform/tabledb/sealed_file.h"
#include "platform/tabledb/tabledb.h"
#include "tabledb/test_support.h"

namespace tabledb_test {
namespace {

constexpr const char* kPassword = "abc1234567";

// Fixture for the refusal tests: a test gets a sound file from MakeList or writes bytes of its
// own, damages them, and hands the name to ExpectRefused. That check deletes the file at its end,
// so the file must be written again before the next check under the same name.
class DamagedFile : public TempFolderTest {
protected:
    // A list file with three records, plain or enciphered.
    std::string MakeList(const std::string& name, const std::optional<std::string>& password) {
        // The checks here are EXPECT, not ASSERT, because a fatal gtest assertion needs a function
        // that returns void and this one returns the path.
        const std::string file = File(name);
        EXPECT_TRUE(CreateDatabase(file, ListFields(), password));
        EXPECT_TRUE(OpenTableDatabase(file, "make", password));
        // Three records, numbered 1 to 3; the cases that delete record 2 or add 10 to the numbers
        // start from these.
        for (const char* person : {"甲", "乙", "丙"}) {
            EXPECT_TRUE(AppendRecord());
            EXPECT_TRUE(WriteField(1, std::string(person)));
            EXPECT_TRUE(WriteField(3, 5000.0));
        }
        // Closed before the path is returned, so callers copy or alter a file that this process no
        // longer has open.
        EXPECT_TRUE(CloseTableDatabase("make"));
        return file;
    }

    void WriteFile(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(WriteBytesToFile(File(name), bytes));
    }

    // Opening fails, the bytes stay the same and no journal or other file appears beside it.
    void ExpectRefused(const std::string& name, const std::optional<std::string>& password,
                       const std::string& why) {
        const std::string file = File(name);
        // Both snapshots are taken before the attempt: the bytes would show a rewrite, the names a
        // journal or temporary file left behind.
        const Bytes before = FileBytes(file);
        const auto names = Names();
        EXPECT_FALSE(OpenTableDatabase(file, "attempt", password)) << why;
        // Closing must fail as well, which shows that the refused open did not leave its alias in
        // use.
        EXPECT_FALSE(CloseTableDatabase("attempt")) << why;
        EXPECT_EQ(FileBytes(file), before) << why;
        EXPECT_EQ(Names(), names) << why;
        fs::remove(file);
    }
};

// Contents that lack a database are tried both without and with a password, so a refusal is
// required on the plain and on the enciphered way in.
TEST_F(DamagedFile, FilesThatAreNoDatabaseAreRefused) {
    Bytes random(8192);
    // A fixed pattern, so that a failure can be repeated: i * 7919 / 8, cut to its low byte. For i
    // = 1 that is 989, stored as 221; for i = 2 it is 1979, stored as 187.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
    const std::string text = "姓名,身份证号,收入\r\n张三,110101199001011234,8000\r\n";
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"random bytes", random},
        {"empty file", {}},
        {"text file", Bytes(text.begin(), text.end())},
        {"SQLite magic alone",
         Bytes{'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0}},
    };
    for (const auto& c : cases) {
        WriteFile("x.dat", c.bytes);
        ExpectRefused("x.dat", std::nullopt, c.name);
        // Written a second time because the check above has deleted the file.
        WriteFile("x.dat", c.bytes);
        ExpectRefused("x.dat", kPassword, std::string(c.name) + " with a password");
    }
    EXPECT_FALSE(OpenTableDatabase(File("missing.dat"), "attempt"));
    EXPECT_FALSE(FileExists(File("missing.dat")));  // opening never creates a file
    // The path of an existing folder must fail like that of a missing file.
    EXPECT_FALSE(OpenTableDatabase(folder_, "attempt"));
}

// Each case alters a sound plain list through SQL, outside the engine. The result is still a
// well-formed SQLite database, so it has to be refused for what it declares or holds. Changing
// field number 6 to 9, for instance, leaves 1 to 5 and 9, and deleting field 6 leaves five fields
// for six columns.
TEST_F(DamagedFile, DatabasesWithAForeignOrDamagedSchemaAreRefused) {
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"another program's database", "PRAGMA application_id=0"},
        {"the earlier layout's format version", "PRAGMA user_version=1"},
        {"a later format version", "PRAGMA user_version=3"},
        {"a trigger", "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM fields; END"},
        {"a view", "CREATE VIEW v AS SELECT * FROM records"},
        {"an index", "CREATE INDEX i ON records(\"姓名\")"},
        {"a further table", "CREATE TABLE extra(x)"},
        {"no field table", "DROP TABLE fields"},
        {"no record table", "DROP TABLE records"},
        {"a gap in the field numbers", "UPDATE fields SET num=9 WHERE num=6"},
        {"an unknown type number", "UPDATE fields SET type=5 WHERE num=3"},
        {"a field type that disagrees with its column", "UPDATE fields SET type=10 WHERE num=3"},
        {"a field without a name", "UPDATE fields SET name='' WHERE num=2"},
        {"two fields of one name", "UPDATE fields SET name='姓名' WHERE num=2"},
        {"a field name that is no text", "UPDATE fields SET name=X'E5A7' WHERE num=2"},
        {"fewer columns than fields", "DELETE FROM fields WHERE num=6"},
        {"more columns than fields", "INSERT INTO fields VALUES(7, '备注', 10, 20)"},
        {"columns with defaults",
         "DROP TABLE records; CREATE TABLE records(id INTEGER PRIMARY KEY, \"姓名\" TEXT DEFAULT "
         "'x', \"身份证号\" TEXT, \"收入\" REAL, \"应缴税\" REAL, \"所得合计\" REAL, \"银行卡号\" "
         "TEXT)"},
        {"the same columns written another way",
         "DROP TABLE records; CREATE TABLE records(id INTEGER PRIMARY KEY, [姓名] TEXT, [身份证号] "
         "TEXT, [收入] REAL, [应缴税] REAL, [所得合计] REAL, [银行卡号] TEXT)"},
        {"the earlier layout's columns c1 to c6",
         "DROP TABLE records; CREATE TABLE records(id INTEGER PRIMARY KEY, c1 TEXT, c2 TEXT, "
         "c3 REAL, c4 REAL, c5 REAL, c6 TEXT)"},
        {"a field renamed without its column", "UPDATE fields SET name='工号' WHERE num=1"},
        {"a column renamed without its field",
         "ALTER TABLE records RENAME COLUMN \"姓名\" TO \"工号\""},
        // A name that would end its quotes early, and a record table built as if it had.
        {"a field name that closes its quotes",
         "UPDATE fields SET name='姓名\" TEXT, \"x' WHERE num=1; DROP TABLE records; "
         "CREATE TABLE records(id INTEGER PRIMARY KEY, \"姓名\" TEXT, \"x\" TEXT, \"身份证号\" "
         "TEXT, \"收入\" REAL, \"应缴税\" REAL, \"所得合计\" REAL, \"银行卡号\" TEXT)"},
        {"field names that differ in ASCII case only",
         "UPDATE fields SET name='a' WHERE num=1; UPDATE fields SET name='A' WHERE num=2"},
        {"a field named like the record number", "UPDATE fields SET name='ID' WHERE num=1"},
        {"a field name with a NUL inside",
         "UPDATE fields SET name=CAST(X'E5A7930061' AS TEXT) WHERE num=1"},
        {"a gap in the record numbers", "DELETE FROM records WHERE id=2"},
        {"records not numbered from 1", "UPDATE records SET id=id+10"},
        {"a write-ahead log", "PRAGMA journal_mode=WAL"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that no change carries over into the next one.
        const std::string file = MakeList("x.dat", std::nullopt);
        RunSql(file, c.sql);
        ExpectRefused("x.dat", std::nullopt, c.name);
    }
}

// A case either cuts the file, with keep below its size, or keeps it whole and changes one byte at
// flipAt.
TEST_F(DamagedFile, TruncatedOrBitFlippedPlainFilesAreRefused) {
    const Bytes sound = FileBytes(MakeList("sound.dat", std::nullopt));
    // The offsets below count on 4096-byte pages, so 2 * 4096 is the first byte of page 3. Three
    // pages also keep the highest offset, 8201, inside the file.
    ASSERT_GE(sound.size(), 3u * 4096);  // page 1 the schema, page 2 the fields, page 3 the records
    struct Case {
        const char* name;
        std::size_t keep;        // bytes kept from the start
        std::size_t flipAt = 0;  // 0: none
    } cases[] = {
        {"cut to its header", 100},
        {"cut within page 1", 2000},
        {"cut after page 1", 4096},
        {"cut by one byte", sound.size() - 1},
        {"page size flipped", sound.size(), 16},
        {"page count flipped", sound.size(), 31},
        {"schema text flipped", sound.size(), 4000},
        {"field page type flipped", sound.size(), 4096},
        {"record page type flipped", sound.size(), 2 * 4096},
        {"record cell pointer flipped", sound.size(), 2 * 4096 + 9},
        {"record page free space flipped", sound.size(), 2 * 4096 + 7},
        {"record page first free block flipped", sound.size(), 2 * 4096 + 2},
    };
    for (const auto& c : cases) {
        Bytes bytes(sound.begin(), sound.begin() + c.keep);
        // Flipping with 0x41 changes two bits. At byte 16 the page size 0x1000 becomes 0x5100,
        // which is no power of two; at byte 4096 a leaf page's type 0x0D becomes 0x4C, which is no
        // page type.
        if (c.flipAt != 0) bytes[c.flipAt] ^= 0x41;
        WriteFile("x.dat", bytes);
        ExpectRefused("x.dat", std::nullopt, c.name);
    }
}

TEST_F(DamagedFile, EncipheredFilesRefuseAWrongMissingOrSurplusPasswordAndAnyDamage) {
    const std::string file = MakeList("rates.dat", kPassword);
    // Kept in memory because each refusal check deletes the file; the cases below start from this
    // copy.
    const Bytes sound = FileBytes(file);
    // This password differs from the right one in its last digit only.
    ExpectRefused("rates.dat", "abc1234568", "a wrong password");
    WriteFile("rates.dat", sound);
    ExpectRefused("rates.dat", "", "an empty password");
    WriteFile("rates.dat", sound);
    ExpectRefused("rates.dat", std::nullopt, "no password");

    const std::string plain = MakeList("plain.dat", std::nullopt);
    // The opposite mismatch: the file would open without a password, and giving one must not be
    // silently ignored.
    ExpectRefused("plain.dat", kPassword, "a password for a plain file");

    struct Case {
        const char* name;
        std::size_t keep;
        // SIZE_MAX stands for no flip here, since 0 is a real target: the magic case changes the
        // first byte.
        std::size_t flipAt = SIZE_MAX;
    } cases[] = {
        {"cut to its header", 68},
        {"cut by one byte", sound.size() - 1},
        {"magic flipped", sound.size(), 0},
        {"format version flipped", sound.size(), 8},
        {"work factor flipped", sound.size(), 12},
        {"salt flipped", sound.size(), 30},
        {"nonce flipped", sound.size(), 50},
        {"first enciphered byte flipped", sound.size(), 68},
        {"a middle byte flipped", sound.size(), sound.size() / 2},
        {"tag flipped", sound.size(), sound.size() - 1},
    };
    // The header fills bytes 0 to 67. Keeping 68 bytes therefore leaves no enciphered content at
    // all, and offset 68 is the first enciphered byte.
    for (const auto& c : cases) {
        Bytes bytes(sound.begin(), sound.begin() + c.keep);
        // A single changed bit must be enough, wherever in the header, the content or the tag it
        // falls.
        if (c.flipAt != SIZE_MAX) bytes[c.flipAt] ^= 0x01;
        WriteFile("rates.dat", bytes);
        ExpectRefused("rates.dat", kPassword, c.name);
    }
    // The control for the cases above: with the same name and password the unchanged bytes open,
    // so the refusals came from the damage.
    WriteFile("rates.dat", sound);
    EXPECT_TRUE(OpenTableDatabase(file, "rates", kPassword));  // the sound bytes still open
    EXPECT_EQ(GetRecordCount(), 3);
}

// A file is accepted only with the key-derivation settings the engine writes itself, so a crafted
// header cannot make an open slow or memory-hungry: each file here is sound under its own settings.
TEST_F(DamagedFile, EncipheredFilesWithOtherKeyDerivationSettingsAreRefused) {
    // The content that is sealed by hand below, once for each pair of limits.
    const Bytes plain = FileBytes(MakeList("plain.dat", std::nullopt));
    const auto own = tabledb::NewSealParams();
    ASSERT_TRUE(own);
    struct Case {
        const char* name;
        std::uint64_t opsLimit, memLimit;
        bool opens;
    } cases[] = {
        {"the engine's own settings", own->opsLimit, own->memLimit, true},
        {"one pass fewer", own->opsLimit - 1, own->memLimit, false},
        {"one pass more", own->opsLimit + 1, own->memLimit, false},
        {"half the memory", own->opsLimit, own->memLimit / 2, false},
        {"twice the memory", own->opsLimit, own->memLimit * 2, false},
        {"the least there is", 1, 8192, false},
    };
    for (const auto& c : cases) {
        // Copies the engine's settings and changes just the two limits, so a case differs from the
        // accepted one in nothing else.
        tabledb::SealParams params = *own;
        params.opsLimit = c.opsLimit;
        params.memLimit = c.memLimit;
        tabledb::SecretKey key;
        // The key is derived under the altered limits, so key and header agree and a refusal
        // cannot be put down to a wrong key.
        ASSERT_TRUE(tabledb::DeriveKey(kPassword, params, key)) << c.name;
        WriteFile("rates.dat", tabledb::Seal(plain, params, key));
        // The case with unchanged limits has to open. It proves that a file sealed by this test is
        // acceptable, so the others are refused for their limits.
        if (c.opens) {
            EXPECT_TRUE(OpenTableDatabase(File("rates.dat"), "rates", kPassword)) << c.name;
            EXPECT_EQ(GetRecordCount(), 3) << c.name;
            EXPECT_TRUE(CloseTableDatabase("rates")) << c.name;
        } else {
            ExpectRefused("rates.dat", kPassword, c.name);
        }
    }
    // Settings too costly to derive a key for are read from the header and refused unused.
    tabledb::SecretKey key;
    ASSERT_TRUE(tabledb::DeriveKey(kPassword, *own, key));
    const Bytes sound = tabledb::Seal(plain, *own, key);
    // The header must be readable before it is altered, or the failures below would prove nothing.
    ASSERT_TRUE(tabledb::ReadSealParams(sound));
    for (const std::size_t at : {12, 20}) {  // the passes, the memory
        Bytes crafted = sound;
        // Each limit takes eight bytes, lowest first, so the byte at offset 4 counts units of
        // 2^32. For the passes that is byte 16 of the file, for the memory byte 24.
        crafted[at + 4] = 0x01;  // 4 billion passes more, or 4 GiB more memory
        EXPECT_FALSE(tabledb::ReadSealParams(crafted)) << at;
    }
}

// Only regular files are read: a named pipe or a folder in place of a file, or of the journal
// beside it, is refused at once, never waited on.
TEST_F(DamagedFile, APipeOrAFolderInPlaceOfAFileIsRefusedWithoutWaiting) {
    // A pipe without a writer is the hard case: a plain blocking open for reading would wait until
    // one came.
    ASSERT_EQ(mkfifo(File("pipe.dat").c_str(), 0600), 0);
    fs::create_directory(File("folder.dat"));
    const std::string list = MakeList("list.dat", std::nullopt);
    // Here the list itself is sound and the pipe stands where SQLite looks for a rollback journal.
    ASSERT_EQ(mkfifo((list + "-journal").c_str(), 0600), 0);
    // The attempts run in a child process, so one that hangs ends the child and not the whole test
    // run. Their results are folded into the exit code, 0 when all were refused, which is what the
    // parent checks.
    EXPECT_EXIT(
        {
            alarm(10);  // a read that waits ends the check with SIGALRM
            Bytes bytes;
            tabledb::FileIdentity identity;
            bool ok = true;
            for (const char* name : {"pipe.dat", "folder.dat"}) {
                const std::string file = File(name);
                // Reading, opening with and without a password, and creating a database over the
                // name must all fail. Once one succeeds, ok stays false and the && skips the
                // attempts that remain.
                ok = ok && !tabledb::ReadRegularFile(file, bytes, identity) &&
                     !OpenTableDatabase(file, "attempt") &&
                     !OpenTableDatabase(file, "attempt", kPassword) &&
                     !CreateDatabase(file, ListFields());
            }
            ok = ok && !OpenTableDatabase(list, "attempt");
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Nothing was removed, replaced or added: even the pipe in the journal's place is still beside
    // the list.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"folder.dat", "list.dat", "list.dat-journal", "pipe.dat"}));
}

}  // namespace
}  // namespace tabledb_test
