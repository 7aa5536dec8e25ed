#pragma once
// The file operations of the handlers. File names are UTF-8 paths.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The folder of the program file, without a trailing separator. Tests set it to a temporary folder.
std::string GetProgramFolder();
void SetProgramFolder(const std::string& folder);

// The program folder joined with a file name.
std::string ProgramFile(const std::string& name);

bool FileExists(const std::string& fileName);

// A copy of built-in data as a byte array.
Bytes ToBytes(std::span<const std::uint8_t> data);

// Creates or replaces the file with exactly these bytes. The file is written beside its final name
// and renamed over it, so a failed write never leaves half a file.
bool WriteBytesToFile(const std::string& fileName, const Bytes& bytes);

// Reads a whole file; false when it cannot be read.
bool ReadBytesFromFile(const std::string& fileName, Bytes& bytes);

bool RemoveFile(const std::string& fileName);
