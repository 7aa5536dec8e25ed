// The process: the application object, then the program's entry routine and the runtime's
// clean-up.

#include <QApplication>

#include "calculator/calculator.h"
#include "platform/runtime/runtime.h"
#include "program/program.h"

int main(int argc, char** argv) {
    // The rate database's key is derived while Qt sets up; the calculator's open then takes it.
    PrepareRateDatabaseKey();
    QApplication application(argc, argv);
    return RunProgram(ProgramStart);
}
