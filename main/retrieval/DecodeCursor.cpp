// Cursor (and icon) resource files: a directory of images, each a DIB with a
// doubled height (colours, then the AND mask) or a PNG datastream. The
// largest image is shown, as a picture of the file would be.
#include <cstring>
#include <vector>

#include "main/retrieval/DecodeSupport.h"

namespace velorin {

namespace {

using namespace decode;

constexpr char kError[] = "Invalid cursor file";

struct Entry {
    int area;
    uint32_t size, offset;
};

Entry PickLargest(const uint8_t* d, size_t size)
{
    if (size < 6 || Le16(d) != 0 || (Le16(d + 2) != 1 && Le16(d + 2) != 2)) throw ui::Error(kError);
    const unsigned count = Le16(d + 4);
    if (count == 0 || size < 6 + size_t(count) * 16) throw ui::Error(kError);
    Entry best{-1, 0, 0};
    for (unsigned i = 0; i < count; ++i) {
        const uint8_t* e = d + 6 + i * 16;
        const int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
        const Entry entry{w * h, Le32(e + 8), Le32(e + 12)};
        if (entry.offset >= size || entry.size > size - entry.offset) continue;
        if (entry.area > best.area) best = entry;
    }
    if (best.area < 0) throw ui::Error(kError);
    return best;
}

// Whether a 32-bit image carries an alpha channel of its own: any pixel with
// a non-zero alpha byte.
bool AnyAlpha(const uint8_t* pixels, size_t stride, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[size_t(y) * stride + size_t(x) * 4 + 3] != 0) return true;
    return false;
}

void DecodeDib(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    if (size < 40) throw ui::Error(kError);
    const uint32_t headerSize = Le32(d);
    const int32_t width = int32_t(Le32(d + 4)), doubledHeight = int32_t(Le32(d + 8));
    const int bpp = Le16(d + 14);
    const uint32_t compression = Le32(d + 16), coloursUsed = Le32(d + 32);
    if (headerSize < 40 || headerSize > size || doubledHeight <= 0) throw ui::Error(kError);
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) throw ui::Error(kError);
    if (compression != 0 && !(compression == 3 && bpp == 32)) throw ui::Error(kError);
    const int height = doubledHeight / 2;
    CheckPictureSize(width, height, kError);

    const size_t paletteCount = bpp <= 8 ? (coloursUsed && coloursUsed < (1u << bpp) ? coloursUsed : 1u << bpp) : 0;
    const size_t paletteAt = headerSize + (compression == 3 ? 12 : 0);
    const size_t pixelsAt = paletteAt + paletteCount * 4;
    const size_t stride = ((size_t(width) * size_t(bpp) + 31) / 32) * 4;
    const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    if (pixelsAt > size || stride * size_t(height) > size - pixelsAt) throw ui::Error(kError);
    const size_t maskAt = pixelsAt + stride * size_t(height);
    // Some writers leave out the mask; the picture is then opaque.
    const bool hasMask = maskStride * size_t(height) <= size - maskAt;
    // Without an alpha channel of its own, the AND mask says which pixels are see-through.
    const bool useMask = bpp != 32 || !AnyAlpha(d + pixelsAt, stride, width, height);

    sink.Begin(width, height);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    // The rows are stored bottom up.
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = d + pixelsAt + size_t(height - 1 - y) * stride;
        const uint8_t* mask = useMask && hasMask ? d + maskAt + size_t(height - 1 - y) * maskStride : nullptr;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;
            if (bpp == 32) {
                const uint8_t* p = line + size_t(x) * 4;
                pixel = Argb(p[2], p[1], p[0], p[3]);
            } else if (bpp == 24) {
                const uint8_t* p = line + size_t(x) * 3;
                pixel = Argb(p[2], p[1], p[0]);
            } else {
                const int perByte = 8 / bpp;
                const int shift = 8 - bpp * (x % perByte + 1);
                const size_t index = (line[x / perByte] >> shift) & ((1u << bpp) - 1);
                const uint8_t* p = index < paletteCount ? d + paletteAt + index * 4 : nullptr;
                pixel = p ? Argb(p[2], p[1], p[0]) : Argb(0, 0, 0);
            }
            if (useMask) {
                const bool clear = mask && ((mask[x >> 3] >> (7 - (x & 7))) & 1);
                pixel = clear ? (pixel & 0x00FFFFFFu) : (pixel | 0xFF000000u);
            }
            row[size_t(x)] = pixel;
        }
        sink.Row(row.data());
    }
}

}  // namespace

void DecodeCursor(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    const Entry entry = PickLargest(d, size);
    const uint8_t* image = d + entry.offset;
    if (entry.size >= 8 && std::memcmp(image, kPngSignature, 8) == 0) return DecodePng(image, entry.size, sink);
    DecodeDib(image, entry.size, sink);
}

}  // namespace velorin
