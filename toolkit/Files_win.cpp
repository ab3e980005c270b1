#include "toolkit/Files_win.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/FreshName.h"
#include "toolkit/Handles_win.h"
#include "toolkit/SysError_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

namespace {

std::wstring FullWidePath(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        // A result that did not fit reports the size it needs, its terminator included.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

bool IsDriveAbsolute(const std::wstring& path)
{
    return path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

bool IsUncPath(const std::wstring& path)
{
    return path.size() >= 3 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/') &&
           path[2] != L'?' && path[2] != L'.';
}

std::string LastErrorText()
{
    return SysErrorMessage(GetLastError());
}

[[noreturn]] void CannotCreate(const std::string& path, const std::string& reason)
{
    throw Error(FormatText("Cannot create file \"%s\". %s", {FullPathOf(path), reason}));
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

// Where the folder part of a path ends: after its last separator (or the
// drive's colon of "C:name"); 0 for a name alone.
size_t NameStart(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// The fresh file that a whole-file write fills before it takes the target's
// name: created empty beside the target under a short name of its own (see
// FreshFileName), the first that no file has yet, and opened for writing;
// its path goes to `fresh`. A name built by adding to the target's could not
// exist beside a target whose name is already as long as a name may be.
FileHandle CreateFreshBeside(const std::string& path, std::string& fresh)
{
    const size_t nameStart = NameStart(path);
    const std::string folder = path.substr(0, nameStart);
    const std::string_view name = std::string_view(path).substr(nameStart);
    // Names beside a target of a single character are few; others are many,
    // and a start that differs from one process and moment to the next makes
    // a clash with another writer's fresh file unlikely.
    const std::uint32_t first = GetTickCount() * 2654435761u + GetCurrentProcessId();
    for (std::uint32_t attempt = 0; attempt < 64; ++attempt) {
        fresh = folder + FreshFileName(name, first + attempt);
        FileHandle file(CreateFileW(SystemPath(fresh).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    CannotCreate(path, LastErrorText());
}

// Gives the filled fresh file the target's name; on failure the fresh file goes.
void MoveFreshInPlace(const std::string& fresh, const std::string& path)
{
    if (MoveFileExW(SystemPath(fresh).c_str(), SystemPath(path).c_str(), MOVEFILE_REPLACE_EXISTING)) return;
    const std::string reason = LastErrorText();
    DeleteFileW(SystemPath(fresh).c_str());
    CannotCreate(path, reason);
}

}  // namespace

std::wstring SystemPath(const std::string& path)
{
    std::wstring wide = Widen(path);
    if (wide.size() < MAX_PATH) return wide;
    if (IsDriveAbsolute(wide)) return L"\\\\?\\" + FullWidePath(wide);
    if (IsUncPath(wide)) return L"\\\\?\\UNC\\" + FullWidePath(wide).substr(2);
    return wide;
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uint64_t> FileSizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

namespace {

[[noreturn]] void CannotOpen(const std::string& path, DWORD code)
{
    throw Error(FormatText("Cannot open file \"%s\". %s", {path, SysErrorMessage(code)}));
}

}  // namespace

std::string ReadFileContents(const std::string& path)
{
    const FileHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) CannotOpen(path, GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) CannotOpen(path, GetLastError());
    if (size.QuadPart > (1LL << 30)) CannotOpen(path, ERROR_NOT_ENOUGH_MEMORY);
    std::string bytes(size_t(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD want = DWORD(std::min<size_t>(bytes.size() - done, 1u << 24));
        if (!::ReadFile(file.Get(), bytes.data() + done, want, &got, nullptr)) CannotOpen(path, GetLastError());
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

BoundedRead ReadFileWithin(const std::string& path, std::size_t limit, std::string& bytes, WorkProgress* progress,
                           const std::atomic<bool>* stop)
{
    bytes.clear();
    const FileHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) CannotOpen(path, GetLastError());
    // A pipe or a device tells no size: it is read to its end or the bound.
    LARGE_INTEGER size{};
    if (GetFileType(file.Get()) == FILE_TYPE_DISK && GetFileSizeEx(file.Get(), &size)) {
        if (std::uint64_t(size.QuadPart) > limit) return BoundedRead::TooLarge;
        bytes.reserve(std::size_t(size.QuadPart));
        if (progress) progress->total = size.QuadPart;
    }
    // Pieces small enough for a stop to be seen promptly on a slow disk.
    constexpr DWORD kPiece = 1 << 20;
    std::vector<char> piece(kPiece);
    for (;;) {
        if (stop && stop->load(std::memory_order_acquire)) {
            bytes.clear();
            return BoundedRead::Stopped;
        }
        DWORD got = 0;
        if (!::ReadFile(file.Get(), piece.data(), kPiece, &got, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) break;  // the writer's end
            bytes.clear();
            CannotOpen(path, code);
        }
        if (got == 0) break;
        // A file that grew since it was measured is bounded all the same.
        if (got > limit - bytes.size()) {
            bytes.clear();
            bytes.shrink_to_fit();
            return BoundedRead::TooLarge;
        }
        bytes.append(piece.data(), got);
        if (progress) progress->done = bytes.size();
    }
    return BoundedRead::Whole;
}

void DeleteIfExists(const std::string& path)
{
    if (FileExists(path)) DeleteFileW(SystemPath(path).c_str());
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    std::string fresh;
    {
        FileHandle file = CreateFreshBeside(path, fresh);
        try {
            WriteAll(file.Get(), bytes);
        } catch (...) {
            file.Reset();
            DeleteFileW(SystemPath(fresh).c_str());
            throw;
        }
    }
    MoveFreshInPlace(fresh, path);
}

void CopyFileWhole(const std::string& source, const std::string& target)
{
    const std::wstring from = SystemPath(source);
    {
        // Opened first, so that a source that cannot be read is named as such.
        const FileHandle readable(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!readable) throw Error(FormatText("Cannot open file \"%s\". %s", {FullPathOf(source), LastErrorText()}));
    }
    std::string fresh;
    // Closed at once: the copy replaces the empty file that holds the name.
    CreateFreshBeside(target, fresh).Reset();
    if (!CopyFileW(from.c_str(), SystemPath(fresh).c_str(), FALSE)) {
        const std::string reason = LastErrorText();
        DeleteFileW(SystemPath(fresh).c_str());
        CannotCreate(target, reason);
    }
    MoveFreshInPlace(fresh, target);
}

std::string FullPathOf(const std::string& path)
{
    return Narrow(FullWidePath(Widen(path)));
}

bool PathExists(const std::string& path)
{
    return AttributesOf(path).has_value();
}

std::optional<std::uint32_t> AttributesOf(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

std::uint32_t SetAttributesOf(const std::string& path, std::uint32_t attributes)
{
    return SetFileAttributesW(SystemPath(path).c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL)
               ? 0
               : GetLastError();
}

std::uint32_t MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting)
{
    return MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                       replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0)
               ? 0
               : GetLastError();
}

std::uint32_t RemoveFile(const std::string& path)
{
    return DeleteFileW(SystemPath(path).c_str()) ? 0 : GetLastError();
}

FILETIME LastWriteTimeOf(const std::string& path)
{
    WIN32_FIND_DATAW data{};
    const FindHandle find(FindFirstFileW(SystemPath(path).c_str(), &data));
    if (find && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return data.ftLastWriteTime;
    return FILETIME{0, 0};
}

std::uint32_t SetLastWriteTimeOf(const std::string& path, const FILETIME& time)
{
    const FileHandle file(OpenFileHandle(path, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    if (!file) return GetLastError();
    return SetFileTime(file.Get(), nullptr, nullptr, &time) ? 0 : GetLastError();
}

HANDLE OpenFileHandle(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    return CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

}  // namespace ui
