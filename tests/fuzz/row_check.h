// Runs an own decoder on fuzzed bytes through a sink that checks how rows
// are handed over (the size first, then exactly that many rows, every pixel
// readable) and scales them as the picture box does, so the scaler meets the
// same odd sizes. Any breach stops the run.
//
// The box is the picture box's shape at a tenth of its size. Fuzzed inputs
// are small pictures, which the picture box enlarges: at its full size every
// run would spend its time filling 409 x 273 pixels of output (most of a
// PCX or cursor run, a few per second under the sanitizers), which finds
// nothing more in the decoder; the scaler meets the same shapes here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "toolkit/Error.h"
#include "toolkit/RowScaler.h"

namespace fuzzrows {

class CheckedSink final : public ui::RowSink {
public:
    using RowSink::Begin;
    void Begin(int width, int height, ui::Size picture) override
    {
        if (begun_ || width <= 0 || height <= 0) __builtin_trap();
        begun_ = true;
        width_ = width;
        height_ = height;
        scaler_.Begin(width, height, picture);
    }
    void Row(const uint32_t* pixels) override
    {
        if (!begun_ || rows_ >= height_) __builtin_trap();
        ++rows_;
        uint32_t all = 0;
        for (int x = 0; x < width_; ++x) all |= pixels[x];
        sink_ = sink_ ^ all;
        scaler_.Row(pixels);
    }
    // After a decoder returned without an error: the picture is complete.
    void CheckComplete()
    {
        if (!begun_ || rows_ != height_) __builtin_trap();
        const ui::Raster shown = scaler_.Finish();
        if (shown.Empty() || shown.width > kBoxWidth || shown.height > kBoxHeight) __builtin_trap();
    }

private:
    static constexpr int kBoxWidth = 45, kBoxHeight = 27;
    ui::ScalingSink scaler_ = ui::ScalingSink::FittingBox(kBoxWidth, kBoxHeight);
    bool begun_ = false;
    int width_ = 0, height_ = 0, rows_ = 0;
    volatile uint32_t sink_ = 0;
};

using Decoder = void (*)(const uint8_t*, size_t, ui::RowSink&);

inline int Run(Decoder decode, const uint8_t* data, size_t size)
{
    CheckedSink sink;
    try {
        decode(data, size, sink);
    } catch (const ui::Error&) {
        return 0;
    }
    sink.CheckComplete();
    return 0;
}

}  // namespace fuzzrows
