// Printing a layout: pages of rows scaled onto the paper, the leading rows repeated on each page,
// page numbers at the bottom right, and a progress dialog while the pages go out.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QProgressDialog>
#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/print/data_source.h"
#include "platform/runtime/dispatch.h"

namespace {

// The band at the foot of the printable area that holds the page number, in millimetres.
constexpr double kPageNumberBandMm = 6.0;
constexpr double kTextPaddingUnits = 15.0;  // 1.5 mm on each side of a cell's text
// Like the padding, this is in layout units and is scaled with the table: 0.2 mm at a scale of 1.
constexpr double kLineWidthUnits = 2.0;

Qt::Alignment PlacementFlags(int placement) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignTop;
    if (placement >= 1 && placement <= 9) {
        const int column = (placement - 1) % 3;
        const int line = (placement - 1) / 3;
        horizontal = column == 0 ? Qt::AlignLeft : column == 1 ? Qt::AlignHCenter : Qt::AlignRight;
        vertical = line == 0 ? Qt::AlignTop : line == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    return horizontal | vertical;
}

// Looks for any style of the family at least as heavy as bold. A family with no listed styles
// gives false, so its bold text is drawn twice.
bool HasBoldFace(const QString& family) {
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold) return true;
    }
    return false;
}

QFont CellQFont(const CellFont& cellFont) {
    QFont font(QString::fromStdString(cellFont.face));
    // The painter is scaled so that one unit is a tenth of a millimetre before zoom, so the height
    // can serve directly as pixel size: 40 is 4 mm. Qt needs a size above 0, hence the lower
    // limit.
    font.setPixelSize(std::max(1, cellFont.height));
    font.setBold(cellFont.bold);
    return font;
}

// Draws single rows in layout units at a height the caller gives, and leaves scaling and page
// breaks to RenderLayout. It keeps only a reference, so the layout must outlive it and stay
// unchanged meanwhile.
class LayoutPainter {
public:
    explicit LayoutPainter(const DataSourceLayout& layout) : layout_(layout) {
        // Holds the left edge of each column plus the right edge of the last, one entry more than
        // there are columns. Widths 162 and 261 give 0, 162 and 423.
        columnLeft_.push_back(0);
        for (int width : layout.columnWidths) columnLeft_.push_back(columnLeft_.back() + width);
    }

    int Width() const { return columnLeft_.back(); }

    // Draws row r (0-based) with its top at y.
    void DrawRow(QPainter& painter, int r, double y) const {
        const LayoutRow& row = layout_.rows[r];
        for (int c = 0; c < int(row.cells.size()); ++c) {
            const LayoutMerge* merge = MergeAt(r, c);
            const LayoutCell& cell = row.cells[c];
            const QRectF box(columnLeft_[c], y, layout_.columnWidths[c], row.height);
            DrawLines(painter, box, cell.lines, merge, r, c);
            // Only the first cell of a merge draws text; the others have drawn their outer lines
            // by now and stop here.
            if (merge && (merge->row - 1 != r || merge->column - 1 != c)) continue;
            QRectF textBox = box;
            if (merge) {
                // The extra last entry of columnLeft_ makes this valid for a merge reaching the
                // last column. A merge at column 2 over 3 columns ends at entry 1 + 3 = 4, the
                // right edge of column 4.
                textBox.setRight(columnLeft_[merge->column - 1 + merge->columns]);
                double height = 0;
                for (int i = 0; i < merge->rows; ++i) height += layout_.rows[r + i].height;
                textBox.setHeight(height);
            }
            DrawText(painter, textBox, cell);
        }
    }

private:
    // Takes 0-based positions while merges are stored 1-based, hence the - 1. A position outside
    // the table, such as row -1, lies in no merge and gives null.
    const LayoutMerge* MergeAt(int r, int c) const {
        for (const LayoutMerge& m : layout_.merges) {
            if (r >= m.row - 1 && r < m.row - 1 + m.rows && c >= m.column - 1 &&
                c < m.column - 1 + m.columns) {
                return &m;
            }
        }
        return nullptr;
    }

