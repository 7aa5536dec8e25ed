// The event bindings of CalculatorWindow: one line per (control, event, handler).

#include "calculator/shell.h"

WindowTemplate CalculatorWindowTemplate() {
    return {"CalculatorWindow",
            {
                {"", "Created", OnCalculatorCreated},
                {"按钮税率表", "Click", OnRateTableKeyClick},
                {"按钮批量", "Click", OnBatchKeyClick},
                {"按钮退出", "Click", OnExitKeyClick},
            }};
}
