// The closing call of WinINet handles, kept apart from WinHTTP's header.
#include <windows.h>

#include <wininet.h>

#include "toolkit/Handles_win.h"

namespace ui {

void WinInetHandleTraits::Close(Value value) noexcept
{
    InternetCloseHandle(value);
}

}  // namespace ui
