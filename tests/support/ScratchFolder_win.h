// A fresh folder under the temporary folder for one test, removed with
// everything in it (read-only files and subfolders included) at the end.
// Paths are UTF-8.
#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/WideText_win.h"

namespace testsupport {

inline bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool MakeFolder(const std::string& path)
{
    return CreateDirectoryW(Wide(path).c_str(), nullptr) != FALSE;
}

// Names of the entries of a folder (given with its trailing backslash), joined by "|".
inline std::string ListFolder(const std::string& folder)
{
    std::string names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Utf8(data.cFileName);
        if (name != "." && name != "..") names += (names.empty() ? "" : "|") + name;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

inline void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Wide(folder + "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = Utf8(data.cFileName);
            if (name == "." || name == "..") continue;
            const std::wstring path = Wide(folder + name);
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(folder + name + "\\");
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    SetFileAttributesW(Wide(folder).c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(Wide(folder).c_str());
}

class ScratchFolder {
public:
    // `name`, when given, is the folder's own name (in any script): it is made
    // inside a fresh folder of the usual kind, which goes with it at the end.
    explicit ScratchFolder(const std::string& tag = "test", const std::string& name = "")
    {
        static LONG counter = 0;
        wchar_t base[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, base);
        for (;;) {
            outer_ = Utf8(base) + "velorin-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(InterlockedIncrement(&counter)) + "\\";
            if (MakeFolder(outer_)) break;
            if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + outer_);
        }
        path_ = outer_;
        if (!name.empty()) {
            path_ += name + "\\";
            if (!MakeFolder(path_)) throw std::runtime_error("cannot create " + path_);
        }
    }
    ~ScratchFolder() { RemoveTree(outer_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With its trailing backslash.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    // Names of the entries in the folder, joined by "|".
    std::string Listing() const { return ListFolder(path_); }

private:
    std::string outer_;
    std::string path_;
};

}  // namespace testsupport
