// Pictures handed over row by row, so that a large picture never has to be in
// memory whole: a decoder announces the size, then gives every row from top to
// bottom (32-bit pixels 0xAARRGGBB, as ui::Raster stores them).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "toolkit/Raster.h"

namespace ui {

class RowSink {
public:
    virtual ~RowSink() = default;

    // Once, before the first row: the width of every row, the number of rows,
    // and the picture's own size. The two sizes differ only when the decoder
    // already shrank the picture while decoding it.
    virtual void Begin(int width, int height, Size picture) = 0;
    void Begin(int width, int height) { Begin(width, height, {width, height}); }

    // The next row: `width` pixels. The buffer is only valid during the call.
    virtual void Row(const uint32_t* pixels) = 0;

    // The next row as the system's decoders give a photo: `width` pixels of
    // `channels` bytes, 3 for B, G, R or 1 for grey, opaque. By default they
    // are widened to 32-bit pixels for Row; a sink that takes the bytes as
    // they are spares every row that copy. The buffer is only valid during
    // the call.
    virtual void RowBytes(const uint8_t* bytes, int width, int channels);

private:
    std::vector<uint32_t> widened_;
};

// Keeps every row: the whole picture at its decoded size.
class RasterSink final : public RowSink {
public:
    using RowSink::Begin;
    void Begin(int width, int height, Size) override
    {
        raster_ = Raster(width, height);
        next_ = 0;
    }
    void Row(const uint32_t* pixels) override
    {
        if (next_ >= raster_.height) return;
        uint32_t* line = &raster_.At(0, next_++);
        for (int x = 0; x < raster_.width; ++x) line[x] = pixels[x];
    }
    Raster Take() { return std::move(raster_); }

private:
    Raster raster_;
    int next_ = 0;
};

}  // namespace ui
