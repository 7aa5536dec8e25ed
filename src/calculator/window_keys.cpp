/*
 * Opens the calculator's two other windows and ends the program.
 */
#include "calculator/calculator.h"

void OnRateTableKeyClick() {
    LoadWindow("RateTableWindow", "CalculatorWindow", false);
}

void OnBatchKeyClick() {
    LoadWindow("BatchWindow", "", true);
}

void OnExitKeyClick() {
    EndProgram(0);
}
