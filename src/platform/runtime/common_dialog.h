#pragma once
// The common dialog control's settings as the handlers read and write them, and the dialog itself.
// A control that is not a common dialog is a fatal error.

#include <string>

#include "platform/runtime/control.h"

// 0 open, 1 save.
void SetDialogKind(const Control& dialog, int kind);
int GetDialogKind(const Control& dialog);
void SetDialogFileName(const Control& dialog, const std::string& fileName);
std::string GetDialogFileName(const Control& dialog);
void SetInitialFolder(const Control& dialog, const std::string& folder);
std::string GetInitialFolder(const Control& dialog);

// Shows the open or save dialog the control describes (its filter, default extension, initial
// folder and file name); true when the user confirms a file, whose full name FileName then holds.
// In open mode only an existing file can be confirmed; in save mode replacing one is asked first.
bool RunCommonDialog(const Control& dialog);
