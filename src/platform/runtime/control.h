#pragma once
// A control of a loaded window, addressed as the handlers address it: by the window's template
// name and the control's name ("CalculatorWindow", "按钮计算"). A window itself is addressed
// with an empty control name.

#include <string>

struct Control {
    std::string window;
    std::string name;
};
