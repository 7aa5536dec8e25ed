#pragma once
// File operations of the engine that must survive a crash: a file is written beside its final
// name, synced, then renamed into place, so readers see the old file or the new one, never a mix.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tabledb {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Reads a whole regular file; false for a missing file, a folder or a read error.
bool ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                     FileIdentity& identity);

// The identity of an existing regular file (symbolic links followed).
bool IdentifyRegularFile(const std::string& path, FileIdentity& identity);

// Writes the bytes durably to path. With replace false the call fails when path exists already;
// with replace true it takes the place of the existing file and keeps its permission bits.
bool WriteFileDurably(const std::string& path, std::span<const std::uint8_t> bytes, bool replace);

// True when the effective user may create and rename files in the folder that holds path, and
// may write the file itself.
bool CanRewrite(const std::string& path);

// The absolute path with every symbolic link, "." and ".." resolved; empty when it does not exist.
std::string ResolvedPath(const std::string& path);

}  // namespace tabledb
