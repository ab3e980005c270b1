#include "toolkit/Worker_win.h"

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/SysError_win.h"
#include "toolkit/Wait_win.h"

namespace ui {

Worker::Worker()
{
    thread_.Reset(CreateThread(nullptr, 0, &Worker::ThreadProc, this, CREATE_SUSPENDED, nullptr));
    if (!thread_) throw Error(FormatText("Thread creation error: %s", {SysErrorMessage(GetLastError())}));
}

Worker::~Worker()
{
    StopAndJoin();
}

void Worker::Start()
{
    if (!started_.exchange(true)) ResumeThread(thread_.Get());
}

void Worker::RequestStop()
{
    stop_.store(true, std::memory_order_release);
    OnStopRequested();
}

void Worker::StopAndJoin() noexcept
{
    if (!started_.exchange(true)) {
        discard_ = true;
        ResumeThread(thread_.Get());
    } else if (!IsDone()) {
        try {
            RequestStop();
        } catch (...) {
            // The stop flag is set; the worker sees it between its steps.
        }
    }
    WaitForSingleObject(thread_.Get(), INFINITE);
}

void Worker::RunWithMessages(DWORD graceMs)
{
    Start();
    try {
        if (graceMs && WaitForSingleObject(thread_.Get(), graceMs) == WAIT_OBJECT_0) return;
        WaitWithMessages(thread_.Get());
    } catch (...) {
        // The worker may be using what its creator is about to unwind.
        StopAndJoin();
        throw;
    }
}

DWORD WINAPI Worker::ThreadProc(void* self)
{
    static_cast<Worker*>(self)->Run();
    return 0;
}

void Worker::Run() noexcept
{
    if (discard_) return;
    try {
        Execute();
    } catch (...) {
        OnUnexpectedError();
    }
    SetDoneMark();
}

}  // namespace ui
