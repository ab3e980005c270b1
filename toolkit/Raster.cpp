#include "toolkit/Raster.h"

#include <algorithm>
#include <cmath>

namespace ui {

Size FitSize(int w, int h, int cw, int ch)
{
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return {0, 0};
    const double aspect = double(w) / double(h);
    int rw, rh;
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
    return {std::max(rw, 1), std::max(rh, 1)};
}

namespace {

// One axis of an area-averaging shrink: for each destination cell, the
// source cells it covers and their weights (in 1/65536 of the cell).
struct Span {
    int first;
    std::vector<uint32_t> weights;
};

std::vector<Span> ShrinkSpans(int sourceLength, int targetLength)
{
    std::vector<Span> spans(static_cast<size_t>(targetLength));
    const double ratio = double(sourceLength) / double(targetLength);
    for (int d = 0; d < targetLength; ++d) {
        const double start = d * ratio, end = (d + 1) * ratio;
        Span& span = spans[size_t(d)];
        span.first = int(std::floor(start));
        int last = std::min(sourceLength - 1, int(std::ceil(end)) - 1);
        for (int s = span.first; s <= last; ++s) {
            const double cover = std::min(end, double(s + 1)) - std::max(start, double(s));
            span.weights.push_back(uint32_t(std::lround(cover / ratio * 65536.0)));
        }
    }
    return spans;
}

Raster Shrink(const Raster& src, int width, int height)
{
    const auto xs = ShrinkSpans(src.width, width);
    const auto ys = ShrinkSpans(src.height, height);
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
                const uint64_t v = (acc[size_t(dx) * 4 + size_t(c)] + (uint64_t(1) << 31)) >> 32;
                return uint32_t(std::min<uint64_t>(v, 255));
            };
            out.At(dx, dy) = channel(0) | (channel(1) << 8) | (channel(2) << 16) | (channel(3) << 24);
        }
    }
    return out;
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

Raster Enlarge(const Raster& src, int width, int height)
{
    Raster out(width, height);
    for (int dy = 0; dy < height; ++dy) {
        const double sy = std::clamp((dy + 0.5) * src.height / height - 0.5, 0.0, double(src.height - 1));
        const int y0 = int(sy), y1 = std::min(y0 + 1, src.height - 1);
        for (int dx = 0; dx < width; ++dx) {
            const double sx = std::clamp((dx + 0.5) * src.width / width - 0.5, 0.0, double(src.width - 1));
            const int x0 = int(sx), x1 = std::min(x0 + 1, src.width - 1);
            const uint32_t top = Lerp(src.At(x0, y0), src.At(x1, y0), sx - x0);
            const uint32_t bottom = Lerp(src.At(x0, y1), src.At(x1, y1), sx - x0);
            out.At(dx, dy) = Lerp(top, bottom, sy - y0);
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
    Raster wide = width > source.width ? Enlarge(source, width, source.height)
                                       : Shrink(source, width, source.height);
    return height > source.height ? Enlarge(wide, width, height) : Shrink(wide, width, height);
}

void FlattenOnto(Raster& picture, uint32_t rgb)
{
    const uint32_t bb = rgb & 0xFF, bg = (rgb >> 8) & 0xFF, br = (rgb >> 16) & 0xFF;
    for (uint32_t& p : picture.pixels) {
        const uint32_t a = p >> 24;
        if (a == 255) continue;
        auto mix = [a](uint32_t fg, uint32_t bgc) { return (fg * a + bgc * (255 - a) + 127) / 255; };
        p = 0xFF000000u | mix(p & 0xFF, bb) | (mix((p >> 8) & 0xFF, bg) << 8) | (mix((p >> 16) & 0xFF, br) << 16);
    }
}

}  // namespace ui
