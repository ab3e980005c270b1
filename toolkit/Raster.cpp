/*
 * Fits a picture's size into a box, resamples its pixels to a given size and blends its
 * transparency into a background colour. Resampling treats the two axes apart: weighted sums over
 * source spans when shrinking, interpolation between four pixels when enlarging, and one after the
 * other when the axes go opposite ways. The source is left unchanged by resampling, whereas
 * flattening works in place.
 */
#include "toolkit/Raster.h"

#include "toolkit/ResampleAxes.h"

#include <algorithm>
#include <cmath>

namespace ui {

Size FitSize(int w, int h, int cw, int ch)
{
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return {0, 0};
    const double aspect = double(w) / double(h);
    int rw, rh;
    // The longer side is tried at the full box first, and the other side takes over if the result
    // sticks out: 300 x 200 in 100 x 50 gives 100 x 66, too high, so it becomes 75 x 50.
    if (w > h) {
        rw = cw;
        rh = int(std::trunc(cw / aspect));
        if (rh > ch) {
            rh = ch;
            rw = int(std::trunc(ch * aspect));
        }
    } else {
        rh = ch;
        rw = int(std::trunc(ch * aspect));
        if (rw > cw) {
            rw = cw;
            rh = int(std::trunc(cw / aspect));
        }
    }
    // Truncation can reach 0, as for 1000 x 1 in 100 x 100; a picture that exists keeps at least
    // one pixel a side.
    return {std::max(rw, 1), std::max(rh, 1)};
}

namespace {

using resample::Lerp;
using resample::Span;

Raster Shrink(const Raster& src, int width, int height)
{
    const auto xs = resample::ShrinkSpans(src.width, width);
    const auto ys = resample::ShrinkSpans(src.height, height);
    // Horizontal pass first into 4 channels of 64-bit sums, row by row, so
    // memory stays one row of accumulators per destination row.
    Raster out(width, height);
    std::vector<uint64_t> acc(size_t(width) * 4);
    std::vector<uint64_t> row(size_t(width) * 4);
    for (int dy = 0; dy < height; ++dy) {
        std::fill(acc.begin(), acc.end(), 0);
        const Span& ySpan = ys[size_t(dy)];
        for (size_t k = 0; k < ySpan.weights.size(); ++k) {
            const uint32_t* line = &src.pixels[size_t(ySpan.first + int(k)) * size_t(src.width)];
            for (int dx = 0; dx < width; ++dx) {
                const Span& xSpan = xs[size_t(dx)];
                uint64_t b = 0, g = 0, r = 0, a = 0;
                for (size_t j = 0; j < xSpan.weights.size(); ++j) {
                    const uint32_t p = line[xSpan.first + int(j)];
                    const uint64_t w = xSpan.weights[j];
                    b += (p & 0xFF) * w;
                    g += ((p >> 8) & 0xFF) * w;
                    r += ((p >> 16) & 0xFF) * w;
                    a += (p >> 24) * w;
                }
                // These sums stay unrounded and still carry the horizontal weights; rounding
                // happens once, after the vertical pass, so no error builds up between the two.
                row[size_t(dx) * 4 + 0] = b;
                row[size_t(dx) * 4 + 1] = g;
                row[size_t(dx) * 4 + 2] = r;
                row[size_t(dx) * 4 + 3] = a;
            }
            const uint64_t wy = ySpan.weights[k];
            for (size_t i = 0; i < acc.size(); ++i) acc[i] += row[i] * wy;
        }
        for (int dx = 0; dx < width; ++dx) {
            auto channel = [&](int c) {
                // The shift by 32 removes the scale of both weights multiplied together, and
                // adding 2^31 first rounds to nearest: a sum worth 127.5 becomes 128. The cap
                // keeps a channel from spilling into its neighbour when packed.
                const uint64_t v = (acc[size_t(dx) * 4 + size_t(c)] + (uint64_t(1) << 31)) >> 32;
                return uint32_t(std::min<uint64_t>(v, 255));
            };
            out.At(dx, dy) = channel(0) | (channel(1) << 8) | (channel(2) << 16) | (channel(3) << 24);
        }
    }
    return out;
}

Raster Enlarge(const Raster& src, int width, int height)
{
    const auto xs = resample::EnlargeTaps(src.width, width);
    const auto ys = resample::EnlargeTaps(src.height, height);
    Raster out(width, height);
    for (int dy = 0; dy < height; ++dy) {
        const resample::Tap& y = ys[size_t(dy)];
        for (int dx = 0; dx < width; ++dx) {
            const resample::Tap& x = xs[size_t(dx)];
            // Blends across the upper and the lower source row with the same x.t, then between the
            // two results with y.t.
            const uint32_t top = Lerp(src.At(x.first, y.first), src.At(x.second, y.first), x.t);
            const uint32_t bottom = Lerp(src.At(x.first, y.second), src.At(x.second, y.second), x.t);
            out.At(dx, dy) = Lerp(top, bottom, y.t);
        }
    }
    return out;
}

}  // namespace

Raster Resample(const Raster& source, int width, int height)
{
    if (source.Empty() || width <= 0 || height <= 0) return {};
    if (width == source.width && height == source.height) return source;
    if (width <= source.width && height <= source.height) return Shrink(source, width, height);
    if (width >= source.width && height >= source.height) return Enlarge(source, width, height);
    // Shrinking one way and enlarging the other: do it in two steps.
    Raster wide = width > source.width ? Enlarge(source, width, source.height) : Shrink(source, width, source.height);
    // The height differs here, as an equal one was taken by a branch above. For 100 x 400 to 200 x
    // 100, the first step gives 200 x 400 and this one shrinks it.
    return height > source.height ? Enlarge(wide, width, height) : Shrink(wide, width, height);
}

void FlattenOnto(Raster& picture, uint32_t rgb)
{
    const uint32_t bb = rgb & 0xFF, bg = (rgb >> 8) & 0xFF, br = (rgb >> 16) & 0xFF;
    for (uint32_t& p : picture.pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        // Colours are taken as not premultiplied by alpha. Adding 127 rounds to nearest: 255 over
        // 0 at alpha 128 is (32640 + 127) / 255 = 128, and alpha 0 gives exactly the background.
        auto mix = [a](uint32_t fg, uint32_t bgc) { return (fg * a + bgc * (255 - a) + 127) / 255; };
        p = 0xFF000000u | mix(p & 0xFF, bb) | (mix((p >> 8) & 0xFF, bg) << 8) | (mix((p >> 16) & 0xFF, br) << 16);
    }
}

}  // namespace ui
