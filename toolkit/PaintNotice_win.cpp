/*
 * Posts a control id to the window named by an environment variable, which is looked up at the
 * first report and kept for the rest of the process.
 */
#include "toolkit/PaintNotice_win.h"

#include <cwchar>
#include <iterator>

namespace ui {

namespace {

// Read once: the variable belongs to the process's start.
HWND NotifiedWindow()
{
    static const HWND window = [] {
        wchar_t value[32] = {};
        const DWORD length = GetEnvironmentVariableW(kPaintNotifyVariable, value, DWORD(std::size(value)));
        // Zero means unset or empty; 32 or more means the value did not fit.
        if (length == 0 || length >= std::size(value)) return HWND(nullptr);
        const HWND named = reinterpret_cast<HWND>(std::wcstoull(value, nullptr, 10));
        return IsWindow(named) ? named : HWND(nullptr);
    }();
    return window;
}

}  // namespace

void ReportPicturePainted(int controlId)
{
    if (const HWND window = NotifiedWindow()) PostMessageW(window, kPicturePaintedMessage, WPARAM(controlId), 0);
}

}  // namespace ui
