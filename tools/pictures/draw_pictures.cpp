// Draws every picture of the calculator window and writes them as PNG files.
//
//   draw_pictures <output folder> [--preview <file.png>]
//
// The background is drawn first; the small pictures that stand on it (lamps, captions, the
// burden bar) start from a copy of the background at their window position, and the dot from a
// copy of the burden bar beneath it, so that every rectangular picture blends into what lies
// under it. The preview places all pictures as the window shows them at start-up.

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Window layout (client pixels) the background is drawn for.
constexpr int kBackgroundWidth = 374;
constexpr int kBackgroundHeight = 532;
// The body leaves 6 pixels free at the left and right (6 + 362 + 6 = 374) and 4 at the top and
// bottom (4 + 524 + 4 = 532). Changing the background's size means changing this too.
const QRectF kBody(6, 4, 362, 524);
const QRectF kPlate(12, 10, 350, 512);
const QRectF kPanel(24, 18, 332, 132);
const QRectF kScreen(34, 25, 316, 67);
// Lies inside the screen with a margin of at least 3 pixels, so the figures keep clear of its
// frame.
const QRect kDisplayLabel(40, 28, 304, 60);
const QRect kIncomeBox(40, 98, 304, 42);
const QRectF kSelectorStrip(30, 155, 314, 32);
// The burden bar, from (34, 198) to (338, 222), must lie inside this slot, which leaves 3 pixels
// at the sides and above it and 2 below.
const QRectF kBarSlot(31, 195, 310, 29);
const QRectF kKeyTray(18, 226, 336, 288);
const QPoint kBarPosition(34, 198);
const QSize kBarSize(304, 24);
const QSize kDotSize(22, 20);
// Left edges of the dot's two places in window pixels. Within the bar, which starts at x = 34,
// they are 101 and 174.
constexpr int kDotSelfBorneLeft = 135;
constexpr int kDotEmployerBorneLeft = 208;
// Two pixels below the bar's top; with its height of 20 the dot ends two pixels above the bar's
// lower edge.
constexpr int kDotTop = 200;
// An odd size puts the lamp's centre in the middle of a pixel, at 7.5, which DrawLamp relies on.
const QSize kLampSize(15, 15);
const QSize kCaptionSize(70, 20);

// The floor of the key tray; the key faces' rounded corners show it.
const QColor kKeyFloor(34, 37, 43);

// Reserved for what lies outside the window's outline; DrawBackground keeps every other pixel off
// this colour.
const QColor kPureWhite(255, 255, 255);

// One selector, with its two picture positions in window pixels. The name is the first part of the
// picture names, as in "WagesLampOn", so changing it renames four files.
struct KindSelector {
    const char* name;  // Wages, Labour, Royalties
    const char* caption;
    QPoint lamp;
    QPoint captionAt;
    // The same three colours serve the unlit lens, darkened, and the middle one also colours the
    // glow around the lamp and the caption.
    QColor lensLit, lensMid, lensEdge;  // lit lamp: centre, body, rim
};

// The selectors repeat every 103 pixels. A caption starts 18 pixels right of its lamp, which
// leaves a gap of 3, and ends 15 pixels before the next lamp.
const KindSelector kSelectors[] = {
    {"Wages", "薪金收入", {40, 162}, {58, 159}, {255, 214, 204}, {236, 46, 36}, {140, 12, 10}},
    {"Labour", "劳务费", {143, 162}, {161, 159}, {255, 232, 170}, {255, 142, 16}, {168, 78, 0}},
    {"Royalties", "稿酬", {246, 162}, {264, 159}, {214, 255, 206}, {46, 204, 72}, {10, 112, 34}},
};

struct KeyFaceColours {
    QColor top, bottom;          // the key's top surface
    QColor sideTop, sideBottom;  // the skirt below it
};

const KeyFaceColours kClearFace{{238, 96, 84}, {196, 40, 34}, {146, 26, 22}, {96, 12, 10}};
const KeyFaceColours kOperatorFace{
    {240, 242, 245}, {198, 202, 208}, {150, 154, 161}, {108, 112, 118}};
const KeyFaceColours kDigitFace{{104, 109, 118}, {68, 72, 80}, {46, 49, 55}, {26, 28, 32}};
const KeyFaceColours kFunctionFace{{90, 146, 226}, {38, 90, 178}, {28, 62, 128}, {16, 38, 88}};

// Qt quietly substitutes another font when a family is missing. QFontInfo names the font really in
// use, so comparing it with the request finds the first family that is installed.
QFont CaptionFont(int pixelSize, QFont::Weight weight) {
    for (const char* family : {"Noto Sans CJK SC", "AR PL UMing CN", "Noto Serif CJK SC"}) {
        QFont font(QString::fromUtf8(family));
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        font.setHintingPreference(QFont::PreferFullHinting);
        if (QFontInfo(font).family() == QString::fromUtf8(family)) return font;
    }
    std::fprintf(stderr,
                 "draw_pictures: no Chinese font found (fonts-noto-cjk or fonts-arphic-uming)\n");
    // A substitute might lack the Chinese characters, so the program stops. DrawAll asks for its
    // fonts before anything has been saved, so no half-finished set of pictures is left behind.
    std::exit(1);
}

