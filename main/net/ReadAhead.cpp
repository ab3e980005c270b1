#include "main/net/ReadAhead.h"

namespace velorin {

void ReadAhead::Read(std::uint64_t nowUs, std::uint32_t count)
{
    const std::uint64_t took = nowUs >= lastUs_ ? nowUs - lastUs_ : 0;
    lastUs_ = nowUs;
    // Fast: at this read's rate, a whole piece would have come within kQuickPieceUs.
    const bool fast = std::uint64_t(count) * kQuickPieceUs >= std::uint64_t(kReadAheadBytes) * took;
    if (!fast) {
        streak_ = 0;
        ahead_ = false;
        return;
    }
    streak_ += count;
    if (streak_ >= kFastStreakBytes) ahead_ = true;
}

}  // namespace velorin
