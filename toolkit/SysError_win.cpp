#include "toolkit/SysError_win.h"

#include "toolkit/Handles_win.h"

namespace ui {

std::string SysErrorMessage(DWORD code)
{
    LocalMemory<char> buffer;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                        nullptr, code, 0, reinterpret_cast<char*>(buffer.Receive()), 0, nullptr);
    std::string text = length && buffer ? std::string(buffer.Get(), length) : std::string();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.')) text.pop_back();
    return text;
}

}  // namespace ui
