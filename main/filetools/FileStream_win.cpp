/*
 * Wraps a Win32 file handle as both a byte source and a byte sink. OpenRead and Create raise when
 * the open fails, so a stream starts with a valid handle. Failed reads, seeks and closes raise as
 * well, while a failed write shows only as a short count that the caller must check.
 */
#include "main/filetools/FileStream_win.h"

#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/SysError_win.h"

namespace velorin {

namespace {

[[noreturn]] void RaiseFileError(const char* pattern, const std::string& path, DWORD code)
{
    // The code comes in as an argument because the calls made here could change the thread's last
    // error.
    throw FileStreamError(ui::FormatText(pattern, {ui::FullPathOf(path), ui::SysErrorMessage(code)}));
}

}  // namespace

FileStream FileStream::OpenRead(const std::string& path)
{
    HANDLE handle = ui::OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
    if (handle == INVALID_HANDLE_VALUE) RaiseFileError("Cannot open file \"%s\". %s", path, GetLastError());
    return FileStream(handle, path);
}

FileStream FileStream::Create(const std::string& path)
{
    // Share mode 0 refuses the open while another handle can read or write the file, so a source
    // still being read is not truncated by its own copy.
    HANDLE handle = ui::OpenFileHandle(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) RaiseFileError("Cannot create file \"%s\". %s", path, GetLastError());
    return FileStream(handle, path);
}

void FileStream::Close()
{
    // Closed here rather than by the owner, so that a refusal can be reported.
    const HANDLE handle = handle_.Release();
    // The owner has already given the handle up, so its destructor does not try a refused close
    // again.
    if (handle != INVALID_HANDLE_VALUE && !CloseHandle(handle)) {
        RaiseFileError("Cannot close file \"%s\". %s", path_, GetLastError());
    }
}

size_t FileStream::Read(void* data, size_t count)
{
    size_t total = 0;
    while (total < count) {
        // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 2.5 GiB
        // is read as 1, 1 and 0.5.
        const DWORD piece = count - total > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count - total);
        DWORD got = 0;
        if (!ReadFile(handle_.Get(), static_cast<char*>(data) + total, piece, &got, nullptr)) {
            RaiseFileError("Cannot read file \"%s\". %s", path_, GetLastError());
        }
        if (got == 0) break;
        total += got;
    }
    return total;
}

size_t FileStream::Write(const void* data, size_t count)
{
    // A refused write is reported by the count taken, as a full disk is.
    size_t total = 0;
    while (total < count) {
        const DWORD piece = count - total > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count - total);
        DWORD put = 0;
        // Stopping when nothing was taken keeps the loop from spinning on a medium that accepts no
        // more.
        if (!WriteFile(handle_.Get(), static_cast<const char*>(data) + total, piece, &put, nullptr) || put == 0) break;
        total += put;
    }
    return total;
}

int64_t FileStream::Position() const
{
    LARGE_INTEGER zero{}, position{};
    // A move of zero bytes from the current place reports the offset without changing it.
    SetFilePointerEx(handle_.Get(), zero, &position, FILE_CURRENT);
    return position.QuadPart;
}

void FileStream::Seek(int64_t position)
{
    LARGE_INTEGER to{};
    to.QuadPart = position;
    if (!SetFilePointerEx(handle_.Get(), to, nullptr, FILE_BEGIN)) {
        RaiseFileError("Cannot seek in file \"%s\". %s", path_, GetLastError());
    }
}

int64_t FileStream::Size() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_.Get(), &size)) return 0;
    return size.QuadPart;
}

}  // namespace velorin
