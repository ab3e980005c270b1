// Small file functions of the file tools: times, existence, gzip test.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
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

// The size of the file the path names, as a directory search reports it
// (every attribute accepted); nothing for a folder or when nothing is found.
std::optional<uint64_t> FoundFileSize(const std::string& path);

// True when the file starts with a valid gzip member header. A file that
// cannot be opened raises FileStreamError.
bool HasGzipHeader(const std::string& fileName);

}  // namespace velorin
