/*
 * Reads a whole file into one string and turns a failed system call into an error naming the path.
 * The size, taken once after opening, fixes the buffer that the loop then fills.
 */
#include "main/retrieval/FileBytes_win.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/Handles_win.h"
#include "toolkit/SysError_win.h"

namespace velorin {

namespace {

[[noreturn]] void CannotOpen(const std::string& path, DWORD code)
{
    throw ui::Error(ui::FormatText("Cannot open file \"%s\". %s", {path, ui::SysErrorMessage(code)}));
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    HANDLE raw = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) CannotOpen(path, GetLastError());
    const ui::FileHandle file(raw);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(raw, &size)) CannotOpen(path, GetLastError());
    // Pages and pictures live in memory whole; a file past 1 GiB is no page
    // or picture this program can show.
    if (size.QuadPart > (1LL << 30)) CannotOpen(path, ERROR_NOT_ENOUGH_MEMORY);
    std::string bytes(size_t(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        // At most 16 MiB a call: a 40 MiB file takes reads of 16, 16 and 8 when each is filled.
        const DWORD want = DWORD(std::min<size_t>(bytes.size() - done, 1u << 24));
        if (!ReadFile(raw, bytes.data() + done, want, &got, nullptr)) CannotOpen(path, GetLastError());
        // Success with no bytes is the end of a file that shrank after it was measured; without
        // this the loop would not end.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace velorin
