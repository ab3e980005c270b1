#include "toolkit/PaintNotice_win.h"

#include <cstdlib>

namespace ui {

namespace {

// Read once: the variable belongs to the process's start.
HWND NotifiedWindow()
{
    static const HWND window = [] {
        char value[32] = {};
        const DWORD length = GetEnvironmentVariableA(kPaintNotifyVariable, value, sizeof(value));
        if (length == 0 || length >= sizeof(value)) return HWND(nullptr);
        const HWND named = reinterpret_cast<HWND>(std::strtoull(value, nullptr, 10));
        return IsWindow(named) ? named : HWND(nullptr);
    }();
    return window;
}

}  // namespace

void ReportPicturePainted(int controlId)
{
    if (const HWND window = NotifiedWindow()) PostMessageA(window, kPicturePaintedMessage, WPARAM(controlId), 0);
}

}  // namespace ui
