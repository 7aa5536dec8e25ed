#pragma once
// The program started as ProgramStart starts it (calculator window, rate database open) in a fresh
// program folder with scripted dialogs; the tests open the rate-table editor from the calculator.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/grid/advanced_grid.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text.h"
#include "support/keys.h"
#include "support/program_test.h"

// Every field (1-24) of every record (1-9) of the rate database, as stored.
using RateFields = std::array<std::array<Value, 24>, 9>;

// The radio of each table, in the order of the field offsets 0, 6, 12, 18.
inline constexpr std::array<const char*, 4> kTableRadios = {"单选框个税", "单选框劳务前",
                                                            "单选框劳务后", "单选框稿酬税表"};

// A test name for each table, by its index in kTableRadios.
inline std::string TableName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Wages", "LabourBeforeTax", "LabourAfterTax", "Royalties"};
    return names[info.param];
}

class EditorTest : public ProgramTest<> {
protected:
    // Presses the calculator's rate-table key; the editor is then the active window.
    void OpenEditor();
    AdvancedGrid* Grid();
    void ClickRadio(const char* radio);
    void ClickKey(const char* key);  // a key button of the editor
    // Closes the editor with its close box.
    void CloseEditorByBox();

    // Reads the whole rate database.
    RateFields StoredFields();

    // What the grid shows of the table at this field offset when it shows the stored fields.
    std::vector<std::pair<std::pair<int, int>, std::string>> ExpectedCells(const RateFields& stored,
                                                                           int offset);
};
