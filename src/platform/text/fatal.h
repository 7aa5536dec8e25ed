#pragma once
// Faults of the program's own logic (a field the database lacks, a control that does not exist)
// end the program through one report. The window runtime installs a handler that shows the
// fatal-error box; without one the message goes to standard error. Either way the process ends
// with exit code -1.

#include <string>

using FatalErrorHandler = void (*)(const std::string& message);

[[noreturn]] void FatalError(const std::string& message);
void SetFatalErrorHandler(FatalErrorHandler handler);
