// Saving the list into a list file and opening it again, the remembered file in config.inf, and
// the files either command refuses.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "batch/batch_globals.h"
#include "batch_fixture.h"
#include "platform/files/files.h"
#include "platform/ini/ini.h"
#include "platform/tabledb/tabledb.h"

namespace {

// Tests compare this text and the next one whole, so the spaced dots and the blanks at the end are
// part of what must match.
constexpr const char* kSaveFailed = "文件保存失败！ . . .   ";
constexpr const char* kOpenFailed = "文件打开失败，请选择正确的文件！ . . .   ";

using Record = std::vector<Value>;

// Every record of a table-database file, read through its own alias.
std::vector<Record> ReadRecords(const std::string& file,
                                std::vector<std::string>* names = nullptr) {
    // Fields and records are counted from 1 here, and the records come back in file order. The
    // function returns a value, so it can use EXPECT but not ASSERT, which needs a void function:
    // if the file does not open, the test is marked failed and the reading below still runs.
    std::vector<Record> records;
    EXPECT_TRUE(OpenTableDatabase(file, "测试读取"));
    // The reads below name no database and work on the selected one, so this must follow the
    // opening and come before the first read.
    SelectDatabase("测试读取");
    if (names) {
        for (int j = 1; j <= GetFieldCount(); ++j) names->push_back(GetFieldName(j));
    }
    MoveFirst();
    for (int i = 1; i <= GetRecordCount(); ++i) {
        Record record;
        for (int j = 1; j <= GetFieldCount(); ++j) record.push_back(ReadField(j));
        records.push_back(record);
        // ReadField reads the current record, so without this step the loop would return the first
        // record GetRecordCount() times.
        SkipRecords();
    }
    // Frees the alias, which the next call opens again; ExpectSaveFails reads the same file twice
    // this way.
    CloseTableDatabase("测试读取");
    return records;
}

// Creates a table database and appends the records in the order given. A failed ASSERT returns
// from this helper alone; the calling test goes on. A record's values go to the fields by
// position, and an empty record list leaves a file that has its fields but no records.
void MakeFile(const std::string& file, const std::vector<FieldInf>& fields,
              const std::vector<Record>& records) {
    ASSERT_TRUE(CreateDatabase(file, fields));
    ASSERT_TRUE(OpenTableDatabase(file, "测试写入"));
    SelectDatabase("测试写入");
    for (const Record& record : records) {
        AppendRecord();
        // Field numbers start at 1 and vector indices at 0, hence the shift: record[0] goes to
        // field 1.
        for (std::size_t j = 0; j < record.size(); ++j) WriteField(int(j) + 1, record[j]);
    }
    CloseTableDatabase("测试写入");
}

// Builds text fields that differ in name alone, for files where the names and the number of fields
// decide whether they are accepted.
std::vector<FieldInf> TextFields(const std::vector<std::string>& names) {
    std::vector<FieldInf> fields;
    for (const std::string& name : names) fields.push_back({name, kFieldText, 20});
    return fields;
}

// The list file the program remembers. The result is "" when config.inf does not exist, which the
// refused cases of the field check rely on.
std::string ConfigValue(const TempProgramFolder& folder) {
    return ReadIniValue(folder.file("config.inf"), "目录", "子目录");
}

// While it lives, no file of the process grows beyond the limit, as on a full disk: a write past
// it fails (SIGXFSZ is ignored) instead of ending the process.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, so that no write in between can end the
    // process. Only the soft limit changes: the hard limit stays as saved, and so the destructor
    // can raise the soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    // Undoes the constructor in reverse: the old limit is back before the signal gets its former
    // handling, which could end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Holds both limits as they were. The constructor lowers a copy, so the destructor can hand
    // this one back unchanged.
    rlimit saved_{};
    sighandler_t previous_ = SIG_DFL;
};

