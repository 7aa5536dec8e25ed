/*
 * Exercises the byte-level file functions against a real temporary folder that each FilesTest case
 * gets for itself. Cases write, read, replace and remove files there, then list the folder to
 * prove that nothing else was left behind. The two ProgramFolder cases share process-wide state:
 * the default has to be read before SetProgramFolder replaces it, because the replacement is not
 * undone.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/pipe_guard.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    std::vector<std::string> Entries() const { return temp_.Names(); }

    TempFolder temp_{"files_test"};
    // Initialised from temp_, so it must stay declared after it: members are built in declaration
    // order.
    const std::string folder_ = temp_.path();
};

TEST(ProgramFolder, DefaultsToTheFolderOfTheExecutable) {
    const std::string folder = GetProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // The short name carries no directory, so joining it to the program folder must give the
    // running test binary.
    EXPECT_TRUE(FileExists(ProgramFile(program_invocation_short_name)));
}

TEST(ProgramFolder, SetFolderLosesTrailingSlash) {
    SetProgramFolder("/srv/税/");
    EXPECT_EQ(GetProgramFolder(), "/srv/税");
    EXPECT_EQ(ProgramFile("config.inf"), "/srv/税/config.inf");
}

TEST_F(FilesTest, WritesAndOverwritesExactBytes) {
    const std::string file = folder_ + "/设置税率表.dat";
    // Zero bytes and a CR LF pair show that the data is neither cut at a zero nor translated as
    // text.
    const Bytes first = {0x00, 0xFF, 0x0D, 0x0A, 0x1A, 0x80, 0x00};
    ASSERT_TRUE(WriteBytesToFile(file, first));
    Bytes read;
    ASSERT_TRUE(ReadBytesFromFile(file, read));
    EXPECT_EQ(read, first);

    // Going from seven bytes to two shows that no tail of the old content survives.
    const Bytes shorter = {'a', 'b'};
    ASSERT_TRUE(WriteBytesToFile(file, shorter));
    ASSERT_TRUE(ReadBytesFromFile(file, read));
    EXPECT_EQ(read, shorter);

    // read still holds two bytes here, so the empty result also shows that a read replaces the old
    // buffer content.
    ASSERT_TRUE(WriteBytesToFile(file, {}));
    ASSERT_TRUE(ReadBytesFromFile(file, read));
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(Entries(), std::vector<std::string>{"设置税率表.dat"});  // no temporary file left
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissions) {
    const std::string file = folder_ + "/print.dbf";
    ASSERT_TRUE(WriteBytesToFile(file, {'1'}));
    // A replacement has to carry over the mode of the file it replaces, not take that of a newly
    // created one.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(WriteBytesToFile(file, {'2'}));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
}

TEST_F(FilesTest, FailedWriteLeavesNothing) {
    EXPECT_FALSE(WriteBytesToFile(folder_ + "/missing/a.dat", {'x'}));
    EXPECT_FALSE(fs::exists(folder_ + "/missing"));

    // A folder in the way is not replaced.
    fs::create_directory(folder_ + "/taken");
    EXPECT_FALSE(WriteBytesToFile(folder_ + "/taken", {'x'}));
    EXPECT_TRUE(fs::is_directory(folder_ + "/taken"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
    EXPECT_FALSE(WriteBytesToFile("", {'x'}));
}

TEST_F(FilesTest, ReadFailures) {
    // Filled beforehand so that the empty check proves a failed read clears the buffer.
    Bytes read = {1, 2, 3};
    EXPECT_FALSE(ReadBytesFromFile(folder_ + "/none", read));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadBytesFromFile(folder_, read));
}

TEST_F(FilesTest, ExistsAndRemove) {
    const std::string file = folder_ + "/个人所得税扣税表.dat";
    EXPECT_FALSE(FileExists(file));
    ASSERT_TRUE(WriteBytesToFile(file, {'x'}));
    EXPECT_TRUE(FileExists(file));
    // Only files count as existing here, so a folder gives false although its path is present.
    EXPECT_FALSE(FileExists(folder_));

    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_FALSE(RemoveFile(file));
    EXPECT_FALSE(RemoveFile(folder_));
    EXPECT_TRUE(fs::is_directory(folder_));
}

// A named pipe is neither read nor written: opening it to read would wait for a writer.
TEST_F(FilesTest, NamedPipeIsNeitherReadNorReplaced) {
    const std::string pipe = folder_ + "/config.inf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Bytes read = {1};
    // The lambda fills read on another thread; the guard waits for its result before returning, so
    // checking read afterwards is no race.
    EXPECT_FALSE(ReturnsWithoutWaitingOn(pipe, [&] { return ReadBytesFromFile(pipe, read); }));
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(WriteBytesToFile(pipe, {'x'}));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(Entries(), std::vector<std::string>{"config.inf"});
}

TEST(ToBytes, CopiesTheData) {
    static const std::uint8_t data[] = {0x89, 'P', 'N', 'G', 0};
    const Bytes bytes = ToBytes(data);
    EXPECT_EQ(bytes, (Bytes{0x89, 'P', 'N', 'G', 0}));
    EXPECT_NE(static_cast<const void*>(bytes.data()), static_cast<const void*>(data));
}

}  // namespace
