#include "toolkit/Application_win.h"

#include <commctrl.h>
#include <ole2.h>

#include "toolkit/WideText_win.h"

namespace ui {

Application& Application::Get()
{
    static Application app;
    return app;
}

Application::Application() : instance_(GetModuleHandleW(nullptr))
{
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
}

Application::~Application()
{
    if (oleStarted_) OleUninitialize();
}

void Application::StartOle()
{
    if (!oleStarted_) oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
}

bool Application::DispatchOne(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // Tab and arrow keys move between the controls, as in any dialog.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // While no control has the keyboard focus (disabling the one that had
    // it takes it away), the system sends the window its keys as system
    // keys, which the dialog keys leave alone: Esc, without Alt, is then
    // the window's Cancel all the same.
    constexpr LPARAM kAltDown = LPARAM(1) << 29;
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_ESCAPE && !(msg.lParam & kAltDown) && root &&
        msg.hwnd == root) {
        SendMessageW(root, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return true;
    }
    if (root && IsDialogMessageW(root, &msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

int Application::Run()
{
    MSG msg;
    while (!terminated_) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchOne(msg);
            continue;
        }
        Fire(onIdle);
        if (terminated_) break;
        WaitMessage();
    }
    return 0;
}

void Application::ProcessMessages()
{
    // The messages stamped up to the call, then one more: what the system
    // makes as it is asked (a timer fallen due, a paint) is stamped when
    // taken. A timer whose handler outlasts its period, as a marquee's does
    // on a busy machine, is due again each time the queue is looked at, so
    // a pump that waited for an empty queue would never return, and a wait
    // would never look at what it waits for.
    const DWORD start = GetTickCount();
    MSG msg;
    while (!terminated_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchOne(msg);
        if (LONG(msg.time - start) > 0) break;  // a difference, so that the counter may wrap
    }
}

void Application::Terminate()
{
    if (!terminated_) PostQuitMessage(0);
}

void Application::ShowException(const std::exception& error)
{
    Ask(error.what(), title_, MB_OK | MB_ICONERROR);
}

int Application::Ask(const std::string& text, const std::string& caption, UINT flags)
{
    HWND owner = mainWindow_ && IsWindowVisible(mainWindow_) ? mainWindow_ : nullptr;
    return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags | MB_SETFOREGROUND);
}

void Application::SetScreenCursor(HCURSOR cursor)
{
    screenCursor_ = cursor;
    if (cursor) {
        SetCursor(cursor);
    } else {
        POINT p;
        GetCursorPos(&p);
        SetCursorPos(p.x, p.y);  // makes the window under the pointer set its own shape
    }
}

}  // namespace ui
