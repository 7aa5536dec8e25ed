#pragma once
// The controls of RateTableWindow that the handlers address, and what they share.

#include <array>
#include <string>

#include "platform/runtime/control.h"

inline const Control RateTableWindow{"RateTableWindow", ""};
inline const Control 高级表格税率表{"RateTableWindow", "高级表格税率表"};
inline const Control 单选框个税{"RateTableWindow", "单选框个税"};
inline const Control 单选框劳务前{"RateTableWindow", "单选框劳务前"};
inline const Control 单选框劳务后{"RateTableWindow", "单选框劳务后"};
inline const Control 单选框稿酬税表{"RateTableWindow", "单选框稿酬税表"};

// The six fields of one table's RateGroup in each of the nine records, as texts: (r, n) is field
// n (Threshold ... Remark) of record r, both counted from 1.
class GroupTexts {
public:
    std::string& operator()(int record, int field) { return texts_[record - 1][field - 1]; }

private:
    std::array<std::array<std::string, 6>, 9> texts_;
};

// The field offset of the table that the radios select: 0, 6, 12 or 18.
int SelectedFieldOffset();