// A new QImage holds undefined pixels, so the fill is needed even where a drawing will cover most
// of it.
QImage NewImage(QSize size, QColor fill) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void Antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The stops run from 0 at the top of the rectangle to 1 at its bottom. The gradient is fixed to
// that rectangle and not to the shape painted with it; beyond the ends the outermost colours
// continue.
QLinearGradient Vertical(const QRectF& r, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// A recess: a bevel that is dark at the top and catches light at its bottom lip, then the floor.
void DrawRecess(QPainter& p, const QRectF& outer, double radius, const QBrush& floor) {
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(
        outer,
        {{0.0, QColor(14, 15, 18)}, {0.6, QColor(30, 32, 37)}, {1.0, QColor(112, 118, 128)}}));
    p.drawRoundedRect(outer, radius, radius);
    // The inset uncovers the bevel: 2 pixels at the top and 1.5 at the other sides. The corner
    // radius shrinks by 1.5 so that the two curves run side by side.
    const QRectF inner = outer.adjusted(1.5, 2.0, -1.5, -1.5);
    p.setBrush(floor);
    p.drawRoundedRect(inner, radius - 1.5, radius - 1.5);
}

// An inner shadow along the top edge of a recess floor.
void DrawTopShadow(QPainter& p, const QRectF& floor, double radius, double depth) {
    // The shadow band has square corners and would spill over the recess's rounded ones without
    // this clip.
    QPainterPath clip;
    clip.addRoundedRect(floor, radius, radius);
    p.save();
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    const QRectF band(floor.left(), floor.top(), floor.width(), depth);
    p.setBrush(Vertical(band, {{0.0, QColor(0, 0, 0, 110)}, {1.0, QColor(0, 0, 0, 0)}}));
    p.drawRect(band);
    // Removes the clip, which would otherwise cut off whatever the caller draws next, and brings
    // back the caller's pen and brush.
    p.restore();
}

