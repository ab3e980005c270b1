// Scales a picture to its display size while its rows arrive, keeping only
// the display raster and a few rows: a 24-megapixel photo never lies in
// memory whole. The pixels are those of FitSize + Resample on the whole
// picture: area averaging when shrinking, bilinear when enlarging.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "toolkit/ResampleAxes.h"
#include "toolkit/RowSink.h"

namespace ui {

class ScalingSink final : public RowSink {
public:
    // To the largest size with the picture's proportions that fits the box.
    static ScalingSink FittingBox(int boxWidth, int boxHeight);

    using RowSink::Begin;
    void Begin(int width, int height, Size picture) override;
    void Row(const uint32_t* pixels) override;

    // The scaled picture once every announced row has come; raises ui::Error
    // when rows are missing.
    Raster Finish();

private:
    ScalingSink(int boxWidth, int boxHeight) : box_{boxWidth, boxHeight} {}
    void SumRow(const uint32_t* pixels);
    void AddToShrink(int sourceRow);
    void EmitEnlarged(int sourceRow);

    Size box_;
    int sourceWidth_ = 0, sourceHeight_ = 0, received_ = 0;
    Raster out_;
    bool shrinkX_ = true, shrinkY_ = true;
    std::vector<resample::Span> xSpans_, ySpans_;
    std::vector<resample::Tap> xTaps_, yTaps_;
    // The current row scaled across, per channel (B, G, R, A) in 1/65536.
    std::vector<uint64_t> sums_;
    // Shrinking down: sums of the target rows still open, the first being
    // target row nextOut_.
    std::deque<std::vector<uint64_t>> open_;
    // Enlarging down: the last two rows scaled across, by source row parity.
    std::vector<uint32_t> across_[2];
    int nextOut_ = 0;
};

}  // namespace ui
