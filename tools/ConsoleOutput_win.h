// What the console tools print: UTF-8 texts, which hold paths in any script.
// A console shows them through the system's wide call, whatever its code
// page; output sent to a file or a pipe gets the UTF-8 bytes themselves.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/WideText_win.h"

namespace tools {

inline void Print(FILE* stream, const std::string& text)
{
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const std::wstring wide = ui::Widen(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// The arguments after the program's name, in UTF-8.
inline std::vector<std::string> Arguments(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(ui::Narrow(argv[i]));
    return arguments;
}

}  // namespace tools