    // An edge inside a merged block is not drawn.
    void DrawLines(QPainter& painter, const QRectF& box, CellLines lines, const LayoutMerge* merge,
                   int r, int c) const {
        // The setting overrides the cell's own lines, but the edges inside a merge are still left
        // out below.
        if (layout_.print.AddTableLines) lines = {true, true, true, true};
        // Two cells belong to the same block when the lookup gives the same merge object, so
        // comparing the pointers is enough.
        auto inside = [&](int rr, int cc) { return merge && MergeAt(rr, cc) == merge; };
        painter.setPen(QPen(Qt::black, kLineWidthUnits));
        if (lines.left && !inside(r, c - 1)) painter.drawLine(box.topLeft(), box.bottomLeft());
        if (lines.right && !inside(r, c + 1)) painter.drawLine(box.topRight(), box.bottomRight());
        if (lines.top && !inside(r - 1, c)) painter.drawLine(box.topLeft(), box.topRight());
        if (lines.bottom && !inside(r + 1, c))
            painter.drawLine(box.bottomLeft(), box.bottomRight());
    }

    void DrawText(QPainter& painter, const QRectF& box, const LayoutCell& cell) const {
        if (cell.text.empty()) return;
        const QFont font = CellQFont(cell.font);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The padding above and below is half of that at the sides, leaving more height for text
        // in low rows.
        const QRectF inner = box.adjusted(kTextPaddingUnits, kTextPaddingUnits / 2,
                                          -kTextPaddingUnits, -kTextPaddingUnits / 2);
        QString text = QString::fromStdString(cell.text);
        // Windows line ends are reduced to a plain newline, so that the carriage return does not
        // reach the text drawing.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const int flags = int(PlacementFlags(cell.placement));
        painter.drawText(inner, flags, text);
        // A face without a bold weight is made bold by drawing the text again a little aside.
        if (cell.font.bold && !HasBoldFace(QFontInfo(font).family())) {
            // The shift grows with the font: a height of 56 moves the second drawing 2 units, or
            // 0.2 mm before scaling.
            const double aside = cell.font.height / 28.0;
            painter.drawText(inner.translated(aside, 0), flags, text);
        }
    }

    const DataSourceLayout& layout_;
    std::vector<int> columnLeft_;
};

// The body rows (0-based) of each page, the repeated leading rows not counted.
std::vector<std::vector<int>> BreakPages(const DataSourceLayout& layout, double pageHeight) {
    // Relies on repeatRows being no larger than the row count, as ParseLayout ensures.
    const int repeat = layout.repeatRows;
    double repeatHeight = 0;
    for (int r = 0; r < repeat; ++r) repeatHeight += layout.rows[r].height;
    // Starting with one empty page keeps pages.back() valid and gives one page even when all rows
    // are repeated leading rows.
    std::vector<std::vector<int>> pages(1);
    double y = repeatHeight;
    for (int r = repeat; r < int(layout.rows.size()); ++r) {
        const double h = layout.rows[r].height;
        // RowsPerPage counts body rows only; the repeated rows come on top of it.
        const bool full =
            layout.print.RowsPerPage > 0 && int(pages.back().size()) >= layout.print.RowsPerPage;
        // A page with no body row yet takes the next row whatever its height, so a row taller than
        // the page gets printed instead of causing an empty page. With a page of 1000, repeated
        // rows of 200 and body rows of 300, two fit (800) and the third would reach 1100, so it
        // starts a new page.
        if (!pages.back().empty() && (y + h > pageHeight || full)) {
            pages.emplace_back();
            y = repeatHeight;
        }
        pages.back().push_back(r);
        y += h;
    }
    return pages;
}

// The pages to print: the settings' odd or even pages, within the range the printer was given
// (the print-settings dialog may have changed it), each copy in turn where the printer cannot
// make copies itself.
std::vector<int> WantedPages(const PrintInf& s, const QPrinter& printer, int pageCount) {
    int first = 1;
    int last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        // The range is cut to the pages that exist: 2 to 99999 on 5 pages prints 2 to 5. A start
        // beyond the last page leaves the list empty, which RenderLayout reports.
        if (printer.toPage() > 0) last = std::min(last, printer.toPage());
    }
    std::vector<int> pages;
    for (int number = first; number <= last; ++number) {
        // Odd and even go by position in the print, starting at 1, not by the number printed from
        // FirstPageNumber.
        if (s.OddEvenPages == 1 && number % 2 == 0) continue;
        if (s.OddEvenPages == 2 && number % 2 == 1) continue;
        pages.push_back(number - 1);
    }
    if (!printer.supportsMultipleCopies()) {
        // The copy is needed because a vector must not be given its own elements as the range to
        // insert. Pages 0 and 1 in 3 copies become 0, 1, 0, 1, 0, 1.
        const std::vector<int> one = pages;
        for (int copy = 1; copy < printer.copyCount(); ++copy) {
            pages.insert(pages.end(), one.begin(), one.end());
        }
    }
    return pages;
}

}  // namespace

