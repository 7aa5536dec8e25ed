// Restoring the default rate database, and what the restore does when the file cannot be written.

#include <sys/resource.h>

#include <csignal>

#include "editor_fixture.h"
#include "platform/runtime/properties.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "support/widgets.h"

namespace {

RateFields DefaultFields() {
    RateFields fields;
    for (int r = 0; r < 9; ++r) {
        for (int f = 0; f < 24; ++f) fields[r][f] = DefaultRateValue(r + 1, f + 1);
    }
    return fields;
}

// Every number compared as a double, every text as itself.
void ExpectSameRates(const RateFields& got, const RateFields& want) {
    for (int r = 0; r < 9; ++r) {
        for (int f = 0; f < 24; ++f) {
            EXPECT_EQ(ToText(got[r][f]), ToText(want[r][f]))
                << "record " << r + 1 << " field " << f + 1;
        }
    }
}

class RestoreWithRadio : public EditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreWithRadio, BringsBackEveryTableAndShowsTheCheckedOne) {
    // Changes saved to all four tables.
    for (RateTable table : kRateTables) {
        ASSERT_TRUE(StoreRateField(1, RateField(table, Threshold), 1111));
        ASSERT_TRUE(StoreRateField(3, RateField(table, RatePercent), 99));
        ASSERT_TRUE(StoreRateField(2, RateField(table, Remark), std::string("改过")));
    }
    ASSERT_TRUE(CommitAllDatabases());
    const int t = GetParam();
    OpenEditor();
    ClickRadio(kTableRadios[t]);
    Grid()->writeCell(7, 7, "unsaved");

    ClickKey("超级按钮1");
    ASSERT_TRUE(IsWindowLoaded("RateTableWindow"));
    EXPECT_TRUE(IsChecked({"RateTableWindow", kTableRadios[t]}));
    const RateFields defaults = DefaultFields();
    ExpectSameRates(StoredFields(), defaults);
    for (const auto& [cell, text] : ExpectedCells(defaults, t * 6)) {
        EXPECT_EQ(Grid()->readCell(cell.first, cell.second), text)
            << cell.first << "," << cell.second;
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // Already in the file: closing with the close box keeps them.
    CloseEditorByBox();
    CloseAllDatabases();
    ASSERT_TRUE(OpenTableDatabase(folder->file("设置税率表.dat"), kRateDatabaseAlias,
                                  RateDatabasePassword()));
    ExpectSameRates(StoredFields(), defaults);
}

INSTANTIATE_TEST_SUITE_P(Tables, RestoreWithRadio, ::testing::Values(0, 1, 2, 3), TableName);

// Files of at most a few bytes can be written while it lives: every real write fails.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(EditorTest, RestoreThatCannotWriteKeepsTheOldDatabaseOpenAndSaysSo) {
    ASSERT_TRUE(StoreRateField(1, RateField(WageTable, Threshold), 6000));
    ASSERT_TRUE(CommitAllDatabases());
    OpenEditor();
    {
        FileSizeLimit limit;
        ClickKey("超级按钮1");
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_THAT(dialogs.messages[0].text, ::testing::HasSubstr("无法恢复默认税率表"));
    EXPECT_THAT(dialogs.messages[0].text, ::testing::HasSubstr("原有税率表未作改动"));
    EXPECT_EQ(dialogs.messages[0].caption, "信息：");
    // The old database is open and shown, and the next computation can read it.
    ASSERT_TRUE(SelectDatabase(kRateDatabaseAlias));
    MoveFirst();
    EXPECT_EQ(ToDouble(ReadField(RateField(WageTable, Threshold))), 6000);
    EXPECT_EQ(Grid()->readCell(5, 1), "6000");
    EXPECT_TRUE(IsWindowLoaded("RateTableWindow"));
}

}  // namespace
