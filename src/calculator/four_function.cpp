/*
 * Runs a simple calculator on the income box, with Accumulator as both first operand and result.
 * An operator key stores the box's number and clears the box; equals combines the two, writes the
 * result back and computes the tax on it.
 */
#include <cmath>

#include "calculator/calculator_controls.h"
#include "calculator/calculator_globals.h"
#include "calculator/calculator_handlers.h"
#include "platform/runtime/properties.h"
#include "platform/text/text.h"

namespace {

void PressOperator(std::int32_t& flag) {
    OpAdd = OpSubtract = OpMultiply = OpDivide = OpPercent = 0;
    flag = 1;
    const std::string content = GetContent(编辑框1);
    // An empty box keeps the stored operand, so the operator can still be changed: 5, +, ×, 3, =
    // gives 15.
    if (!content.empty()) Accumulator = ToDouble(content);
    WriteInputContent("");
}

}  // namespace

void OnKeyPlusClick() {
    PressOperator(OpAdd);
}

void OnKeyMinusClick() {
    PressOperator(OpSubtract);
}

void OnKeyMultiplyClick() {
    PressOperator(OpMultiply);
}

void OnKeyDivideClick() {
    PressOperator(OpDivide);
}

void OnKeyPercentClick() {
    PressOperator(OpPercent);
}

void OnKeyEqualsClick() {
    // The flag stays set after equals: 5 + 3 gives 8, and a second equals adds the shown 8 to give
    // 16.
    if (OpAdd == 1) Accumulator = Accumulator + ToDouble(GetContent(编辑框1));
    if (OpSubtract == 1) Accumulator = Accumulator - ToDouble(GetContent(编辑框1));
    if (OpMultiply == 1) Accumulator = Accumulator * ToDouble(GetContent(编辑框1));
    if (OpDivide == 1) Accumulator = Accumulator / ToDouble(GetContent(编辑框1));
    // 200, %, 15 gives 30.
    if (OpPercent == 1) Accumulator = Accumulator * ToDouble(GetContent(编辑框1)) / 100;
    // A division by 0 has no number to show: the box shows the size marker, which reads as 0,
    // and the calculator goes on from 0.
    if (std::isfinite(Accumulator)) {
        WriteInputContent(ToText(Accumulator));
    } else {
        Accumulator = 0;
        WriteInputContent(kSizeMarker);
    }
    ComputePersonTax();
    // Repeated here because ComputePersonTax returns on a warning without resetting it.
    InputEdited = 0;
}

void OnKeyClearClick() {
    SetCaption(标签1, "");
    WriteInputContent("");
    Accumulator = 0;
    OpAdd = OpSubtract = OpMultiply = OpDivide = OpPercent = 0;
    CaretPos = 1;
}
