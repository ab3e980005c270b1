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
    // Rows shrunk both ways (a photo into the box) are taken as they are.
    void RowBytes(const uint8_t* bytes, int width, int channels) override;

    // The scaled picture once every announced row has come; raises ui::Error
    // when rows are missing.
    Raster Finish();

private:
    // A target row still open while shrinking both ways: the sums, down,
    // of the source rows it covers, per byte of a source row. The rows whose
    // weight is the full one of a source row (all but the two at its edges)
    // are added plain, in 16 bits; the others with their weights, in 32.
    struct OpenRow {
        std::vector<uint16_t> plain;
        int plainRows = 0;
        std::vector<uint32_t> weighted;
    };

    ScalingSink(int boxWidth, int boxHeight) : box_{boxWidth, boxHeight} {}
    int TakeRow();
    void SumRow(const uint32_t* pixels);
    void AddToShrink(int sourceRow);
    void EmitEnlarged(int sourceRow);
    void ShrinkDown(const uint8_t* bytes, int sourceRow);
    void AddDown(OpenRow& open, uint32_t weight, const uint8_t* bytes) const;
    void EmitShrunk(OpenRow& open);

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

    // Shrinking both ways: each source row is added down first into the
    // (at most two) target rows it falls in, and a target row is scaled
    // across once, when it is complete. Both sums are exact, so the order
    // of the axes changes no pixel; it makes a source row's work a plain
    // addition of its bytes for most rows.
    bool shrinkBoth_ = false;
    int channels_ = 0;          // bytes per pixel of the rows so far: 1, 3 or 4
    uint32_t fullWeightY_ = 0;  // the weight down of a source row a target row covers whole
    std::deque<OpenRow> shrinking_;
    std::vector<OpenRow> spare_;     // closed rows, kept for their memory
    std::vector<uint8_t> rowBytes_;  // a 32-bit row as bytes B, G, R, A
};

}  // namespace ui
