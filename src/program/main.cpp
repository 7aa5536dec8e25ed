// The process: the application object, then the program's entry routine and the runtime's
// clean-up.

#include <QApplication>

#include "platform/runtime/runtime.h"
#include "program/program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return RunProgram(ProgramStart);
}
