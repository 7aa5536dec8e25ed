#pragma once
// The batch window's globals. They live for the whole run, whether or not the window is opened:
// the program's start-up allocates BatchFieldList and its exit routine releases the three.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tabledb/tabledb.h"

extern std::int32_t LastBatchRow;             // serial number of the last batch row with an amount
extern std::string BatchFilePath;             // list file of the last confirmed file dialog
extern std::vector<FieldInf> BatchFieldList;  // fields of a new batch list file
