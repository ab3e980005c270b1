// The DPI of a window's monitor and the size of a window's frame at a DPI.
// The per-monitor calls exist only on newer Windows (GetDpiForMonitor from
// Windows 8.1, GetDpiForWindow and AdjustWindowRectExForDpi from Windows 10
// 1607) while the programs run from Windows 7 on: they are looked up when
// first needed, and without them every monitor has the system's DPI, which
// is then what the system-aware form of the manifests gives the programs.
#pragma once
#include <windows.h>

namespace ui {

// Sent to a per-monitor aware window when its monitor's DPI changes or it
// moves onto a monitor of another DPI (Windows 8.1 on): wParam holds the new
// DPI twice, lParam the window rectangle Windows suggests for it.
constexpr UINT kDpiChangedMessage = 0x02E0;

// Pixels per inch of the screen as the whole process sees it.
int SystemDpi();
// The DPI of the monitor the window is on (the system DPI without the
// per-monitor calls).
int DpiOfWindow(HWND window);
// The DPI of a monitor (the system DPI without the per-monitor calls).
int DpiOfMonitor(HMONITOR monitor);
// The window rectangle around a client rectangle, with the frame's borders
// and caption as they are drawn at `dpi`.
RECT WindowRectForClient(RECT client, DWORD style, DWORD exStyle, int dpi);
// The work area of a monitor (the screen less the taskbar and docked bars).
RECT WorkAreaOf(HMONITOR monitor);

}  // namespace ui
