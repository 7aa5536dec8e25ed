// The pictures of the calculator window fit together: the window is shaped by the white of its
// background, and the rectangular pictures standing on it blend into what lies beneath them.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "platform/picture/picture.h"

namespace {

const QRgb kWhite = qRgba(255, 255, 255, 255);

TEST(CalculatorPictures, BackgroundBodyHasNoPureWhiteInside) {
    const QImage& background = NamedPicture("CalculatorBackground");
    const int w = background.width(), h = background.height();
    EXPECT_EQ(background.pixel(0, 0), kWhite);
    EXPECT_EQ(background.pixel(w - 1, h - 1), kWhite);

    // The white that the shape cuts away is the white reachable from the picture's edge; any
    // other pure-white pixel would be a hole in the body.
    std::vector<char> outside(std::size_t(w) * h, 0);
    std::vector<QPoint> pending;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        if (outside[std::size_t(y) * w + x] || background.pixel(x, y) != kWhite) return;
        outside[std::size_t(y) * w + x] = 1;
        pending.push_back({x, y});
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        visit(p.x() + 1, p.y()), visit(p.x() - 1, p.y()), visit(p.x(), p.y() + 1),
            visit(p.x(), p.y() - 1);
    }
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (background.pixel(x, y) == kWhite && !outside[std::size_t(y) * w + x]) ++holes;
    EXPECT_EQ(holes, 0);

    // Every control of the window stands on the body.
    const std::vector<QRect> controls = {
        {40, 28, 304, 60},  {40, 98, 304, 42},   {40, 159, 294, 23},
        {34, 198, 304, 23}, {26, 234, 216, 272}, {250, 234, 96, 272},
    };
    for (const QRect& r : controls)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ASSERT_NE(background.pixel(x, y), kWhite) << x << "," << y;
}

// The corner pixels of a picture placed at a point of a ground, against the ground there.
void ExpectCornersBlend(const std::string& name, const QImage& ground, QPoint at) {
    const QImage& picture = NamedPicture(name);
    const int w = picture.width(), h = picture.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_EQ(picture.pixel(corner), ground.pixel(at + corner))
            << name << " at " << at.x() << "," << at.y() << ", corner " << corner.x() << ","
            << corner.y();
}

TEST(CalculatorPictures, SmallPicturesBlendIntoTheGroundBeneathThem) {
    const QImage& background = NamedPicture("CalculatorBackground");
    struct Placed {
        const char* kind;
        QPoint lamp, caption;
    };
    for (const Placed& p :
         {Placed{"Wages", {40, 162}, {58, 159}}, Placed{"Labour", {143, 162}, {161, 159}},
          Placed{"Royalties", {246, 162}, {264, 159}}}) {
        for (const char* state : {"On", "Off"}) {
            ExpectCornersBlend(std::string(p.kind) + "Lamp" + state, background, p.lamp);
            ExpectCornersBlend(std::string(p.kind) + "Caption" + state, background, p.caption);
        }
    }
    // The bar's button is 23 pixels high: its top corners and last shown row matter.
    for (const char* bar : {"SelfBorneBar", "EmployerBorneBar"}) {
        const QImage& picture = NamedPicture(bar);
        for (const QPoint corner : {QPoint(0, 0), QPoint(303, 0), QPoint(0, 22), QPoint(303, 22)})
            EXPECT_EQ(picture.pixel(corner), background.pixel(QPoint(34, 198) + corner)) << bar;
    }
    // The dot stands over either end of the bar (window left 135 or 208, top 200).
    for (const char* dot : {"DotOn", "DotOff"}) {
        ExpectCornersBlend(dot, NamedPicture("SelfBorneBar"), {135 - 34, 200 - 198});
        ExpectCornersBlend(dot, NamedPicture("EmployerBorneBar"), {208 - 34, 200 - 198});
    }
    // Key faces show the tray floor in their rounded corners.
    for (const char* face : {"ClearKeyFace", "OperatorKeyFace", "DigitKeyFace"})
        for (const QPoint key : {QPoint(26, 234), QPoint(194, 458)})
            ExpectCornersBlend(face, background, key);
    ExpectCornersBlend("FunctionKeyFace", background, {250, 402});
}

