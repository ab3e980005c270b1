#include "toolkit/Files_win.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/Handles_win.h"
#include "toolkit/SysError_win.h"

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

namespace {

std::string LastErrorText()
{
    return SysErrorMessage(GetLastError());
}

void WriteAll(HANDLE file, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = DWORD(std::min<size_t>(bytes.size() - done, size_t(1) << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written != piece)
            throw Error(FormatText("Stream write error: %s", {LastErrorText()}));
        done += written;
    }
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    const std::string fresh = path + ".partial";
    {
        FileHandle file(
            CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) throw Error(FormatText("Cannot create file \"%s\". %s", {FullPathOf(path), LastErrorText()}));
        try {
            WriteAll(file.Get(), bytes);
        } catch (...) {
            file.Reset();
            DeleteFileA(fresh.c_str());
            throw;
        }
    }
    if (!MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const std::string reason = LastErrorText();
        DeleteFileA(fresh.c_str());
        throw Error(FormatText("Cannot create file \"%s\". %s", {FullPathOf(path), reason}));
    }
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