// Paints from the outside in: rim, face plate, then the recesses, each covering part of what came
// before, so the order of the steps matters. The result has no alpha channel; the surround is
// marked by colour instead.
QImage DrawBackground() {
    // The body is drawn antialiased on a transparent layer; the layer is then cut to a clean
    // outline on the white surround (see below).
    QImage layer = NewImage({kBackgroundWidth, kBackgroundHeight}, Qt::transparent);
    QPainter p(&layer);
    Antialias(p);

    // Metal rim.
    p.setPen(QPen(QColor(54, 57, 64), 1.2));
    p.setBrush(Vertical(kBody, {{0.0, QColor(226, 229, 234)},
                                {0.05, QColor(204, 208, 215)},
                                {0.5, QColor(170, 175, 183)},
                                {0.95, QColor(128, 132, 140)},
                                {1.0, QColor(104, 108, 116)}}));
    p.drawRoundedRect(kBody, 24, 24);
    // Light falls from the upper left across the metal.
    QLinearGradient across(kBody.topLeft(), kBody.topRight());
    across.setColorAt(0.0, QColor(255, 255, 255, 46));
    across.setColorAt(0.5, QColor(255, 255, 255, 0));
    across.setColorAt(1.0, QColor(0, 0, 0, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(across);
    // The inset of 0.6 is half the rim's pen width, so the wash stays within the outline; the
    // radius shrinks by the same amount.
    p.drawRoundedRect(kBody.adjusted(0.6, 0.6, -0.6, -0.6), 23.4, 23.4);
    p.setBrush(Qt::NoBrush);
    // The pen itself carries a gradient, so one closed outline is bright at the top and fades to
    // nothing at the bottom.
    p.setPen(QPen(QBrush(Vertical(kBody, {{0.0, QColor(250, 250, 252, 200)},
                                          {0.3, QColor(250, 250, 252, 40)},
                                          {1.0, QColor(250, 250, 252, 0)}})),
                  1.0));
    p.drawRoundedRect(kBody.adjusted(1.5, 1.5, -1.5, -1.5), 22.5, 22.5);

    // Face plate, one step below the rim.
    p.setPen(QPen(QColor(24, 26, 30), 1.0));
    p.setBrush(Vertical(
        kPlate,
        {{0.0, QColor(68, 74, 85)}, {0.35, QColor(54, 59, 68)}, {1.0, QColor(42, 46, 53)}}));
    p.drawRoundedRect(kPlate, 19, 19);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
    p.drawRoundedRect(kPlate.adjusted(1.5, 1.5, -1.5, -1.5), 17.5, 17.5);

    // Display panel: a dark recess with the result screen and the income box.
    DrawRecess(p, kPanel, 10, QColor(22, 24, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(kScreen, {{0.0, QColor(164, 180, 160)},
                                  {0.12, QColor(186, 201, 181)},
                                  {1.0, QColor(204, 217, 199)}}));
    p.drawRoundedRect(kScreen, 4, 4);
    DrawTopShadow(p, kScreen, 4, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(8, 9, 11), 1.0));
    // Half a pixel outside the screen, a line one pixel wide falls on whole pixels and stays
    // sharp.
    p.drawRoundedRect(kScreen.adjusted(-0.5, -0.5, 0.5, 0.5), 4.5, 4.5);
    // A faint glare across the upper half of the screen.
    QPainterPath glare;
    // The right side slants from 150 pixels at the top to 90 at the bottom, which makes it look
    // like a reflection.
    glare.moveTo(kScreen.left() + 4, kScreen.top() + 2);
    glare.lineTo(kScreen.left() + 150, kScreen.top() + 2);
    glare.lineTo(kScreen.left() + 90, kScreen.bottom() - 2);
    glare.lineTo(kScreen.left() + 4, kScreen.bottom() - 2);
    glare.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawPath(glare);
    // The income box lies in a frame of its own.
    const QRectF incomeFrame = QRectF(kIncomeBox).adjusted(-3, -3, 3, 3);
    p.setBrush(Vertical(incomeFrame, {{0.0, QColor(6, 7, 8)}, {1.0, QColor(60, 64, 72)}}));
    p.drawRoundedRect(incomeFrame, 3, 3);
    p.setBrush(QColor(14, 15, 18));
    // Reaches one pixel beyond the income box, so a dark line remains visible around it once the
    // box stands there.
    p.drawRect(QRectF(kIncomeBox).adjusted(-1, -1, 1, 1));

    // The kind selectors' strip.
    DrawRecess(p, kSelectorStrip, 8,
               Vertical(kSelectorStrip, {{0.0, QColor(36, 39, 45)}, {1.0, QColor(46, 50, 57)}}));
    // Repeats the floor that DrawRecess derives from the strip: the same inset, and a radius of 8
    // - 1.5 = 6.5. If DrawRecess changes, this call and the one for the key tray must follow.
    DrawTopShadow(p, kSelectorStrip.adjusted(1.5, 2, -1.5, -1.5), 6.5, 4);

    // The slot of the burden bar.
    DrawRecess(p, kBarSlot, 14, QColor(18, 20, 23));

    // Key tray: its floor is flat where the keys stand.
    DrawRecess(p, kKeyTray, 12, kKeyFloor);
    DrawTopShadow(p, kKeyTray.adjusted(1.5, 2, -1.5, -1.5), 10.5, 5);
    p.end();

    // Cut to the outline: a pixel the body covers at least half is kept, its edge softened
    // toward a middle grey (what lies behind the window is unknown); the rest is pure white,
    // which the window's shape cuts away. No kept pixel may be pure white.
    QImage background(layer.size(), QImage::Format_RGB32);
    for (int y = 0; y < layer.height(); ++y) {
        // The layer's colours are already multiplied by their alpha. Blending with the grey
        // therefore only adds the grey's share and must not multiply the colour again.
        const QRgb* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(background.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int a = qAlpha(in[x]);
            // The outline must be a hard cut, because the window's shape knows no half-transparent
            // pixels.
            if (a < 128) {
                out[x] = kPureWhite.rgb();
                continue;
            }
            const int rest = 255 - a;
            // The grey of 128 fills the uncovered share, and 127 rounds to the nearest. With alpha
            // 200 the rest is 55, and (128 * 55 + 127) / 255 adds 28, so a stored 150 becomes 178.
            int r = qRed(in[x]) + (128 * rest + 127) / 255;
            int g = qGreen(in[x]) + (128 * rest + 127) / 255;
            int b = qBlue(in[x]) + (128 * rest + 127) / 255;
            // One step below white cannot be seen, but it keeps the pixel from being cut out as a
            // hole in the window.
            if (r >= 255 && g >= 255 && b >= 255) r = g = b = 254;
            out[x] = qRgb(qMin(r, 255), qMin(g, 255), qMin(b, 255));
        }
    }
    return background;
}

// Draws a key without its caption. The picture is opaque: its corners show the tray's flat floor
// colour, so a key blends in wherever it stands on that floor.
QImage DrawKeyFace(QSize size, const KeyFaceColours& c) {
    QImage face = NewImage(size, kKeyFloor);
    QPainter p(&face);
    Antialias(p);
    // Moved in by half a pixel so that the outline of one pixel falls on whole pixels and is not
    // clipped at the picture's edge.
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);

    // Skirt: the key's side, seen below its top surface.
    p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    p.setBrush(Vertical(whole, {{0.0, c.sideTop}, {1.0, c.sideBottom}}));
    p.drawRoundedRect(whole, 7, 7);

    // Top surface, raised and lit from above.
    const QRectF top(2.0, 1.5, size.width() - 4.0, size.height() - 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(top, {{0.0, c.top}, {1.0, c.bottom}}));
    p.drawRoundedRect(top, 6, 6);

    // Gloss over the upper half and a bright rim along the top edge.
    const QRectF gloss = top.adjusted(1.5, 1.0, -1.5, -top.height() * 0.5);
    p.setBrush(
        Vertical(gloss, {{0.0, QColor(255, 255, 255, 70)}, {1.0, QColor(255, 255, 255, 0)}}));
    p.drawRoundedRect(gloss, 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(Vertical(
                      top, {{0.0, QColor(255, 255, 255, 150)}, {0.35, QColor(255, 255, 255, 0)}})),
                  1.0));
    p.drawRoundedRect(top.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
    // A dark line where the surface meets the skirt, 5 pixels short at both ends because the
    // corners curve away there.
    p.drawLine(QPointF(top.left() + 5, top.bottom() + 0.5),
               QPointF(top.right() - 5, top.bottom() + 0.5));
    return face;
}

// The surround is the piece of background beneath the lamp. The lit and the unlit picture start
// from the same piece, so exchanging them in the window changes nothing but the lamp.
QImage DrawLamp(const QImage& surround, const KindSelector& kind, bool lit) {
    QImage lamp = surround.copy();
    QPainter p(&lamp);
    Antialias(p);
    const QPointF centre(7.5, 7.5);

    // Bezel.
    QLinearGradient bezel(QPointF(0, 0), QPointF(0, 15));
    bezel.setColorAt(0.0, QColor(20, 21, 24));
    bezel.setColorAt(1.0, QColor(130, 136, 146));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(centre, 7.2, 7.2);

    // Lens.
    QRadialGradient lens(centre + QPointF(-1.2, -1.4), 6.2);
    if (lit) {
        lens.setColorAt(0.0, kind.lensLit);
        lens.setColorAt(0.45, kind.lensMid);
        lens.setColorAt(1.0, kind.lensEdge);
    } else {
        // In Qt, darker(300) divides the brightness by 3 and darker(400) by 4, so the unlit lens
        // keeps a trace of its colour.
        lens.setColorAt(0.0, kind.lensMid.darker(300));
        lens.setColorAt(1.0, kind.lensEdge.darker(400));
    }
    p.setBrush(lens);
    p.drawEllipse(centre, 5.6, 5.6);
    if (lit) {
        // The light spills over the bezel.
        QRadialGradient glow(centre, 7.5);
        QColor halo = kind.lensMid;
        // Fading to the same colour with alpha 0 keeps the hue clean; fading to plain transparent
        // black could dull the edge.
        halo.setAlpha(0);
        glow.setColorAt(0.6,
                        QColor(kind.lensMid.red(), kind.lensMid.green(), kind.lensMid.blue(), 90));
        glow.setColorAt(1.0, halo);
        p.setBrush(glow);
        // The glow reaches the picture's edge at 7.5 pixels, where its alpha has fallen to 0, so
        // no seam shows against the background.
        p.drawEllipse(centre, 7.5, 7.5);
    }
    // Specular highlight.
    QRadialGradient spot(centre + QPointF(-2.0, -2.3), 2.4);
    spot.setColorAt(0.0, QColor(255, 255, 255, lit ? 230 : 90));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.drawEllipse(centre + QPointF(-2.0, -2.3), 2.4, 2.4);
    return lamp;
}

// A separable box blur repeated a few times: close to a Gaussian of the given radius.
QImage Blurred(const QImage& source, int radius, int passes) {
    // With colours multiplied by alpha, transparent pixels add nothing to the sums. Plain colours
    // would mix the hidden black of transparent pixels into the halo.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // Blurs one row or one column. The caller passes a function from an index to a pixel's
    // address, so both directions share the same loop.
    auto blurLine = [&](auto pixelAt, int length) {
        // The line is copied first, because the averages need the old values; reading back pixels
        // already written would smear the blur in one direction.
        std::vector<QRgb> line(length);
        for (int i = 0; i < length; ++i) line[i] = *pixelAt(i);
        for (int i = 0; i < length; ++i) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int j = i + k;
                // Pixels beyond the edge count as transparent: they add nothing, but the divisor
                // below stays the same. With radius 1, the first pixel is the sum of two pixels
                // divided by 3, so the blur fades toward the edge.
                if (j < 0 || j >= length) continue;
                r += qRed(line[j]), g += qGreen(line[j]), b += qBlue(line[j]), a += qAlpha(line[j]);
            }
            const int n = 2 * radius + 1;
            *pixelAt(i) = qRgba(r / n, g / n, b / n, a / n);
        }
    };
    // Each pass spreads the image by the radius, so three passes with radius 1 reach three pixels
    // in every direction.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            blurLine([row](int i) { return row + i; }, w);
        }
        for (int x = 0; x < w; ++x)
            blurLine([&image, x](int i) { return reinterpret_cast<QRgb*>(image.scanLine(i)) + x; },
                     h);
    }
    return image;
}

