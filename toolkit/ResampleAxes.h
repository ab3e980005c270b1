// The arithmetic of one axis of a resampling, shared by the whole-raster
// resampler and the row-by-row scaler so that both give the same pixels.
#pragma once
#include <cstdint>
#include <vector>

namespace ui::resample {

// Area averaging: for each target cell, the source cells it covers and their
// weights in 1/65536 of the cell.
struct Span {
    int first = 0;
    std::vector<uint32_t> weights;
    int Last() const { return first + int(weights.size()) - 1; }
};
std::vector<Span> ShrinkSpans(int sourceLength, int targetLength);

// Bilinear enlargement: the two source cells a target cell lies between and
// how far it lies from the first (0 to 1).
struct Tap {
    int first = 0;
    int second = 0;
    double t = 0;
};
std::vector<Tap> EnlargeTaps(int sourceLength, int targetLength);

// Each 8-bit channel of p moved t of the way towards q, rounded.
uint32_t Lerp(uint32_t p, uint32_t q, double t);

}  // namespace ui::resample
