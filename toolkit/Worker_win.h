// The base of every worker thread: slow work (decompression, transfers)
// runs on its own thread while the window thread waits and keeps answering.
//
// A worker is made only as ui::Joined<ConcreteWorker> (the concrete classes
// keep their constructors protected): Joined starts the thread once the
// whole object is built, if the worker asked for that, and joins it before
// any part of the object goes, so Execute never runs on a half-built or
// half-destroyed worker and no class has to remember to join. Execute never
// lets an exception escape: what it raises is handed to OnUnexpectedError,
// and the done mark is set after every end. Execute must not send messages
// to the window thread: a closing program joins the worker without handling
// any.
#pragma once
#include <windows.h>

#include <atomic>
#include <utility>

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
    // Asks for the thread to start as soon as the whole worker is built.
    void StartOnceBuilt() { startOnceBuilt_ = true; }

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
    template <class W>
    friend class Joined;

    static DWORD WINAPI ThreadProc(void* self);
    void Run() noexcept;

    KernelHandle thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> discard_{false};  // set when a worker is freed before it ever ran
    bool startOnceBuilt_ = false;
};

// The one way to make a worker: the concrete class W, started once built
// (when W asked for it) and joined before W's destructor runs.
template <class W>
class Joined final : public W {
public:
    template <class... Args>
    explicit Joined(Args&&... args) : W(std::forward<Args>(args)...)
    {
        if (this->startOnceBuilt_) this->Start();
    }
    ~Joined() override { this->StopAndJoin(); }
    Joined(const Joined&) = delete;
    Joined& operator=(const Joined&) = delete;
};

}  // namespace ui
