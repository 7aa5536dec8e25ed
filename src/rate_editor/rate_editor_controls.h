#pragma once
// The controls of RateTableWindow that the handlers address, and what they share.

#include <array>
#include <optional>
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

struct GridCell {
    int row;
    int column;
};

// The cell of 高级表格税率表 that holds field n (Threshold ... Remark) of record r of the shown
// table, both counted from 1; none for the Threshold of records 8 and 9 and the Remark of
// records 7 to 9. The remarks and the thresholds of records 2 to 7 lie in the hidden rows 1 and 2.
std::optional<GridCell> RateTableCell(int record, int field);
