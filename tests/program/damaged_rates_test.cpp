// A rate database that cannot be opened at start-up: the user is told which file, the file is
// kept under a new name, and the defaults are written in its place and opened.

#include <sys/stat.h>

#include <filesystem>

#include "calculator/calculator_globals.h"
#include "platform/runtime/runtime.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "shell_fixture.h"
#include "support/program_run.h"

namespace {

// One way to spoil the file: the name becomes the test's suffix, and the writer is a plain
// function pointer, so it cannot capture anything and gets the path as its argument.
struct DamagedCase {
    const char* name;
    void (*write)(const std::string& fileName);
};

void Garbage(const std::string& fileName) {
    WriteBytesToFile(fileName, Bytes{'n', 'o', 't', ' ', 'r', 'a', 't', 'e', 's'});
}

void Empty(const std::string& fileName) {
    WriteBytesToFile(fileName, Bytes{});
}

// Keeps the first half of the real default image, rounded down (an image of 1001 bytes would leave
// 500), so the file begins like a genuine database but ends too early.
void Truncated(const std::string& fileName) {
    Bytes image = ToBytes(DefaultRateImage());
    image.resize(image.size() / 2);
    WriteBytesToFile(fileName, image);
}

// The file is a complete database with the expected fields; only its password differs. The
// comparison covers the case where the first candidate is the real password: the second is then
// used, since otherwise the file would open normally and nothing would be recovered.
void OtherPassword(const std::string& fileName) {
    CreateDatabase(fileName, RateFieldList(),
                   std::string("xyz0000000") == RateDatabasePassword() ? std::string("xyz0000001")
                                                                       : std::string("xyz0000000"));
}

// Same fields as the real database but created with no password argument, so a well-formed file
// that is not protected as expected also has to count as one that cannot be opened.
void WithoutPassword(const std::string& fileName) {
    CreateDatabase(fileName, RateFieldList());
}

// Lists the files kept under a new name, by prefix only, because the rest of the name is chosen at
// run time. The directory order is unspecified, so callers use the count, or the element when
// there is exactly one.
std::vector<std::string> AsideFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, which makes this a
        // starts-with test.
        if (name.rfind("设置税率表.dat.damaged-", 0) == 0) names.push_back(name);
    }
    return names;
}

}  // namespace

class DamagedRatesTest : public ShellTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRatesTest, FileIsKeptAsideAndTheDefaultsTakeItsPlace) {
    const std::string rateFile = folder->file("设置税率表.dat");
    GetParam().write(rateFile);
    // Read before Start(), which replaces the file at this path; afterwards these bytes exist only
    // in the renamed copy.
    const Bytes damaged = FileBytes(rateFile);
    Start();

    // ASSERT, not EXPECT: the next lines index messages[0], which must exist.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& message = dialogs.messages[0].text;
    EXPECT_EQ(dialogs.messages[0].caption, "信息：");
    EXPECT_THAT(message, ::testing::HasSubstr("“设置税率表.dat”"));
    EXPECT_THAT(message, ::testing::HasSubstr("已损坏"));

    const std::vector<std::string> aside = AsideFiles(folder->path());
    ASSERT_EQ(aside.size(), 1u);
    // The message has to contain the actual new file name, so the user can find the old file,
    // whose bytes must be unchanged.
    EXPECT_THAT(message, ::testing::HasSubstr(aside[0]));
    EXPECT_EQ(FileBytes(folder->file(aside[0])), damaged);