// Text with a soft halo of the given colour (its alpha the halo's strength) around it.
void DrawGlowText(QImage& target, const QRectF& box, int flags, const QString& text,
                  const QFont& font, QColor colour, QColor halo) {
    // A transparent halo marks an unlit text, which needs neither mask nor blur.
    if (halo.alpha() > 0) {
        QImage mask = NewImage(target.size(), Qt::transparent);
        QPainter m(&mask);
        Antialias(m);
        m.setFont(font);
        // The mask is drawn in the opaque halo colour; the halo's alpha comes in once, as the
        // opacity set below.
        m.setPen(QColor(halo.red(), halo.green(), halo.blue()));
        m.drawText(box, flags, text);
        m.end();
        // The outermost pixels stay as the ground is, so the picture meets its surround.
        QPainter p(&target);
        p.setClipRect(target.rect().adjusted(1, 1, -1, -1));
        p.setOpacity(halo.alphaF());
        const QImage glow = Blurred(mask, 1, 3);
        // Blurring thins out the fine strokes, so the glow is laid on twice. At alpha 150 a fully
        // covered pixel goes from about 59 to about 83 percent.
        p.drawImage(0, 0, glow);
        p.drawImage(0, 0, glow);
    }
    // The painter for the halo ended with its block. That matters because an image takes one
    // active painter at a time.
    QPainter p(&target);
    Antialias(p);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

// Lit and unlit captions differ in weight as well as colour. Both start from the same piece of
// background, so the window can exchange one for the other.
QImage DrawCaption(const QImage& surround, const KindSelector& kind, bool lit) {
    QImage caption = surround.copy();
    const QFont font = CaptionFont(14, lit ? QFont::Bold : QFont::Medium);
    // Starts 2 pixels in, which leaves room at the left for the halo.
    const QRectF box(2, 0, kCaptionSize.width() - 2, kCaptionSize.height());
    const QString text = QString::fromUtf8(kind.caption);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    if (lit)
        DrawGlowText(caption, box, flags, text, font, QColor(252, 250, 240),
                     QColor(kind.lensMid.red(), kind.lensMid.green(), kind.lensMid.blue(), 150));
    else
        DrawGlowText(caption, box, flags, text, font, QColor(122, 127, 136), Qt::transparent);
    return caption;
}

// The dot slides along a groove between its two places; the groove covers both places whole,
// so the ground beneath the dot is the same at either end.
constexpr double kGrooveFrom = kDotSelfBorneLeft - kBarPosition.x() - 2;
// The 22 is the dot's width, and 2 pixels are added at either end. The groove thus runs from 99 to
// 198 in the bar, around the dot's places at 101 to 123 and 174 to 196.
constexpr double kGrooveTo = kDotEmployerBorneLeft - kBarPosition.x() + 22 + 2;

// Draws the whole bar for one of its two states. The states may differ only outside the groove,
// because the dot's pictures take their ground from it and DrawAll compares the two places.
QImage DrawBurdenBar(const QImage& surround, bool selfBorne) {
    QImage bar = surround.copy();
    QPainter p(&bar);
    Antialias(p);
    // Ends at 23 in a picture 24 pixels high, which leaves a little of the slot's floor showing
    // beneath it.
    const QRectF track(0.5, 0.5, kBarSize.width() - 1.0, 22.5);
    p.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
    p.setBrush(Vertical(track, {{0.0, QColor(12, 13, 15)}, {1.0, QColor(38, 41, 47)}}));
    p.drawRoundedRect(track, 11, 11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 34), 1.0));
    p.drawLine(QPointF(12, track.bottom() - 0.5),
               QPointF(track.right() - 12, track.bottom() - 0.5));

    // The lit end glows faintly; the glow fades out before the groove begins.
    const double litCentre = selfBorne ? kGrooveFrom / 2 : (kGrooveTo + kBarSize.width()) / 2;
    const double litReach =
        selfBorne ? kGrooveFrom / 2 - 2 : (kBarSize.width() - kGrooveTo) / 2 - 2;
    QLinearGradient glow(QPointF(litCentre - litReach, 0), QPointF(litCentre + litReach, 0));
    glow.setColorAt(0.0, QColor(70, 200, 90, 0));
    glow.setColorAt(0.5, QColor(70, 200, 90, 52));
    glow.setColorAt(1.0, QColor(70, 200, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The fill covers the whole track, but outside the reach the gradient stays at alpha 0 and
    // leaves the track as it was.
    p.drawRoundedRect(track.adjusted(1, 1.5, -1, -1), 10, 10);

    // Groove.
    p.setBrush(QColor(6, 7, 8));
    p.drawRect(QRectF(kGrooveFrom, 10.5, kGrooveTo - kGrooveFrom, 2));
    p.setBrush(QColor(255, 255, 255, 26));
    // A faint light line below the dark one makes the groove look cut into the track.
    p.drawRect(QRectF(kGrooveFrom, 12.5, kGrooveTo - kGrooveFrom, 1));

    // DrawGlowText opens painters of its own on the bar, and an image cannot have two at once.
    p.end();

    const QFont litFont = CaptionFont(13, QFont::Bold);
    const QFont dimFont = CaptionFont(13, QFont::Medium);
    const QColor litText(244, 250, 238), litHalo(60, 200, 80, 150), dimText(108, 114, 123);
    // The boxes run from 4 to 97 and from 200 to 300. A halo spreads three pixels at most, so it
    // ends before the dot's places, which begin at 101 and end at 196.
    const QRectF left(4, 0, kGrooveFrom - 6, 23),
        right(kGrooveTo + 2, 0, kBarSize.width() - kGrooveTo - 6, 23);
    const QString self = QString::fromUtf8("自行负担"),
                  employer = QString::fromUtf8("雇主全额负担");
    if (selfBorne) {
        DrawGlowText(bar, left, Qt::AlignCenter, self, litFont, litText, litHalo);
        DrawGlowText(bar, right, Qt::AlignCenter, employer, dimFont, dimText, Qt::transparent);
    } else {
        DrawGlowText(bar, left, Qt::AlignCenter, self, dimFont, dimText, Qt::transparent);
        DrawGlowText(bar, right, Qt::AlignCenter, employer, litFont, litText, litHalo);
    }
    return bar;
}

// Draws the dot on a piece of the bar. One picture serves both places, so it must hold nothing
// that belongs to one side of the bar.
QImage DrawDot(const QImage& surround, bool on) {
    QImage dot = surround.copy();
    QPainter p(&dot);
    Antialias(p);
    const QPointF centre(11, 10);
    p.setPen(Qt::NoPen);
    if (on) {
        QRadialGradient halo(centre, 10);
        // The halo keeps its full strength up to 5 pixels and is gone at 10, which is the
        // picture's upper and lower edge. The rim covers it up to 7.4, so a narrow ring remains
        // visible.
        halo.setColorAt(0.5, QColor(80, 230, 90, 110));
        halo.setColorAt(1.0, QColor(80, 230, 90, 0));
        p.setBrush(halo);
        p.drawEllipse(centre, 10, 10);
    }
    QLinearGradient rim(QPointF(0, 2), QPointF(0, 18));
    rim.setColorAt(0.0, QColor(10, 11, 13));
    rim.setColorAt(1.0, QColor(120, 126, 136));
    p.setBrush(rim);
    p.drawEllipse(centre, 7.4, 7.4);
    QRadialGradient body(centre + QPointF(-1.5, -1.8), 7.5);
    if (on) {
        body.setColorAt(0.0, QColor(214, 255, 204));
        body.setColorAt(0.45, QColor(64, 214, 78));
        body.setColorAt(1.0, QColor(16, 118, 34));
    } else {
        body.setColorAt(0.0, QColor(168, 172, 178));
        body.setColorAt(0.5, QColor(112, 116, 123));
        body.setColorAt(1.0, QColor(64, 67, 73));
    }
    p.setBrush(body);
    p.drawEllipse(centre, 6.2, 6.2);
    QRadialGradient spot(centre + QPointF(-2.4, -2.6), 2.8);
    spot.setColorAt(0.0, QColor(255, 255, 255, on ? 230 : 150));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.drawEllipse(centre + QPointF(-2.4, -2.6), 2.8, 2.8);
    return dot;
}

// A sheet of paper with a pencil across it, on a transparent ground.
QImage DrawBalloonIcon() {
    QImage icon = NewImage({16, 15}, Qt::transparent);
    QPainter p(&icon);
    Antialias(p);
    // Sheet with a folded corner.
    QPainterPath sheet;
    // Half-pixel corners let the pen of one pixel fall on whole pixels, which matters at such a
    // small size.
    sheet.moveTo(1.5, 0.5);
    sheet.lineTo(9.5, 0.5);
    sheet.lineTo(12.5, 3.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(1.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(96, 104, 118), 1.0));
    p.setBrush(QColor(250, 250, 246));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(9.5, 0.5);
    fold.lineTo(9.5, 3.5);
    fold.lineTo(12.5, 3.5);
    p.setBrush(QColor(214, 218, 226));
    p.drawPath(fold);
    p.setPen(QPen(QColor(120, 150, 200), 1.0));
    // The lower two lines stop at 7.5 instead of 10.5 and make room for the pencil.
    for (double y : {5.5, 7.5, 9.5, 11.5})
        p.drawLine(QPointF(3.5, y), QPointF(y < 8 ? 10.5 : 7.5, y));

    // A pencil lying across the sheet, its point on the lower lines.
    p.save();
    // Puts the origin at the pencil's tip and turns the x axis up to the right. The parts below
    // can then be laid out along a straight line: point to 3, shaft to 9.6, band to 10.6, rubber
    // to 12.2.
    p.translate(5.0, 12.6);
    p.rotate(-45);
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(3.0, -1.6);
    point.lineTo(3.0, 1.6);
    point.closeSubpath();
    p.setPen(QPen(QColor(110, 74, 16), 0.7));
    p.setBrush(QColor(236, 204, 156));
    p.drawPath(point);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(1.1, -0.6), QPointF(1.1, 0.6)}));
    p.setPen(QPen(QColor(110, 74, 16), 0.7));
    p.setBrush(QColor(250, 194, 36));
    p.drawRect(QRectF(3.0, -1.6, 6.6, 3.2));
    p.setBrush(QColor(180, 184, 192));
    p.drawRect(QRectF(9.6, -1.6, 1.0, 3.2));
    p.setBrush(QColor(236, 128, 140));
    p.drawRoundedRect(QRectF(10.6, -1.6, 1.6, 3.2), 0.6, 0.6);
    p.restore();
    return icon;
}

