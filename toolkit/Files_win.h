// Small file functions that both programs share.
#pragma once
#include <string>
#include <string_view>

namespace ui {

// True when a file (not a folder) of that name exists.
bool FileExists(const std::string& path);

// Deletes the file when it exists; any failure is ignored.
void DeleteIfExists(const std::string& path);

// Writes `bytes` as the whole content of the file, replacing it. They go to
// a fresh file beside it first, which then takes the file's name, so a write
// that fails (a full disk, a file in use) leaves the earlier file as it was
// and no fresh file behind. Raises ui::Error "Cannot create file \"%s\". %s"
// or "Stream write error: %s" with the system's reason.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// The full form of a path, as error messages quote it; the path itself when
// the system cannot make one.
std::string FullPathOf(const std::string& path);

}  // namespace ui
