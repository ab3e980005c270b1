// How much a transfer's reads ask for: what has arrived, until the body has
// come fast for a while; a piece ahead then, until a read is slow again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "main/net/ReadAhead.h"

namespace {

using velorin::kFastStreakBytes;
using velorin::kQuickPieceUs;
using velorin::kReadAheadBytes;
using velorin::ReadAhead;

// One read: microseconds it took, bytes it brought.
struct Read {
    std::uint64_t tookUs;
    std::uint32_t count;
};

// Whether the transfer reads ahead after each read.
std::vector<bool> AheadAfterEach(const std::vector<Read>& reads)
{
    std::uint64_t now = 5000000;
    ReadAhead ahead(now);
    std::vector<bool> seen;
    for (const Read& read : reads) {
        now += read.tookUs;
        ahead.Read(now, read.count);
        seen.push_back(ahead.Ahead());
    }
    return seen;
}

// A whole piece at exactly the quick rate, in reads of 8 KiB.
constexpr std::uint64_t kQuick8KiB = kQuickPieceUs / 4;

TEST(ReadAhead, ReadsAheadOnlyWhileTheBodyComesFast)
{
    static_assert(kReadAheadBytes == 32 * 1024 && kFastStreakBytes == 64 * 1024, "the cases count in these sizes");
    const struct {
        const char* what;
        std::vector<Read> reads;
        std::vector<bool> expected;
    } cases[] = {
        {"nothing read yet", {}, {}},
        {"loopback: 8 KiB reads at once, ahead from the eighth",
         std::vector<Read>(9, {100, 8192}),
         {false, false, false, false, false, false, false, true, true}},
        {"exactly the quick rate counts as fast",
         std::vector<Read>(8, {kQuick8KiB, 8192}),
         {false, false, false, false, false, false, false, true}},
        {"just slower than that never reads ahead", std::vector<Read>(9, {kQuick8KiB + 1, 8192}),
         std::vector<bool>(9, false)},
        // A server that sends the head of a body at once, then 1 KiB every tenth of a second.
        {"a burst of 16 KiB, then a trickle",
         {{100, 8192}, {100, 8192}, {100000, 1024}, {100000, 1024}},
         {false, false, false, false}},
        {"a slow read breaks the streak",
         {{100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {900000, 8192},
          {100, 8192}},
         {false, false, false, false, false, false, false, false, false}},
        // A fast body whose server slows down: the piece that waited for the
        // slow bytes ends the reads ahead, and a new streak brings them back.
        {"ahead, then a piece that came slowly, then fast again",
         {{100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {100, 8192},
          {2000, 32768},
          {3000000, 32768},
          {100, 8192},
          {100, 32768},
          {100, 32768}},
         {false, false, false, false, false, false, false, true, true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AheadAfterEach(c.reads), c.expected);
    }
}

TEST(ReadAhead, AClockThatSeemsToGoBackCountsAsNoTimeAtAll)
{
    ReadAhead ahead(1000000);
    for (int i = 0; i < 8; ++i) ahead.Read(999000, 8192);
    EXPECT_TRUE(ahead.Ahead());
}

}  // namespace
