/*
 * Swaps the global program folder for a temporary one while an object lives, and restores the
 * previous one afterwards.
 */
#pragma once
// A fresh temporary folder that is the program folder for one test.

#include <string>

#include "platform/files/files.h"
#include "support/temp_folder.h"

class TempProgramFolder {
public:
    TempProgramFolder() : previous_(GetProgramFolder()) { SetProgramFolder(folder_.path()); }
    ~TempProgramFolder() { SetProgramFolder(previous_); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.File(name); }
    std::vector<std::string> names() const { return folder_.Names(); }

private:
    // The destructor body runs before this member goes, so the setting is restored before the
    // folder is deleted.
    TempFolder folder_{"taxcalc_program"};
    std::string previous_;
};
