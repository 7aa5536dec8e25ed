#pragma once
// The state behind the named data sources and print tables, for the print layer only.

#include <QPrinter>
#include <memory>
#include <string>

#include "platform/print/layout.h"

struct DataSourceState {
    DataSourceLayout layout;
    // The printer the user confirmed in the print-settings dialog; none until then, and none
    // again once the settings or the layout are replaced.
    std::unique_ptr<QPrinter> chosenPrinter;
};

DataSourceState& DataSource(const std::string& source);
// Sets the printer up from the layout's print settings; the copies are 1 to kMaxCopies.
void ConfigurePrinter(QPrinter& printer, const PrintInf& settings);
// Prints the layout on a printer already set up; the error text, empty on success.
std::string RenderLayout(const DataSourceLayout& layout, QPrinter& printer);
