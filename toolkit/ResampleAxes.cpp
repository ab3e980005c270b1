/*
 * Works out, for one axis, which source cells feed each target cell and in what proportion, and
 * blends two pixels channel by channel.
 */
#include "toolkit/ResampleAxes.h"

#include <algorithm>
#include <cmath>

namespace ui::resample {

std::vector<Span> ShrinkSpans(int sourceLength, int targetLength)
{
    std::vector<Span> spans(static_cast<size_t>(targetLength));
    const double ratio = double(sourceLength) / double(targetLength);
    for (int d = 0; d < targetLength; ++d) {
        const double start = d * ratio, end = (d + 1) * ratio;
        Span& span = spans[size_t(d)];
        span.first = int(std::floor(start));
        // Shrinking 5 cells to 2 gives a ratio of 2.5, so target 0 covers cells 0, 1 and 2 with
        // weights 26214, 26214 and 13107. They add up to 65535, as each is rounded on its own.
        int last = std::min(sourceLength - 1, int(std::ceil(end)) - 1);
        for (int s = span.first; s <= last; ++s) {
            const double cover = std::min(end, double(s + 1)) - std::max(start, double(s));
            span.weights.push_back(uint32_t(std::lround(cover / ratio * 65536.0)));
        }
    }
    return spans;
}

std::vector<Tap> EnlargeTaps(int sourceLength, int targetLength)
{
    std::vector<Tap> taps(static_cast<size_t>(targetLength));
    for (int d = 0; d < targetLength; ++d) {
        // Cell centres are matched: from 2 cells to 4, target 1 lies at 0.25, while target 0 would
        // lie at -0.25 and is clamped to the edge cell.
        const double s = std::clamp((d + 0.5) * sourceLength / targetLength - 0.5, 0.0, double(sourceLength - 1));
        Tap& tap = taps[size_t(d)];
        tap.first = int(s);
        tap.second = std::min(tap.first + 1, sourceLength - 1);
        tap.t = s - tap.first;
    }
    return taps;
}

uint32_t Lerp(uint32_t p, uint32_t q, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (p >> shift) & 0xFF, b = (q >> shift) & 0xFF;
        out |= uint32_t(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

}  // namespace ui::resample
