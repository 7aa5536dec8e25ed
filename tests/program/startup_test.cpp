// The calculator's set-up: the default files, the rate database, the pictures, the shape and the
// state the user meets.

#include <QAbstractButton>
#include <QBitmap>
#include <QFontMetrics>
#include <vector>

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

// Moves to the first record, so it leaves the database's current position changed. EXPECT is used
// because ASSERT works only in functions that return void.
double WageThreshold() {
    EXPECT_TRUE(SelectDatabase(kRateDatabaseAlias));
    MoveFirst();
    return ToDouble(ReadField(RateField(WageTable, Threshold)));
}

// A rate database as the editor leaves it: the default image with a wage threshold of 6000.
void WriteSavedRates(const std::string& fileName) {
    // A failing ASSERT leaves only this helper, not the calling test. The database must be closed
    // at the end, so that the start-up finds a finished file that is not already open under
    // another alias.
    ASSERT_TRUE(WriteBytesToFile(fileName, ToBytes(DefaultRateImage())));
    ASSERT_TRUE(OpenTableDatabase(fileName, "saved", RateDatabasePassword()));
    ASSERT_TRUE(WriteField(RateField(WageTable, Threshold), 6000));
    ASSERT_TRUE(CloseTableDatabase("saved"));
}

}  // namespace

// ShellStartTest has already run the start-up in an empty folder, so both files can only come from
// the program itself.
TEST_F(ShellStartTest, FirstStartWritesBothDefaultFilesAndOpensTheRateDatabase) {
    const Bytes rateImage = ToBytes(DefaultRateImage());
    const Bytes layoutImage = ToBytes(DefaultLayoutImage());
    EXPECT_EQ(FileBytes(folder->file("设置税率表.dat")), rateImage);
    EXPECT_EQ(FileBytes(folder->file("print.dbf")), layoutImage);
    EXPECT_EQ(WageThreshold(), 5000);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The threshold of 6000 differs from the default 5000, so the last check tells the user's rates
// from freshly written defaults even if a file was opened successfully.
TEST_F(ShellTest, ExistingFilesAreLeftUntouchedAndTheirRatesUsed) {
    WriteSavedRates(folder->file("设置税率表.dat"));
    const Bytes savedRates = FileBytes(folder->file("设置税率表.dat"));
    // Arbitrary text instead of a layout: a file that is present has to stay as it is, whatever it
    // holds.
    const Bytes ownLayout{'m', 'y', ' ', 'l', 'a', 'y', 'o', 'u', 't'};
    ASSERT_TRUE(WriteBytesToFile(folder->file("print.dbf"), ownLayout));
    Start();
    EXPECT_EQ(FileBytes(folder->file("设置税率表.dat")), savedRates);
    EXPECT_EQ(FileBytes(folder->file("print.dbf")), ownLayout);
    EXPECT_EQ(WageThreshold(), 6000);
}

// Only print.dbf is absent here. Each default file is restored on its own, so replacing one must
// not reset the other.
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
    // ASSERT stops the test on a wrong count, as the loop would otherwise pass without a check on
    // an empty list.
    ASSERT_EQ(BatchFieldList.size(), 6u);
    for (const FieldInf& field : BatchFieldList) {
        EXPECT_EQ(field.FieldName, "");
        EXPECT_EQ(field.FieldType, 0);
        EXPECT_EQ(field.FieldLength, 20);
    }
    EXPECT_EQ(GetCaption(Calc("标签1")), "");
    EXPECT_EQ(GetContent(Calc("编辑框1")), kInputPrompt);
    // Grey marks the text as the prompt and not as a number the user typed, in line with
    // InputEdited being 0.
    EXPECT_EQ(GetTextColor(Calc("编辑框1")), Rgb(128, 128, 128));
    EXPECT_TRUE(IsMultiLine(Calc("编辑框1")));
    EXPECT_EQ(GetFontSize(Calc("编辑框1")), 12);
    EXPECT_EQ(GetFocusControl().name, "编辑框1");
    EXPECT_FALSE(GetBalloonState(Calc("气球提示框1")).visible);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The calculator's first pictures: each picture, its size, and the controls that show it.
struct PicturePlacement {
    // One picture, its expected size and the controls that must show it; several keys share one
    // face.
    const char* picture;
    QSize size;
    std::vector<const char*> controls;
};
// Among the lamps and captions only the wages pair is On, which matches the kind selected at
// start-up.
const PicturePlacement kFirstPictures[] = {
    {"ClearKeyFace", {48, 48}, {"按钮清除"}},
    {"OperatorKeyFace",
     {48, 48},
     {"按钮减号", "按钮加号", "按钮除号", "按钮乘号", "按钮等号", "按钮删除", "按钮百分号",
      "按钮小数点"}},
    {"DigitKeyFace",
     {48, 48},
     {"按钮一", "按钮二", "按钮三", "按钮四", "按钮五", "按钮六", "按钮七", "按钮八", "按钮九",
      "按钮零", "按钮零零"}},
    {"FunctionKeyFace", {96, 48}, {"按钮计算", "按钮批量", "按钮税率表", "按钮说明", "按钮退出"}},
    {"SelfBorneBar", {304, 24}, {"图形按钮1"}},
    {"WagesLampOn", {15, 15}, {"图形按钮2"}},
    {"LabourLampOff", {15, 15}, {"图形按钮3"}},
    {"RoyaltiesLampOff", {15, 15}, {"图形按钮4"}},
    {"WagesCaptionOn", {70, 20}, {"图形按钮5"}},
    {"LabourCaptionOff", {70, 20}, {"图形按钮6"}},
    {"RoyaltiesCaptionOff", {70, 20}, {"图形按钮7"}},
};

// The pixels of the picture that differ from what the widget shows, in the picture's area or in
// the part of it given.
int PixelsUnlike(const QImage& shown, const std::string& pictureName, QRegion where = {}) {
    // Both images are brought to one format, so that pixel() values can be compared directly.
    const QImage picture = NamedPicture(pictureName).convertToFormat(QImage::Format_ARGB32);
    const QImage seen = shown.convertToFormat(QImage::Format_ARGB32);
    where = (where.isEmpty() ? QRegion(picture.rect()) : where) & picture.rect() & seen.rect();
    // The area is clipped to both images: a 48x48 picture against a 40x40 grab compares 40x40
    // pixels. If nothing is left to compare, the result is 1, so a check for 0 cannot pass on an
    // empty area.
    int unlike = where.isEmpty() ? 1 : 0;
    for (const QRect& area : where) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (seen.pixel(x, y) != picture.pixel(x, y)) ++unlike;
            }
        }
    }
    return unlike;
}

