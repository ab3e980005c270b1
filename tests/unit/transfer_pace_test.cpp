// The slowest transfer the programs wait for: the time a transfer has left
// before it counts as too slow, for the ways servers trickle.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "main/net/TransferPace.h"

namespace {

using velorin::kPaceWindowMs;
using velorin::kSlowestPaceBytes;
using velorin::TransferPace;

// (time since the start in ms, total bytes received by then)
using Arrivals = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

TEST(TransferPace, ATransferEndsOnceAWholeWindowBringsTooLittle)
{
    const struct {
        const char* what;
        Arrivals arrivals;
        std::uint32_t asked;     // ms since the start
        std::uint32_t expected;  // what is left then
    } cases[] = {
        {"nothing yet, at the start", {}, 0, kPaceWindowMs},
        {"nothing yet, just before a window has passed", {}, kPaceWindowMs - 1, 1},
        {"nothing in a whole window", {}, kPaceWindowMs, 0},
        {"a byte every 20 s", {{20000, 1}, {40000, 2}, {60000, 3}}, 60000, 0},
        {"a byte every 20 s, long after", {{20000, 1}, {40000, 2}}, 90000, 0},
        {"just short of the bar in the first window", {{1000, kSlowestPaceBytes - 1}}, kPaceWindowMs, 0},
        {"the bar in the first second, then silence", {{1000, kSlowestPaceBytes}}, 30000, 31000},
        {"the bar in the first second, then a whole window of silence", {{1000, kSlowestPaceBytes}}, 61000, 0},
        // 2 KiB each second: the window ending at t holds 60 s of it; 29 s of it fall short of the bar.
        {"a steady 2 KiB/s",
         [] {
             Arrivals a;
             for (std::uint32_t s = 1; s <= 120; ++s) a.push_back({s * 1000, s * 2048ull});
             return a;
         }(),
         120000, 31000},
        {"a burst after a long silence keeps it going", {{59000, 2 * kSlowestPaceBytes}}, 100000, 19000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t start = 1000000;
        TransferPace pace(start);
        for (const auto& [at, total] : c.arrivals) pace.Received(start + at, total);
        EXPECT_EQ(pace.TimeLeft(start + c.asked), c.expected);
    }
}

TEST(TransferPace, TheTickCountMayWrapDuringATransfer)
{
    const std::uint32_t start = 0xFFFFFFFFu - 10000;
    TransferPace pace(start);
    pace.Received(start + 5000, kSlowestPaceBytes);
    EXPECT_EQ(pace.TimeLeft(start + 30000), 35000u);
    EXPECT_EQ(pace.TimeLeft(start + 65000), 0u);
}

}  // namespace
