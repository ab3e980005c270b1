// Any bytes through what the gzip worker does to a file: header, block loop
// (small blocks, so block boundaries are exercised), trailer check.
#include <cstddef>
#include <cstdint>

#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"

namespace {

// Takes at most `room` bytes so the fuzzer cannot fill memory with a
// decompression bomb; counts the rest as not taken.
class BoundedSink : public velorin::ByteSink {
public:
    size_t Write(const void*, size_t count) override
    {
        const size_t n = count < room_ ? count : room_;
        room_ -= n;
        return n;
    }

private:
    size_t room_ = 64u << 20;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    velorin::MemorySource source(data, size);
    std::string name;
    if (velorin::ReadGzHeader(source, name) != 0) return 0;
    (void)velorin::GzOutputName("C:\\dest\\", name, "C:\\src\\input.gz");
    BoundedSink sink;
    std::vector<uint8_t> buffer(size % 2 ? 4096 : 65536);
    velorin::BodyProgress state;
    std::atomic<bool> cancel{false};
    if (velorin::InflateBlocks(source, sink, buffer, state, nullptr, cancel) == 0) {
        (void)velorin::CheckGzTrailer(source, state);
    }
    return 0;
}
