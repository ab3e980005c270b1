#include "main/filetools/FileFunctions_win.h"

#include "main/filetools/FileStream_win.h"
#include "main/filetools/GzHeader.h"
#include "toolkit/Files_win.h"
#include "toolkit/Handles_win.h"

namespace velorin {

namespace {

// The first entry a directory search finds for the path; false when none.
bool FindEntry(const std::string& path, WIN32_FIND_DATAW& data)
{
    const ui::FindHandle find(FindFirstFileW(ui::SystemPath(path).c_str(), &data));
    return bool(find);
}

}  // namespace

FILETIME GetFileLastWriteTime(const std::string& path)
{
    WIN32_FIND_DATAW data{};
    if (FindEntry(path, data) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return data.ftLastWriteTime;
    return FILETIME{0, 0};
}

DWORD SetFileLastWriteTime(const std::string& path, const FILETIME& time)
{
    const ui::FileHandle file(CreateFileW(ui::SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    return SetFileTime(file.Get(), nullptr, nullptr, &time) ? 0 : GetLastError();
}

bool PathExists(const std::string& path)
{
    WIN32_FIND_DATAW data{};
    return FindEntry(path, data);
}

std::optional<uint64_t> FoundFileSize(const std::string& path)
{
    WIN32_FIND_DATAW data{};
    if (!FindEntry(path, data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool HasGzipHeader(const std::string& fileName)
{
    FileStream stream = FileStream::OpenRead(fileName);
    std::string name;
    return ReadGzHeader(stream, name) == 0;
}

}  // namespace velorin
