/*
 * Converts text between UTF-8 and UTF-16 with two system calls each way: the first, given no
 * buffer, returns the length needed, and the second fills a string of that size.
 */
#include "toolkit/WideText_win.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace ui {

namespace {

// The system's calls count in int; texts that long are no name or message.
int CheckedLength(size_t size)
{
    if (size > size_t(INT_MAX)) throw std::length_error("text too long to convert");
    return int(size);
}

}  // namespace

std::wstring Widen(std::string_view utf8)
{
    // The system's call treats a length of 0 as an error, so empty text returns early.
    if (utf8.empty()) return {};
    const int size = CheckedLength(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    // No terminator is counted: the two bytes C3 A9 give length 1.
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide)
{
    if (wide.empty()) return {};
    const int size = CheckedLength(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace ui