// While it lives, the process writes as a user without the right to write the program folder and
// the file, as on a read-only file system. Root ignores file modes, so the effective user becomes
// nobody; the folder is opened for reading and searching to let that user in.
class WithoutWriteRight {
public:
    // The modes are set before the user changes, because changing a mode takes the owner of the
    // file or root. Once the effective user is nobody, these calls would fail.
    WithoutWriteRight(const std::string& folder, const std::string& file) : folder_(folder) {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms(0755));
        // A save to a new file has no file yet, and fs::permissions throws for a path that does
        // not exist.
        if (fs::exists(file)) fs::permissions(file, fs::perms(0444));
        if (geteuid() == 0) {
            // Only the effective user changes; the real user stays root, which is what lets the
            // destructor switch back.
            EXPECT_EQ(seteuid(65534), 0);
            asNobody_ = true;
        }
    }
    // Root comes back first, since nobody may not change the mode of a folder it does not own. The
    // folder then returns to access for its owner alone.
    ~WithoutWriteRight() {
        if (asNobody_) {
            EXPECT_EQ(seteuid(0), 0);
        }
        std::filesystem::permissions(folder_, std::filesystem::perms(0700));
    }
    WithoutWriteRight(const WithoutWriteRight&) = delete;
    WithoutWriteRight& operator=(const WithoutWriteRight&) = delete;

private:
    std::string folder_;
    // True only after the constructor has switched users, so that a run under an ordinary user
    // does not try to become root at the end.
    bool asNobody_ = false;
};

}  // namespace

// A save that cannot bring the list to the disk says so, keeps the remembered file and leaves the
// chosen file as it was: an existing file with its old records, a new file not there at all.
class FailedSaveTest : public BatchTest {
protected:
    // Runs one save that must fail and compares the folder before and after it. The condition is a
    // factory rather than a ready object, so the obstacle comes into being just before the click
    // and not while the files are being prepared. The shared_ptr<void> hides the obstacle's type
    // but still runs the right destructor; an empty pointer means that the chosen file itself is
    // the obstacle.
    void ExpectSaveFails(const std::string& file,
                         const std::function<std::shared_ptr<void>()>& condition) {
        const std::string remembered = folder->file("previous.dat");
        // Remembers a path other than the chosen file, so a failed save that stored its own path
        // would show up in config.inf.
        ASSERT_TRUE(WriteIniValue(folder->file("config.inf"), "目录", "子目录", remembered));
        const bool existed = FileExists(file);
        const std::vector<Record> before = existed ? ReadRecords(file) : std::vector<Record>{};
        Bytes bytesBefore;
        if (existed) {
            // Comparing the bytes as well finds changes that leave the records equal. They are
            // read after ReadRecords both here and at the end, so both copies are taken after the
            // same steps.
            ASSERT_TRUE(ReadBytesFromFile(file, bytesBefore));
        }
        // Taken once config.inf and any existing list file are in place, so that every difference
        // later on comes from the save.
        const std::vector<std::string> names = folder->names();
        InBatchWindow([&] {
            // Enough rows to outgrow the 32768 bytes of the full-disk tests: the ID numbers have
            // 14 + 4 = 18 digits, and 3000 of them make 54000 characters. The amount in column 3
            // makes the rows part of the list.
            for (int r = 1; r <= 3000; ++r) {
                PutCell(r, 1, "职工" + std::to_string(r));
                PutCell(r, 2, "11010119900101" + std::to_string(1000 + r));
                PutCell(r, 3, "8000");
            }
            dialogs.fileAnswers = {file};
            {
                // Lives to the end of this inner block, so the obstacle is gone before the checks
                // open the files again.
                const std::shared_ptr<void> during = condition();
                Click("图形按钮保存");
            }
            // An ASSERT that fails here leaves the lambda only; the checks of config.inf and of
            // the folder after it still run.
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, kSaveFailed);
            EXPECT_EQ(dialogs.messages[0].caption, "信息：");
        });
        EXPECT_EQ(ConfigValue(*folder), remembered);
        EXPECT_EQ(folder->names(), names);  // no new file, no journal left beside it
        if (existed) {
            EXPECT_EQ(ReadRecords(file), before);
            Bytes bytesAfter;
            ASSERT_TRUE(ReadBytesFromFile(file, bytesAfter));
            EXPECT_EQ(bytesAfter, bytesBefore);
        }
    }

    // Writes a small valid list whose two records differ from what the failing save would put
    // there. Opening the window comes first because MakeFile needs the field list that this fills.
    void MakeListFile(const std::string& file) {
        InBatchWindow([] {});  // fills BatchFieldList
        MakeFile(file, BatchFieldList,
                 {{"甲", "", 1.0, 0.0, 1.0, "6222"}, {"乙", "", 2.0, 0.0, 2.0, ""}});
    }
};

