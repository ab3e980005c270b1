#include "toolkit/Wait_win.h"

#include "toolkit/Application_win.h"

namespace ui {

namespace {

// The longest single sleep; a longer wait simply takes several turns.
constexpr DWORD kLongestSleep = 0x7FFFFFFF;

bool IsSignalled(HANDLE object)
{
    return object && WaitForSingleObject(object, 0) == WAIT_OBJECT_0;
}

}  // namespace

void HandleMessages()
{
    Application& app = Application::Get();
    app.ProcessMessages();
    if (app.Terminated()) throw Abandoned{};
}

bool WaitWithMessages(HANDLE object, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        HandleMessages();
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
    const DWORD start = GetTickCount();
    for (;;) {
        HandleMessages();
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed > milliseconds) return;
        const DWORD remaining = milliseconds - elapsed;
        // One tick more than what remains, since the end is strictly after the count.
        WaitWithMessages(nullptr, remaining >= kLongestSleep ? kLongestSleep : remaining + 1);
    }
}

}  // namespace ui
