// The layout's file form and the editing operations of a data source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/print.h"
#include "print_layout_image.h"
#include "support/temp_folder.h"

namespace {

// The tests share this one data source, and its content outlives a test. Each test that edits it
// therefore loads the built-in layout first.
constexpr const char* kSource = "测试数据源";

// Uses EXPECT because ASSERT cannot return from a function that has a result.
DataSourceLayout BuiltIn() {
    DataSourceLayout layout;
    EXPECT_TRUE(ParseLayout(kPrintLayoutImage, layout));
    return layout;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(LayoutFile, BuiltInLayoutHoldsTheTaxTable) {
    const DataSourceLayout layout = BuiltIn();
    EXPECT_EQ(layout.columnWidths, (std::vector<int>{162, 261, 437, 300, 286, 303, 444}));
    ASSERT_EQ(layout.rows.size(), 4u);
    std::vector<int> heights;
    for (const LayoutRow& row : layout.rows) heights.push_back(row.height);
    EXPECT_EQ(heights, (std::vector<int>{194, 78, 60, 60}));
    // A merge is row, column, number of rows, number of columns, counted from 1: the title spans
    // all seven columns of row 1. The vectors of rows and cells are indexed from 0.
    EXPECT_EQ(layout.merges, (std::vector<LayoutMerge>{{1, 1, 1, 7}}));
    EXPECT_EQ(layout.repeatRows, 2);

    const LayoutCell& title = layout.rows[0].cells[0];
    EXPECT_EQ(title.text, "个人所得税缴纳表");
    EXPECT_EQ(title.font, (CellFont{"宋体", 56, true}));
    EXPECT_EQ(title.lines, (CellLines{false, false, false, true}));
    EXPECT_EQ(title.placement, 5);

    const std::vector<std::string> headers{"序号",     "姓名",     "身份证号", "税后收入",
                                           "应缴税额", "合计金额", "银行卡号"};
    // Placement per column; both body rows share it, although their lines differ.
    const std::vector<int> bodyPlacement{5, 4, 4, 6, 6, 6, 4};
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(layout.rows[1].cells[c].text, headers[c]);
        EXPECT_EQ(layout.rows[1].cells[c].font, (CellFont{"宋体", 40, false}));
        EXPECT_EQ(layout.rows[1].cells[c].lines, (CellLines{true, true, true, true}));
        EXPECT_EQ(layout.rows[1].cells[c].placement, 5);
        EXPECT_EQ(layout.rows[2].cells[c].lines, (CellLines{true, true, true, true}));
        EXPECT_EQ(layout.rows[3].cells[c].lines, (CellLines{false, true, false, false}));
        EXPECT_EQ(layout.rows[2].cells[c].placement, bodyPlacement[c]);
        EXPECT_EQ(layout.rows[3].cells[c].placement, bodyPlacement[c]);
        EXPECT_EQ(layout.rows[3].cells[c].text, "");
    }
}

TEST(LayoutFile, SavedLayoutLoadsBackEqual) {
    TempFolder folder;
    ASSERT_TRUE(LoadDataSourceBytes(kSource, kPrintLayoutImage));
    // Every kind of content the file holds, changed from the built-in values.
    ASSERT_TRUE(InsertDataSourceRows(kSource, 3, 2));
    // Two rows were inserted at row 3, so the table now has six, and this text lands in
    // rows[2].cells[1].
    ASSERT_TRUE(SetDataSourceCell(kSource, 3, 2, "张三\r\n第二行"));
    // Row 5 is the built-in row 3, pushed down by the two inserted rows.
    ASSERT_TRUE(MergeDataSourceCells(kSource, 5, 1, 1, 2));
    ASSERT_TRUE(AlignDataSourceCells(kSource, 3, 4, 2, 3, 3));
    PrintInf settings;
    settings.Orientation = 1;
    settings.PrintToFile = true;
    settings.PrintFileName = "/tmp/表.pdf";
    settings.Zoom = 80;
    ASSERT_TRUE(ApplyPrintSettings(kSource, settings));

    const std::string file = folder.File("saved.dbf");
    ASSERT_TRUE(SaveDataSourceFile(kSource, file));
    // Wipes the edits from memory. Without this, a file load that did nothing would still pass.
    ASSERT_TRUE(LoadDataSourceBytes(kSource, kPrintLayoutImage));
    ASSERT_TRUE(LoadDataSourceFile(kSource, file));
    const DataSourceLayout loaded = GetDataSourceLayout(kSource);
    EXPECT_EQ(loaded.rows.size(), 6u);
    EXPECT_EQ(loaded.rows[2].cells[1].text, "张三\r\n第二行");
    EXPECT_EQ(loaded.print, settings);

    DataSourceLayout parsed;
    // Comparing the whole layout also covers the merge and the alignment, which are not checked
    // one by one above.
    ASSERT_TRUE(ParseLayout(SerializeLayout(loaded), parsed));
    EXPECT_EQ(parsed, loaded);
}

TEST(LayoutFile, DamagedFilesAreRefusedAndLeaveTheDataSourceAlone) {
    // The size cases sit just past what an int can count. A merge from row 2 over 2147483647 rows
    // would end at 2147483648, the widths 2147483647 + 1 overflow, and a second row could need a
    // page numbered 2147483648. Empty cells and absent merges are not what fails here: the limit
    // test below loads a layout with both.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},
        {"not JSON", "\x01\x02 print"},
        {"another format", R"({"format":"other","columns":[10],"rows":[]})"},
        {"no columns", R"({"format":"taxcalc-layout","columns":[],"rows":[]})"},
        {"a row short of cells",
         R"({"format":"taxcalc-layout","columns":[10,20],"rows":[{"height":5,"cells":[{}]}]})"},
        {"a merge beyond the table",
         R"({"format":"taxcalc-layout","columns":[10],"rows":[{"height":5,"cells":[{}]}],)"
         R"("merges":[{"row":1,"column":1,"rows":2,"columns":1}]})"},
        {"a merge too large to count",
         R"({"format":"taxcalc-layout","columns":[10,20],)"
         R"("rows":[{"height":5,"cells":[{},{}]},{"height":5,"cells":[{},{}]}],)"
         R"("merges":[{"row":2,"column":2,"rows":2147483647,"columns":2147483647}]})"},
        {"columns too wide to add up", R"({"format":"taxcalc-layout","columns":[2147483647,1],)"
                                       R"("rows":[{"height":5,"cells":[{},{}]}]})"},
        {"page numbers too large to count",
         R"({"format":"taxcalc-layout","columns":[10],)"
         R"("rows":[{"height":5,"cells":[{}]},{"height":5,"cells":[{}]}],)"
         R"("print":{"FirstPageNumber":2147483647}})"},
        {"more copies than a print makes",
         R"({"format":"taxcalc-layout","columns":[10],"rows":[{"height":5,"cells":[{}]}],)"
         R"("print":{"Copies":1000}})"},
    };
    TempFolder folder;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // Reloaded for every case, so that one wrongly accepted layout cannot spoil the next
        // comparison.
        ASSERT_TRUE(LoadDataSourceBytes(kSource, kPrintLayoutImage));
        DataSourceLayout layout;
        EXPECT_FALSE(ParseLayout(Bytes(text), layout));
        EXPECT_FALSE(LoadDataSourceBytes(kSource, Bytes(text)));
        // A refused load must leave the previous content whole, not half replaced.
        EXPECT_EQ(GetDataSourceLayout(kSource), BuiltIn());
    }
    EXPECT_FALSE(LoadDataSourceFile(kSource, folder.File("missing.dbf")));
    EXPECT_EQ(GetDataSourceRowCount(kSource), 4);
}