// The file is made while it can still be written; the lambda takes the right away later, inside
// ExpectSaveFails.
TEST_F(FailedSaveTest, ReadOnlyExistingFile) {
    const std::string file = folder->file("list.dat");
    MakeListFile(file);
    ExpectSaveFails(file,
                    [&] { return std::make_shared<WithoutWriteRight>(folder->path(), file); });
}

// The file does not exist when the condition is set up, so there is no file mode to change and the
// right to the folder is what counts.
TEST_F(FailedSaveTest, NewFileInAReadOnlyFolder) {
    const std::string file = folder->file("new.dat");
    ExpectSaveFails(file,
                    [&] { return std::make_shared<WithoutWriteRight>(folder->path(), file); });
}

TEST_F(FailedSaveTest, ExistingFileOnAFullDisk) {
    const std::string file = folder->file("list.dat");
    MakeListFile(file);
    // The old file must be below the limit, so that the limit is reached by the new records and
    // not already by what the file held.
    ASSERT_LT(std::filesystem::file_size(file), 32768u);
    ExpectSaveFails(file, [] { return std::make_shared<FileSizeLimit>(32768); });
}

// The new file itself fits on the disk; the records do not. It is removed again rather than left
// behind as an empty list.
TEST_F(FailedSaveTest, NewFileOnAFullDisk) {
    ExpectSaveFails(folder->file("new.dat"), [] { return std::make_shared<FileSizeLimit>(32768); });
}

// A file with fewer than the six fields cannot take the list whole; it is not changed at all.
TEST_F(FailedSaveTest, ExistingFileWithFiveFields) {
    const std::string file = folder->file("five.dat");
    MakeFile(file, TextFields({"姓名", "身份证号", "收入", "应缴税", "所得合计"}),
             {{"甲", "1", "2", "3", "4"}});
    // No outside condition is needed, so the factory returns an empty pointer. The names are all
    // right; it is the missing sixth field that makes the save fail.
    ExpectSaveFails(file, [] { return std::shared_ptr<void>(); });
}

// Follows one list through both commands: typed in, computed and saved in a first window, checked
// in the file, then opened in a second window. The third row is empty on purpose: it lies between
// rows with amounts and must keep its place as a record.
TEST_F(BatchTest, FirstSaveWritesTheListAboveTheTotalsRowAndOpenReadsItBack) {
    const std::string file = folder->file("个人所得税扣税表.dat");
    InBatchWindow([&] {
        const char* rows[][4] = {{"张三", "110101199001011234", "8000", "6222000011112222"},
                                 {"李四", "", "10000", ""},
                                 {"", "", "", ""},
                                 {"王五", "", "4000.5", ""},
                                 {"一二三四五六七八九", "", "5000", "6222000011112222333344"}};
        for (int r = 0; r < 5; ++r) {
            // The first three texts go to columns 1 to 3 and the fourth to column 6. Columns 4 and
            // 5, tax and net amount, are left for the save to compute.
            for (int k = 0; k < 3; ++k) PutCell(r + 1, k + 1, rows[r][k]);
            PutCell(r + 1, 6, rows[r][3]);
        }
        // Row 5 has the last amount, so the totals go to row 6 and this name in row 7 belongs to
        // no record: the file must hold 5 records, not 7.
        PutCell(7, 1, "赵六");  // below the last row with an amount
        dialogs.fileAnswers = {file};
        Click("图形按钮保存");
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        const FileDialogRequest& request = dialogs.fileRequests[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.fileName, file);
        EXPECT_EQ(request.initialFolder, folder->path());
        EXPECT_EQ(request.filterDisplay, "*.dat");
        EXPECT_EQ(request.filterPattern, "*.*");
        EXPECT_EQ(request.defaultExtension, "dat");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(Cell(6, 1), "合计");
    });
    EXPECT_EQ(BatchFilePath, file);
    EXPECT_EQ(ConfigValue(*folder), file);

    std::vector<std::string> names;
    const std::vector<Record> records = ReadRecords(file, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"姓名", "身份证号", "收入", "应缴税", "所得合计",
                                               "银行卡号"}));
    ASSERT_EQ(records.size(), 5u);
    // The numbers are the computed ones: 8000 is 3000 above the threshold of 5000, 3% of that is
    // 90, and 8000 - 90 = 7910. The 4000.5 checked below lies under the threshold and so has tax
    // 0.
    EXPECT_EQ(records[0],
              (Record{"张三", "110101199001011234", 8000.0, 90.0, 7910.0, "6222000011112222"}));
    EXPECT_EQ(records[2], (Record{"", "", 0.0, 0.0, 0.0, ""}));
    EXPECT_EQ(records[3], (Record{"王五", "", 4000.5, 0.0, 4000.5, ""}));
    // Texts are cut to their lengths in GBK bytes.
    EXPECT_EQ(records[4][0], Value("一二三四五六七八"));
    // The card number of 22 digits is cut to 20. The name above had nine characters of two bytes
    // each; eight of them, 16 bytes, remain.
    EXPECT_EQ(records[4][5], Value("62220000111122223333"));

    InBatchWindow([&] {
        // The file has five records, so row 6 lies just below them and shows whether opening
        // writes a totals row.
        PutCell(6, 1, "keeps");
        dialogs.fileAnswers = {file};
        Click("图形按钮打开");
        ASSERT_EQ(dialogs.fileRequests.size(), 2u);
        EXPECT_FALSE(dialogs.fileRequests[1].save);
        EXPECT_EQ(dialogs.fileRequests[1].fileName, file);  // the remembered file
        const std::vector<std::string> row1 = {"张三", "110101199001011234", "8000", "90",
                                               "7910", "6222000011112222"};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(1, c), row1[c - 1]);
        // The empty row was stored with 0 in its number fields, so it comes back with "0" in
        // columns 3 to 5 and with empty texts.
        const std::vector<std::string> row3 = {"", "", "0", "0", "0", ""};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(Cell(3, c), row3[c - 1]);
        EXPECT_EQ(Cell(4, 3), "4000.5");
        EXPECT_EQ(Cell(6, 1), "keeps");  // opening computes nothing and empties nothing
        EXPECT_EQ(Cell(1, 0), "1");
    });
}

