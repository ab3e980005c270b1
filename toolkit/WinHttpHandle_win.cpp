// The closing call of WinHTTP handles, kept out of the handles header so
// that <winhttp.h> reaches only the files that use it.
#include <windows.h>

#include <winhttp.h>

#include "toolkit/Handles_win.h"

namespace ui {

void WinHttpHandleTraits::Close(Value value) noexcept
{
    WinHttpCloseHandle(value);
}

}  // namespace ui
