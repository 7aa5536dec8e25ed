// The calculator's set-up: the default files, the rate database, the pictures, the shape and the
// state the user meets.

#include <QBitmap>

#include "batch/batch_globals.h"
#include "calculator/calculator.h"
#include "calculator/calculator_globals.h"
#include "platform/picture/picture.h"
#include "platform/runtime/properties.h"
#include "platform/runtime/runtime.h"
#include "platform/tabledb/tabledb.h"
#include "rates/rates.h"
#include "shell_fixture.h"
#include "support/widgets.h"

namespace {

const Control kWindow{"CalculatorWindow", ""};

Control Calc(const char* name) {
    return {"CalculatorWindow", name};
}

double WageThreshold() {
    EXPECT_TRUE(SelectDatabase(kRateDatabaseAlias));
    MoveFirst();
    return ToDouble(ReadField(RateField(WageTable, Threshold)));
}

// A rate database as the editor leaves it: the default image with a wage threshold of 6000.
void WriteSavedRates(const std::string& fileName) {
    ASSERT_TRUE(WriteBytesToFile(fileName, ToBytes(DefaultRateImage())));
    ASSERT_TRUE(OpenTableDatabase(fileName, "saved", RateDatabasePassword()));
    ASSERT_TRUE(WriteField(RateField(WageTable, Threshold), 6000));
    ASSERT_TRUE(CloseTableDatabase("saved"));
}

}  // namespace

TEST_F(ShellStartTest, FirstStartWritesBothDefaultFilesAndOpensTheRateDatabase) {
    const Bytes rateImage = ToBytes(DefaultRateImage());
    const Bytes layoutImage = ToBytes(DefaultLayoutImage());
    EXPECT_EQ(FileBytes(folder->file("设置税率表.dat")), rateImage);
    EXPECT_EQ(FileBytes(folder->file("print.dbf")), layoutImage);
    EXPECT_EQ(WageThreshold(), 5000);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ShellTest, ExistingFilesAreLeftUntouchedAndTheirRatesUsed) {
    WriteSavedRates(folder->file("设置税率表.dat"));
    const Bytes savedRates = FileBytes(folder->file("设置税率表.dat"));
    const Bytes ownLayout{'m', 'y', ' ', 'l', 'a', 'y', 'o', 'u', 't'};
    ASSERT_TRUE(WriteBytesToFile(folder->file("print.dbf"), ownLayout));
    Start();
    EXPECT_EQ(FileBytes(folder->file("设置税率表.dat")), savedRates);
    EXPECT_EQ(FileBytes(folder->file("print.dbf")), ownLayout);
    EXPECT_EQ(WageThreshold(), 6000);
}

TEST_F(ShellTest, RemovedLayoutComesBackAndTheRatesStay) {
    WriteSavedRates(folder->file("设置税率表.dat"));
    const Bytes savedRates = FileBytes(folder->file("设置税率表.dat"));
    Start();
    EXPECT_EQ(FileBytes(folder->file("print.dbf")), ToBytes(DefaultLayoutImage()));
    EXPECT_EQ(FileBytes(folder->file("设置税率表.dat")), savedRates);
}

TEST_F(ShellStartTest, StateAfterStartUp) {
    EXPECT_EQ(CurrentKind, "薪金收入");
    EXPECT_EQ(CurrentMode, "税前");
    EXPECT_EQ(BurdenToggle, 0);
    EXPECT_EQ(CaretPos, 1);
    EXPECT_EQ(InputEdited, 0);
    ASSERT_EQ(BatchFieldList.size(), 6u);
    for (const FieldInf& field : BatchFieldList) {
        EXPECT_EQ(field.FieldName, "");
        EXPECT_EQ(field.FieldType, 0);
        EXPECT_EQ(field.FieldLength, 20);
    }
    EXPECT_EQ(GetCaption(Calc("标签1")), "");
    EXPECT_EQ(GetContent(Calc("编辑框1")), kInputPrompt);
    EXPECT_EQ(GetTextColor(Calc("编辑框1")), Rgb(128, 128, 128));
    EXPECT_TRUE(IsMultiLine(Calc("编辑框1")));
    EXPECT_EQ(GetFontSize(Calc("编辑框1")), 12);
    EXPECT_EQ(GetFocusControl().name, "编辑框1");
    EXPECT_FALSE(GetBalloonState(Calc("气球提示框1")).visible);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ShellStartTest, PicturesAfterStartUp) {
    EXPECT_EQ(GetBackPicture(kWindow), "CalculatorBackground");
    const struct {
        const char* control;
        const char* picture;
    } expected[] = {
        {"按钮清除", "ClearKeyFace"},      {"按钮减号", "OperatorKeyFace"},
        {"按钮加号", "OperatorKeyFace"},   {"按钮除号", "OperatorKeyFace"},
        {"按钮乘号", "OperatorKeyFace"},   {"按钮等号", "OperatorKeyFace"},
        {"按钮删除", "OperatorKeyFace"},   {"按钮百分号", "OperatorKeyFace"},
        {"按钮小数点", "OperatorKeyFace"}, {"按钮一", "DigitKeyFace"},
        {"按钮二", "DigitKeyFace"},        {"按钮三", "DigitKeyFace"},
        {"按钮四", "DigitKeyFace"},        {"按钮五", "DigitKeyFace"},
        {"按钮六", "DigitKeyFace"},        {"按钮七", "DigitKeyFace"},
        {"按钮八", "DigitKeyFace"},        {"按钮九", "DigitKeyFace"},
        {"按钮零", "DigitKeyFace"},        {"按钮零零", "DigitKeyFace"},
        {"按钮计算", "FunctionKeyFace"},   {"按钮批量", "FunctionKeyFace"},
        {"按钮税率表", "FunctionKeyFace"}, {"按钮说明", "FunctionKeyFace"},
        {"按钮退出", "FunctionKeyFace"},   {"图形按钮1", "SelfBorneBar"},
        {"图形按钮2", "WagesLampOn"},      {"图形按钮3", "LabourLampOff"},
        {"图形按钮4", "RoyaltiesLampOff"}, {"图形按钮5", "WagesCaptionOn"},
        {"图形按钮6", "LabourCaptionOff"}, {"图形按钮7", "RoyaltiesCaptionOff"},
    };
    for (const auto& item : expected) {
        EXPECT_EQ(GetNormalPicture(Calc(item.control)), item.picture) << item.control;
    }
    EXPECT_EQ(GetPicture(Calc("图片框1")), "DotOff");
    EXPECT_EQ(GetLeft(Calc("图片框1")), 135);
    EXPECT_EQ(GetTop(Calc("图片框1")), 200);
}

TEST_F(ShellStartTest, WindowIsShapedByTheNonWhitePixelsOfItsBackground) {
    QWidget* window = Widget("CalculatorWindow");
    EXPECT_EQ(window->size(), QSize(375, 532));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    const QImage picture =
        NamedPicture("CalculatorBackground").convertToFormat(QImage::Format_RGB32);
    const QRegion shape = window->mask();
    int white = 0;
    for (int y = 0; y < window->height(); ++y) {
        for (int x = 0; x < window->width(); ++x) {
            const bool inPicture = x < picture.width() && y < picture.height();
            const bool body = inPicture && picture.pixel(x, y) != qRgb(255, 255, 255);
            white += inPicture && !body;
            ASSERT_EQ(shape.contains(QPoint(x, y)), body) << x << "," << y;
        }
    }
    EXPECT_GT(white, 0);  // the corners are white and cut away
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(187, 266)));
}
