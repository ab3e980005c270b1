// The slowest transfer worth waiting for. A server that sends a byte now and
// then never trips a time-out of the HTTP library, which only bounds each
// wait for more; such a transfer could hold the program for days. This
// rule ends a transfer that has brought fewer than kSlowestPaceBytes in any
// stretch of kPaceWindowMs since it began (on average, less than 1 KiB/s).
// Portable: the transfer feeds it the clock and its byte count.
#pragma once
#include <cstdint>
#include <deque>

namespace velorin {

constexpr std::uint32_t kPaceWindowMs = 60000;
constexpr std::uint64_t kSlowestPaceBytes = 60 * 1024;

class TransferPace {
public:
    // The transfer begins at `now` (a millisecond tick count that may wrap).
    explicit TransferPace(std::uint32_t now);

    // The transfer has received `total` bytes in all by `now`.
    void Received(std::uint32_t now, std::uint64_t total);
    // Milliseconds from `now` until the transfer is too slow if nothing more
    // arrives meanwhile; 0 once it is.
    std::uint32_t TimeLeft(std::uint32_t now) const;

private:
    struct Sample {
        std::uint32_t at;  // ms since the start
        std::uint64_t total;
    };
    std::uint32_t start_;
    // Whenever the total grew, oldest first; the first one is the start.
    // Samples a whole window old are dropped once a later one is too.
    std::deque<Sample> samples_;
};

}  // namespace velorin
