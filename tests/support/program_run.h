#pragma once
// The program started as ProgramStart starts it, up to the shown calculator, for tests that drive
// its windows; and stopped again with every window, database and global put back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <initializer_list>

#include "platform/grid/grid.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/runtime.h"
#include "platform/tabledb/tabledb.h"
#include "program/program.h"
#include "rates/rates.h"

inline void StartProgramForTest(DialogResponder& dialogs) {
    SetDialogResponder(&dialogs);
    RegisterGridControlClass();
    InitRuntime(ProgramWindows());
    InitGlobals();
    LoadStartWindow("CalculatorWindow");
    ASSERT_TRUE(SelectDatabase(kRateDatabaseAlias));
}

// Unloads the named windows that are still loaded, the calculator last.
inline void StopProgramForTest(std::initializer_list<const char*> windows) {
    for (const char* window : windows) {
        if (IsWindowLoaded(window)) UnloadWindow(window);
    }
    if (IsWindowLoaded("CalculatorWindow")) UnloadWindow("CalculatorWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseAllDatabases();
    ResetGlobalsForTest();
    SetDialogResponder(nullptr);
}
