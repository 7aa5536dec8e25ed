#pragma once
// The program started for a test as ProgramStart starts it, up to the shown calculator, with a
// scripted responder in place of the real dialogs; and stopped again with every window, database
// and global put back, so that the next test starts it afresh. The test chooses the program
// folder first (TempProgramFolder).

#include <vector>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text.h"
#include "program/program.h"

// The start-up of ProgramStart with these window templates (a test may give stand-ins for the
// editor and the batch window), without its message loop; true once the calculator window is
// loaded and active.
bool StartProgramForTest(DialogResponder& dialogs,
                         const std::vector<WindowTemplate>& windows = ProgramWindows());

// Unloads every window of the started templates that is still loaded, the calculator last,
// closes every database, puts every global back to its start value and the real dialogs back.
void StopProgramForTest();

// Every global of the three windows back to its start value.
void ResetGlobalsForTest();

// Writes one field (1-24) of one record (1-9) of the open rate database.
bool StoreRateField(int record, int field, const Value& value);
