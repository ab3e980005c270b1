// A decoded picture in memory: 32-bit pixels 0xAARRGGBB (B, G, R, A bytes),
// rows top to bottom. Portable, so own decoders and the scaler are tested natively.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Raster() = default;
    Raster(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

struct Size {
    int width = 0;
    int height = 0;
};

// The largest size with the picture's proportions that fits the box, as a
// proportionally stretched picture box computes it (truncating).
Size FitSize(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

// Resamples to exactly width x height: area averaging when shrinking (every
// source pixel contributes, no aliasing), bilinear when enlarging.
Raster Resample(const Raster& source, int width, int height);

// Lays a picture with alpha over a solid background colour (0xRRGGBB).
void FlattenOnto(Raster& picture, uint32_t backgroundRgb);

}  // namespace ui
