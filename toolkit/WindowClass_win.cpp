#include "toolkit/WindowClass_win.h"

#include "toolkit/Application_win.h"

namespace ui {

void RegisterWindowClass(const WindowClass& windowClass)
{
    const HINSTANCE instance = Application::Get().Instance();
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(instance, windowClass.name, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = windowClass.style;
    wc.lpfnWndProc = windowClass.procedure;
    wc.hInstance = instance;
    wc.hCursor = windowClass.cursor;
    wc.hIcon = windowClass.icon;
    wc.hIconSm = windowClass.icon;
    wc.lpszClassName = windowClass.name;
    RegisterClassExA(&wc);
}

}  // namespace ui
