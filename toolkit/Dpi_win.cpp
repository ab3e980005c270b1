/*
 * Answers questions about DPI, window size and work area with newer Windows calls where the system
 * has them and older ones where it does not. The newer functions are looked up by name at run
 * time, so the program still starts on a system without them. A window's DPI comes from user32,
 * else from its monitor, else from the screen.
 */
#include "toolkit/Dpi_win.h"

namespace ui {

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// GetDpiForMonitor's second argument: 0 asks for the effective DPI, the one
// the user's scale setting gives the monitor.
using GetDpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

// The calls of user32, which every window program has loaded already.
struct User32Calls {
    GetDpiForWindowCall getDpiForWindow = nullptr;
    AdjustWindowRectExForDpiCall adjustWindowRectExForDpi = nullptr;
};

// Looked up once. A missing function stays null, so callers test each pointer before use.
const User32Calls& User32()
{
    static const User32Calls calls = [] {
        User32Calls found;
        if (HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
            found.getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
                reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
            found.adjustWindowRectExForDpi = reinterpret_cast<AdjustWindowRectExForDpiCall>(
                reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
        }
        return found;
    }();
    return calls;
}

// shcore.dll, from the system folder only, on the first question about a
// monitor: Windows 10 answers for a window through user32 without it.
GetDpiForMonitorCall MonitorDpiCall()
{
    static const GetDpiForMonitorCall call = []() -> GetDpiForMonitorCall {
        // The library stays loaded, because the kept pointer leads into it.
        HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!shcore) return nullptr;
        return reinterpret_cast<GetDpiForMonitorCall>(
            reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    }();
    return call;
}

}  // namespace

int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    // Without a screen context or a usable value, the standard 96 is assumed.
    return dpi > 0 ? dpi : 96;
}

int DpiOfMonitor(HMONITOR monitor)
{
    if (GetDpiForMonitorCall call = monitor ? MonitorDpiCall() : nullptr) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(call(monitor, kEffectiveDpi, &x, &y)) && y > 0) return int(y);
    }
    return SystemDpi();
}

int DpiOfWindow(HWND window)
{
    if (User32().getDpiForWindow) {
        // A result of 0 means the window was not valid, and the nearest monitor is asked instead.
        if (const UINT dpi = User32().getDpiForWindow(window)) return int(dpi);
    }
    return DpiOfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

RECT WindowRectForClient(RECT client, DWORD style, DWORD exStyle, int dpi)
{
    RECT r = client;
    if (!User32().adjustWindowRectExForDpi ||
        !User32().adjustWindowRectExForDpi(&r, style, FALSE, exStyle, UINT(dpi))) {
        // Starts again from the client size, since the failed call may have altered r. The older
        // function takes no DPI.
        r = client;
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    }
    return r;
}

RECT WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in.
    info.cbSize = sizeof(info);
    if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace ui
