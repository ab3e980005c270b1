// A fresh folder under the temporary folder for one test, removed with
// everything in it (read-only files and subfolders included) at the end.
#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

namespace testsupport {

inline bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Names of the entries of a folder (given with its trailing backslash), joined by "|".
inline std::string ListFolder(const std::string& folder)
{
    std::string names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names += (names.empty() ? "" : "|") + name;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

inline void RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
}

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag = "test")
    {
        static LONG counter = 0;
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        for (;;) {
            path_ = std::string(base) + "velorin-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(InterlockedIncrement(&counter)) + "\\";
            if (CreateDirectoryA(path_.c_str(), nullptr)) break;
            if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create " + path_);
        }
    }
    ~ScratchFolder() { RemoveTree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With its trailing backslash.
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }
    // Names of the entries in the folder, joined by "|".
    std::string Listing() const { return ListFolder(path_); }

private:
    std::string path_;
};

}  // namespace testsupport