    EXPECT_EQ(FileBytes(rateFile), ToBytes(DefaultRateImage()));
    // Selecting by alias shows that the new default file was opened, not merely written; 5000 is
    // the wage threshold in the default image.
    ASSERT_TRUE(SelectDatabase(kRateDatabaseAlias));
    MoveFirst();
    EXPECT_EQ(ToDouble(ReadField(RateField(WageTable, Threshold))), 5000);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRatesTest,
                         ::testing::Values(DamagedCase{"Garbage", Garbage},
                                           DamagedCase{"Empty", Empty},
                                           DamagedCase{"Truncated", Truncated},
                                           DamagedCase{"OtherPassword", OtherPassword},
                                           DamagedCase{"WithoutPassword", WithoutPassword}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two starts in one folder, each with a different kind of damage. The second recovery must choose
// a name that is not taken, or the first kept file would be lost.
TEST_F(ShellTest, SecondRecoveryKeepsTheFirstDamagedFileToo) {
    const std::string rateFile = folder->file("设置税率表.dat");
    Garbage(rateFile);
    Start();
    // Ends the first run before the file is damaged again; TearDown stops the second one.
    StopProgramForTest();
    Truncated(rateFile);
    Start();
    EXPECT_EQ(AsideFiles(folder->path()).size(), 2u);
    // The responder belongs to the fixture and lives through both starts, so its messages add up:
    // 1 + 1 = 2.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(ShellTest, FolderThatTakesNoFilesIsReportedAndTheCalculatorStillComesUp) {
    // A "folder" below a plain file: nothing can be written there.
    ASSERT_TRUE(WriteBytesToFile(folder->file("plain"), Bytes{'x'}));
    // A path that runs through a plain file fails whatever the user's rights are, so the test also
    // works for an administrator, whom read-only permissions might not stop.
    const std::string unusable = folder->file("plain") + "/program";
    SetProgramFolder(unusable);
    Start();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0].text, ::testing::HasSubstr("“" + unusable + "”"));
    EXPECT_THAT(dialogs.messages[0].text, ::testing::HasSubstr("设置税率表.dat"));
    // There is no database to select, yet the window is loaded: failing to write the defaults must
    // not end the start-up.
    EXPECT_FALSE(SelectDatabase(kRateDatabaseAlias));
    EXPECT_TRUE(IsWindowLoaded("CalculatorWindow"));
}

// A folder or a named pipe named as the rate database: the user is told that it is in the way,
// not that the folder takes no files, and it is left exactly as it was.
struct InTheWayCase {
    // told is the wording the message uses for the kind of thing found in the way.
    const char* name;
    void (*make)(const std::string& fileName);
    const char* told;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InTheWayCase; failures then print the case name instead of raw bytes.
void PrintTo(const InTheWayCase& c, std::ostream* os) {
    *os << c.name;
}

class RateFileInTheWayTest : public ShellTest,
                             public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(RateFileInTheWayTest, IsReportedAsNotAFileAndLeftAlone) {
    const std::string rateFile = folder->file("设置税率表.dat");
    GetParam().make(rateFile);
    // Only the file type is compared before and after. Reading the content is no option here, as
    // opening a named pipe for reading normally blocks until a writer appears.
    const auto kind = std::filesystem::status(rateFile).type();
    Start();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string& message = dialogs.messages[0].text;
    EXPECT_THAT(message, ::testing::HasSubstr("“" + folder->path() + "”中的“设置税率表.dat”是" +
                                              GetParam().told));
    EXPECT_THAT(message, ::testing::HasSubstr("请将它移走或改名"));
    EXPECT_THAT(message, ::testing::Not(::testing::HasSubstr("是否允许写入")));
    EXPECT_EQ(std::filesystem::status(rateFile).type(), kind);
    // The folder or pipe must not be renamed the way a damaged file is.
    EXPECT_TRUE(AsideFiles(folder->path()).empty());
    EXPECT_FALSE(SelectDatabase(kRateDatabaseAlias));
    EXPECT_TRUE(IsWindowLoaded("CalculatorWindow"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateFileInTheWayTest,
    ::testing::Values(
        InTheWayCase{"Folder", [](const std::string& f) { std::filesystem::create_directory(f); },
                     "一个文件夹"},
        InTheWayCase{"NamedPipe", [](const std::string& f) { mkfifo(f.c_str(), 0600); },
                     "一个特殊文件"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message box runs a nested event loop, in which the blink timer may tick: by then the
// calculator must be set up as the creation handler leaves it.
TEST_F(ShellTest, DamagedFileIsReportedOnlyOnceTheCalculatorIsSetUp) {
    // Copies the globals at the moment the message is shown. Checked after StartCalculator
    // returns, they would show only the final state and not whether the message came too early.
    struct StateAtMessage : RecordingResponder {
        void ShowMessage(const std::string& text, const std::string& caption) override {
            // The base class records the message; without this call the count checked below would
            // stay 0.
            RecordingResponder::ShowMessage(text, caption);
            kind = CurrentKind;
            mode = CurrentMode;
            caretPos = CaretPos;
            rateDatabaseOpen = SelectDatabase(kRateDatabaseAlias);
        }
        std::string kind, mode;
        int caretPos = 0;
        bool rateDatabaseOpen = false;
    } responder;
    Garbage(folder->file("设置税率表.dat"));
    // Called directly because Start() would pass the fixture's own responder.
    StartCalculator(responder);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.kind, "薪金收入");
    EXPECT_EQ(responder.mode, "税前");
    EXPECT_EQ(responder.caretPos, 1);
    EXPECT_TRUE(responder.rateDatabaseOpen);
}
