#include "toolkit/Worker_win.h"

#include <objbase.h>

#include <memory>
#include <mutex>
#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/SysError_win.h"
#include "toolkit/Wait_win.h"

namespace ui {

// One of the process's worker threads. It waits for a worker, runs it, puts
// itself back among the idle threads and only then signals the worker's end,
// so the thread is free again by the time its last worker's owner goes on.
class WorkerThread {
public:
    // A thread ready for `first`, or ui::Error when the system refuses one.
    static void StartWith(Worker& first);
    // Hands `worker` to an idle thread; false when none is idle.
    static bool Resume(Worker& worker);

private:
    WorkerThread() = default;
    static DWORD WINAPI ThreadProc(void* self);
    void Loop();

    KernelHandle wake_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    Worker* next_ = nullptr;  // written before wake_ is set, read after
};

namespace {

// What a refused thread, or a refused event for one, raises.
Error ThreadCreationError()
{
    return Error(FormatText("Thread creation error: %s", {SysErrorMessage(GetLastError())}));
}

// The idle threads. Never freed: threads still waiting when the process
// ends are ended with it, and nothing must run a destructor under them.
struct IdleThreads {
    std::mutex lock;
    std::vector<WorkerThread*> threads;
};

IdleThreads& Idle()
{
    static IdleThreads* idle = new IdleThreads;
    return *idle;
}

}  // namespace

void WorkerThread::StartWith(Worker& first)
{
    auto thread = std::unique_ptr<WorkerThread>(new WorkerThread);
    if (!thread->wake_) throw ThreadCreationError();
    thread->next_ = &first;
    const KernelHandle handle(CreateThread(nullptr, 0, &WorkerThread::ThreadProc, thread.get(), 0, nullptr));
    if (!handle) throw ThreadCreationError();
    // The thread owns itself from now on: it lives as long as the process.
    thread.release();
}

bool WorkerThread::Resume(Worker& worker)
{
    WorkerThread* thread = nullptr;
    {
        std::lock_guard<std::mutex> hold(Idle().lock);
        if (Idle().threads.empty()) return false;
        thread = Idle().threads.back();
        Idle().threads.pop_back();
    }
    thread->next_ = &worker;
    SetEvent(thread->wake_.Get());
    return true;
}

namespace {
thread_local bool onWorkerThread = false;
thread_local bool inApartment = false;
}  // namespace

bool StayInMultithreadedApartment()
{
    // Entered at the first need only: a worker that decodes nothing (a
    // transfer, the update check at start) never loads COM.
    if (onWorkerThread && !inApartment)
        inApartment = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE));
    return inApartment;
}

DWORD WINAPI WorkerThread::ThreadProc(void* self)
{
    onWorkerThread = true;
    static_cast<WorkerThread*>(self)->Loop();
    return 0;
}

void WorkerThread::Loop()
{
    for (;;) {
        Worker& worker = *next_;
        next_ = nullptr;
        worker.Run();
        const HANDLE ended = worker.ended_.Get();
        {
            std::lock_guard<std::mutex> hold(Idle().lock);
            Idle().threads.push_back(this);
        }
        // The worker may be gone as soon as this returns.
        SetEvent(ended);
        WaitForSingleObject(wake_.Get(), INFINITE);
    }
}

Worker::Worker() : ended_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!ended_) throw ThreadCreationError();
}

Worker::~Worker()
{
    StopAndJoin();
}

void Worker::Start()
{
    if (started_.exchange(true)) return;
    try {
        if (!WorkerThread::Resume(*this)) WorkerThread::StartWith(*this);
    } catch (...) {
        started_ = false;
        throw;
    }
}

void Worker::RequestStop()
{
    stop_.store(true, std::memory_order_release);
    OnStopRequested();
}

void Worker::StopAndJoin() noexcept
{
    if (!started_.exchange(true)) {
        // Never handed to a thread: nothing runs it, nothing to wait for.
        SetEvent(ended_.Get());
        return;
    }
    if (!IsDone()) {
        try {
            RequestStop();
        } catch (...) {
            // The stop flag is set; the worker sees it between its steps.
        }
    }
    WaitForSingleObject(ended_.Get(), INFINITE);
}

void Worker::RunWithMessages(DWORD graceMs)
{
    RunAnswering(nullptr, nullptr, UserMayStop::No, graceMs);
}

bool Worker::RunWatched(WorkProgress& progress, ProgressWatch* watch, UserMayStop userMayStop, DWORD graceMs)
{
    return RunAnswering(&progress, watch, userMayStop, graceMs);
}

bool Worker::RunAnswering(WorkProgress* progress, ProgressWatch* watch, UserMayStop userMayStop, DWORD graceMs)
{
    // How often a watch hears of the work: ten times a second at most.
    constexpr DWORD kUpdateMs = 100;
    Start();
    struct Ending {
        ProgressWatch* watch;
        ~Ending()
        {
            if (watch) watch->End();
        }
    } ending{watch};
    if (watch)
        watch->Begin(*progress,
                     userMayStop == UserMayStop::Yes ? std::function<void()>([this] { RequestStop(); }) : nullptr);
    try {
        if (graceMs && WaitForSingleObject(ended_.Get(), graceMs) == WAIT_OBJECT_0) return StopRequested();
        while (!WaitWithMessages(ended_.Get(), watch ? kUpdateMs : INFINITE)) watch->Update();
    } catch (...) {
        // The worker may be using what its creator is about to unwind.
        StopAndJoin();
        throw;
    }
    return StopRequested();
}

void Worker::Run() noexcept
{
    try {
        Execute();
    } catch (...) {
        OnUnexpectedError();
    }
    SetDoneMark();
}

}  // namespace ui
