#include "toolkit/Files_win.h"

#include <windows.h>

namespace ui {

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteIfExists(const std::string& path)
{
    if (FileExists(path)) DeleteFileA(path.c_str());
}

std::string FullPathOf(const std::string& path)
{
    std::string full(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFullPathNameA(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        // A result that did not fit reports the size it needs, its terminator included.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

}  // namespace ui
