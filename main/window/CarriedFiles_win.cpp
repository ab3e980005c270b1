#include "main/window/CarriedFiles_win.h"

#include <windows.h>

#include <vector>

#include "main/window/VersionText.h"
#include "toolkit/Files_win.h"
#include "toolkit/Resource_win.h"

namespace velorin {

void SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType, const std::string& fileName)
{
    ui::ReplaceFileContents(fileName, ui::ResourceBytes(resourceName.c_str(), resourceType.c_str()));
}

std::string GetFileVersionString(const std::string& fileName)
{
    if (!ui::FileExists(fileName)) return std::string();
    const std::wstring path = ui::SystemPath(fileName);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return std::string();
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data())) return std::string();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::string();
    return FormatFileVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

}  // namespace velorin
