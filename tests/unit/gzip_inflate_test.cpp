// The body of a gzip member: the block loop over zlib's raw inflate, the
// positioning on the trailer, and the trailer check.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"
#include "main/filetools/WorkerKinds.h"
#include "tests/support/Files.h"
#include "tests/unit/gzip_builder.h"

namespace velorin {
namespace {

// A memory source that records how the inflater reads it.
class WatchedSource : public MemorySource {
public:
    using MemorySource::MemorySource;
    size_t Read(void* data, size_t count) override
    {
        largestRequest = std::max(largestRequest, count);
        const size_t n = MemorySource::Read(data, count);
        furthest = std::max(furthest, Position());
        return n;
    }
    size_t largestRequest = 0;
    int64_t furthest = 0;
};

struct Outcome {
    int body = -1;
    int trailer = -1;
    std::string output;
    BodyProgress state;
    int64_t positionAfterBody = 0;
    std::vector<int32_t> blocks;
};

// Runs header, block loop and trailer check as the worker does.
Outcome Decompress(const std::string& file, size_t blockSize, bool cancel = false)
{
    WatchedSource source(file);
    std::string name;
    EXPECT_EQ(ReadGzHeader(source, name), 0);
    Outcome out;
    StringSink sink;
    std::vector<uint8_t> buffer(blockSize);
    std::atomic<bool> cancelFlag{cancel};
    out.body = InflateBlocks(
        source, sink, buffer, out.state, [&](int32_t n) { out.blocks.push_back(n); }, cancelFlag);
    out.positionAfterBody = source.Position();
    if (out.body == 0) out.trailer = CheckGzTrailer(source, out.state);
    out.output = sink.bytes;
    return out;
}

TEST(InflateBlocks, DeliversTheWholeBodyAroundBlockBoundaries)
{
    constexpr size_t kBlock = 4096;
    const size_t sizes[] = {0, 1, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock, 200000};
    for (const size_t size : sizes) {
        for (const bool noise : {false, true}) {
            gztest::Member member;
            member.data = noise ? gztest::NoiseData(size) : gztest::SampleData(size);
            const std::string file = member.Bytes();
            const Outcome out = Decompress(file, kBlock);
            EXPECT_EQ(out.body, 0) << size;
            EXPECT_EQ(out.trailer, 0) << size;
            EXPECT_EQ(out.output, member.data) << size;
            EXPECT_EQ(out.state.bytesDone, static_cast<int64_t>(size));
            EXPECT_EQ(out.state.crc, gztest::Crc32(member.data));
            EXPECT_EQ(out.positionAfterBody, static_cast<int64_t>(file.size()) - 8) << size;
            // One progress call per block; a full last block leads to one more, empty, pass.
            ASSERT_EQ(out.blocks.size(), size / kBlock + 1) << size;
            EXPECT_EQ(out.blocks.back(), static_cast<int32_t>(size % kBlock)) << size;
        }
    }
}

// Tiny blocks: many reads per compressed byte, the last ones long after all
// the input has been fetched; every byte must still come out.
TEST(InflateBlocks, DeliversOutputHeldAfterTheLastInputByte)
{
    const std::string shapes[] = {std::string(100000, 'x'), gztest::SampleData(20000), gztest::NoiseData(3000)};
    for (const std::string& data : shapes) {
        for (const size_t block : {size_t{1}, size_t{3}, size_t{1000}}) {
            gztest::Member member;
            member.data = data;
            const Outcome out = Decompress(member.Bytes(), block);
            EXPECT_EQ(out.body, 0) << block;
            EXPECT_EQ(out.trailer, 0) << block;
            EXPECT_EQ(out.output.size(), data.size()) << block;
        }
    }
}

TEST(InflateBlocks, FetchesInputInBoundedPiecesAndNeverIntoTheTrailer)
{
    gztest::Member member;
    member.data = gztest::NoiseData(300000);  // stored blocks: the compressed data is larger than 64 KiB
    std::string file = member.Bytes();
    // Truncated: the inflater runs dry before the end of the deflate stream and must stop at the limit.
    file.resize(file.size() - 1000);
    WatchedSource source(file);
    std::string name;
    ASSERT_EQ(ReadGzHeader(source, name), 0);
    StringSink sink;
    std::vector<uint8_t> buffer(1 << 20);
    BodyProgress state;
    std::atomic<bool> cancel{false};
    EXPECT_EQ(InflateBlocks(source, sink, buffer, state, nullptr, cancel), 0);
    EXPECT_LE(source.largestRequest, RawInflateReader::kInputPiece);
    EXPECT_EQ(source.furthest, static_cast<int64_t>(file.size()) - 8);
    // The file's last 8 bytes are compressed data, so the trailer cannot match.
    EXPECT_EQ(CheckGzTrailer(source, state), kind::kMismatch);
    EXPECT_EQ(sink.bytes, member.data.substr(0, sink.bytes.size()));
    EXPECT_LT(sink.bytes.size(), member.data.size());
}

TEST(InflateBlocks, StopsAfterTheFirstMember)
{
    struct Case {
        const char* what;
        std::string after;
    };
    gztest::Member first;
    first.data = gztest::SampleData(10000, 3);
    first.name = "first";
    gztest::Member second;
    second.data = "second member";
    const Case cases[] = {
        {"second member", second.Bytes()},
        {"trailing junk", "This is unrelated junk data at the end of the file\n"},
        {"zero padding", std::string(4096, '\0')},
    };
    for (const Case& c : cases) {
        const std::string firstBytes = first.Bytes();
        const Outcome out = Decompress(firstBytes + c.after, 1024);
        EXPECT_EQ(out.body, 0) << c.what;
        EXPECT_EQ(out.trailer, 0) << c.what;
        EXPECT_EQ(out.output, first.data) << c.what;
        EXPECT_EQ(out.positionAfterBody, static_cast<int64_t>(firstBytes.size()) - 8) << c.what;
    }
}

TEST(InflateBlocks, ReportsDamagedBodies)
{
    gztest::Member member;
    member.data = gztest::SampleData(50000);
    const std::string good = member.Bytes();
    const size_t headerSize = member.Header().size();

    std::string badBlockType = good;
    badBlockType[headerSize] = static_cast<char>(0x07);  // BFINAL with the reserved block type 3
    EXPECT_EQ(Decompress(badBlockType, 4096).body, kind::kRead);

    // Only the header and half a trailer: the limit is below zero, so the whole rest is offered.
    const std::string stub = member.Header() + "abcd";
    const Outcome cut = Decompress(stub, 4096);
    EXPECT_EQ(cut.body, 0);  // "a" opens a stored block whose length never comes
    EXPECT_EQ(cut.output, "");
    EXPECT_EQ(cut.trailer, kind::kTrailer);

    const Outcome nothing = Decompress(member.Header(), 4096);
    EXPECT_EQ(nothing.body, 0);
    EXPECT_EQ(nothing.output, "");
    EXPECT_EQ(nothing.trailer, kind::kTrailer);
}

TEST(InflateBlocks, StopsBetweenBlocksOnCancel)
{
    gztest::Member member;
    member.data = gztest::SampleData(100000);
    const Outcome out = Decompress(member.Bytes(), 4096, true);
    EXPECT_EQ(out.body, kind::kCancelled);
    EXPECT_EQ(out.output, member.data.substr(0, 4096));
    EXPECT_EQ(out.blocks.size(), 1u);
}

// A sink that takes at most `room` bytes in all, or raises.
class LimitedSink : public ByteSink {
public:
    LimitedSink(size_t room, bool raise) : room_(room), raise_(raise) {}
    size_t Write(const void* data, size_t count) override
    {
        if (raise_ && count > room_) throw std::runtime_error("disk error");
        const size_t n = std::min(count, room_);
        room_ -= n;
        taken.append(static_cast<const char*>(data), n);
        return n;
    }
    std::string taken;

private:
    size_t room_;
    bool raise_;
};

TEST(InflateBlocks, ReportsAShortOrFailedWrite)
{
    gztest::Member member;
    member.data = gztest::SampleData(100000);
    const std::string file = member.Bytes();
    for (const bool raise : {false, true}) {
        MemorySource source(file);
        std::string name;
        ASSERT_EQ(ReadGzHeader(source, name), 0);
        LimitedSink sink(10000, raise);
        std::vector<uint8_t> buffer(4096);
        BodyProgress state;
        std::atomic<bool> cancel{false};
        EXPECT_EQ(InflateBlocks(source, sink, buffer, state, nullptr, cancel), kind::kShortWrite) << raise;
        EXPECT_EQ(state.bytesDone, static_cast<int64_t>(sink.taken.size())) << raise;
        EXPECT_EQ(sink.taken, member.data.substr(0, sink.taken.size()));
    }

    MemorySource source(file);
    std::string name;
    ASSERT_EQ(ReadGzHeader(source, name), 0);
    StringSink sink;
    std::vector<uint8_t> buffer(4096);
    BodyProgress state;
    std::atomic<bool> cancel{false};
    const auto raisingHook = [](int32_t) { throw std::runtime_error("hook failed"); };
    EXPECT_EQ(InflateBlocks(source, sink, buffer, state, raisingHook, cancel), kind::kShortWrite);
}

TEST(CheckGzTrailer, ComparesCrcAndLengthModulo32Bits)
{
    struct Case {
        const char* what;
        std::string trailer;
        BodyProgress state;
        int expected;
    };
    const auto trailer = [](uint32_t crc, uint32_t isize) {
        std::string out;
        gztest::PutLE(out, crc, 4);
        gztest::PutLE(out, isize, 4);
        return out;
    };
    const Case cases[] = {
        {"match", trailer(0x12345678, 10), {0x12345678, 10}, 0},
        {"empty body", trailer(0, 0), {0, 0}, 0},
        {"length modulo 2^32", trailer(0xCAFEBABE, 5), {0xCAFEBABE, (int64_t{1} << 32) + 5}, 0},
        {"wrong CRC", trailer(0x12345679, 10), {0x12345678, 10}, kind::kMismatch},
        {"wrong length", trailer(0x12345678, 11), {0x12345678, 10}, kind::kMismatch},
        {"length off by 2^32 is the same", trailer(1, 0), {1, int64_t{1} << 32}, 0},
        {"seven bytes", trailer(0x12345678, 10).substr(0, 7), {0x12345678, 10}, kind::kTrailer},
        {"nothing", "", {0, 0}, kind::kTrailer},
    };
    for (const Case& c : cases) {
        MemorySource source(c.trailer);
        EXPECT_EQ(CheckGzTrailer(source, c.state), c.expected) << c.what;
    }
}

// The real gzip files: the first member decompresses to the first bytes of
// what `gzip -dc` gives for the whole file, or fails as its damage calls for.
TEST(RealGzipFiles, MatchWhatGzipGives)
{
    struct Case {
        const char* file;
        int header, body, trailer;  // -1: step not reached
        long firstMemberSize;       // -1: the whole of gzip -dc's output
    };
    const Case cases[] = {
        {"flate2-good-file.gz", 0, 0, 0, -1},
        {"flate2-hello_world.txt.gz", 0, 0, 0, -1},
        {"flate2-multi.gz", 0, 0, 0, 6},
        {"flate2-corrupt-file.gz", 0, kind::kRead, -1, 0},
        {"go-issue6550.gz", 0, kind::kRead, -1, 0},
        {"hszlib-bad-crc.gz", 0, 0, kind::kMismatch, -1},
        {"hszlib-hello.gz", 0, 0, 0, -1},
        {"hszlib-not-gzip", kind::kNotGzip, -1, -1, 0},
        {"hszlib-two-files.gz", 0, 0, 0, 6},
        {"libarchive-test_compat_gzip_1.tgz", 0, 0, 0, 1000},
        {"libarchive-test_compat_gzip_2.tgz", 0, 0, 0, -1},
        {"libarchive-test_empty.gz", 0, 0, 0, -1},
        {"libarchive-test_read_filter_gzip_recursive.gz", 0, 0, kind::kMismatch, -1},
        {"libarchive-test_read_too_many_filters.gz", 0, 0, 0, -1},
        {"pako-gzip-headers.gz", 0, kind::kRead, -1, 0},
        {"pako-gzip-joined-bgzip.gz", 0, 0, 0, 65280},
        {"pako-gzip-joined.gz", 0, 0, 0, 19},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(VELORIN_FIXTURES_DIR) + "/gzip/" + c.file;
        std::string file, expected;
        {
            std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
            ASSERT_TRUE(in) << path;
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), in.get())) > 0;) file.append(chunk, n);
        }
