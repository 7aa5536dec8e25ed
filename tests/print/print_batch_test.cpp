// Printing the batch list: what the data source holds after PrintBatch, the cancelled dialog,
// and a real print into a PDF file read back as text.

#include "batch/print_batch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/grid/grid.h"
#include "platform/print/data_source.h"
#include "platform/print/print.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/widget_lookup.h"
#include "print_layout_image.h"
#include "support/program_folder.h"
#include "support/recording_responder.h"
#include "support/temp_folder.h"

namespace {

const Control kGrid{"BatchWindow", "高级表格1"};
const Control kBeforeTax{"BatchWindow", "单选框税前2"};
const Control kAfterTax{"BatchWindow", "单选框税后2"};

using Row = std::array<std::string, 7>;

// The text of a PDF file, or of one page of it.
std::string PdfText(const std::string& pdf, int page = 0) {
    // Page 0 stands for the whole file; otherwise first and last page are set to the same number.
    // The final "-" sends the text to standard output, where it is read back.
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << QString::fromStdString(pdf) << "-";
    QProcess process;
    process.start("pdftotext", args);
    // Allows 30 seconds. This also fails when pdftotext cannot be started, so the tool must be
    // installed.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    return process.readAllStandardOutput().toStdString();
}

// Gives each test a fresh program folder with the built-in layout as print.dbf, a responder in
// place of real dialogs, and the batch window with its grid. Tests fill grid rows, call PrintBatch
// and then look at the data source or the PDF.
class PrintBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<TempProgramFolder>();
        ASSERT_TRUE(WriteBytesToFile(folder_->file("print.dbf"), ToBytes(kPrintLayoutImage)));
        SetDialogResponder(&dialogs);
        RegisterGridControlClass();
        InitRuntime({{"BatchWindow", {}}});
        ASSERT_TRUE(LoadWindow("BatchWindow", "", false));
        // Numbers the rows in column 0; the columns that Fill writes start at 1.
        for (int r = 1; r <= 10000; ++r) WriteCell(kGrid, r, 0, 1, r);
    }
    void TearDown() override {
        if (IsWindowLoaded("BatchWindow")) UnloadWindow("BatchWindow");
        // Widgets released with deleteLater would otherwise wait for an event loop that does not
        // run here. They have to go while the responder and the folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The responder is a member of this fixture, so the pointer must be withdrawn before the
        // fixture is destroyed.
        SetDialogResponder(nullptr);
        folder_.reset();
    }

    // Columns 1-6 of a grid row.
    static void Fill(int r, const std::string& name, const std::string& income,
                     const std::string& tax = "", const std::string& after = "",
                     const std::string& id = "", const std::string& card = "") {
        // The parameters are ordered so that tests can omit the later ones; the grid's order is
        // name, identity number, income, tax, amount after tax, card.
        const std::array<std::string, 6> cells{name, id, income, tax, after, card};
        for (int c = 1; c <= 6; ++c) WriteCell(kGrid, r, c, 1, cells[c - 1]);
    }

    // A real mouse click runs the same handlers as a user's click, and the events it queued are
    // handled before the test goes on.
    static void ClickRadio(const Control& radio) {
        QTest::mouseClick(ControlAs<QWidget>(radio), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Reads the data source, not paper or PDF. Rows and columns count from 1, so row 1 is the
    // title, row 2 the headers and row 3 the first person.
    static Row PrintedRow(int row) {
        Row cells;
        for (int c = 1; c <= 7; ++c) cells[c - 1] = GetDataSourceCell(kPrintDataSource, row, c);
        return cells;
    }

    RecordingResponder dialogs;
    std::unique_ptr<TempProgramFolder> folder_;
};

TEST_F(PrintBatchTest, AGridWithoutIncomePrintsTheHeadersAndZeroTotals) {
    Fill(5, "李四", "", "", "", "", "6222");  // a name and a card without an income
    PrintBatch();

    // Title, headers, totals and the layout's empty last row: the person without an income gets no
    // row.
    ASSERT_EQ(GetDataSourceRowCount(kPrintDataSource), 4);
    EXPECT_EQ(PrintedRow(2),
              (Row{"序号", "姓名", "身份证号", "税前收入", "应缴税额", "合计金额", "银行卡号"}));
    // Empty sums are written as "0", not left blank.
    EXPECT_EQ(PrintedRow(3), (Row{"合计", "", "", "0", "0", "0", ""}));
    EXPECT_EQ(PrintedRow(4), (Row{}));
    const DataSourceLayout layout = GetDataSourceLayout(kPrintDataSource);
    // The totals label spans the first two columns, and its merge is placed on whichever row the
    // totals end up in.
    EXPECT_EQ(layout.merges, (std::vector<LayoutMerge>{{1, 1, 1, 7}, {3, 1, 1, 2}}));
    EXPECT_EQ(layout.rows[2].cells[0].placement, 2);
    EXPECT_EQ(layout.rows[3].cells[0].placement, 5);  // the empty last row keeps its own
    for (int c : {3, 4, 5}) {
        // The alignment of the three amount columns reaches into the empty last row as well.
        EXPECT_EQ(layout.rows[2].cells[c].placement, 3);
        EXPECT_EQ(layout.rows[3].cells[c].placement, 3);
    }
}

// A row is printed when it has an income, so grid rows 1, 4, 7 and 9000 remain and keep their grid
// numbers. Text that is no number adds 0: the tax is 45 + 0 + 0 + 0 = 45, and the last sum is 1455
// + 2000.5 + 0 + 0.25 = 3455.75.
TEST_F(PrintBatchTest, PrintsTheFilledRowsInOrderWithTheirSums) {
    Fill(1, "张三", "1500", "45", "1455", "110101199001011234", "6222000011112222");
    Fill(2, "空行", "");
    Fill(4, "王五", "2000.5", "", "2000.5");   // no tax: an empty cell that adds 0
    Fill(7, "赵六", "1千", "abc", "");         // not numbers: printed as typed
    Fill(9000, "远行", "0.25", "0", "0.25");   // below a long empty run
    Fill(10000, "合计", "9999", "9", "9990");  // the grid's totals row
    PrintBatch();

    // Four people plus title, headers, totals and the empty last row.
    ASSERT_EQ(GetDataSourceRowCount(kPrintDataSource), 8);
    EXPECT_EQ(PrintedRow(3),
              (Row{"1", "张三", "110101199001011234", "1500", "45", "1455", "6222000011112222"}));
    EXPECT_EQ(PrintedRow(4), (Row{"4", "王五", "", "2000.5", "", "2000.5", ""}));
    EXPECT_EQ(PrintedRow(5), (Row{"7", "赵六", "", "1千", "abc", "", ""}));
    EXPECT_EQ(PrintedRow(6), (Row{"9000", "远行", "", "0.25", "0", "0.25", ""}));
    // 1500 + 2000.5 + 1 + 0.25, the leading number of "1千" included; "%.13g", no fixed decimals.
    EXPECT_EQ(PrintedRow(7), (Row{"合计", "", "", "3501.75", "45", "3455.75", ""}));
    EXPECT_EQ(PrintedRow(8), (Row{}));

    const DataSourceLayout layout = GetDataSourceLayout(kPrintDataSource);
    // Index 4 is row 5, the third person, so these checks look at an inserted row and not at one
    // from the layout file.
    EXPECT_EQ(layout.rows[4].height, kInsertedRowHeight);
    EXPECT_EQ(layout.rows[4].cells[1].lines, (CellLines{true, true, true, true}));
    EXPECT_EQ(layout.rows[4].cells[0].placement, 2);
    EXPECT_EQ(layout.rows[4].cells[1].placement, 1);
    EXPECT_EQ(layout.rows[4].cells[3].placement, 3);
    EXPECT_EQ(layout.rows[4].cells[6].placement, 1);
    // The totals follow the four people in rows 3 to 6, so their merge sits on row 7.
    EXPECT_EQ(layout.merges.back(), (LayoutMerge{7, 1, 1, 2}));
    EXPECT_EQ(layout.print, PrintInf{});
    EXPECT_EQ(ReadCell(kGrid, 10000, 1), "合计");  // the grid is only read
}

TEST_F(PrintBatchTest, IncomeHeaderFollowsTheBurdenRadioAndASecondPrintStartsAfresh) {
    Fill(3, "张三", "1500", "45", "1455");
    ClickRadio(kAfterTax);
    // Confirms that the two radio buttons exclude each other before the header is judged.
    ASSERT_FALSE(IsChecked(kBeforeTax));
    PrintBatch();
    const DataSourceLayout first = GetDataSourceLayout(kPrintDataSource);
    EXPECT_EQ(first.rows[1].cells[3].text, "税后收入");
    PrintBatch();
    // PrintBatch has to start again from the layout; adding to the earlier table would print the
    // person twice.
    EXPECT_EQ(GetDataSourceLayout(kPrintDataSource), first);

    ClickRadio(kBeforeTax);
    PrintBatch();
    EXPECT_EQ(GetDataSourceCell(kPrintDataSource, 2, 4), "税前收入");
    // One person plus the four fixed rows, even after three prints.
    EXPECT_EQ(GetDataSourceRowCount(kPrintDataSource), 5);
}

TEST_F(PrintBatchTest, AllTenThousandRowsGiveTenThousandAndFourLayoutRows) {
    // Writes only the income column. Row 10000 has no totals label here, so it counts as a person
    // like the others.
    for (int r = 1; r <= 10000; ++r) WriteCell(kGrid, r, 3, 1, "2");
    PrintBatch();
    EXPECT_EQ(GetDataSourceRowCount(kPrintDataSource), 10004);
    // The person in grid row n is printed in row n + 2, so the totals follow in row 10003 with
    // 10000 x 2 = 20000.
    EXPECT_EQ(GetDataSourceCell(kPrintDataSource, 10002, 1), "10000");
    EXPECT_EQ(GetDataSourceCell(kPrintDataSource, 10003, 4), "20000");
}

TEST_F(PrintBatchTest, CancelledDialogPrintsNothingAndTheTableIsShownOnlyMeanwhile) {
    Fill(1, "张三", "1500", "45", "1455");
    bool visibleDuringDialog = false;
    // Visibility is sampled while the dialog is open, the only moment at which the table should be
    // shown.
    dialogs.onPrintDialog = [&] { visibleDuringDialog = IsPrintTableVisible(kPrintTable); };
    dialogs.printAnswer = false;
    // A target is set even though the dialog is cancelled; otherwise the missing file would prove
    // nothing.
    dialogs.printToPdf = folder_->file("cancelled.pdf");
    PrintBatch();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(visibleDuringDialog);
    EXPECT_FALSE(IsPrintTableVisible(kPrintTable));
    EXPECT_FALSE(FileExists(dialogs.printToPdf));
    // Cancelling is no error, so no message may appear.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintBatchTest, DamagedLayoutFilePrintsFromTheBuiltInLayout) {
    // Two letters are no layout, so loading this file fails and the built-in title has to appear
    // all the same.
    ASSERT_TRUE(WriteBytesToFile(folder_->file("print.dbf"), Bytes{'x', 'y'}));
    Fill(2, "张三", "1500", "45", "1455");
    PrintBatch();
    ASSERT_EQ(GetDataSourceRowCount(kPrintDataSource), 5);
    EXPECT_EQ(GetDataSourceCell(kPrintDataSource, 1, 1), "个人所得税缴纳表");
    EXPECT_EQ(PrintedRow(4), (Row{"合计", "", "", "1500", "45", "1455", ""}));
}

TEST_F(PrintBatchTest, PrintSettingsStoredInTheLayoutFileAreReplaced) {
    // The layout is edited as text, which works only while these settings are spelled exactly so
    // in the built-in image.
    std::string layout(std::begin(kPrintLayoutImage), std::end(kPrintLayoutImage));
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"Zoom\": -1", "\"Zoom\": 50"},
          {"\"Orientation\": 0", "\"Orientation\": 1"},
          {"\"Copies\": 1", "\"Copies\": 3"}}) {
        const std::size_t at = layout.find(from);
        // Stops the test if a setting is no longer found, as it would then change nothing and pass
        // for no reason.
        ASSERT_NE(at, std::string::npos) << from;
        layout.replace(at, from.size(), to);
    }
    ASSERT_TRUE(WriteBytesToFile(folder_->file("print.dbf"), Bytes(layout.begin(), layout.end())));
    // Loaded directly first, to prove that the edited file is valid. If it were refused,
    // PrintBatch would use the built-in layout and the test would pass without checking anything.
    ASSERT_TRUE(LoadDataSourceFile(kPrintDataSource, folder_->file("print.dbf")));
    ASSERT_EQ(GetDataSourceLayout(kPrintDataSource).print.Copies, 3);  // the file was read
    PrintBatch();
    EXPECT_EQ(GetDataSourceLayout(kPrintDataSource).print, PrintInf{});
}

