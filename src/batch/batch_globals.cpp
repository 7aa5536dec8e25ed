/*
 * Gives the batch window's shared state its storage and starting values.
 */
#include "batch/batch_globals.h"

std::int32_t LastBatchRow = 0;
std::string BatchFilePath;
std::vector<FieldInf> BatchFieldList;
