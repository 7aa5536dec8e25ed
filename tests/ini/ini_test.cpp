#include "platform/ini/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/pipe_guard.h"
#include "platform/files/files.h"
#include "platform/text/text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class IniTest : public testing::Test {
protected:
    // Writes the file from UTF-8 text, stored as GBK like every INI file here.
    void Store(const std::string& utf8) { StoreBytes(ToGbk(utf8)); }
    void StoreBytes(const std::string& bytes) {
        ASSERT_TRUE(WriteBytesToFile(file_, Bytes(bytes.begin(), bytes.end())));
    }
    std::string Stored() const {
        Bytes bytes;
        EXPECT_TRUE(ReadBytesFromFile(file_, bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder temp_{"ini_test"};
    const std::string folder_ = temp_.path();
    const std::string file_ = temp_.File("config.inf");
};

TEST_F(IniTest, CreatesFileAndSectionInGbk) {
    ASSERT_TRUE(WriteIniValue(file_, "目录", "子目录", "/home/用户/个人所得税扣税表.dat"));
    EXPECT_EQ(Stored(),
              "[\xC4\xBF\xC2\xBC]\r\n" + ToGbk("子目录=/home/用户/个人所得税扣税表.dat") + "\r\n");
    EXPECT_EQ(ReadIniValue(file_, "目录", "子目录"), "/home/用户/个人所得税扣税表.dat");
}

TEST_F(IniTest, WriteKeepsEverythingElse) {
    // LF line breaks, a comment with bytes that are no GBK text, and a last line without a break.
    StoreBytes(ToGbk("; 设置\n\n[其他]\na = 1\n[目录]\n; 注释\n子目录=旧\nother=2\n\n[尾]\nz=9") +
               "\n;\xFF\xFE");
    ASSERT_TRUE(WriteIniValue(file_, "目录", "子目录", "新"));
    ASSERT_TRUE(WriteIniValue(file_, "目录", "新键", "v"));
    ASSERT_TRUE(WriteIniValue(file_, "新节", "k", ""));
    EXPECT_EQ(Stored(), ToGbk("; 设置\r\n\r\n[其他]\r\na = 1\r\n[目录]\r\n; 注释\r\n子目录=新\r\n"
                              "other=2\r\n新键=v\r\n\r\n[尾]\r\nz=9\r\n") +
                            ";\xFF\xFE\r\n" + ToGbk("[新节]\r\nk=\r\n"));
    EXPECT_EQ(ReadIniValue(file_, "其他", "a"), "1");
    EXPECT_EQ(ReadIniValue(file_, "尾", "z"), "9");
}

TEST_F(IniTest, ReadFindsOnlyTheKeyOfTheRightSection) {
    Store(
        "top=0\r\n[目录]\r\n  子目录 =  /a b/c.dat  \r\n[Dir]\r\nKey=x\r\nempty=\r\n[丄]\r\nk=1\r\n"
        "[乚]\r\nk=2\r\n[另]\r\n子目录=other\r\n");
    struct Case {
        std::string section, key, expected;
    };
    const std::vector<Case> cases = {
        {"目录", "子目录", "/a b/c.dat"},  // blanks around key and value trimmed
        {"dir", "KEY", "x"},               // ASCII letters match in any case
        {"Dir", "empty", ""},
        {"目录", "Key", ""},
        {"目录", "top", ""},  // a key before any section belongs to none
        {"无", "子目录", ""},
        // GBK 乤 differs from 丄 only by 0x20 in its trail byte, which is no letter.
        {"乤", "k", ""},
        {"丄", "k", "1"},
        {"乚", "k", "2"},  // its trail byte is ']'
        {"另", "子目录", "other"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadIniValue(file_, c.section, c.key), c.expected) << c.section << "/" << c.key;
    }
    EXPECT_EQ(ReadIniValue(folder_ + "/missing.inf", "目录", "子目录"), "");
}

TEST_F(IniTest, ReplacesTheKeyWhateverItsCase) {
    Store("[Dir]\r\nPath=old\r\n");
    ASSERT_TRUE(WriteIniValue(file_, "DIR", "path", "new"));
    EXPECT_EQ(Stored(), "[Dir]\r\npath=new\r\n");
}

TEST_F(IniTest, RefusesNamesAndValuesThatWouldAddLines) {
    const std::string before = "[目录]\r\n子目录=a\r\n";
    Store(before);
    struct Case {
        std::string section, key, value;
    };
    const std::vector<Case> cases = {
        {"目录", "子目录", "x\r\n[目录]"},
        {"目录", "子目录", "x\nk=v"},
        {"目录", "子目录", "x\r"},
        {"目录", "子\n目录", "x"},
        {"目\r录", "子目录", "x"},
        {"a]b", "k", "x"},
        {"目录", "k=v", "x"},
        {"目录", "[s]", "x"},
        {"目录", ";k", "x"},
        {"目录", " ", "x"},
        {"", "k", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteIniValue(file_, c.section, c.key, c.value)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(Stored(), ToGbk(before));
    EXPECT_FALSE(WriteIniValue(folder_ + "/new.inf", "目录", "子目录", "a\nb"));
    EXPECT_FALSE(FileExists(folder_ + "/new.inf"));
}

TEST_F(IniTest, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(WriteIniValue(folder_ + "/none/config.inf", "目录", "子目录", "x"));
}

// A named pipe or a folder in place of the file: nothing is read, nothing is written, and no
// call waits for a writer at the other end of the pipe.
TEST_F(IniTest, NamedPipeOrFolderInPlaceOfTheFileIsLeftAlone) {
    ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    EXPECT_EQ(ReturnsWithoutWaitingOn(file_, [&] { return ReadIniValue(file_, "目录", "子目录"); }),
              "");
    EXPECT_FALSE(ReturnsWithoutWaitingOn(
        file_, [&] { return WriteIniValue(file_, "目录", "子目录", "/home/用户/表.dat"); }));
    EXPECT_TRUE(fs::is_fifo(file_));

    const std::string folder = temp_.File("folder.inf");
    fs::create_directory(folder);
    EXPECT_EQ(ReadIniValue(folder, "目录", "子目录"), "");
    EXPECT_FALSE(WriteIniValue(folder, "目录", "子目录", "x"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(temp_.Names(), (std::vector<std::string>{"config.inf", "folder.inf"}));
}

}  // namespace
