/*
 * Runs the program from start to exit; the runtime and the globals are initialised before the
 * first window loads.
 */
#include "calculator/globals.h"
#include "calculator/shell.h"

std::vector<WindowTemplate> ProgramWindows() {
    return {
        CalculatorWindowTemplate(),
        {"RateTableWindow", {}},
        {"BatchWindow", {}},
    };
}

int ProgramStart() {
    InitRuntime(ProgramWindows());
    InitGlobals();
    RegisterExitRoutine(ReleaseGlobals);
    LoadStartWindow("CalculatorWindow");
    RunMessageLoop();
    return 0;
}
