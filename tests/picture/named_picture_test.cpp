#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdlib>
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
        const QImage& picture = NamedPicture(e.name);
        EXPECT_EQ(picture.size(), QSize(e.width, e.height)) << e.name;
        EXPECT_EQ(picture.format(), QImage::Format_RGBA8888) << e.name;
    }
}

TEST(NamedPicture, DecodesOnceAndKeepsTheReference) {
    const QImage* first = &NamedPicture("DigitKeyFace");
    for (const Expected& e : kPictures) NamedPicture(e.name);
    EXPECT_EQ(&NamedPicture("DigitKeyFace"), first);
    EXPECT_EQ(first->size(), QSize(48, 48));
}

TEST(NamedPictureDeathTest, UnknownPictureIsFatal) {
    EXPECT_EXIT(NamedPicture("NoSuchPicture"), ::testing::ExitedWithCode(255),
                "图片载入失败: NoSuchPicture");
}

TEST(NamedPictureDeathTest, DamagedPictureIsFatal) {
    EXPECT_EXIT(NamedPicture("DamagedForTest"), ::testing::ExitedWithCode(255),
                "图片载入失败: DamagedForTest");
}

// Starts the decoding ahead, then asks for every built-in picture at once: the exit code is 0
// when each is the picture decoded from its bytes here (the damaged one aside), 1 otherwise.
[[noreturn]] void CompareThePicturesDecodedAhead() {
    DecodePicturesAhead();
    int checked = 0;
    int wrong = 0;
    for (const QString& file :
         QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.png")})) {
        QFile resource(QStringLiteral(":/pictures/") + file);
        if (!resource.open(QIODevice::ReadOnly)) std::exit(2);
        const QByteArray bytes = resource.readAll();
        const QImage direct = DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()));
        if (direct.isNull()) continue;  // the damaged one
        ++checked;
        if (NamedPicture(file.chopped(4).toStdString()) != direct) ++wrong;
    }
    std::exit(checked > 0 && wrong == 0 ? 0 : 1);
}

// Decoded ahead on the worker thread, every picture is the one decoded when asked for, whether
// the worker had reached it or not; a damaged one stays fatal.
TEST(NamedPictureDeathTest, PicturesDecodedAheadAreThoseDecodedWhenAskedFor) {
    EXPECT_EXIT(CompareThePicturesDecodedAhead(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT((DecodePicturesAhead(), NamedPicture("DamagedForTest")),
                ::testing::ExitedWithCode(255), "图片载入失败: DamagedForTest");
}

// A process forked while the worker decodes (a death test) has no worker: it decodes for itself
// instead of waiting for one that is not there.
TEST(NamedPictureDeathTest, ForkedProcessDecodesItsOwnPictures) {
    DecodePicturesAhead();
    EXPECT_EXIT(std::exit(NamedPicture("CalculatorBackground").size() == QSize(374, 532) ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(NamedPicture("CalculatorBackground").size(), QSize(374, 532));
}

}  // namespace