// The grid is computed before the dialog is answered, so a cancel leaves the tax and the totals
// row in place. std::nullopt stands for the cancelled dialog.
TEST_F(BatchTest, CancelledSaveStillRecomputesAndLeavesNoFile) {
    InBatchWindow([&] {
        PutCell(1, 3, "8000");
        dialogs.fileAnswers = {std::nullopt};
        Click("图形按钮保存");
        EXPECT_EQ(Cell(1, 4), "90");
        EXPECT_EQ(Cell(2, 1), "合计");
        EXPECT_TRUE(dialogs.messages.empty());
    });
    EXPECT_FALSE(FileExists(folder->file("个人所得税扣税表.dat")));
    EXPECT_FALSE(FileExists(folder->file("config.inf")));
    EXPECT_EQ(BatchFilePath, "");
}

TEST_F(BatchTest, OpenBeforeAnyFileIsRememberedStartsInTheProgramFolder) {
    InBatchWindow([&] {
        Click("图形按钮打开");  // cancelled
        ASSERT_EQ(dialogs.fileRequests.size(), 1u);
        EXPECT_EQ(dialogs.fileRequests[0].fileName, "");
        EXPECT_EQ(dialogs.fileRequests[0].initialFolder, folder->path());
    });
    EXPECT_FALSE(FileExists(folder->file("config.inf")));
}

