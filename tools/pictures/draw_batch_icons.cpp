// Draws the seven command icons of the batch window's side bar as PNG files.
//
//   draw_batch_icons <output folder>
//
// Each icon is 36 x 36 pixels on the side bar's colour, drawn as light outlines.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

const QColor kPanel(38, 56, 84);
const QColor kInk(236, 242, 250);
const QColor kAccent(120, 180, 240);

using Drawing = std::function<void(QPainter&)>;

// Gives each drawing a fresh painter with a light outline pen and no fill. A drawing may therefore
// leave its pen and brush changed without affecting the next icon.
QImage Draw(const Drawing& drawing) {
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawing(p);
    return image;
}

// The back of the folder is an open outline, drawn first; the filled front then covers its lower
// part.
void Open(QPainter& p) {
    QPainterPath back;
    back.moveTo(6, 27);
    back.lineTo(6, 9);
    back.lineTo(14, 9);
    back.lineTo(17, 12);
    back.lineTo(28, 12);
    back.lineTo(28, 16);
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(6, 27);
    front.lineTo(11, 17);
    front.lineTo(32, 17);
    front.lineTo(27, 27);
    front.closeSubpath();
    p.setBrush(kAccent);
    p.drawPath(front);
}

void Save(QPainter& p) {
    QPainterPath disk;
    disk.moveTo(7, 7);
    disk.lineTo(25, 7);
    disk.lineTo(29, 11);
    disk.lineTo(29, 29);
    disk.lineTo(7, 29);
    disk.closeSubpath();
    p.drawPath(disk);
    p.setBrush(kAccent);
    p.drawRect(QRectF(12, 7, 11, 7));
    // The fill is switched off again so that the label stays an outline on the panel colour.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 19, 14, 10));
}

void Compute(QPainter& p) {
    p.drawRoundedRect(QRectF(9, 5, 18, 26), 2, 2);
    p.setBrush(kAccent);
    p.drawRect(QRectF(12, 8, 12, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (int row = 0; row < 3; ++row) {
        // Nine dots, 4.5 pixels apart: columns at 13.5, 18 and 22.5, rows at 17.5, 22 and 26.5,
        // all inside the body.
        for (int col = 0; col < 3; ++col)
            p.drawEllipse(QPointF(13.5 + col * 4.5, 17.5 + row * 4.5), 1.4, 1.4);
    }
}

void SelectAll(QPainter& p) {
    QPen dashed(kInk, 2, Qt::DashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so with a pen of 2 a dash is 4 pixels and a gap 3.
    dashed.setDashPattern({2, 1.5});
    p.setPen(dashed);
    p.drawRect(QRectF(6, 6, 24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(11, 11, 14, 14));
}

void Copy(QPainter& p) {
    p.drawRect(QRectF(7, 6, 15, 19));
    p.setBrush(kAccent);
    // Drawn second and filled, so the front sheet hides the corner of the back sheet that it
    // overlaps.
    p.drawRect(QRectF(14, 12, 15, 19));
    p.setPen(QPen(kPanel, 1.5));
    for (int y : {18, 22, 26}) p.drawLine(QPointF(17, y), QPointF(26, y));
}

void Print(QPainter& p) {
    p.drawRect(QRectF(11, 6, 14, 8));
    p.drawRoundedRect(QRectF(6, 14, 24, 11), 2, 2);
    p.setBrush(kAccent);
    // Painted after the body, so the printed sheet seems to come out in front of it.
    p.drawRect(QRectF(11, 21, 14, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(26, 18), 1.3, 1.3);
}

void Clear(QPainter& p) {
    p.drawLine(QPointF(7, 10), QPointF(29, 10));
    p.drawLine(QPointF(14, 10), QPointF(15, 6));
    p.drawLine(QPointF(15, 6), QPointF(21, 6));
    p.drawLine(QPointF(21, 6), QPointF(22, 10));
    // The outline is left open at the top, where the lid's line at height 10 closes it; the fill
    // closes the shape by itself.
    QPainterPath can;
    can.moveTo(10, 10);
    can.lineTo(12, 30);
    can.lineTo(24, 30);
    can.lineTo(26, 10);
    p.setBrush(kAccent);
    p.drawPath(can);
    p.setPen(QPen(kPanel, 1.5));
    for (double x : {15.0, 18.0, 21.0}) p.drawLine(QPointF(x, 14), QPointF(x, 26));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_batch_icons <output folder>\n");
        return 2;
    }
    // The argument arrives in the system's local encoding, so a folder name with non-ASCII letters
    // needs this conversion.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The name becomes the file name, so "BatchOpenIcon" is saved as BatchOpenIcon.png.
    const std::pair<const char*, Drawing> icons[] = {
        {"BatchOpenIcon", Open},           {"BatchSaveIcon", Save}, {"BatchComputeIcon", Compute},
        {"BatchSelectAllIcon", SelectAll}, {"BatchCopyIcon", Copy}, {"BatchPrintIcon", Print},
        {"BatchClearIcon", Clear}};
    for (const auto& [name, drawing] : icons) {
        // The folder is not created here. The first picture that cannot be saved ends the run with
        // code 1, and icons already written stay.
        if (!Draw(drawing).save(out.filePath(QString::fromLatin1(name) + ".png"))) return 1;
    }
    return 0;
}
