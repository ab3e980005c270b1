// Small file functions that both programs share.
#pragma once
#include <string>

namespace ui {

// True when a file (not a folder) of that name exists.
bool FileExists(const std::string& path);

// Deletes the file when it exists; any failure is ignored.
void DeleteIfExists(const std::string& path);

// The full form of a path, as error messages quote it; the path itself when
// the system cannot make one.
std::string FullPathOf(const std::string& path);

}  // namespace ui
