#pragma once
// The rate-table editor (RateTableWindow): the user views one of the four rate tables of the rate
// database in the grid 高级表格税率表, chosen by four radios, edits it, and saves it back as whole
// numbers, or restores the whole default database. The grid holds the shown table only as texts;
// the radios alone tell which table it is.

#include <optional>

#include "platform/runtime/runtime.h"

// The window's template name and event bindings.
WindowTemplate RateTableWindowTemplate();

void OnRateWindowCreated();
std::optional<bool> OnRateWindowQueryClose();

// Loads the table that the radios select into the grid.
void ShowRateTable();
void OnIncomeTaxRadioClick();
void OnLabourBeforeRadioClick();
void OnLabourAfterRadioClick();
void OnRoyaltyTableRadioClick();

void OnRateSaveClick();
void OnRestoreDefaultsClick();
