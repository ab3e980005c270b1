// The closing call of WinHTTP handles, kept apart from WinINet's header.
#include <windows.h>

#include <winhttp.h>

#include "toolkit/Handles_win.h"

namespace ui {

void WinHttpHandleTraits::Close(Value value) noexcept
{
    WinHttpCloseHandle(value);
}

}  // namespace ui
