#include "main/filetools/GzInflate.h"

#include <limits>

#include "main/filetools/WorkerKinds.h"
#include "toolkit/ByteOrder.h"

namespace velorin {

RawInflateReader::RawInflateReader(ByteSource& source, int64_t limit)
    : source_(source), remaining_(limit), unlimited_(limit <= 0), input_(kInputPiece)
{
    if (inflateInit2(&zs_, -15) != Z_OK) throw InflateError("The decompressor cannot start");
}

RawInflateReader::~RawInflateReader()
{
    inflateEnd(&zs_);
}

void RawInflateReader::Refill()
{
    size_t want = input_.size();
    if (!unlimited_ && static_cast<int64_t>(want) > remaining_) want = static_cast<size_t>(remaining_);
    const size_t got = want ? source_.Read(input_.data(), want) : 0;
    if (!unlimited_) remaining_ -= static_cast<int64_t>(got);
    zs_.next_in = input_.data();
    zs_.avail_in = static_cast<uInt>(got);
}

size_t RawInflateReader::Read(void* data, size_t count)
{
    if (finished_ || count == 0) return 0;
    zs_.next_out = static_cast<Bytef*>(data);
    // zlib counts in 32 bits; the blocks of the worker are far smaller.
    zs_.avail_out =
        static_cast<uInt>(count < std::numeric_limits<uInt>::max() ? count : std::numeric_limits<uInt>::max());
    const uInt requested = zs_.avail_out;
    while (zs_.avail_out > 0) {
        if (zs_.avail_in == 0 && !inputExhausted_) {
            Refill();
            inputExhausted_ = zs_.avail_in == 0;
        }
        // Called even without new input: zlib may still hold output of input already taken.
        const int rc = inflate(&zs_, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            finished_ = true;
            // Give back what was fetched past the deflate stream: the trailer comes next.
            source_.Seek(source_.Position() - static_cast<int64_t>(zs_.avail_in));
            zs_.avail_in = 0;
            break;
        }
        if (rc == Z_BUF_ERROR) break;  // no progress possible: input exhausted before the stream's end
        if (rc != Z_OK) throw InflateError(zs_.msg ? zs_.msg : "The compressed data is damaged");
    }
    return requested - zs_.avail_out;
}

namespace {

// The write step of one block; raising anywhere in it counts as a short write.
int WriteBlock(ByteSink& sink, const uint8_t* data, size_t n, BodyProgress& state,
               const std::function<void(int32_t)>& progress)
{
    try {
        const size_t written = sink.Write(data, n);
        if (progress) progress(static_cast<int32_t>(n));
        state.bytesDone += static_cast<int64_t>(written);
        return written < n ? kind::kShortWrite : 0;
    } catch (...) {
        return kind::kShortWrite;
    }
}

}  // namespace

int InflateBlocks(ByteSource& source, ByteSink& sink, std::vector<uint8_t>& buffer, BodyProgress& state,
                  const std::function<void(int32_t)>& progress, const std::atomic<bool>& cancel)
{
    const int64_t limit = source.Size() - source.Position() - 8;
    int result = 0;
    if (buffer.empty()) return kind::kRead;  // a block loop without a block could never end
    try {
        RawInflateReader reader(source, limit);
        size_t n = buffer.size();
        while (result == 0 && n >= buffer.size()) {
            try {
                n = reader.Read(buffer.data(), buffer.size());
            } catch (...) {
                return kind::kRead;
            }
            state.crc = static_cast<uint32_t>(crc32(state.crc, buffer.data(), static_cast<uInt>(n)));
            result = WriteBlock(sink, buffer.data(), n, state, progress);
            if (result == 0 && cancel.load(std::memory_order_relaxed)) result = kind::kCancelled;
        }
    } catch (...) {
        return kind::kRead;  // the decompressor could not start (out of memory)
    }
    return result;
}

int CheckGzTrailer(ByteSource& source, const BodyProgress& state)
{
    uint8_t trailer[8];
    try {
        if (source.Read(trailer, sizeof(trailer)) != sizeof(trailer)) return kind::kTrailer;
    } catch (...) {
        return kind::kTrailer;
    }
    if (ui::Le32(trailer) != state.crc) return kind::kMismatch;
    if (ui::Le32(trailer + 4) != static_cast<uint32_t>(state.bytesDone)) return kind::kMismatch;
    return 0;
}

}  // namespace velorin
