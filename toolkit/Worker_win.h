// The base of every worker thread: slow work (decompression, transfers)
// runs on its own thread while the window thread waits and keeps answering.
//
// The thread is created suspended and started by the concrete class once it
// is fully built, so a worker never runs half constructed. Execute never lets
// an exception escape: what it raises is handed to OnUnexpectedError, and the
// done mark is set after every end. A concrete class whose Execute uses its
// own members calls StopAndJoin in its destructor, since those members go
// before the base's destructor runs. Execute must not send messages to the
// window thread: a closing program joins the worker without handling any.
#pragma once
#include <windows.h>

#include <atomic>

#include "toolkit/Handles_win.h"

namespace ui {

class Worker {
public:
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Requests a stop and waits for the thread; a worker never started is discarded unrun.
    virtual ~Worker();

    // Starts a worker created suspended; later calls do nothing.
    void Start();
    // Asks the worker to stop: sets the stop flag and calls OnStopRequested.
    // Any thread may call it, any number of times.
    void RequestStop();
    bool StopRequested() const { return stop_.load(std::memory_order_acquire); }
    // The done mark: set by the worker as its last act, after success as after failure.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The thread's handle, signalled once the thread has ended.
    HANDLE ThreadHandle() const { return thread_.Get(); }

    // For the window thread: starts the worker and waits for its end while
    // the window keeps answering. When the program closes meanwhile, the
    // worker is stopped and joined before ui::Abandoned leaves. With a
    // grace time the window thread first waits that long for the worker
    // alone, so work that ends quickly costs no round of repaints; the
    // window still answers within the grace time.
    void RunWithMessages(DWORD graceMs = 0);

protected:
    // Creates the thread, suspended; raises ui::Error when the system refuses.
    Worker();

    virtual void Execute() = 0;
    // Called on the requesting thread, after the stop flag is set: a worker
    // blocked in a system call unblocks it here (a transfer cancels itself).
    virtual void OnStopRequested() {}
    // Called on the worker thread with the exception that left Execute still
    // in flight (std::current_exception works); must not raise.
    virtual void OnUnexpectedError() noexcept {}

    void SetDoneMark() noexcept { done_.store(true, std::memory_order_release); }
    // The stop flag itself, for loops that test it between steps.
    std::atomic<bool>& StopFlag() { return stop_; }
    // Requests a stop and waits for the thread to end (starting a never
    // started one only to discard it).
    void StopAndJoin() noexcept;

private:
    static DWORD WINAPI ThreadProc(void* self);
    void Run() noexcept;

    KernelHandle thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> discard_{false};  // set when a worker is freed before it ever ran
};

}  // namespace ui
