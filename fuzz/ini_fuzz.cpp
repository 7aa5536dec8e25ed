// INI files of any bytes: reading a value, then writing one and reading it back. The written
// key must read back as written, and a key of another section must keep its value.

#include <dirent.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/files/files.h"
#include "platform/ini/ini.h"

namespace {

std::string g_folder;

// The folder holds config.inf alone: a write left no temporary file behind.
bool OnlyTheFileIsLeft() {
    DIR* dir = opendir(g_folder.c_str());
    if (!dir) return false;
    int others = 0;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") && std::strcmp(name, "..") && std::strcmp(name, "config.inf"))
            ++others;
    }
    closedir(dir);
    return others == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_folder = FuzzFolder("fuzz_ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = g_folder + "/config.inf";
    Check(WriteBytesToFile(file, Bytes(data, data + size)));

    (void)ReadIniValue(file, "目录", "子目录");
    const std::string other = ReadIniValue(file, "其他", "键");
    const std::string value = "/home/用户/个人所得税扣税表.dat";
    Check(WriteIniValue(file, "目录", "子目录", value));
    Check(ReadIniValue(file, "目录", "子目录") == value);
    Check(ReadIniValue(file, "其他", "键") == other);
    Check(OnlyTheFileIsLeft());
    return 0;
}
