#pragma once
// The file operations of the handlers. File names are UTF-8 paths.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The folder of the program file, without a trailing separator. Tests set it to a temporary folder.
std::string GetProgramFolder();
// The folder of the running executable itself, whatever the tests set.
std::string GetExecutableFolder();
void SetProgramFolder(const std::string& folder);

// The program folder joined with a file name.
std::string ProgramFile(const std::string& name);

bool FileExists(const std::string& fileName);

// A copy of built-in data as a byte array.
Bytes ToBytes(std::span<const std::uint8_t> data);

// Creates or replaces the file with exactly these bytes. The file is written beside its final name
// and renamed over it, so a failed write never leaves half a file. Only a regular file is
// replaced: a folder, named pipe or device of that name makes the write fail.
bool WriteBytesToFile(const std::string& fileName, const Bytes& bytes);

// Reads a whole regular file; false when it cannot be read or is not a regular file (a named
// pipe or device is never waited on).
bool ReadBytesFromFile(const std::string& fileName, Bytes& bytes);

bool RemoveFile(const std::string& fileName);
