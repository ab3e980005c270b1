#include "toolkit/Wait_win.h"

#include "toolkit/Application_win.h"

namespace ui {

namespace {

// The longest single sleep; a longer wait simply takes several turns.
constexpr DWORD kLongestSleep = 0x7FFFFFFF;

// Handles the pending messages and gives up when they closed the program.
void HandleMessages(Application& app)
{
    app.ProcessMessages();
    if (app.Terminated()) throw Abandoned{};
}

bool IsSignalled(HANDLE object)
{
    return object && WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
}

}  // namespace

bool WaitWithMessages(HANDLE object, DWORD timeoutMs)
{
    Application& app = Application::Get();
    const DWORD start = GetTickCount();
    for (;;) {
        HandleMessages(app);
        if (IsSignalled(object)) return true;
        DWORD sleep = kLongestSleep;
        if (timeoutMs != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= timeoutMs) return false;
            sleep = timeoutMs - elapsed;
        }
        // MWMO_INPUTAVAILABLE wakes for messages that arrived before this
        // call too, so none waits unhandled while the thread sleeps.
        MsgWaitForMultipleObjectsEx(object ? 1 : 0, object ? &object : nullptr, sleep, QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

void DelayWithMessages(uint32_t milliseconds)
{
    Application& app = Application::Get();
    const DWORD start = GetTickCount();
    for (;;) {
        HandleMessages(app);
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed > milliseconds) return;
        const DWORD remaining = milliseconds - elapsed;
        // One tick more than what remains, since the end is strictly after the count.
        WaitWithMessages(nullptr, remaining >= kLongestSleep ? kLongestSleep : remaining + 1);
    }
}

}  // namespace ui
