// The base of the file workers: a worker thread that copies one file to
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
#include "toolkit/Worker_win.h"

namespace velorin {

class CopyWorker;
// Progress hook: the worker and the bytes of the block just written. Runs on the worker thread.
using CopyProgressEvent = std::function<void(CopyWorker& sender, int32_t count)>;

enum class ThreadPriority { Idle, Lowest, Lower, Normal, Higher, Highest, TimeCritical };

class CopyWorker : public ui::Worker {
public:
    // Bits of Fail's stream set.
    static constexpr unsigned kSourceStream = 1;
    static constexpr unsigned kDestStream = 2;

    // The done mark: set by the worker itself, as its last act, after success as after failure.
    bool IsTerminated() const { return IsDone(); }

    int32_t ErrorCode = 0;  // read by the creator only after the done mark
    std::vector<uint8_t> Buffer;
    CopyProgressEvent OnProgress;
    std::string Source;
    std::string Destination;
    std::unique_ptr<FileStream> SourceStream;
    std::unique_ptr<FileStream> DestStream;
    int32_t BufferSize = 0;
    // The stop request of the worker base: any thread may set it, and the
    // worker ends with kind 20 at the next block.
    std::atomic<bool>& Cancel;
    int32_t ErrorBase = 0x1000;
    uint32_t Crc = 0;
    int64_t BytesDone = 0;

protected:
    // The thread is always created suspended here; a concrete class asks for
    // it to start once built (ui::Joined starts it).
    CopyWorker(const std::string& source, const std::string& destination, int32_t bufferSize, ThreadPriority priority);

    virtual void DoProgress(int32_t count);

    // Records `kind` OR ErrorBase, frees the named streams quietly and sets the done mark.
    void Fail(unsigned streams, int kind) noexcept;
    // Decompresses raw deflate data from the source's position into `dest`.
    int32_t DecompressStream(ByteSource& source, ByteSink& dest);
    // Whatever no step names (out of memory, a fault in a hook) still ends
    // the worker with a code, since its creator waits for the mark alone.
    void OnUnexpectedError() noexcept override;
};

}  // namespace velorin
