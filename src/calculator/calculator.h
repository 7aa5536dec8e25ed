#pragma once
// The calculator window (CalculatorWindow): its template and bindings, its set-up with the default
// data files and the rate database opened for the rest of the run, and the keys that open the
// other two windows (by their template names) and end the program.

#include <cstdint>
#include <span>
#include <string>

#include "platform/runtime/runtime.h"

WindowTemplate CalculatorWindowTemplate();

void OnCalculatorCreated();
void OnRateTableKeyClick();
void OnBatchKeyClick();
void OnExitKeyClick();

// The built-in print layout written as print.dbf when it is missing.
std::span<const std::uint8_t> DefaultLayoutImage();

// Opens the rate database at start-up. A file that cannot be opened is kept under a new name
// beside the program and the defaults are written in its place and opened. Returns what the user
// is to be told, empty when the database opened.
std::string OpenRateDatabaseAtStart(const std::string& fileName);

// Starts deriving the rate database's key in the background, before the window system is set up,
// so that the calculator's open at start-up finds it ready.
void PrepareRateDatabaseKey();
