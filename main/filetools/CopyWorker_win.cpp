/*
 * Holds what file workers share on top of ui::Worker: paths, block buffer, streams, running totals
 * and outcome. A concrete worker can decompress through DecompressStream and report a failure
 * through Fail, which also sets the done mark. OnUnexpectedError turns an error that no step
 * handled into a code the same way.
 */
#include "main/filetools/CopyWorker_win.h"

#include "main/filetools/GzInflate.h"
#include "main/filetools/WorkerKinds.h"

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

CopyWorker::CopyWorker(const std::string& source, const std::string& destination, int32_t bufferSize,
                       ThreadPriority priority)
    : Cancel(StopFlag())
{
    if (bufferSize <= 0) throw ui::Error("The block size of a file worker must be positive");
    Source = source;
    Destination = destination;
    SetPriority(SystemPriority(priority));
    OnProgress = nullptr;
    ErrorCode = 0;
    ErrorBase = 0x1000;
    BufferSize = bufferSize;
    // A failed allocation needs no cleanup here: the ui::Worker base is already built, so its
    // destructor runs.
    Buffer.resize(static_cast<size_t>(bufferSize));
    BytesDone = 0;
    Crc = 0;
}

void CopyWorker::OnUnexpectedError() noexcept
{
    // An outcome already marked may have been read by the creator, so it is left alone.
    if (!IsTerminated()) Fail(kSourceStream | kDestStream, kind::kRead);
}

void CopyWorker::Fail(unsigned streams, int kind) noexcept
{
    // Written before the mark, since the creator may read it as soon as the mark shows. With the
    // default base, kind 20 becomes 0x1014.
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

void CopyWorker::DoProgress(int32_t count)
{
    if (OnProgress) OnProgress(*this, count);
}

int32_t CopyWorker::DecompressStream(ByteSource& source, ByteSink& dest)
{
    BodyProgress state{Crc, BytesDone};
    const std::function<void(int32_t)> progress = [this](int32_t count) { DoProgress(count); };
    // Cancel refers to the base's own stop flag, so a stop request reaches the block loop through
    // it.
    const int result = InflateBlocks(source, dest, Buffer, state, progress, Cancel);
    Crc = state.crc;
    BytesDone = state.bytesDone;
    return result;
}

}  // namespace velorin
