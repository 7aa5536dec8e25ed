#pragma once
// The program's spine: start-up, the calculator window's set-up, the keys that open the other two
// windows and the exit key.
//
// Data flow: ProgramStart hands the window templates to the runtime and loads the calculator;
// OnCalculatorCreated writes the missing default files and opens the rate database, which then
// stays open. Every handler after that runs from the runtime's message loop; the windows meet only
// through the rate database (and BatchFieldList).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

int ProgramStart();

// The three window templates with their bindings.
std::vector<WindowTemplate> ProgramWindows();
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