// Gives both commands a text file that is no database and then the program's own rate file. Either
// way the grid keeps its cells, the file keeps its bytes and nothing is remembered.
TEST_F(BatchTest, FilesThatCannotBeOpenedAreReportedAndLeftAlone) {
    const std::string junk = folder->file("junk.dat");
    std::ofstream(junk) << "not a list";
    const std::string rates = folder->file("设置税率表.dat");
    Bytes ratesBefore;
    ASSERT_TRUE(ReadBytesFromFile(rates, ratesBefore));
    for (const std::string& file : {junk, rates}) {
        InBatchWindow([&] {
            PutCell(1, 1, "张三");
            PutCell(1, 3, "8000");
            // One answer for each of the two dialogs, used in the order of the clicks.
            dialogs.fileAnswers = {file, file};
            Click("图形按钮保存");
            Click("图形按钮打开");
            ASSERT_EQ(dialogs.messages.size(), 2u) << file;
            EXPECT_EQ(dialogs.messages[0].text, kSaveFailed);
            EXPECT_EQ(dialogs.messages[1].text, kOpenFailed);
            EXPECT_EQ(dialogs.messages[1].caption, "信息：");
            EXPECT_EQ(Cell(1, 1), "张三");
            EXPECT_EQ(Cell(1, 3), "8000");
            // The recorded messages outlive the window; left in place, they would make the second
            // file's count 4 instead of 2.
            dialogs.messages.clear();
        });
    }
    Bytes ratesAfter;
    ASSERT_TRUE(ReadBytesFromFile(rates, ratesAfter));
    EXPECT_EQ(ratesAfter, ratesBefore);
    Bytes junkAfter;
    ASSERT_TRUE(ReadBytesFromFile(junk, junkAfter));
    EXPECT_EQ(std::string(junkAfter.begin(), junkAfter.end()), "not a list");
    EXPECT_FALSE(FileExists(folder->file("config.inf")));
}