struct Mean {
    double r = 0, g = 0, b = 0;
    double Light() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

Mean MeanOf(const QImage& picture, const QRect& area) {
    Mean m;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            m.r += qRed(c), m.g += qGreen(c), m.b += qBlue(c);
        }
    const double n = double(area.width()) * area.height();
    m.r /= n, m.g /= n, m.b /= n;
    return m;
}

Mean MeanOf(const std::string& name) {
    const QImage& picture = NamedPicture(name);
    return MeanOf(picture, picture.rect());
}

TEST(CalculatorPictures, LampsAndCaptionsReadAsLitOrDark) {
    for (const char* kind : {"Wages", "Labour", "Royalties"}) {
        const std::string k = kind;
        const QRect lens(5, 5, 5, 5);
        const Mean on = MeanOf(NamedPicture(k + "LampOn"), lens);
        const Mean off = MeanOf(NamedPicture(k + "LampOff"), lens);
        EXPECT_GT(on.Light(), off.Light() + 60) << kind;
        EXPECT_GT(MeanOf(k + "CaptionOn").Light(), MeanOf(k + "CaptionOff").Light() + 10) << kind;
    }
    const Mean red = MeanOf(NamedPicture("WagesLampOn"), {5, 5, 5, 5});
    const Mean orange = MeanOf(NamedPicture("LabourLampOn"), {5, 5, 5, 5});
    const Mean green = MeanOf(NamedPicture("RoyaltiesLampOn"), {5, 5, 5, 5});
    EXPECT_TRUE(red.r > red.g + 60 && red.r > red.b + 60);
    EXPECT_TRUE(orange.r > orange.g + 20 && orange.g > orange.b + 40);
    EXPECT_TRUE(green.g > green.r + 40 && green.g > green.b + 40);

    const QRect dotCentre(8, 7, 6, 6);
    const Mean dotOn = MeanOf(NamedPicture("DotOn"), dotCentre);
    const Mean dotOff = MeanOf(NamedPicture("DotOff"), dotCentre);
    EXPECT_TRUE(dotOn.g > dotOn.r + 40 && dotOn.g > dotOn.b + 40);
    EXPECT_LT(std::abs(dotOff.r - dotOff.g) + std::abs(dotOff.g - dotOff.b), 20);

    // Each bar is lit at its own end: brighter text on the left of the self-borne bar, on the
    // right of the employer-borne one.
    const QRect leftEnd(4, 2, 90, 19), rightEnd(200, 2, 100, 19);
    const QImage& self = NamedPicture("SelfBorneBar");
    const QImage& employer = NamedPicture("EmployerBorneBar");
    EXPECT_GT(MeanOf(self, leftEnd).Light(), MeanOf(employer, leftEnd).Light() + 5);
    EXPECT_GT(MeanOf(employer, rightEnd).Light(), MeanOf(self, rightEnd).Light() + 5);
}

TEST(CalculatorPictures, KeyFacesHaveTheirColours) {
    const QRect top(8, 8, 32, 28);
    const Mean clear = MeanOf(NamedPicture("ClearKeyFace"), top);
    const Mean op = MeanOf(NamedPicture("OperatorKeyFace"), top);
    const Mean digit = MeanOf(NamedPicture("DigitKeyFace"), top);
    const Mean function = MeanOf(NamedPicture("FunctionKeyFace"), {8, 8, 80, 28});
    EXPECT_TRUE(clear.r > clear.g + 80 && clear.r > clear.b + 80);
    EXPECT_GT(op.Light(), 180);
    EXPECT_LT(digit.Light(), 120);
    EXPECT_LT(std::abs(op.r - op.b) + std::abs(digit.r - digit.b), 30);  // greys
    EXPECT_TRUE(function.b > function.r + 80 && function.b > function.g + 30);
}

}  // namespace
