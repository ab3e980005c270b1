#include "main/window/CarriedFiles_win.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "main/MainWindow_win.h"
#include "main/window/VersionText.h"
#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Resource_win.h"
#include "toolkit/SysError_win.h"

namespace velorin {

void MainWindow::SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType,
                                    const std::string& fileName)
{
    const std::string_view resource = ui::ResourceBytes(resourceName.c_str(), resourceType.c_str());
    const void* bytes = resource.data();
    const DWORD size = DWORD(resource.size());

    const ui::FileHandle file(
        CreateFileA(fileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        throw ui::Error(
            ui::FormatText("Cannot create file \"%s\". %s", {ui::FullPathOf(fileName), ui::SysErrorMessage(error)}));
    }
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes, size, &written, nullptr) || written != size) {
        const DWORD error = GetLastError();
        throw ui::Error(ui::FormatText("Stream write error: %s", {ui::SysErrorMessage(error)}));
    }
}

std::string GetFileVersionString(const std::string& fileName)
{
    if (!ui::FileExists(fileName)) return std::string();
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