TEST_F(ShellStartTest, EveryControlShowsItsFirstPicture) {
    // The background shows wherever no control lies over it.
    QWidget* window = Widget("CalculatorWindow");
    EXPECT_EQ(NamedPicture("CalculatorBackground").size(), QSize(374, 532));
    // Starts with the whole window and removes the rectangle of each visible direct child; hidden
    // children cover nothing and are left in.
    QRegion bare(window->rect());
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible()) bare -= control->geometry();
    }
    // Some background must remain uncovered. An empty region would make PixelsUnlike compare the
    // whole picture, controls included.
    EXPECT_GT(bare.intersected(QRect(0, 0, 374, 532)).rectCount(), 0);
    EXPECT_EQ(PixelsUnlike(window->grab().toImage(), "CalculatorBackground", bare), 0);

    for (const PicturePlacement& placement : kFirstPictures) {
        EXPECT_EQ(NamedPicture(placement.picture).size(), placement.size) << placement.picture;
        for (const char* name : placement.controls) {
            auto* control = Widget<QAbstractButton>("CalculatorWindow", name);
            // A key's caption is drawn over its face; the face shows everywhere else.
            QRegion face(control->rect());
            if (!control->text().isEmpty()) {
                // The place where the centred caption is drawn, widened by 2 pixels on each side:
                // a text box of 20x14 becomes 24x18.
                const QRect caption =
                    QFontMetrics(control->font())
                        .boundingRect(control->rect(), Qt::AlignCenter, control->text())
                        .adjusted(-2, -2, 2, 2);
                // Keeps the left-out part below half of the control, or the comparison would say
                // little about the face. For a 48x48 key the limit is 2304 / 2 = 1152 pixels.
                EXPECT_LT(caption.width() * caption.height(),
                          control->width() * control->height() / 2)
                    << name;
                face -= caption;
            }
            EXPECT_EQ(PixelsUnlike(control->grab().toImage(), placement.picture, face), 0)
                << name << " does not show " << placement.picture;
        }
    }

    // The dot lies over the self-borne end of the burden bar.
    QWidget* dot = Widget("CalculatorWindow", "图片框1");
    // The position is mapped to window coordinates, so it holds whatever the dot's direct parent
    // is.
    EXPECT_EQ(dot->mapTo(window, QPoint(0, 0)), QPoint(135, 200));
    EXPECT_EQ(PixelsUnlike(dot->grab().toImage(), "DotOff"), 0);
}

TEST_F(ShellStartTest, WindowIsShapedByTheNonWhitePixelsOfItsBackground) {
    QWidget* window = Widget("CalculatorWindow");
    // The window is one pixel wider than its 374-pixel picture, so column 374 has no picture
    // behind it.
    EXPECT_EQ(window->size(), QSize(375, 532));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    const QImage picture =
        NamedPicture("CalculatorBackground").convertToFormat(QImage::Format_RGB32);
    const QRegion shape = window->mask();
    int white = 0;
    for (int y = 0; y < window->height(); ++y) {
        for (int x = 0; x < window->width(); ++x) {
            // Pixels beyond the picture count as outside the shape, which is what column 374 must
            // be; the test also avoids reading the image out of range.
            const bool inPicture = x < picture.width() && y < picture.height();
            // An RGB32 image gives back opaque pixels and qRgb is opaque too, so this compares
            // colour alone. Only exact white is cut away; a nearly white pixel stays in the shape.
            const bool body = inPicture && picture.pixel(x, y) != qRgb(255, 255, 255);
            white += inPicture && !body;
            // ASSERT ends the test at the first wrong pixel instead of reporting up to 375 x 532 =
            // 199,500 of them.
            ASSERT_EQ(shape.contains(QPoint(x, y)), body) << x << "," << y;
        }
    }
    // Without a single white pixel the loop would also accept a plain rectangle.
    EXPECT_GT(white, 0);  // the corners are white and cut away
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    // The middle of the window: 375 / 2 = 187 and 532 / 2 = 266.
    EXPECT_TRUE(shape.contains(QPoint(187, 266)));
}
