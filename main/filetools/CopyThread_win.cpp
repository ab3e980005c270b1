/*
 * Carries a file worker through its life on a Win32 thread. The constructor creates the thread
 * suspended, Start releases it, and Run calls the concrete class's Execute. Execute either ends
 * through Fail, which stores a code, frees streams and sets the done mark, or returns and leaves
 * the mark to Run. Concrete destructors must call WaitForEnd before their own members go.
 */
#include "main/filetools/CopyThread_win.h"

#include "main/filetools/GzInflate.h"
#include "main/filetools/WorkerKinds.h"
#include "toolkit/Format.h"
#include "toolkit/SysError_win.h"

namespace velorin {

namespace {

int SystemPriority(ThreadPriority priority)
{
    switch (priority) {
        case ThreadPriority::Idle:
            return THREAD_PRIORITY_IDLE;
        case ThreadPriority::Lowest:
            return THREAD_PRIORITY_LOWEST;
        case ThreadPriority::Lower:
            return THREAD_PRIORITY_BELOW_NORMAL;
        case ThreadPriority::Normal:
            return THREAD_PRIORITY_NORMAL;
        case ThreadPriority::Higher:
            return THREAD_PRIORITY_ABOVE_NORMAL;
        case ThreadPriority::Highest:
            return THREAD_PRIORITY_HIGHEST;
        case ThreadPriority::TimeCritical:
            return THREAD_PRIORITY_TIME_CRITICAL;
    }
    return THREAD_PRIORITY_NORMAL;
}

}  // namespace

TCopyThread::TCopyThread(const std::string& source, const std::string& destination, int32_t bufferSize,
                         ThreadPriority priority)
{
    if (bufferSize <= 0) throw ui::Error("The block size of a file worker must be positive");
    // Suspended because Run calls the virtual Execute, which the concrete class supplies only
    // after this base constructor has returned.
    thread_ = CreateThread(nullptr, 0, &TCopyThread::ThreadProc, this, CREATE_SUSPENDED, nullptr);
    if (!thread_) throw ui::Error(ui::FormatText("Thread creation error: %s", {ui::SysErrorMessage(GetLastError())}));
    Source = source;
    Destination = destination;
    SetThreadPriority(thread_, SystemPriority(priority));
    OnProgress = nullptr;
    ErrorCode = 0;
    ErrorBase = 0x1000;
    BufferSize = bufferSize;
    try {
        Buffer.resize(static_cast<size_t>(bufferSize));
    } catch (...) {
        // The destructor does not run when this constructor throws, so the thread is ended here.
        // The flag is set before ResumeThread so that Run returns without reaching Execute.
        discard_ = true;
        ResumeThread(thread_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        throw;
    }
    Cancel = false;
    BytesDone = 0;
    Crc = 0;
}

TCopyThread::~TCopyThread()
{
    WaitForEnd();
    CloseHandle(thread_);
}

void TCopyThread::Start()
{
    if (!started_.exchange(true)) ResumeThread(thread_);
}

void TCopyThread::WaitForEnd() noexcept
{
    // The exchange lets only one caller resume the thread. A thread that was never started must
    // still run in order to end, and discard_ makes Run return at once.
    if (!started_.exchange(true)) {
        discard_ = true;
        ResumeThread(thread_);
    }
    WaitForSingleObject(thread_, INFINITE);
}

DWORD WINAPI TCopyThread::ThreadProc(void* self)
{
    static_cast<TCopyThread*>(self)->Run();
    return 0;
}

void TCopyThread::Run() noexcept
{
    if (discard_) return;
    try {
        Execute();
    } catch (...) {
        // Whatever no step names (out of memory, a fault in a hook) still ends
        // the worker with a code, since its creator waits for the mark alone.
        if (!IsTerminated()) Fail(kSourceStream | kDestStream, kind::kRead);
    }
    if (!IsTerminated()) SetDoneMark();
}

void TCopyThread::Fail(unsigned streams, int kind) noexcept
{
    // Stored before the mark, whose release store lets a creator that sees it read the final code.
    // With the default base, kind 20 becomes 0x1014. Errors on closing are swallowed below, so
    // this kind stands.
    ErrorCode = kind | ErrorBase;
    if (streams & kSourceStream) {
        try {
            if (SourceStream) SourceStream->Close();
        } catch (...) {
        }
        SourceStream.reset();
    }
    if (streams & kDestStream) {
        try {
            if (DestStream) DestStream->Close();
        } catch (...) {
        }
        DestStream.reset();
    }
    SetDoneMark();
}

void TCopyThread::DoProgress(int32_t count)
{
    if (OnProgress) OnProgress(*this, count);
}

int32_t TCopyThread::DecompressStream(ByteSource& source, ByteSink& dest)
{
    // Seeded with the totals so far, so a further call continues them. They are stored back on a
    // failure code too, but not when an exception passes through.
    BodyProgress state{Crc, BytesDone};
    const std::function<void(int32_t)> progress = [this](int32_t count) { DoProgress(count); };
    const int result = InflateBlocks(source, dest, Buffer, state, progress, Cancel);
    Crc = state.crc;
    BytesDone = state.bytesDone;
    return result;
}

}  // namespace velorin
