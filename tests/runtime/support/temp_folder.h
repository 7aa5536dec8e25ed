/*
 * Creating the object makes a uniquely named folder and switches the program folder to it;
 * destroying it switches back first and then deletes the folder with its contents. Objects that
 * overlap must therefore end in reverse order.
 */
#pragma once
// A fresh temporary folder that becomes the program folder for one test, removed afterwards.

#include <filesystem>
#include <string>

#include "platform/files/files.h"

class TempProgramFolder {
public:
    TempProgramFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "taxcalc-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = GetProgramFolder();
        SetProgramFolder(path_);
    }
    ~TempProgramFolder() {
        SetProgramFolder(previous_);
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};
