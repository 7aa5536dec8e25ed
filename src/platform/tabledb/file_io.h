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

// True when path itself (a symbolic link not followed) is a regular file; EntryExists when it is
// anything at all.
bool IsRegularEntry(const std::string& path);
bool EntryExists(const std::string& path);

// Reads a whole regular file; false for a missing file, a folder, a named pipe or any other file
// that is not regular (opened without blocking, so a pipe never hangs the caller), or a read error.
bool ReadRegularFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                     FileIdentity& identity);

// The identity of an existing regular file (symbolic links followed).
bool IdentifyRegularFile(const std::string& path, FileIdentity& identity);

// Writes the bytes durably to path. With replace false the call fails when path exists already;
// with replace true it takes the place of the existing file and keeps its permission bits. What
// an interrupted earlier write left beside path is removed first.
//
// The bytes go to a temporary file beside path, named path + ".tmp-" + 16 hexadecimal digits and
// locked (flock) by its writer for as long as it exists, then renamed into place.
bool WriteFileDurably(const std::string& path, std::span<const std::uint8_t> bytes, bool replace);

// Removes the temporary files that interrupted writes of path left behind: names of exactly the
// pattern above, regular files of the effective user that no living writer holds locked.
void RemoveStaleTemporaries(const std::string& path);

// True when the effective user may create and rename files in the folder that holds path, and
// may write the file itself.
bool CanRewrite(const std::string& path);

// The absolute path with every symbolic link, "." and ".." resolved; empty when it does not exist.
std::string ResolvedPath(const std::string& path);

}  // namespace tabledb
