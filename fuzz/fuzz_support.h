#pragma once
// Small helpers shared by the fuzz targets.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Ends the run as a crash: libFuzzer keeps the input that broke the condition.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

// A fresh folder under /tmp for the target's files, removed when the process ends.
inline std::string FuzzFolder(const char* name) {
    static std::string folder;
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}
