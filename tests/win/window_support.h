// Pieces of the tests of the window thread's waits: a window that counts the
// messages it answered while a call was in progress, a thread that keeps
// sending it messages, the application's main window closed the way the user
// closes it, and the end of a death test's child process.
//
// Closing the main window ends the application object's loops for good, so
// every test that closes it runs as a death test, in a process of its own.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"

namespace wintest {

constexpr UINT kPing = WM_APP + 11;
constexpr LRESULT kPingAnswer = 42;

// A plain window of the calling thread; counts the pings it answers while
// `inside` is set.
class ProbeWindow {
public:
    ProbeWindow()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &ProbeWindow::Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VelorinWaitProbe";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("VelorinWaitProbe", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, LONG_PTR(this));
    }
    ~ProbeWindow() { DestroyWindow(window_); }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    HWND Handle() const { return window_; }

    std::atomic<bool> inside{false};
    std::atomic<int> answeredInside{0};

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == kPing) {
            auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (self && self->inside) ++self->answeredInside;
            return kPingAnswer;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

// Keeps sending pings to a window from a thread of its own, every 10 ms,
// until stopped; counts the answers.
class Pinger {
public:
    explicit Pinger(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  DWORD_PTR result = 0;
                  ++sent_;
                  // Generous: this only keeps a broken wait from hanging the test.
                  if (SendMessageTimeoutA(window, kPing, 0, 0, SMTO_NORMAL, 60000, &result) && result == kPingAnswer)
                      ++answered_;
                  Sleep(10);
              }
              finished_ = true;
          })
    {
    }
    ~Pinger() { Stop(); }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    // Answers messages until the thread, which may be inside a send, has ended.
    void Stop()
    {
        stop_ = true;
        while (!finished_) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(1);
        }
        if (thread_.joinable()) thread_.join();
    }
    int Sent() const { return sent_; }
    int Answered() const { return answered_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> sent_{0};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

// The application's main window, shown. CloseWhen posts it the close message
// from another thread, as the close button does, once `ready` holds.
class MainWindow {
public:
    MainWindow()
    {
        ui::FormStyle style;
        style.className = "VelorinWaitMain";
        style.caption = "main";
        style.clientWidth = 200;
        style.clientHeight = 100;
        form_.CreateForm(style);
        form_.onClose = [this] { closeHandlerRan = true; };
        ui::Application::Get().SetMainWindow(form_.Handle());
        form_.Show();
    }
    ~MainWindow()
    {
        if (closer_.joinable()) closer_.join();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return form_.Handle(); }

    void CloseWhen(std::function<bool()> ready)
    {
        HWND window = Handle();
        closer_ = std::thread([window, ready] {
            while (!ready()) Sleep(5);
            PostMessageA(window, WM_CLOSE, 0, 0);
        });
    }

    std::atomic<bool> closeHandlerRan{false};

private:
    ui::Form form_;
    std::thread closer_;
};

// Collects what went wrong in a death test's child, which cannot report
// through the test's own checks, and ends the child: code 0 when nothing did.
class ChildChecks {
public:
    void Expect(bool condition, const std::string& what)
    {
        if (!condition) problems_ += what + "\n";
    }
    [[noreturn]] void Exit()
    {
        std::fputs(problems_.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(problems_.empty() ? 0 : 1);
    }

private:
    std::string problems_;
};

}  // namespace wintest
