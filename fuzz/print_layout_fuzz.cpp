// The print layout file on any bytes: a layout that reads must write back to the same layout,
// take the editing the batch print does, and print (into a PDF file of the target's own).

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "platform/print/data_source.h"
#include "platform/print/print.h"

namespace {

std::string g_pdf;
constexpr const char* kSource = "fuzz";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "fuzz_print_layout";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    g_pdf = FuzzFolder("fuzz_print_layout") + "/out.pdf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    DataSourceLayout layout;
    if (!ParseLayout(bytes, layout)) {
        Check(!LoadDataSourceBytes(kSource, bytes));
        return 0;
    }
    DataSourceLayout again;
    Check(ParseLayout(SerializeLayout(layout), again) && again == layout);

    // What PrintBatch does to the layout it loads: rows inserted below the headers, a merged
    // totals row, alignment of the columns.
    Check(LoadDataSourceBytes(kSource, bytes));
    for (int k = 1; k <= 3; ++k) {
        InsertDataSourceRows(kSource, k + 2, 1);
        SetDataSourceCell(kSource, k + 2, 1, std::to_string(k));
    }
    const int n = GetDataSourceRowCount(kSource);
    MergeDataSourceCells(kSource, n - 1, 1, 1, 2);
    SetDataSourceCell(kSource, n - 1, 1, "合计");
    AlignDataSourceCells(kSource, 3, 1, n - 3, 1, 2);
    AlignDataSourceCells(kSource, 3, 4, n - 2, 3, 3);

    // The layout's own settings, except where the PDF goes and that more than two copies only
    // repeat pages (and take time).
    DataSourceLayout edited = GetDataSourceLayout(kSource);
    edited.print.PrintToFile = true;
    edited.print.PrintFileName = g_pdf;
    edited.print.Copies = std::min(edited.print.Copies, 2);
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, edited.print);
    (void)RenderLayout(edited, printer);
    return 0;
}