std::string RenderLayout(const DataSourceLayout& layout, QPrinter& printer) {
    if (layout.rows.empty() || layout.columnWidths.empty()) return "没有可打印的内容";
    LayoutPainter table(layout);
    // Columns may all have width 0, and the scale below divides by the table's width.
    if (table.Width() <= 0) return "没有可打印的内容";

    const QRectF pageMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    // With Zoom -1 the table fills the printable width: 186 mm and a table of 2000 units give 1860
    // / 2000 = 0.93. Otherwise Zoom is a percentage, held to at least 1 so that the scale stays
    // above 0.
    const double scale = layout.print.Zoom == -1 ? pageMm.width() * 10.0 / table.Width()
                                                 : std::max(1, layout.print.Zoom) / 100.0;
    // Dividing by the scale turns the paper height into layout units, so BreakPages can add up row
    // heights as stored. 269 mm at scale 0.93 leaves 2630 / 0.93, about 2828 units. The number
    // band is kept free even when no numbers are printed.
    const double bodyHeightUnits = (pageMm.height() - kPageNumberBandMm) * 10.0 / scale;
    const std::vector<std::vector<int>> pages = BreakPages(layout, bodyHeightUnits);
    // Rows inserted or settings applied since the file was read can carry the numbers too far.
    if (!PageNumbersFit(layout.print.FirstPageNumber, int(pages.size()))) return "页码超出范围";
    const std::vector<int> wanted = WantedPages(layout.print, printer, int(pages.size()));
    if (wanted.empty()) return "没有要打印的页";

    QPainter painter;
    // All checks that need no printing come before this, so those errors return without starting a
    // print job.
    if (!painter.begin(&printer)) return "打印机无法开始打印";
    // There are 254 tenths of a millimetre to an inch, so this is device dots per layout unit,
    // zoom included.
    const double unitsToDevice = printer.resolution() / 254.0 * scale;
    const QRectF pagePx = printer.pageLayout().paintRectPixels(printer.resolution());

    // Declared before the progress dialog and so destroyed after it; it covers the whole page
    // loop, where events are processed.
    NestedLoopScope scope;
    QProgressDialog progress(QStringLiteral("正在打印..."), QStringLiteral("取消"), 0,
                             int(wanted.size()), QApplication::activeWindow());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);

    for (int n = 0; n < int(wanted.size()); ++n) {
        // Cancelling is tested before each page, so a cancel during the last page comes too late
        // to stop the print.
        if (progress.wasCanceled()) {
            printer.abort();
            painter.end();
            return "打印已取消";
        }
        // The printer begins with its first page open, so a new page is asked for only from the
        // second one on.
        if (n > 0) printer.newPage();
        // The scaling must end with the rows, because the page number below is placed in device
        // pixels.
        painter.save();
        painter.scale(unitsToDevice, unitsToDevice);
        double y = 0;
        for (int r = 0; r < layout.repeatRows; ++r) {
            table.DrawRow(painter, r, y);
            y += layout.rows[r].height;
        }
        for (int r : pages[wanted[n]]) {
            table.DrawRow(painter, r, y);
            y += layout.rows[r].height;
        }
        painter.restore();
        if (layout.print.PageNumberPosition != 0) {
            QFont font(QStringLiteral("宋体"));
            // The number is 3.5 mm high whatever the zoom: at 300 dots per inch, 41 pixels.
            font.setPixelSize(int(printer.resolution() * 3.5 / 25.4));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const double band = printer.resolution() * kPageNumberBandMm / 25.4;
            const QRectF footer(0, pagePx.height() - band, pagePx.width(), band);
            // wanted holds 0-based pages, so with FirstPageNumber 1 entry 4 prints as 5, and
            // skipped pages still count. Further copies repeat the same numbers, and the
            // PageNumbersFit test above keeps the sum within int.
            const int number = layout.print.FirstPageNumber + wanted[n];
            painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("第 %1 页").arg(number));
        }
        progress.setValue(n + 1);
        // Lets the dialog repaint and a click on its cancel button arrive before the next page's
        // test.
        QCoreApplication::processEvents();
    }
    // Ending the painter here rather than in its destructor lets a failure at this last step be
    // reported to the caller.
    if (!painter.end()) return "打印失败";
    return {};
}
