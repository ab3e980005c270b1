#include "toolkit/RowScaler.h"

#include <algorithm>
#include <bit>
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
// A shrink both ways sums down first instead (ShrinkDown): with no rounding
// between the axes, the order changes nothing but the work.
void ScalingSink::Begin(int width, int height, Size picture)
{
    CheckPictureSize(picture.width, picture.height);
    if (width <= 0 || height <= 0) throw Error(kRowsError);
    const Size target = FitSize(picture.width, picture.height, box_.width, box_.height);
    sourceWidth_ = width;
    sourceHeight_ = height;
    received_ = 0;
    nextOut_ = 0;
    shrinkBoth_ = false;
    channels_ = 0;
    shrinking_.clear();
    open_.clear();
    out_ = Raster(std::max(target.width, 0), std::max(target.height, 0));
    if (out_.Empty()) return;
    shrinkX_ = out_.width <= width;
    shrinkY_ = out_.height <= height;
    shrinkBoth_ = shrinkX_ && shrinkY_;
    xSpans_ = shrinkX_ ? resample::ShrinkSpans(width, out_.width) : std::vector<resample::Span>{};
    xTaps_ = shrinkX_ ? std::vector<resample::Tap>{} : resample::EnlargeTaps(width, out_.width);
    ySpans_ = shrinkY_ ? resample::ShrinkSpans(height, out_.height) : std::vector<resample::Span>{};
    yTaps_ = shrinkY_ ? std::vector<resample::Tap>{} : resample::EnlargeTaps(height, out_.height);
    if (shrinkBoth_) {
        // A source row wholly inside a target row has the largest weight
        // there is; only the rows at a target row's edges have less.
        fullWeightY_ = 0;
        for (const resample::Span& span : ySpans_)
            for (uint32_t weight : span.weights) fullWeightY_ = std::max(fullWeightY_, weight);
        return;
    }
    sums_.assign(size_t(out_.width) * 4, 0);
    for (auto& row : across_) row.assign(size_t(out_.width), 0);
}

int ScalingSink::TakeRow()
{
    if (received_ >= sourceHeight_) throw Error(kRowsError);
    return received_++;
}

void ScalingSink::Row(const uint32_t* pixels)
{
    const int sourceRow = TakeRow();
    if (out_.Empty()) return;
    if (shrinkBoth_) {
        if (channels_ != 0 && channels_ != 4) throw Error(kRowsError);
        channels_ = 4;
        // The pixels as bytes B, G, R, A: in memory already where the
        // machine stores the low byte first, as every one this runs on does.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
        if constexpr (std::endian::native != std::endian::little) {
            rowBytes_.resize(size_t(sourceWidth_) * 4);
            for (size_t x = 0; x < size_t(sourceWidth_); ++x)
                for (int c = 0; c < 4; ++c) rowBytes_[4 * x + size_t(c)] = uint8_t(Channel(pixels[x], c));
            bytes = rowBytes_.data();
        }
        ShrinkDown(bytes, sourceRow);
        return;
    }
    SumRow(pixels);
    if (shrinkY_)
        AddToShrink(sourceRow);
    else
        EmitEnlarged(sourceRow);
}

void ScalingSink::RowBytes(const uint8_t* bytes, int width, int channels)
{
    if (!shrinkBoth_ || out_.Empty()) return RowSink::RowBytes(bytes, width, channels);
    if (width != sourceWidth_ || (channels != 1 && channels != 3) || (channels_ != 0 && channels_ != channels))
        throw Error(kRowsError);
    const int sourceRow = TakeRow();
    channels_ = channels;
    ShrinkDown(bytes, sourceRow);
}

