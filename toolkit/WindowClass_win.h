// The window classes of the toolkit's own windows (forms, panels, group
// boxes, picture boxes), registered by the first window that needs one.
#pragma once
#include <windows.h>

namespace ui {

struct WindowClass {
    const char* name = nullptr;
    WNDPROC procedure = nullptr;
    UINT style = 0;
    // The pointer over the window; nullptr leaves it to the parent.
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
};

// Registers the class in the program unless a class of that name is already
// there: every window of a kind asks, the first one registers it.
void RegisterWindowClass(const WindowClass& windowClass);

}  // namespace ui
