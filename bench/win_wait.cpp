// Benchmark (a report, not a test): what the window thread costs while it
// waits. Prints the wall time and the thread's CPU time of a two-second
// delay, of a wait for an event set after two seconds, and of a fetch whose
// server answers after two seconds, each while another thread keeps sending
// the window messages.
//
//   win_wait
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "bench/BenchSupport_win.h"
#include "driver/HttpServer_win.h"
#include "main/net/FetchWorker_win.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Wait_win.h"

namespace {

constexpr DWORD kWaitMs = 2000;

LRESULT CALLBACK Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs `wait` on this thread while a window of this thread gets a message every 20 ms.
void Measure(const char* name, const std::function<void()>& wait)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Answer;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VelorinWaitBench";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("VelorinWaitBench", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<int> answered{0};
    std::thread sender([&] {
        while (!stop) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutA(window, WM_APP, 0, 0, SMTO_NORMAL, 5000, &result)) ++answered;
            Sleep(20);
        }
        finished = true;
    });
    const DWORD start = GetTickCount();
    const double cpu = bench::ThreadCpuMs();
    wait();
    const double cpuMs = bench::ThreadCpuMs() - cpu;
    const DWORD wallMs = GetTickCount() - start;
    stop = true;
    // The sender may be inside a send: answer until it has finished.
    while (!finished) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
    }
    sender.join();
    DestroyWindow(window);
    std::printf("%-36s %8lu ms wall %8.1f ms CPU %6d messages answered\n", name, wallMs, cpuMs, answered.load());
}

}  // namespace

int main()
{
    Measure("DelayWithMessages(2000)", [] { ui::DelayWithMessages(kWaitMs); });

    Measure("WaitWithMessages(event set at 2 s)", [] {
        const ui::KernelHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        std::thread setter([&] {
            Sleep(kWaitMs);
            SetEvent(event.Get());
        });
        ui::WaitWithMessages(event.Get());
        setter.join();
    });

    e2e::HttpServer server;
    e2e::HttpServer::Response late;
    late.body = std::string(1 << 20, 'x');
    late.delayMs = kWaitMs;
    server.Respond("/late", late);
    Measure("FetchWithMessages(answer at 2 s)", [&] {
        std::string body;
        if (velorin::FetchWithMessages(server.Url("/late"), 2 << 20, body) != ui::WorkEnd::Done)
            std::printf("the fetch failed\n");
    });
    return 0;
}
