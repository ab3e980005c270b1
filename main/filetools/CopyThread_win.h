// The base of the file workers: a Win32 thread that copies one file to
// another through a block buffer and reports by an outcome code (an error
// kind OR-ed with the class's base, 0 for success) and a done mark. A worker
// never raises to its creator.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/filetools/FileStream_win.h"

namespace velorin {

class TCopyThread;
// Progress hook: the worker and the bytes of the block just written. Runs on the worker thread.
using TCopyProgressEvent = std::function<void(TCopyThread& sender, int32_t count)>;

enum class ThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

class TCopyThread {
public:
    // Bits of Fail's stream set.
    static constexpr unsigned kSourceStream = 1;
    static constexpr unsigned kDestStream = 2;

    TCopyThread(const TCopyThread&) = delete;
    TCopyThread& operator=(const TCopyThread&) = delete;
    // Waits for a running thread to end; a worker that never started is discarded unrun.
    virtual ~TCopyThread();

    // The done mark: set by the worker itself, as its last act, after success as after failure.
    bool IsTerminated() const { return terminated_.load(std::memory_order_acquire); }
    // Starts a worker created suspended.
    void Start();
    // The thread's handle, signalled once the thread has ended.
    HANDLE ThreadHandle() const { return thread_; }

    int32_t ErrorCode = 0;  // read by the creator only after the done mark
    std::vector<uint8_t> Buffer;
    TCopyProgressEvent OnProgress;
    std::string Source;
    std::string Destination;
    std::unique_ptr<FileStream> SourceStream;
    std::unique_ptr<FileStream> DestStream;
    int32_t BufferSize = 0;
    std::atomic<bool> Cancel{false};
    int32_t ErrorBase = 0x1000;
    uint32_t Crc = 0;
    int64_t BytesDone = 0;

protected:
    // The thread is always created suspended here; a concrete class starts it
    // at the end of its own constructor, so the worker never runs half built.
    TCopyThread(const std::string& source, const std::string& destination, int32_t bufferSize, ThreadPriority priority);

    virtual void Execute() = 0;
    virtual void DoProgress(int32_t count);

    // Records `kind` OR ErrorBase, frees the named streams quietly and sets the done mark.
    void Fail(unsigned streams, int kind) noexcept;
    void SetDoneMark() noexcept { terminated_.store(true, std::memory_order_release); }
    // Decompresses raw deflate data from the source's position into `dest`.
    int32_t DecompressStream(ByteSource& source, ByteSink& dest);
    // For concrete destructors: the thread must have ended before their part goes.
    void WaitForEnd() noexcept;

private:
    static DWORD WINAPI ThreadProc(void* self);
    void Run() noexcept;

    HANDLE thread_ = nullptr;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> discard_{false};  // set when a worker is freed before it ever ran
};

}  // namespace velorin
