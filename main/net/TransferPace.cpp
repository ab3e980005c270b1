#include "main/net/TransferPace.h"

namespace velorin {

TransferPace::TransferPace(std::uint32_t now) : start_(now), samples_{{0, 0}} {}

void TransferPace::Received(std::uint32_t now, std::uint64_t total)
{
    const std::uint32_t at = now - start_;
    if (total <= samples_.back().total) return;
    samples_.push_back({at, total});
    // What arrived up to the start of the window ending now is told by the
    // last sample no later than that start; earlier ones are no longer needed.
    while (samples_.size() > 1 && at >= kPaceWindowMs && samples_[1].at <= at - kPaceWindowMs) samples_.pop_front();
}

std::uint32_t TransferPace::TimeLeft(std::uint32_t now) const
{
    const std::uint64_t total = samples_.back().total;
    // The window that ends at time t holds total - (the total at t - window).
    // With nothing more arriving, it first falls short once its start has
    // passed the first sample that leaves less than the bar above it, and
    // never before a whole window has gone by.
    std::uint32_t tooSlowAt = kPaceWindowMs;
    for (const Sample& sample : samples_) {
        if (total - sample.total < kSlowestPaceBytes) {
            if (sample.at + kPaceWindowMs > tooSlowAt) tooSlowAt = sample.at + kPaceWindowMs;
            break;
        }
    }
    const std::uint32_t elapsed = now - start_;
    return elapsed >= tooSlowAt ? 0 : tooSlowAt - elapsed;
}

}  // namespace velorin
