#include "main/filetools/FileFunctions_win.h"

#include "main/filetools/FileStream_win.h"
#include "main/filetools/GzHeader.h"

namespace velorin {

namespace {

// A search handle that is always closed.
class FindHandle {
public:
    explicit FindHandle(const std::string& path) : handle_(FindFirstFileA(path.c_str(), &data_)) {}
    ~FindHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAA& Data() const { return data_; }

private:
    WIN32_FIND_DATAA data_{};
    HANDLE handle_;
};

}  // namespace

FILETIME GetFileLastWriteTime(const std::string& path)
{
    const FindHandle find(path);
    if (find.Found() && !(find.Data().dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return find.Data().ftLastWriteTime;
    return FILETIME{0, 0};
}

DWORD SetFileLastWriteTime(const std::string& path, const FILETIME& time)
{
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return GetLastError();
    const DWORD result = SetFileTime(handle, nullptr, nullptr, &time) ? 0 : GetLastError();
    CloseHandle(handle);
    return result;
}

bool PathExists(const std::string& path)
{
    return FindHandle(path).Found();
}

bool GetGzFileInfo(const std::string& fileName)
{
    FileStream stream = FileStream::OpenRead(fileName);
    std::string name;
    return ReadGzHeader(stream, name) == 0;
}

}  // namespace velorin
