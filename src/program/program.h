#pragma once
// The program on top of its three windows: the entry routine, the window templates it hands to
// the runtime, and the global state's allocation and release.
//
// Data flow: ProgramStart hands the window templates to the runtime and loads the calculator;
// OnCalculatorCreated writes the missing default files and opens the rate database, which then
// stays open. Every handler after that runs from the runtime's message loop; the windows meet only
// through the rate database.

#include <vector>

#include "platform/runtime/runtime.h"

int ProgramStart();

// The three window templates with their bindings.
std::vector<WindowTemplate> ProgramWindows();

// Allocates BatchFieldList: six records with an empty name, type 0 and length 20.
void InitGlobals();
// Releases the texts and the field list; the program's exit routine.
void ReleaseGlobals();
