// One key of an INI file, read and written through the system's
// private-profile functions, which create a missing file, section or key and
// leave every other line of the file as it was.
#pragma once
#include <string>

namespace ui {

// The key's value, or `fallback` when the file, the section or the key is
// missing; at most 2047 characters come back.
std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& fallback);

// Writes the value and flushes the system's cached writes to the file; a
// refused write raises "Unable to write to %s" with the file's path.
void WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value);

}  // namespace ui
