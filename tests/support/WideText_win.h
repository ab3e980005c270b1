// UTF-8 and UTF-16 for the tests' own system calls. The tests convert with
// the system directly rather than with the programs' toolkit, so that a
// fault in the programs' conversion cannot hide behind the same fault here.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace testsupport {

inline std::wstring Wide(std::string_view utf8)
{
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

inline std::string Utf8(std::wstring_view wide)
{
    if (wide.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// True when the ANSI code page cannot spell the text: a program that passed
// it through an "A" call would lose characters. Tests of names check this,
// so that they cannot pass because the names happened to fit the code page.
inline bool AnsiCodePageLoses(std::string_view utf8)
{
    const std::wstring wide = Wide(utf8);
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), nullptr, 0, nullptr, &lost);
    return lost != FALSE;
}

}  // namespace testsupport
