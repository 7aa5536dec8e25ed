#pragma once
// The controls of BatchWindow that the handlers address, and the list's limits and columns.

#include "platform/runtime/control.h"

inline const Control 高级表格1{"BatchWindow", "高级表格1"};
inline const Control 单选框薪金2{"BatchWindow", "单选框薪金2"};
inline const Control 单选框劳务费2{"BatchWindow", "单选框劳务费2"};
inline const Control 单选框稿酬2{"BatchWindow", "单选框稿酬2"};
inline const Control 单选框税前2{"BatchWindow", "单选框税前2"};
inline const Control 单选框税后2{"BatchWindow", "单选框税后2"};
inline const Control 通用对话框1{"BatchWindow", "通用对话框1"};
inline const Control BatchGridMenu{"BatchWindow", "BatchGridMenu"};

inline constexpr int MaxBatchRows = 10000;

// Columns of a BatchRow.
inline constexpr int SerialNo = 0;
inline constexpr int PersonName = 1;
inline constexpr int IdNumber = 2;
inline constexpr int Income = 3;
inline constexpr int Tax = 4;
inline constexpr int AfterTaxAmount = 5;
inline constexpr int BankCardNo = 6;

// PersonName of the totals row.
inline constexpr const char* kTotalsName = "合计";
