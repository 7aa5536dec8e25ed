// What a handler changes in a table database lands on disk when the handler returns, not before.

#include <filesystem>

#include "platform/tabledb/tabledb.h"
#include "support/program_folder.h"
#include "support/widgets.h"
#include "test_windows.h"

namespace {

// The text field of a copy of the database file as it stands on disk now.
std::string FieldOnDisk(const std::string& fileName, const std::string& copyName) {
    std::filesystem::copy_file(fileName, copyName);
    EXPECT_TRUE(OpenTableDatabase(copyName, "copy"));
    const std::string value = ToText(ReadField(1));
    CloseTableDatabase("copy");
    return value;
}

}  // namespace

using DispatchTest = RuntimeTest;

TEST_F(DispatchTest, DatabaseChangesOfAHandlerAreCommittedWhenItReturns) {
    TempProgramFolder folder;
    const std::string list = folder.file("list.dat");
    ASSERT_TRUE(CreateDatabase(list, {{"姓名", kFieldText, 16}}));
    ASSERT_TRUE(OpenTableDatabase(list, "list"));
    ASSERT_TRUE(AppendRecord());
    ASSERT_TRUE(WriteField(1, "before"));
    ASSERT_TRUE(CommitAllDatabases());

    std::string duringHandler;
    events.onPictureButton = [&] {
        SelectDatabase("list");
        MoveFirst();
        WriteField(1, "after");
        duringHandler = FieldOnDisk(list, folder.file("during.dat"));
    };
    QTest::mouseClick(Widget("TestMain", "图形按钮1"), Qt::LeftButton);
    EXPECT_EQ(duringHandler, "before");
    EXPECT_EQ(FieldOnDisk(list, folder.file("after.dat")), "after");
    CloseAllDatabases();
}
