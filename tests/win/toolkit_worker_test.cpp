// The worker base: a worker never lets an exception escape and always sets
// its done mark, a stop request reaches a worker blocked in a call, the
// destructor stops and joins a running worker, the window thread keeps
// answering while it runs one, up to the closing of the program, and the
// threads are kept for the next worker without making one wait for another.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include "tests/win/window_support.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Worker_win.h"

namespace {

using wintest::ChildChecks;
using wintest::MainWindow;
using wintest::Pinger;
using wintest::ProbeWindow;

// What a probe worker saw; outlives the worker.
struct Seen {
    std::atomic<bool> ran{false};
    std::atomic<DWORD> thread{0};
    std::atomic<bool> stopNoticed{false};
    std::atomic<bool> unexpectedError{false};
};

// Blocks in a system wait, the way a transfer blocks in a call, until its
// stop request sets the event that unblocks it; or runs for `workMs`, or raises.
class ProbeWorkerBody : public ui::Worker {
public:
    enum class Action { WaitForStop, Work, Raise, RaiseNonStandard };

protected:
    ProbeWorkerBody(Seen& seen, Action action, DWORD workMs = 0) : seen_(seen), action_(action), workMs_(workMs) {}

    void Execute() override
    {
        seen_.thread = GetCurrentThreadId();
        seen_.ran = true;
        switch (action_) {
            case Action::WaitForStop:
                WaitForSingleObject(unblock_.Get(), INFINITE);
                seen_.stopNoticed = StopRequested();
                return;
            case Action::Work:
                Sleep(workMs_);
                return;
            case Action::Raise:
                throw std::runtime_error("fault");
            case Action::RaiseNonStandard:
                throw 7;
        }
    }
    void OnStopRequested() override { SetEvent(unblock_.Get()); }
    void OnUnexpectedError() noexcept override { seen_.unexpectedError = true; }

private:
    Seen& seen_;
    const Action action_;
    const DWORD workMs_;
    ui::KernelHandle unblock_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};
using ProbeWorker = ui::Joined<ProbeWorkerBody>;

TEST(Worker, AnExceptionNeverEscapesAndTheDoneMarkIsSetAfterEveryEnd)
{
    const struct {
        const char* name;
        ProbeWorker::Action action;
        bool unexpectedError;
    } cases[] = {
        {"returns", ProbeWorker::Action::Work, false},
        {"raises a std::exception", ProbeWorker::Action::Raise, true},
        {"raises something else", ProbeWorker::Action::RaiseNonStandard, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        ProbeWorker worker(seen, c.action);
        EXPECT_FALSE(worker.IsDone());
        worker.Start();
        ASSERT_EQ(WaitForSingleObject(worker.EndHandle(), 10000), WAIT_OBJECT_0);
        EXPECT_TRUE(worker.IsDone());
        EXPECT_EQ(seen.unexpectedError.load(), c.unexpectedError);
    }
}

TEST(Worker, TheNextWorkerRunsOnTheSameThread)
{
    Seen first, second;
    {
        ProbeWorker worker(first, ProbeWorker::Action::Work, 0);
        worker.Start();
        ASSERT_EQ(WaitForSingleObject(worker.EndHandle(), 10000), WAIT_OBJECT_0);
    }
    {
        ProbeWorker worker(second, ProbeWorker::Action::Work);
        worker.Start();
        ASSERT_EQ(WaitForSingleObject(worker.EndHandle(), 10000), WAIT_OBJECT_0);
    }
    EXPECT_NE(first.thread.load(), GetCurrentThreadId());
    EXPECT_EQ(second.thread.load(), first.thread.load()) << "a new thread for every worker";
}

// A worker that starts while another runs (a Go during an update check) runs
// at once on a thread of its own, and both end when asked.
TEST(Worker, AWorkerStartedWhileAnotherRunsNeverWaitsForIt)
{
    Seen blocked, quick;
    ProbeWorker first(blocked, ProbeWorker::Action::WaitForStop);
    first.Start();
    while (!blocked.ran) Sleep(1);
    ProbeWorker second(quick, ProbeWorker::Action::Work);
    second.Start();
    ASSERT_EQ(WaitForSingleObject(second.EndHandle(), 10000), WAIT_OBJECT_0) << "waited for the running worker";
    EXPECT_NE(quick.thread.load(), blocked.thread.load());
    EXPECT_EQ(WaitForSingleObject(first.EndHandle(), 0), DWORD(WAIT_TIMEOUT));
    first.RequestStop();
    ASSERT_EQ(WaitForSingleObject(first.EndHandle(), 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(blocked.stopNoticed);
}

TEST(Worker, AStopRequestReachesAWorkerBlockedInACall)
{
    Seen seen;
    ProbeWorker worker(seen, ProbeWorker::Action::WaitForStop);
    worker.Start();
    while (!seen.ran) Sleep(1);
    EXPECT_EQ(WaitForSingleObject(worker.EndHandle(), 50), DWORD(WAIT_TIMEOUT));
    worker.RequestStop();
    ASSERT_EQ(WaitForSingleObject(worker.EndHandle(), 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(seen.stopNoticed);
    EXPECT_TRUE(worker.IsDone());
}

TEST(Worker, TheDestructorStopsAndJoinsARunningWorker)
{
    Seen seen;
    HANDLE end = nullptr;
    {
        auto worker = std::make_unique<ProbeWorker>(seen, ProbeWorker::Action::WaitForStop);
        ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), worker->EndHandle(), GetCurrentProcess(), &end, 0, FALSE,
                                    DUPLICATE_SAME_ACCESS));
        worker->Start();
        while (!seen.ran) Sleep(1);
    }
    const ui::KernelHandle owned(end);
    EXPECT_EQ(WaitForSingleObject(owned.Get(), 0), WAIT_OBJECT_0) << "the work outlived its worker";
    EXPECT_TRUE(seen.stopNoticed);
}

TEST(Worker, RunWithMessagesAnswersTheWindowUntilTheWorkerEnds)
{
    ProbeWindow window;
    Pinger pinger(window.Handle());
    Seen seen;
    ProbeWorker worker(seen, ProbeWorker::Action::Work, 400);
    window.inside = true;
    worker.RunWithMessages();
    window.inside = false;
    pinger.Stop();
    EXPECT_TRUE(worker.IsDone());
    EXPECT_EQ(WaitForSingleObject(worker.EndHandle(), 0), WAIT_OBJECT_0);
    EXPECT_GT(window.answeredInside.load(), 0);
    EXPECT_EQ(pinger.Answered(), pinger.Sent());
}

TEST(WorkerDeathTest, ClosingTheProgramStopsAndJoinsTheWorkerBeforeAbandoning)
{
    EXPECT_EXIT(
        {
            ChildChecks checks;
            MainWindow window;
            Seen seen;
            ProbeWorker worker(seen, ProbeWorker::Action::WaitForStop);
            window.CloseWhen([&] { return seen.ran.load(); });
            try {
                worker.RunWithMessages();
                checks.Expect(false, "the run returned");
            } catch (const ui::Abandoned&) {
                checks.Expect(WaitForSingleObject(worker.EndHandle(), 0) == WAIT_OBJECT_0,
                              "the worker was still running");
                checks.Expect(seen.stopNoticed, "the worker was not asked to stop");
            }
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
