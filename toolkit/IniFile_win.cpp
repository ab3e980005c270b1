#include "toolkit/IniFile_win.h"

#include <windows.h>

#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/WideText_win.h"

namespace ui {

std::string ReadIniValue(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& fallback)
{
    std::vector<wchar_t> buffer(2048);
    GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(fallback).c_str(), buffer.data(),
                             DWORD(buffer.size()), SystemPath(path).c_str());
    return Narrow(buffer.data());
}

void WriteIniValue(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value)
{
    // A file the system creates here is written in the ANSI code page, as
    // before: its section, key and values are ASCII, so earlier versions
    // read it as they always did.
    const std::wstring file = SystemPath(path);
    if (!WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(), file.c_str()))
        throw Error(FormatText("Unable to write to %s", {path}));
    // The system caches profile writes; the file is to hold the value now.
    // (A flush always answers FALSE, so there is nothing to check.)
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
}

}  // namespace ui
