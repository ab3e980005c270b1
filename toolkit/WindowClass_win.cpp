/*
 * Registers a window class for the program's instance on the first request. Later requests for the
 * same name return early, so the first caller's procedure, style, cursor and icon stay in force.
 */
#include "toolkit/WindowClass_win.h"

#include "toolkit/Application_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

void RegisterWindowClass(const WindowClass& windowClass)
{
    const HINSTANCE instance = Application::Get().Instance();
    const std::wstring name = Widen(windowClass.name);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(instance, name.c_str(), &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = windowClass.style;
    wc.lpfnWndProc = windowClass.procedure;
    wc.hInstance = instance;
    wc.hCursor = windowClass.cursor;
    wc.hIcon = windowClass.icon;
    wc.hIconSm = windowClass.icon;
    // Points into the local `name`, which must outlive the registering call.
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

}  // namespace ui