using Pictures = std::map<QString, QImage>;

// Draws all pictures in memory and returns them under the names their files will have. The order
// follows the dependencies: the background first, then the pieces cut from it, and the dot after
// the two bars.
Pictures DrawAll() {
    Pictures out;
    auto put = [&](const QString& name, const QImage& image) { out[name] = image; };

    const QImage background = DrawBackground();
    put("CalculatorBackground", background);
    put("ClearKeyFace", DrawKeyFace({48, 48}, kClearFace));
    put("OperatorKeyFace", DrawKeyFace({48, 48}, kOperatorFace));
    put("DigitKeyFace", DrawKeyFace({48, 48}, kDigitFace));
    put("FunctionKeyFace", DrawKeyFace({96, 48}, kFunctionFace));

    // Copied from the bar's place in the window, so the bar's corners show the slot exactly as the
    // background has it.
    const QImage barGround = background.copy(QRect(kBarPosition, kBarSize));
    const QImage selfBar = DrawBurdenBar(barGround, true);
    const QImage employerBar = DrawBurdenBar(barGround, false);
    put("SelfBorneBar", selfBar);
    put("EmployerBorneBar", employerBar);

    // Window positions become positions inside the bar by subtracting the bar's own: (135, 200) -
    // (34, 198) = (101, 2), and (174, 2) for the other place.
    const QRect selfDot(QPoint(kDotSelfBorneLeft, kDotTop) - kBarPosition, kDotSize);
    const QRect employerDot(QPoint(kDotEmployerBorneLeft, kDotTop) - kBarPosition, kDotSize);
    const QImage dotGround = selfBar.copy(selfDot);
    // Compares the ground pixel by pixel. A glow, halo or caption that reached into either place
    // would show as an edge around the dot, so a difference ends the program before any file is
    // written.
    if (dotGround != employerBar.copy(employerDot)) {
        std::fprintf(stderr, "draw_pictures: the bar differs beneath the dot's two places\n");
        std::exit(1);
    }
    put("DotOn", DrawDot(dotGround, true));
    put("DotOff", DrawDot(dotGround, false));

    // Adds four pictures for each selector: the lamp and the caption, both lit and unlit.
    for (const KindSelector& kind : kSelectors) {
        const QString name = QString::fromUtf8(kind.name);
        const QImage lampGround = background.copy(QRect(kind.lamp, kLampSize));
        const QImage captionGround = background.copy(QRect(kind.captionAt, kCaptionSize));
        put(name + "LampOn", DrawLamp(lampGround, kind, true));
        put(name + "LampOff", DrawLamp(lampGround, kind, false));
        put(name + "CaptionOn", DrawCaption(captionGround, kind, true));
        put(name + "CaptionOff", DrawCaption(captionGround, kind, false));
    }
    put("BalloonIcon", DrawBalloonIcon());
    return out;
}

