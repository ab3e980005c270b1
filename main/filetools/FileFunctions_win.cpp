/*
 * Answers questions about a path from its directory entry, without opening the file, and opens it
 * only to set its time.
 */
#include "main/filetools/FileFunctions_win.h"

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
    // Share mode 0 makes this fail with a sharing violation while another handle has the file open
    // for reading or writing.
    const ui::FileHandle file(CreateFileW(ui::SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    // The null arguments leave the creation and access times as they are.
    return SetFileTime(file.Get(), nullptr, nullptr, &time) ? 0 : GetLastError();
}

bool PathExists(const std::string& path)
{
    WIN32_FIND_DATAW data{};
    return FindEntry(path, data);
}

}  // namespace velorin
