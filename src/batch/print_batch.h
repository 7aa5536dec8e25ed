#pragma once
// Printing the batch window's people as a tax table, through the data source 数据源1 and its
// print table 表格1.

inline constexpr const char* kPrintDataSource = "数据源1";
inline constexpr const char* kPrintTable = "表格1";

void PrintBatch();