void ScalingSink::ShrinkDown(const uint8_t* bytes, int sourceRow)
{
    const size_t length = size_t(sourceWidth_) * size_t(channels_);
    // Open every target row whose span has begun.
    while (nextOut_ + int(shrinking_.size()) < out_.height &&
           ySpans_[size_t(nextOut_) + shrinking_.size()].first <= sourceRow) {
        OpenRow row;
        if (!spare_.empty()) {
            row = std::move(spare_.back());
            spare_.pop_back();
        }
        row.plain.assign(length, 0);
        row.plainRows = 0;
        row.weighted.assign(length, 0);
        shrinking_.push_back(std::move(row));
    }
    for (size_t k = 0; k < shrinking_.size(); ++k) {
        // Open rows all end at or after this row: their spans only move down.
        const resample::Span& span = ySpans_[size_t(nextOut_) + k];
        AddDown(shrinking_[k], span.weights[size_t(sourceRow - span.first)], bytes);
    }
    while (!shrinking_.empty() && ySpans_[size_t(nextOut_)].Last() <= sourceRow) {
        EmitShrunk(shrinking_.front());
        spare_.push_back(std::move(shrinking_.front()));
        shrinking_.pop_front();
        ++nextOut_;
    }
}

void ScalingSink::AddDown(OpenRow& open, uint32_t weight, const uint8_t* bytes) const
{
    // 257 rows of 255 still fit 16 bits.
    constexpr int kMostPlainRows = 65535 / 255;
    const size_t length = open.weighted.size();
    uint32_t* weighted = open.weighted.data();
    if (weight == fullWeightY_) {
        uint16_t* plain = open.plain.data();
        for (size_t i = 0; i < length; ++i) plain[i] = uint16_t(plain[i] + bytes[i]);
        if (++open.plainRows < kMostPlainRows) return;
        // Only a span of hundreds of rows gets here.
        for (size_t i = 0; i < length; ++i) weighted[i] += fullWeightY_ * plain[i];
        std::fill(open.plain.begin(), open.plain.end(), uint16_t(0));
        open.plainRows = 0;
        return;
    }
    for (size_t i = 0; i < length; ++i) weighted[i] += weight * bytes[i];
}

namespace {

// One target row scaled across from its sums down (`channels` per pixel):
// the sums of each target pixel's channels, in 1/2^32.
template <size_t channels>
void ScaleAcross(const uint32_t* down, const std::vector<resample::Span>& spans, uint64_t weightY, uint32_t* line)
{
    for (size_t dx = 0; dx < spans.size(); ++dx) {
        const resample::Span& span = spans[dx];
        const uint32_t* weight = span.weights.data();
        const uint32_t* from = down + size_t(span.first) * channels;
        uint64_t sum[4] = {0, 0, 0, 0};
        uint64_t weightX = 0;
        for (size_t j = 0, n = span.weights.size(); j < n; ++j) {
            const uint64_t w = weight[j];
            weightX += w;
            for (size_t c = 0; c < channels; ++c) sum[c] += w * from[j * channels + c];
        }
        // Grey is the same in B, G and R; rows without alpha are opaque, 255
        // times both sums of weights.
        if (channels == 1) sum[1] = sum[2] = sum[0];
        if (channels != 4) sum[3] = 255 * weightX * weightY;
        line[dx] = Pack(sum, 1);
    }
}

}  // namespace

// The target row nextOut_ is complete: its sums down, as exact as the
// whole-raster shrink's (see SumRow), are scaled across.
void ScalingSink::EmitShrunk(OpenRow& open)
{
    const size_t length = open.weighted.size();
    uint32_t* down = open.weighted.data();
    for (size_t i = 0; i < length; ++i) down[i] += fullWeightY_ * open.plain[i];
    uint64_t weightY = 0;
    for (uint32_t weight : ySpans_[size_t(nextOut_)].weights) weightY += weight;
    uint32_t* line = &out_.At(0, nextOut_);
    if (channels_ == 1)
        ScaleAcross<1>(down, xSpans_, weightY, line);
    else if (channels_ == 3)
        ScaleAcross<3>(down, xSpans_, weightY, line);
    else
        ScaleAcross<4>(down, xSpans_, weightY, line);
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
