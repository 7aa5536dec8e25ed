// The allocation and release of the global state of the three windows.

#include "batch/batch_globals.h"
#include "calculator/calculator_globals.h"
#include "program/program.h"

void InitGlobals() {
    BatchFieldList.assign(6, FieldInf{"", 0, 20});
}

void ReleaseGlobals() {
    CurrentKind.clear();
    CurrentMode.clear();
    KeyText.clear();
    BatchFilePath.clear();
    BatchFieldList.clear();
    BatchFieldList.shrink_to_fit();
}
