// Small file functions of the file tools: times and existence.
#pragma once
#include <windows.h>

#include <string>

namespace velorin {

// The last-write time (UTC) of the file the path names; both halves 0 for a
// folder or when nothing is found.
FILETIME GetFileLastWriteTime(const std::string& path);

// Sets only the last-write time of an existing file. Returns 0 or the
// system's error code; never raises.
DWORD SetFileLastWriteTime(const std::string& path, const FILETIME& time);

// True when the path names a file or a folder.
bool PathExists(const std::string& path);

}  // namespace velorin
