// The window thread's waits: they end when they should, keep the window
// answering meanwhile, and give up with ui::Abandoned once the main window has
// been closed; the dispatcher swallows that without a word.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/win/window_support.h"
#include "toolkit/Application_win.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Wait_win.h"

namespace {

using wintest::ChildChecks;
using wintest::MainWindow;
using wintest::Pinger;
using wintest::ProbeWindow;

ui::KernelHandle NewEvent()
{
    return ui::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

TEST(WaitWithMessages, EndsWhenTheObjectIsSignalledAndAnswersTheWindowMeanwhile)
{
    ProbeWindow window;
    const ui::KernelHandle event = NewEvent();
    Pinger pinger(window.Handle());
    std::thread setter([&] {
        while (window.answeredInside < 3) Sleep(5);
        SetEvent(event.Get());
    });
    window.inside = true;
    const bool signalled = ui::WaitWithMessages(event.Get());
    window.inside = false;
    setter.join();
    pinger.Stop();
    EXPECT_TRUE(signalled);
    EXPECT_GE(window.answeredInside.load(), 3);
    EXPECT_EQ(pinger.Answered(), pinger.Sent());
}

TEST(WaitWithMessages, TimeOutsAndObjectsAlreadySignalled)
{
    const ui::KernelHandle unset = NewEvent();
    const ui::KernelHandle set = NewEvent();
    SetEvent(set.Get());
    const struct {
        const char* name;
        HANDLE object;
        DWORD timeout;
        bool result;
    } cases[] = {
        {"signalled, no time", set.Get(), 0, true},      {"signalled, long time", set.Get(), 60000, true},
        {"unsignalled, no time", unset.Get(), 0, false}, {"unsignalled, short time", unset.Get(), 120, false},
        {"a plain delay", nullptr, 120, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD before = GetTickCount();
        EXPECT_EQ(ui::WaitWithMessages(c.object, c.timeout), c.result);
        if (!c.result) {
            EXPECT_GE(GetTickCount() - before, c.timeout);
        }
    }
}

TEST(DelayWithMessages, LastsMoreThanTheCountAndHandlesPostedMessages)
{
    ProbeWindow window;
    for (const uint32_t count : {0u, 1u, 40u, 250u}) {
        SCOPED_TRACE(count);
        // Sent from the queue during the delay: a posted message needs the loop.
        PostMessageA(window.Handle(), wintest::kPing, 0, 0);
        window.answeredInside = 0;
        window.inside = true;
        const DWORD before = GetTickCount();
        ui::DelayWithMessages(count);
        const DWORD elapsed = GetTickCount() - before;
        window.inside = false;
        EXPECT_GT(elapsed, count);
        EXPECT_EQ(window.answeredInside.load(), 1);
    }
}

// A thread timer whose handler outlasts its period, as a marquee's does on a
// busy machine: it is due again whenever the queue is looked at, so the
// queue is never empty. It stops itself after `limit` turns, so that a pump
// that waited for an empty queue ends, and fails, rather than hangs.
class SlowTimer {
public:
    explicit SlowTimer(int limit)
    {
        turns = 0;
        limit_ = limit;
        id_ = SetTimer(nullptr, 0, 10, &Turn);
    }
    ~SlowTimer() { KillTimer(nullptr, id_); }
    SlowTimer(const SlowTimer&) = delete;
    SlowTimer& operator=(const SlowTimer&) = delete;

    static inline std::atomic<int> turns{0};

private:
    static void CALLBACK Turn(HWND, UINT, UINT_PTR id, DWORD)
    {
        Sleep(30);
        if (++turns >= limit_) KillTimer(nullptr, id);
    }
    static inline int limit_ = 0;
    UINT_PTR id_ = 0;
};

TEST(MessagePump, ATimerAlwaysDueNeitherHoldsThePumpNorHidesTheObject)
{
    constexpr int kLimit = 60;
    {
        SlowTimer timer(kLimit);
        Sleep(50);  // due
        ui::Application::Get().ProcessMessages();
        EXPECT_GE(SlowTimer::turns.load(), 1);
        EXPECT_LE(SlowTimer::turns.load(), 3) << "the pump went on while the timer kept falling due";
    }
    {
        SlowTimer timer(kLimit);
        const ui::KernelHandle event = NewEvent();
        std::atomic<int> turnsAtSet{0};
        std::thread setter([&] {
            while (SlowTimer::turns < 3) Sleep(5);
            SetEvent(event.Get());
            // Counted after the event, so that a setter kept waiting for the
            // processor between the two cannot make the wait look slow.
            turnsAtSet = SlowTimer::turns.load();
        });
        const bool signalled = ui::WaitWithMessages(event.Get(), 60000);
        const int turnsAfterSet = SlowTimer::turns - turnsAtSet;
        setter.join();
        EXPECT_TRUE(signalled);
        EXPECT_LE(turnsAfterSet, 4) << "the wait saw its object only once the timer had stopped";
    }
}

// Shows a box, or not, and says which: a watcher closes any box that the
// call opens on this thread.
bool GuardShowsABox(const std::function<void()>& handler)
{
    std::atomic<bool> stop{false}, seen{false};
    const DWORD self = GetCurrentThreadId();
    std::thread watcher([&] {
        while (!stop) {
            HWND box = FindWindowA("#32770", nullptr);
            if (box && GetWindowThreadProcessId(box, nullptr) == self) {
                seen = true;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
            }
            Sleep(10);
        }
    });
    ui::Application::Get().Guard(handler);
    stop = true;
    watcher.join();
    return seen;
}

TEST(Guard, AnAbandonedHandlerEndsSilently)
{
    EXPECT_FALSE(GuardShowsABox([] { throw ui::Abandoned{}; }));
    EXPECT_FALSE(GuardShowsABox([] { ui::Application::Get().ProcessMessages(); }));
    // The watcher sees the box of an ordinary error, so its silence above means something.
    EXPECT_TRUE(GuardShowsABox([] { throw std::runtime_error("shown"); }));
}

// ---- closing the main window during a wait (each in a process of its own) ----

TEST(WaitWithMessagesDeathTest, ClosingTheMainWindowAbandonsTheWait)
{
    EXPECT_EXIT(
        {
            ChildChecks checks;
            MainWindow window;
            const ui::KernelHandle never = NewEvent();
            window.CloseWhen([] { return true; });
            try {
                ui::WaitWithMessages(never.Get());
                checks.Expect(false, "the wait returned");
            } catch (const ui::Abandoned&) {
                checks.Expect(window.closeHandlerRan, "the close handler had not run");
                checks.Expect(!IsWindowVisible(window.Handle()), "the window was not hidden");
                checks.Expect(IsWindow(window.Handle()), "the window was destroyed under the wait");
            }
            // Any later wait gives up at once.
            try {
                ui::WaitWithMessages(nullptr, 0);
                checks.Expect(false, "a later wait returned");
            } catch (const ui::Abandoned&) {
            }
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DelayWithMessagesDeathTest, ClosingTheMainWindowAbandonsTheDelay)
{
    EXPECT_EXIT(
        {
            ChildChecks checks;
            MainWindow window;
            window.CloseWhen([] { return true; });
            try {
                ui::DelayWithMessages(60000);
                checks.Expect(false, "the delay ran to its end");
            } catch (const ui::Abandoned&) {
                checks.Expect(window.closeHandlerRan, "the close handler had not run");
            }
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