// A file passes with at least six fields of which one has a name of the list, at any position. The
// cases are six fields without such a name, five right names, seven fields with the first name
// right, and six with only the fifth right.
TEST_F(BatchTest, FieldCheckNeedsOneOfTheListNamesAndSixFields) {
    struct Case {
        std::vector<std::string> names;
        bool accepted;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d", "e", "f"}, false},
        {{"姓名", "身份证号", "收入", "应缴税", "所得合计"}, false},
        {{"姓名", "x", "y", "z", "w", "v", "u"}, true},
        {{"a", "b", "c", "d", "所得合计", "f"}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string file = folder->file("list" + std::to_string(++n) + ".dat");
        // The values v1, v2 and so on tell the position of their field. In the last case field 1
        // is named "a" and its v1 still lands in column 1, so the columns are filled by position,
        // not by name.
        Record record;
        for (std::size_t j = 0; j < c.names.size(); ++j)
            record.push_back("v" + std::to_string(j + 1));
        MakeFile(file, TextFields(c.names), {record});
        InBatchWindow([&] {
            // A refused file can be chosen again at once and gives the same answer.
            dialogs.fileAnswers = {file, file};
            Click("图形按钮打开");
            Click("图形按钮打开");
            // Two clicks on a refused file give two messages, which shows that the first refusal
            // does not block the second try.
            EXPECT_EQ(dialogs.messages.size(), c.accepted ? 0u : 2u) << n;
            EXPECT_EQ(Cell(1, 1), c.accepted ? "v1" : "") << n;
            EXPECT_EQ(Cell(1, 6), c.accepted ? "v6" : "") << n;
            dialogs.messages.clear();
        });
        EXPECT_EQ(ConfigValue(*folder), c.accepted ? file : "") << n;
        // The next case must start with nothing remembered, as the check above expects "" for a
        // refused file.
        if (c.accepted) RemoveFile(folder->file("config.inf"));
    }
}

// Opens 20 records over 30 computed rows. Rows 1 to 20 take the file's values, while row 21 and
// the totals row 31 stay as they were.
TEST_F(BatchTest, OpeningAShorterListKeepsTheRowsBelowIt) {
    const std::string file = folder->file("twenty.dat");
    std::vector<Record> records;
    for (int i = 1; i <= 20; ++i)
        records.push_back({"p" + std::to_string(i), "", 1000.0 * i, 0.0, 0.0, ""});
    InBatchWindow([] {});  // fills BatchFieldList
    MakeFile(file, BatchFieldList, records);
    InBatchWindow([&] {
        for (int r = 1; r <= 30; ++r) {
            PutCell(r, 1, "old" + std::to_string(r));
            PutCell(r, 3, "9000");
        }
        Click("图形按钮计算");
        ASSERT_EQ(Cell(31, 1), "合计");
        dialogs.fileAnswers = {file};
        Click("图形按钮打开");
        EXPECT_EQ(Cell(20, 1), "p20");
        EXPECT_EQ(Cell(20, 3), "20000");
        // The file holds 0 as the tax for 20000, and this 0 is shown: computing the row again
        // would give a tax above 0.
        EXPECT_EQ(Cell(20, 4), "0");
        EXPECT_EQ(Cell(21, 1), "old21");
        // The tax from before the opening: 9000 is 4000 above the threshold, giving 90 for the
        // first 3000 and 100 for the last 1000.
        EXPECT_EQ(Cell(21, 4), "190");
        EXPECT_EQ(Cell(31, 1), "合计");
    });
}

// The old file has two records and the new list one, so a save that overwrote records without
// removing the rest would leave the second one behind.
TEST_F(BatchTest, SavingReplacesWhatAnExistingFileHeld) {
    const std::string file = folder->file("list.dat");
    InBatchWindow([] {});
    MakeFile(file, BatchFieldList, {{"甲", "", 1.0, 0.0, 1.0, ""}, {"乙", "", 2.0, 0.0, 2.0, ""}});
    InBatchWindow([&] {
        PutCell(1, 1, "丙");
        PutCell(1, 3, "8000");
        dialogs.fileAnswers = {file};
        Click("图形按钮保存");
        EXPECT_TRUE(dialogs.messages.empty());
    });
    EXPECT_EQ(ReadRecords(file), (std::vector<Record>{{"丙", "", 8000.0, 90.0, 7910.0, ""}}));
    EXPECT_EQ(ConfigValue(*folder), file);
}

// With no amount in the grid the totals row lands in row 1 and the file gets no records. Opening
// an empty file is no error: no message appears, the cells stay, and the file is remembered.
TEST_F(BatchTest, EmptyGridSavesNoRecordsAndAnEmptyFileOpensWithoutChangingACell) {
    const std::string saved = folder->file("empty.dat");
    const std::string other = folder->file("other.dat");
    InBatchWindow([&] {
        dialogs.fileAnswers = {saved};
        Click("图形按钮保存");
        EXPECT_EQ(Cell(1, 1), "合计");
    });
    EXPECT_TRUE(ReadRecords(saved).empty());
    MakeFile(other, BatchFieldList, {});
    InBatchWindow([&] {
        PutCell(1, 1, "甲");
        PutCell(1, 3, "8000");
        dialogs.fileAnswers = {other};
        Click("图形按钮打开");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(Cell(1, 1), "甲");
        EXPECT_EQ(Cell(1, 3), "8000");
    });
    EXPECT_EQ(ConfigValue(*folder), other);
}

// The captions beside the picture buttons must do the same as the buttons, so this saves and opens
// through them.
TEST_F(BatchTest, SaveAndOpenCaptionsRunTheirCommands) {
    const std::string file = folder->file("captions.dat");
    InBatchWindow([&] {
        PutCell(1, 1, "张三");
        PutCell(1, 3, "8000");
        dialogs.fileAnswers = {file};
        PressCaption("透明标签保存1", "透明标签保存2");
        EXPECT_EQ(ReadRecords(file).size(), 1u);
        // Empties the grid, so the name and the tax found afterwards must have come from the file.
        Click("图形按钮清空");
        dialogs.fileAnswers = {file};
        PressCaption("透明标签打开1", "透明标签打开2");
        EXPECT_EQ(Cell(1, 1), "张三");
        EXPECT_EQ(Cell(1, 4), "90");
    });
}

// With an amount in all 10000 rows no row is left below the list for the totals, and the save must
// still write every one.
TEST_F(BatchTest, FullGridSavesEveryRowAndALongerFileFillsTheGrid) {
    const std::string file = folder->file("full.dat");
    InBatchWindow([&] {
        for (int r = 1; r <= 10000; ++r) PutCell(r, 3, std::to_string(r));
        dialogs.fileAnswers = {file};
        Click("图形按钮保存");
        EXPECT_EQ(LastBatchRow, 10000);
    });
    ASSERT_TRUE(OpenTableDatabase(file, "测试写入"));
    SelectDatabase("测试写入");
    EXPECT_EQ(GetRecordCount(), 10000);
    // Adds record 10001, one more than the grid has rows. Opening must take the first 10000
    // without a message and leave the extra one out.
    AppendRecord();
    WriteField(1, "一万零一");
    CloseTableDatabase("测试写入");
    InBatchWindow([&] {
        dialogs.fileAnswers = {file};
        Click("图形按钮打开");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(Cell(10000, 3), "10000");
        EXPECT_EQ(Cell(1, 3), "1");
    });
    EXPECT_EQ(ConfigValue(*folder), file);
}