// The accepted side of the limits: 2147483646 + 1 is exactly the largest int, the single row needs
// no page number after 2147483647, and 999 copies is the highest count that loads.
TEST(LayoutFile, SizesUpToTheCountableLimitAreKept) {
    DataSourceLayout layout;
    ASSERT_TRUE(ParseLayout(Bytes(R"({"format":"taxcalc-layout","columns":[2147483646,1],)"
                                  R"("rows":[{"height":5,"cells":[{},{}]}],)"
                                  R"("print":{"FirstPageNumber":2147483647,"Copies":999}})"),
                            layout));
    EXPECT_EQ(layout.columnWidths, (std::vector<int>{2147483646, 1}));
    EXPECT_EQ(layout.print.FirstPageNumber, 2147483647);
    EXPECT_EQ(layout.print.Copies, 999);
}

TEST(DataSource, InsertedRowsTakeTheLinesOfTheRowBelowAndMoveWhatLiesBelow) {
    ASSERT_TRUE(LoadDataSourceBytes(kSource, kPrintLayoutImage));
    // Placed on row 3 so that the insertion just above it has a merge to move.
    ASSERT_TRUE(MergeDataSourceCells(kSource, 3, 1, 1, 2));
    ASSERT_TRUE(InsertDataSourceRows(kSource, 3, 1));
    ASSERT_TRUE(InsertDataSourceRows(kSource, 6, 1));  // one past the last row: appended

    const DataSourceLayout layout = GetDataSourceLayout(kSource);
    ASSERT_EQ(layout.rows.size(), 6u);
    EXPECT_EQ(layout.rows[2].height, kInsertedRowHeight);
    for (const LayoutCell& cell : layout.rows[2].cells) {
        // Font and lines match the row below, while the text is empty and the placement is 1 in
        // every column, whatever the row below uses.
        EXPECT_EQ(cell, (LayoutCell{"", {"宋体", 40, false}, {true, true, true, true}, 1}));
    }
    // An appended row has no row below it; its lines match those of the former last row.
    EXPECT_EQ(layout.rows[5].cells[0].lines, (CellLines{false, true, false, false}));
    // The title merge lies above the insertion and stays, and the other moves from row 3 to row 4.
    EXPECT_EQ(layout.merges, (std::vector<LayoutMerge>{{1, 1, 1, 7}, {4, 1, 1, 2}}));
    EXPECT_EQ(layout.repeatRows, 2);

    // With six rows, 7 would still append, so 8 is the first position refused. Rows count from 1,
    // which rules out 0.
    EXPECT_FALSE(InsertDataSourceRows(kSource, 8, 1));
    EXPECT_FALSE(InsertDataSourceRows(kSource, 0, 1));
    EXPECT_FALSE(SetDataSourceCell(kSource, 7, 1, "x"));
    EXPECT_FALSE(SetDataSourceCell(kSource, 1, 8, "x"));
    // Row 6 exists, but a merge two rows high would reach row 7.
    EXPECT_FALSE(MergeDataSourceCells(kSource, 6, 1, 2, 1));
    // None of the refused calls may leave a partial change behind.
    EXPECT_EQ(GetDataSourceLayout(kSource), layout);
}

TEST(DataSource, AlignmentIsCutAtTheLastRowAndANewMergeReplacesOverlappingOnes) {
    ASSERT_TRUE(LoadDataSourceBytes(kSource, kPrintLayoutImage));
    // Asks for ten rows from row 3, but only rows 3 and 4 exist; the call succeeds and covers
    // those two.
    ASSERT_TRUE(AlignDataSourceCells(kSource, 3, 4, 10, 3, 3));
    DataSourceLayout layout = GetDataSourceLayout(kSource);
    for (int r : {2, 3}) {
        for (int c : {3, 4, 5}) EXPECT_EQ(layout.rows[r].cells[c].placement, 3);
        // Column 7 lies outside the three aligned columns and keeps its built-in placement.
        EXPECT_EQ(layout.rows[r].cells[6].placement, 4);
    }
    // Overlaps the title merge in columns 3 and 4 of row 1. The older merge is dropped as a whole,
    // not trimmed.
    ASSERT_TRUE(MergeDataSourceCells(kSource, 1, 3, 2, 2));
    layout = GetDataSourceLayout(kSource);
    EXPECT_EQ(layout.merges, (std::vector<LayoutMerge>{{1, 3, 2, 2}}));
}