#ifdef _WIN32
        // No gzip beside the 32-bit Windows build: its output for these
        // files, as the Windows-side tests keep it.
        expected =
            testsupport::ReadWholeFile(std::string(VELORIN_SOURCE_DIR) + "/tests/win/data/gzip-dc/" + c.file + ".out");
#else
        {
            std::unique_ptr<FILE, int (*)(FILE*)> gzip(popen(("gzip -dc < '" + path + "' 2>/dev/null").c_str(), "r"),
                                                       &pclose);
            ASSERT_TRUE(gzip);
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), gzip.get())) > 0;) expected.append(chunk, n);
        }
#endif
        if (c.firstMemberSize >= 0) expected.resize(std::min<size_t>(expected.size(), c.firstMemberSize));

        MemorySource source(file);
        std::string name;
        ASSERT_EQ(ReadGzHeader(source, name), c.header) << c.file;
        if (c.header != 0) continue;
        StringSink sink;
        std::vector<uint8_t> buffer(1 << 20);
        BodyProgress state;
        std::atomic<bool> cancel{false};
        ASSERT_EQ(InflateBlocks(source, sink, buffer, state, nullptr, cancel), c.body) << c.file;
        if (c.body == 0) {
            EXPECT_EQ(CheckGzTrailer(source, state), c.trailer) << c.file;
            EXPECT_EQ(sink.bytes, expected) << c.file;
        } else {
            // A block that fails to decompress is not written: what is on disk is a prefix of gzip's output.
            EXPECT_EQ(sink.bytes, expected.substr(0, sink.bytes.size())) << c.file;
        }
    }
}

}  // namespace
}  // namespace velorin