TEST_F(PrintBatchTest, PrintsATaxTableIntoAPdfFile) {
    Fill(1, "张三", "1500", "45", "1455", "110101199001011234", "6222000011112222");
    Fill(2, "李四", "2000.5", "0", "2000.5");
    dialogs.printAnswer = true;
    dialogs.printToPdf = folder_->file("table.pdf");
    PrintBatch();
    ASSERT_TRUE(FileExists(dialogs.printToPdf));

    const std::string text = PdfText(dialogs.printToPdf);
    // The sums are 1500 + 2000.5 = 3500.5 and 1455 + 2000.5 = 3455.5. The texts are searched for
    // anywhere on the page, so the test does not depend on exact positions.
    for (const char* expected :
         {"个人所得税缴纳表", "序号", "姓名", "身份证号", "税前收入", "应缴税额", "合计金额",
          "银行卡号", "张三", "110101199001011234", "6222000011112222", "李四", "合计", "3500.5",
          "3455.5", "第 1 页"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    }
    EXPECT_EQ(text.find("第 2 页"), std::string::npos);
}

TEST_F(PrintBatchTest, LongListRepeatsTheHeadersOnEveryPage) {
    // Enough rows to need a second page.
    for (int r = 1; r <= 120; ++r) Fill(r, "人" + std::to_string(r), "100", "1", "99");
    dialogs.printAnswer = true;
    dialogs.printToPdf = folder_->file("long.pdf");
    PrintBatch();

    // The title and the headers belong to the two repeated rows, so both have to show up on page
    // 2.
    const std::string second = PdfText(dialogs.printToPdf, 2);
    EXPECT_NE(second.find("个人所得税缴纳表"), std::string::npos) << second;
    EXPECT_NE(second.find("身份证号"), std::string::npos);
    EXPECT_NE(second.find("第 2 页"), std::string::npos);
    const std::string all = PdfText(dialogs.printToPdf);
    EXPECT_NE(all.find("人120"), std::string::npos);
    // 120 rows of 100 each.
    EXPECT_NE(all.find("12000"), std::string::npos);  // the income sum
}

TEST(PrintGrid, PagesFollowTheRowsPerPageTheFirstNumberAndTheRange) {
    InitRuntime({});  // maps 宋体 to the installed Song face
    TempFolder folder;
    const std::string source = "分页数据源";
    ASSERT_TRUE(LoadDataSourceBytes(source, kPrintLayoutImage));
    for (int k = 1; k <= 3; ++k) {
        // Each insertion goes one row lower, to rows 3, 4 and 5, so the names keep their order.
        // Inserting at row 3 every time would reverse them.
        ASSERT_TRUE(InsertDataSourceRows(source, k + 2, 1));
        ASSERT_TRUE(SetDataSourceCell(source, k + 2, 2, "人" + std::to_string(k)));
    }
    BindPrintTable("分页表格", source);
    PrintInf settings;
    settings.PrintToFile = true;
    settings.PrintFileName = folder.File("pages.pdf");
    // The three inserted rows and the two body rows of the layout split into 2, 2 and 1. The
    // repeated title and headers do not count, and the pages are numbered 5, 6 and 7.
    settings.RowsPerPage = 2;  // five rows below the headers: three pages
    settings.FirstPageNumber = 5;
    ASSERT_TRUE(ApplyPrintSettings(source, settings));
    ASSERT_EQ(PrintGrid("分页表格"), "");
    std::string text = PdfText(settings.PrintFileName);
    for (const char* expected : {"第 5 页", "第 6 页", "第 7 页", "人1", "人3"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // The 2 is a position in the file, not a printed number. The third name is the third body row
    // and so the first on that page.
    EXPECT_NE(PdfText(settings.PrintFileName, 2).find("人3"), std::string::npos);

    settings.PrintRange = 1;
    // The range also counts positions: page 2 of the print is the one numbered 6, and it keeps
    // that number when printed alone.
    settings.RangeStart = 2;
    settings.RangeEnd = 2;
    ASSERT_TRUE(ApplyPrintSettings(source, settings));
    ASSERT_EQ(PrintGrid("分页表格"), "");
    // The second print replaced the file under the same name, so the pages of the first one must
    // be gone.
    text = PdfText(settings.PrintFileName);
    EXPECT_NE(text.find("第 6 页"), std::string::npos) << text;
    EXPECT_NE(text.find("个人所得税缴纳表"), std::string::npos);
    EXPECT_EQ(text.find("第 5 页"), std::string::npos);
    EXPECT_EQ(text.find("人1"), std::string::npos);

    // A table without a data source gives an error text, where success gives an empty one.
    EXPECT_NE(PrintGrid("未绑定的表格"), "");
}

// A printer that cannot make copies itself is sent each page once per copy: a count no print
// dialog offers once ran the page list out of memory.
TEST(PrintGrid, PrinterMakesAtMostTheCopiesTheDialogOffers) {
    // Pairs of requested and resulting copies: counts above 999 are cut to 999, 0 is raised to 1,
    // and 3 passes unchanged.
    for (const auto& [asked, made] : {std::pair{2147483647, 999}, {1000, 999}, {3, 3}, {0, 1}}) {
        PrintInf settings;
        settings.Copies = asked;
        QPrinter printer(QPrinter::HighResolution);
        ConfigurePrinter(printer, settings);
        EXPECT_EQ(printer.copyCount(), made) << asked;
    }
}

TEST(PrintGrid, PageNumbersTooLargeToCountPrintNothing) {
    InitRuntime({});
    TempFolder folder;
    const std::string source = "页码数据源";
    ASSERT_TRUE(LoadDataSourceBytes(source, kPrintLayoutImage));
    ASSERT_TRUE(InsertDataSourceRows(source, 3, 1));
    BindPrintTable("页码表格", source);
    PrintInf settings;
    settings.PrintToFile = true;
    settings.PrintFileName = folder.File("numbers.pdf");
    settings.RowsPerPage = 1;  // three body rows: three pages
    // The pages would be numbered 2147483646, 2147483647 and 2147483648, and the third no longer
    // fits an int.
    settings.FirstPageNumber = 2147483647 - 1;
    ASSERT_TRUE(ApplyPrintSettings(source, settings));
    EXPECT_EQ(PrintGrid("页码表格"), "页码超出范围");
    // The whole print is refused before a file appears, even though the first two pages could be
    // numbered.
    EXPECT_FALSE(FileExists(settings.PrintFileName));

    // The last countable number still prints.
    settings.FirstPageNumber = 2147483647 - 2;
    // Starting one lower, at 2147483645, the third page gets 2147483647, the largest int.
    ASSERT_TRUE(ApplyPrintSettings(source, settings));
    ASSERT_EQ(PrintGrid("页码表格"), "");
    EXPECT_NE(PdfText(settings.PrintFileName).find("第 2147483647 页"), std::string::npos);
}

}  // namespace
