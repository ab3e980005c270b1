/*
 * Asks the system for the text of an error code and trims it for use inside a longer message.
 */
#include "toolkit/SysError_win.h"

#include "toolkit/Handles_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

std::string SysErrorMessage(DWORD code)
{
    LocalMemory<wchar_t> buffer;
    // With ALLOCATE_BUFFER the system stores the address of its own buffer through this argument,
    // hence the cast; a code without text gives length 0 and an empty string.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.Receive()), 0, nullptr);
    std::string text = length && buffer ? Narrow(std::wstring_view(buffer.Get(), length)) : std::string();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace ui
