// The application object of a program: title, message loop, nested message
// processing, the standard error box and the screen pointer. One per process.
#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "toolkit/Error.h"

namespace ui {

class Application {
public:
    static Application& Get();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Title of the taskbar button and of the program's own message boxes.
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& Title() const { return title_; }

    HINSTANCE Instance() const { return instance_; }
    HWND MainWindow() const { return mainWindow_; }
    void SetMainWindow(HWND window) { mainWindow_ = window; }

    // Runs the message loop until the main window has been closed.
    int Run();
    // Handles the pending messages once, then returns (nested loops); a
    // message that came or fell due during the call may wait for the next.
    void ProcessMessages();
    // True once the message loop has taken the quit message: the main window
    // has been closed and nested waits must give up (ui::Abandoned).
    bool Terminated() const { return terminated_; }
    void Terminate();

    // Called each time the message loop has emptied the queue, before it
    // sleeps until the next message.
    std::function<void()> onIdle;

    // Standard error box: the message, the title, the error icon.
    void ShowException(const std::exception& error);
    // Plain message box: the title, one OK button, no icon.
    int Ask(const std::string& text, const std::string& caption, UINT flags);

    // Runs an event handler; an error that leaves it is shown, never thrown
    // into the system's window procedure. A handler abandoned because the
    // program is closing ends silently.
    template <class F>
    void Guard(F&& handler)
    {
        try {
            handler();
        } catch (const Abandoned&) {
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowException(std::runtime_error("Unexpected error"));
        }
    }

    // Runs an event handler, when one is set, under Guard and returns what it
    // returned (a value-initialised result when none is set or it raised).
    // It runs a copy: a handler may replace itself while it runs (assign a new
    // function to the member that holds it), which would otherwise destroy
    // the very closure being executed.
    template <class Result, class... Args>
    Result Fire(const std::function<Result(Args...)>& handler, std::type_identity_t<Args>... args)
    {
        if constexpr (std::is_void_v<Result>) {
            if (!handler) return;
            const auto copy = handler;
            Guard([&] { copy(args...); });
        } else {
            Result result{};
            if (!handler) return result;
            const auto copy = handler;
            Guard([&] { result = copy(args...); });
            return result;
        }
    }

    // Pointer shape for the whole program (the busy pointer); nullptr when
    // every window shows its own.
    HCURSOR ScreenCursor() const { return screenCursor_; }
    void SetScreenCursor(HCURSOR cursor);

    // OLE on the window thread, for the handlers whose system calls use COM
    // objects of the shell; started at the first call, ended with the program.
    void StartOle();

private:
    Application();
    ~Application();
    bool DispatchOne(MSG& msg);

    std::string title_;
    HINSTANCE instance_ = nullptr;
    HWND mainWindow_ = nullptr;
    bool terminated_ = false;
    HCURSOR screenCursor_ = nullptr;
    bool oleStarted_ = false;
};

}  // namespace ui
