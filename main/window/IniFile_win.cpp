#include "main/window/IniFile_win.h"

#include <windows.h>

#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Format.h"

namespace velorin {

std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& fallback)
{
    std::vector<char> buffer(2048);
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(), DWORD(buffer.size()),
                             path.c_str());
    return buffer.data();
}

void WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value)
{
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()))
        throw ui::Error(ui::FormatText("Unable to write to %s", {path}));
    // The system caches profile writes; the file is to hold the value now.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

}  // namespace velorin
