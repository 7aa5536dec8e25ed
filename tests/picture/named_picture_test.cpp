/*
 * Checks the pictures that NamedPicture finds by name: each listed one must have its expected size
 * and the RGBA format, and must stay at the same address between calls. A name that is unknown or
 * whose picture is damaged ends the process, so those two cases run as death tests.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/picture/picture.h"

namespace {

struct Expected {
    const char* name;
    int width, height;
};

// Every picture the calculator window uses, at the size its controls expect.
const Expected kPictures[] = {
    {"CalculatorBackground", 374, 532},
    {"ClearKeyFace", 48, 48},
    {"OperatorKeyFace", 48, 48},
    {"DigitKeyFace", 48, 48},
    {"FunctionKeyFace", 96, 48},
    {"SelfBorneBar", 304, 24},
    {"EmployerBorneBar", 304, 24},
    {"WagesLampOn", 15, 15},
    {"WagesLampOff", 15, 15},
    {"LabourLampOn", 15, 15},
    {"LabourLampOff", 15, 15},
    {"RoyaltiesLampOn", 15, 15},
    {"RoyaltiesLampOff", 15, 15},
    {"WagesCaptionOn", 70, 20},
    {"WagesCaptionOff", 70, 20},
    {"LabourCaptionOn", 70, 20},
    {"LabourCaptionOff", 70, 20},
    {"RoyaltiesCaptionOn", 70, 20},
    {"RoyaltiesCaptionOff", 70, 20},
    {"DotOn", 22, 20},
    {"DotOff", 22, 20},
    {"BalloonIcon", 16, 15},
};

TEST(NamedPicture, EveryPictureOfTheWindowIsBuiltInAtItsSize) {
    for (const Expected& e : kPictures) {
        // Sizes are checked without stopping, so one run reports every picture that is wrong.
        const QImage& picture = NamedPicture(e.name);
        EXPECT_EQ(picture.size(), QSize(e.width, e.height)) << e.name;
        EXPECT_EQ(picture.format(), QImage::Format_RGBA8888) << e.name;
    }
}

// Callers may hold the reference, so asking for all the other pictures in between must not move
// the first one.
TEST(NamedPicture, DecodesOnceAndKeepsTheReference) {
    const QImage* first = &NamedPicture("DigitKeyFace");
    for (const Expected& e : kPictures) NamedPicture(e.name);
    EXPECT_EQ(&NamedPicture("DigitKeyFace"), first);
    EXPECT_EQ(first->size(), QSize(48, 48));
}

// The call runs in a child process, which has to exit with 255 and write the picture's name to
// standard error.
TEST(NamedPictureDeathTest, UnknownPictureIsFatal) {
    EXPECT_EXIT(NamedPicture("NoSuchPicture"), ::testing::ExitedWithCode(255),
                "图片载入失败: NoSuchPicture");
}

TEST(NamedPictureDeathTest, DamagedPictureIsFatal) {
    EXPECT_EXIT(NamedPicture("DamagedForTest"), ::testing::ExitedWithCode(255),
                "图片载入失败: DamagedForTest");
}

}  // namespace
