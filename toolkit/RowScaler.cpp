#include "toolkit/RowScaler.h"

#include <algorithm>
#include <cstring>

#include "toolkit/Error.h"
#include "toolkit/PictureLimits.h"

namespace ui {

namespace {

constexpr char kRowsError[] = "Invalid picture";

uint32_t Channel(uint32_t pixel, int c)
{
    return (pixel >> (8 * c)) & 0xFF;
}

// A channel's sum in 1/2^32 back to 8 bits, rounded, as the whole-raster shrink does.
uint32_t Rounded(uint64_t sum)
{
    return uint32_t(std::min<uint64_t>((sum + (uint64_t(1) << 31)) >> 32, 255));
}

uint32_t Pack(const uint64_t* sums, uint64_t scale)
{
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) pixel |= Rounded(sums[c] * scale) << (8 * c);
    return pixel;
}

}  // namespace

ScalingSink ScalingSink::FittingBox(int boxWidth, int boxHeight)
{
    return ScalingSink(boxWidth, boxHeight);
}

// The axes are scaled one after the other, across first, as the whole-raster
// resampler does: shrinking across keeps exact sums, enlarging across rounds
// to 8 bits; down, a shrink adds each row into the (at most two) target rows
// it covers and an enlargement blends the two rows a target row lies between.
void ScalingSink::Begin(int width, int height, Size picture)
{
    CheckPictureSize(picture.width, picture.height);
    if (width <= 0 || height <= 0) throw Error(kRowsError);
    const Size target = FitSize(picture.width, picture.height, box_.width, box_.height);
    sourceWidth_ = width;
    sourceHeight_ = height;
    received_ = 0;
    nextOut_ = 0;
    out_ = Raster(std::max(target.width, 0), std::max(target.height, 0));
    if (out_.Empty()) return;
    shrinkX_ = out_.width <= width;
    shrinkY_ = out_.height <= height;
    xSpans_ = shrinkX_ ? resample::ShrinkSpans(width, out_.width) : std::vector<resample::Span>{};
    xTaps_ = shrinkX_ ? std::vector<resample::Tap>{} : resample::EnlargeTaps(width, out_.width);
    ySpans_ = shrinkY_ ? resample::ShrinkSpans(height, out_.height) : std::vector<resample::Span>{};
    yTaps_ = shrinkY_ ? std::vector<resample::Tap>{} : resample::EnlargeTaps(height, out_.height);
    sums_.assign(size_t(out_.width) * 4, 0);
    open_.clear();
    for (auto& row : across_) row.assign(size_t(out_.width), 0);
}

void ScalingSink::Row(const uint32_t* pixels)
{
    if (received_ >= sourceHeight_) throw Error(kRowsError);
    const int sourceRow = received_++;
    if (out_.Empty()) return;
    SumRow(pixels);
    if (shrinkY_)
        AddToShrink(sourceRow);
    else
        EmitEnlarged(sourceRow);
}

void ScalingSink::SumRow(const uint32_t* pixels)
{
    for (int dx = 0; dx < out_.width; ++dx) {
        uint64_t* sum = &sums_[size_t(dx) * 4];
        if (shrinkX_) {
            // The row's sums are exact in 32 bits: a weight is at most 65536,
            // a span's weights add up to one cell (65536) plus at most half a
            // unit each for their rounding, and a span covers at most
            // kMaxPictureSide + 2 pixels, so a channel's sum stays below
            // 255 * (65536 + 16385) < 2^25. Summing in 32 bits, one channel
            // per variable, is what makes a large picture's rows cheap.
            const resample::Span& span = xSpans_[size_t(dx)];
            const uint32_t* weight = span.weights.data();
            const uint32_t* from = pixels + span.first;
            uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
            for (size_t j = 0, n = span.weights.size(); j < n; ++j) {
                const uint32_t p = from[j], w = weight[j];
                c0 += (p & 0xFF) * w;
                c1 += ((p >> 8) & 0xFF) * w;
                c2 += ((p >> 16) & 0xFF) * w;
                c3 += (p >> 24) * w;
            }
            sum[0] = c0;
            sum[1] = c1;
            sum[2] = c2;
            sum[3] = c3;
        } else {
            const resample::Tap& tap = xTaps_[size_t(dx)];
            const uint32_t p = resample::Lerp(pixels[tap.first], pixels[tap.second], tap.t);
            for (int c = 0; c < 4; ++c) sum[c] = uint64_t(Channel(p, c)) << 16;
        }
    }
}

void ScalingSink::AddToShrink(int sourceRow)
{
    // Open every target row whose span has begun.
    while (nextOut_ + int(open_.size()) < out_.height && ySpans_[size_t(nextOut_) + open_.size()].first <= sourceRow)
        open_.emplace_back(sums_.size(), 0);
    for (size_t k = 0; k < open_.size(); ++k) {
        // Open rows all end at or after this row: their spans only move down.
        const resample::Span& span = ySpans_[size_t(nextOut_) + k];
        const uint64_t weight = span.weights[size_t(sourceRow - span.first)];
        std::vector<uint64_t>& acc = open_[k];
        for (size_t i = 0; i < acc.size(); ++i) acc[i] += sums_[i] * weight;
    }
    while (!open_.empty() && ySpans_[size_t(nextOut_)].Last() <= sourceRow) {
        uint32_t* line = &out_.At(0, nextOut_);
        for (int dx = 0; dx < out_.width; ++dx) line[dx] = Pack(&open_.front()[size_t(dx) * 4], 1);
        open_.pop_front();
        ++nextOut_;
    }
}

void ScalingSink::EmitEnlarged(int sourceRow)
{
    std::vector<uint32_t>& across = across_[sourceRow & 1];
    for (int dx = 0; dx < out_.width; ++dx) across[size_t(dx)] = Pack(&sums_[size_t(dx) * 4], 65536);
    while (nextOut_ < out_.height && yTaps_[size_t(nextOut_)].second <= sourceRow) {
        const resample::Tap& tap = yTaps_[size_t(nextOut_)];
        const std::vector<uint32_t>& top = across_[tap.first & 1];
        const std::vector<uint32_t>& bottom = across_[tap.second & 1];
        uint32_t* line = &out_.At(0, nextOut_);
        for (int dx = 0; dx < out_.width; ++dx) line[dx] = resample::Lerp(top[size_t(dx)], bottom[size_t(dx)], tap.t);
        ++nextOut_;
    }
}

Raster ScalingSink::Finish()
{
    if (received_ != sourceHeight_ || sourceHeight_ == 0) throw Error(kRowsError);
    return std::move(out_);
}

}  // namespace ui
