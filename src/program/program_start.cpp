/*
 * Builds the window templates and runs the start sequence, in which the runtime, the globals and
 * the exit routine are all set up before the first window loads.
 */
#include "batch/batch.h"
#include "calculator/calculator.h"
#include "platform/grid/grid.h"
#include "program/program.h"
#include "rate_editor/rate_editor.h"

std::vector<WindowTemplate> ProgramWindows() {
    return {
        CalculatorWindowTemplate(),
        RateTableWindowTemplate(),
        BatchWindowTemplate(),
    };
}

int ProgramStart() {
    RegisterGridControlClass();
    InitRuntime(ProgramWindows());
    InitGlobals();
    RegisterExitRoutine(ReleaseGlobals);
    LoadStartWindow("CalculatorWindow");
    RunMessageLoop();
    return 0;
}
