#include "main/window/IniFile_win.h"

#include <windows.h>

#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/WideText_win.h"

namespace velorin {

std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& fallback)
{
    std::vector<wchar_t> buffer(2048);
    GetPrivateProfileStringW(ui::Widen(section).c_str(), ui::Widen(key).c_str(), ui::Widen(fallback).c_str(),
                             buffer.data(), DWORD(buffer.size()), ui::SystemPath(path).c_str());
    return ui::Narrow(buffer.data());
}

void WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value)
{
    // A file the system creates here is written in the ANSI code page, as
    // before: its section, key and values are ASCII, so earlier versions
    // read it as they always did.
    const std::wstring file = ui::SystemPath(path);
    if (!WritePrivateProfileStringW(ui::Widen(section).c_str(), ui::Widen(key).c_str(), ui::Widen(value).c_str(),
                                    file.c_str()))
        throw ui::Error(ui::FormatText("Unable to write to %s", {path}));
    // The system caches profile writes; the file is to hold the value now.
    // (A flush always answers FALSE, so there is nothing to check.)
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

}  // namespace velorin
