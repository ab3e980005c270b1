// The body of a gzip member: raw-deflate decompression block by block, with
// the running CRC-32 and length that the trailer is checked against.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

#include <zlib.h>

#include "main/filetools/ByteStream.h"

namespace velorin {

class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decompresses raw deflate data (no zlib or gzip wrapper) read from `source`
// at its current position. Compressed bytes are fetched in pieces of at most
// kInputPiece and never more than `limit` in all (a limit of 0 or less means
// up to the end of the source). When the deflate stream ends, the source is
// moved back over the input fetched but not used, so it then stands on the
// first byte after the compressed data.
class RawInflateReader {
public:
    static constexpr size_t kInputPiece = 65536;

    RawInflateReader(ByteSource& source, int64_t limit);
    ~RawInflateReader();
    RawInflateReader(const RawInflateReader&) = delete;
    RawInflateReader& operator=(const RawInflateReader&) = delete;

    // Delivers up to `count` bytes; fewer only when the deflate stream has
    // ended or the input is exhausted. Raises InflateError on corrupt data.
    size_t Read(void* data, size_t count);

private:
    void Refill();

    ByteSource& source_;
    int64_t remaining_;  // compressed bytes that may still be fetched
    bool unlimited_;
    bool finished_ = false;
    bool inputExhausted_ = false;
    z_stream zs_{};
    std::vector<uint8_t> input_;
};

// The running state of one member's body.
struct BodyProgress {
    uint32_t crc = 0;       // CRC-32 of the bytes delivered so far
    int64_t bytesDone = 0;  // bytes the sink has taken so far
};

// The block loop: reads blocks of buffer.size() bytes from the inflater into
// `buffer`, adds each to the CRC, hands it to `sink` and to `progress`, and
// stops after a short block, on a failure or when `cancel` is set between
// blocks. The compressed data ends 8 bytes before the end of `source` (the
// trailer). Returns 0 or an error kind: kind::kRead when the data cannot be
// decompressed, kind::kShortWrite when the sink takes fewer bytes than the
// block held or the write step raises, kind::kCancelled.
int InflateBlocks(ByteSource& source, ByteSink& sink, std::vector<uint8_t>& buffer, BodyProgress& state,
                  const std::function<void(int32_t)>& progress, const std::atomic<bool>& cancel);

// Reads CRC32 and ISIZE from the source's current position and compares them
// with the data written. Returns 0, kind::kTrailer when they cannot be read,
// or kind::kMismatch.
int CheckGzTrailer(ByteSource& source, const BodyProgress& state);

}  // namespace velorin