// The window as it looks at start-up, with the key captions drawn as the key buttons draw them.
QImage DrawPreview(const Pictures& pictures) {
    QImage preview =
        pictures.at("CalculatorBackground").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&preview);
    Antialias(p);
    // A key of the preview: its caption, the name of its face among the pictures, its upper left
    // corner in window pixels, and whether the caption is dark, as the light operator faces need.
    struct Key {
        const char* caption;
        const char* face;
        int x, y;
        bool darkCaption;
    };
    // The keys stand on a grid of 56 pixels starting at (26, 234), so faces of 48 leave gaps of 8.
    // The function keys begin at x = 250 and, at 96 pixels wide, end at 346, inside the tray.
    const std::vector<Key> keys = {
        {"C", "ClearKeyFace", 26, 234, false},
        {"÷", "OperatorKeyFace", 82, 234, true},
        {"×", "OperatorKeyFace", 138, 234, true},
        {"←", "OperatorKeyFace", 194, 234, true},
        {"7", "DigitKeyFace", 26, 290, false},
        {"8", "DigitKeyFace", 82, 290, false},
        {"9", "DigitKeyFace", 138, 290, false},
        {"－", "OperatorKeyFace", 194, 290, true},
        {"4", "DigitKeyFace", 26, 346, false},
        {"5", "DigitKeyFace", 82, 346, false},
        {"6", "DigitKeyFace", 138, 346, false},
        {"＋", "OperatorKeyFace", 194, 346, true},
        {"1", "DigitKeyFace", 26, 402, false},
        {"2", "DigitKeyFace", 82, 402, false},
        {"3", "DigitKeyFace", 138, 402, false},
        {"%", "OperatorKeyFace", 194, 402, true},
        {"0", "DigitKeyFace", 26, 458, false},
        {"00", "DigitKeyFace", 82, 458, false},
        {"。", "OperatorKeyFace", 138, 458, true},
        {"＝", "OperatorKeyFace", 194, 458, true},
        {"计算", "FunctionKeyFace", 250, 234, false},
        {"税率表", "FunctionKeyFace", 250, 290, false},
        {"批量", "FunctionKeyFace", 250, 346, false},
        {"说明", "FunctionKeyFace", 250, 402, false},
        {"退出", "FunctionKeyFace", 250, 458, false},
    };
    const QFont keyFont = CaptionFont(18, QFont::Bold);
    for (const Key& key : keys) {
        const QImage& face = pictures.at(key.face);
        p.drawImage(key.x, key.y, face);
        p.setFont(keyFont);
        p.setPen(key.darkCaption ? QColor(36, 38, 42) : QColor(255, 255, 255));
        // The box is 4 pixels shorter than the face, which lifts the caption by 2 and centres it
        // on the top surface instead of on surface and skirt together.
        p.drawText(QRect(key.x, key.y, face.width(), face.height() - 4), Qt::AlignCenter,
                   QString::fromUtf8(key.caption));
    }
    for (const KindSelector& kind : kSelectors) {
        // The preview shows the first kind as selected; the other two get their unlit pictures.
        const bool lit = QString::fromUtf8(kind.name) == "Wages";
        p.drawImage(kind.lamp, pictures.at(kind.name + QString(lit ? "LampOn" : "LampOff")));
        p.drawImage(kind.captionAt,
                    pictures.at(kind.name + QString(lit ? "CaptionOn" : "CaptionOff")));
    }
    p.drawImage(kBarPosition, pictures.at("SelfBorneBar").copy(0, 0, 304, 23));
    // The lit dot goes to the left place, which matches the bar drawn just before it.
    p.drawImage(QPoint(kDotSelfBorneLeft, kDotTop), pictures.at("DotOn"));

    p.fillRect(kIncomeBox, QColor(208, 227, 209));
    p.setPen(QColor(128, 128, 128));
    p.setFont(CaptionFont(12, QFont::Normal));
    p.drawText(
        kIncomeBox.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop,
        QString::fromUtf8("在这里输入个人所得收入\nEnter the income of personal income here"));
    // Unlike CaptionFont, this request is not checked: when the family is missing, Qt picks
    // another font and the preview is still drawn.
    QFont display(QString::fromUtf8("AR PL UMing CN"));
    display.setPixelSize(16);
    p.setFont(display);
    p.setPen(Qt::black);
    p.drawText(kDisplayLabel, Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8("实发数: 8345.5\n应纳税:  154.5"));
    return preview;
}

