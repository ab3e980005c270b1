// The base of every worker: slow work (decompression, transfers, decoding)
// runs on a thread of its own while the window thread waits and keeps
// answering.
//
// The threads are the process's, kept for the next worker once one ends:
// starting a thread is dear under some systems (every loaded library is told
// of it), and a program that fetches a page, then a picture, then the next
// page would pay it at each step. A worker that starts while every kept
// thread is busy (an update check during a Go) gets a new one, so no worker
// ever waits for another. A thread that once needs COM stays in the
// multithreaded apartment for its whole life, which keeps the apartment, and
// what was made in it, alive from one worker to the next.
//
// A worker is made only as ui::Joined<ConcreteWorker> (the concrete classes
// keep their constructors protected): Joined starts the work once the whole
// object is built, if the worker asked for that, and joins it before any
// part of the object goes, so Execute never runs on a half-built or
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
#include "toolkit/Progress.h"

namespace ui {

// Whether the user may stop a worker that the window watches (a download
// may be stopped; the update's decompression runs to its end).
enum class UserMayStop : bool { No, Yes };

class Worker {
public:
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Requests a stop and waits for the thread; a worker never started is discarded unrun.
    virtual ~Worker();

    // Hands the work to a thread; later calls do nothing. Raises ui::Error
    // when the system refuses a new thread (the worker is then unstarted).
    void Start();
    // Asks the worker to stop: sets the stop flag and calls OnStopRequested.
    // Any thread may call it, any number of times.
    void RequestStop();
    bool StopRequested() const { return stop_.load(std::memory_order_acquire); }
    // The done mark: set by the worker as its last act, after success as after failure.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Signalled once the work has ended (or, for a worker never started,
    // once it is discarded): the worker's thread no longer touches it.
    HANDLE EndHandle() const { return ended_.Get(); }

    // For the window thread: starts the worker and waits for its end while
    // the window keeps answering. When the program closes meanwhile, the
    // worker is stopped and joined before ui::Abandoned leaves. With a
    // grace time the window thread first waits that long for the worker
    // alone, so work that ends quickly costs no round of repaints; the
    // window still answers within the grace time.
    void RunWithMessages(DWORD graceMs = 0);
    // The same, telling `watch` (when given) that the work began, about ten
    // times a second how it goes, and that it ended; the watch may stop the
    // worker meanwhile when the user may. True when a stop was requested
    // before the worker ended (the user's, or the program's close).
    bool RunWatched(WorkProgress& progress, ProgressWatch* watch, UserMayStop userMayStop, DWORD graceMs = 0);

protected:
    // Raises ui::Error when the system has no event for the end.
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
    // Requests a stop and waits for the work to end (a never started worker
    // is only marked as discarded).
    void StopAndJoin() noexcept;

private:
    template <class W>
    friend class Joined;

    friend class WorkerThread;

    // On the worker's thread: Execute, then the done mark. The end is
    // signalled by the thread, after its last use of the worker.
    void Run() noexcept;
    // The window thread's side of both runs above, with or without a watch.
    bool RunAnswering(WorkProgress* progress, ProgressWatch* watch, UserMayStop userMayStop, DWORD graceMs);

    KernelHandle ended_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> started_{false};
    bool startOnceBuilt_ = false;
};

// On a worker's thread: enters the multithreaded COM apartment, at the
// first call, for the thread's whole life (never left), and says whether the
// thread is in it. Elsewhere: false, and nothing entered.
bool StayInMultithreadedApartment();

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
