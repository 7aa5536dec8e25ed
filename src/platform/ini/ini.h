#pragma once
// Ordinary INI files in GBK. Texts and names are UTF-8 in memory.

#include <string>

// The value, or an empty text when the file, the section or the key is missing.
std::string ReadIniValue(const std::string& iniFile, const std::string& section,
                         const std::string& key);

// Writes the value, creating the file and the section when needed and keeping every other
// section and key. The file is replaced atomically. A line break in the section, key or value
// is refused (false): it could add a line of its own.
bool WriteIniValue(const std::string& iniFile, const std::string& section, const std::string& key,
                   const std::string& value);