bool IsOpaque(const QImage& image) {
    // A format without alpha converts to an alpha of 255 throughout, so such pictures also count
    // as opaque.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// Writes one picture as PNG and reports a failure with its path, but leaves it to the caller to go
// on or stop.
bool Save(const QImage& image, const QString& path) {
    // Opaque pictures are stored without an alpha channel.
    const QImage stored =
        image.convertToFormat(IsOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (!stored.save(path, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Lets the program run without a display, unless the caller has chosen a platform. It must
    // come before the application object, which reads the variable while it is being built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt takes its own options out of this list, so they do not disturb the count below.
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--preview")) {
        std::fprintf(stderr, "usage: draw_pictures <output folder> [--preview <file.png>]\n");
        return 2;
    }
    const QDir folder(args[1]);
    // Creates missing parent folders as well.
    if (!folder.exists() && !QDir().mkpath(args[1])) {
        std::fprintf(stderr, "draw_pictures: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    // All drawing is finished before the first file is written, so an exit inside DrawAll leaves
    // the folder's files as they were.
    const Pictures pictures = DrawAll();
    bool ok = true;
    // Save stands before the && so that it runs even after a failure. The remaining pictures are
    // still written, and the exit code reports that one was not.
    for (const auto& [name, image] : pictures)
        ok = Save(image, folder.filePath(name + ".png")) && ok;
    // The preview's path is used as given, not relative to the output folder.
    if (args.size() == 4) ok = Save(DrawPreview(pictures), args[3]) && ok;
    return ok ? 0 : 1;
}
