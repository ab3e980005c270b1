#include "main/window/CarriedFiles_win.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "main/Form1_win.h"
#include "main/window/VersionText.h"
#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/SysError_win.h"

namespace velorin {

namespace {

struct HandleCloser {
    void operator()(HANDLE h) const { if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH * 2];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof(buffer), buffer, nullptr);
    return length && length < sizeof(buffer) ? std::string(buffer, length) : path;
}

}  // namespace

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteIfExists(const std::string& path)
{
    if (FileExists(path)) DeleteFileA(path.c_str());
}

void TForm1::SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType,
                                const std::string& fileName)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, resourceName.c_str(), resourceType.c_str());
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) throw ui::Error(ui::FormatText("Resource %s not found", {resourceName}));
    const DWORD size = SizeofResource(module, info);

    FileHandle file(CreateFileA(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        throw ui::Error(
            ui::FormatText("Cannot create file \"%s\". %s", {FullPath(fileName), ui::SysErrorMessage(error)}));
    }
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes, size, &written, nullptr) || written != size) {
        const DWORD error = GetLastError();
        throw ui::Error(ui::FormatText("Stream write error: %s", {ui::SysErrorMessage(error)}));
    }
}

std::string GetFileVersionString(const std::string& fileName)
{
    if (!FileExists(fileName)) return std::string();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    if (size == 0) return std::string();
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, buffer.data())) return std::string();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(buffer.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::string();
    return FormatFileVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

}  // namespace velorin
