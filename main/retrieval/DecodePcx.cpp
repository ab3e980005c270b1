// PC Paintbrush pictures: a 128-byte header, then every scan line as its
// planes one after the other, run-length encoded; 256-colour pictures carry
// their palette behind the picture data.
#include <algorithm>
#include <vector>

#include "main/retrieval/DecodeSupport.h"

namespace velorin {

namespace {

using namespace decode;

constexpr char kError[] = "Invalid PCX image";
constexpr size_t kHeaderSize = 128;
// An RLE pair of two bytes yields at most 63: the data cannot describe more.
constexpr uint64_t kMaxRunRatio = 32;

struct PcxHeader {
    int bitsPerPixel, planes, bytesPerLine, width, height;
    bool encoded;
};

PcxHeader ReadHeader(const uint8_t* d, size_t size)
{
    if (size < kHeaderSize || d[0] != 0x0A || d[2] > 1) throw ui::Error(kError);
    PcxHeader h;
    h.encoded = d[2] == 1;
    h.bitsPerPixel = d[3];
    const int xMin = Le16(d + 4), yMin = Le16(d + 6), xMax = Le16(d + 8), yMax = Le16(d + 10);
    h.planes = d[65];
    h.bytesPerLine = Le16(d + 66);
    h.width = xMax - xMin + 1;
    h.height = yMax - yMin + 1;
    const int bpp = h.bitsPerPixel, planes = h.planes;
    const bool supported = (planes == 1 && (bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8)) ||
                           (bpp == 1 && planes >= 2 && planes <= 4) || (bpp == 8 && (planes == 3 || planes == 4));
    if (!supported) throw ui::Error(kError);
    CheckPictureSize(h.width, h.height, kError);
    if (int64_t(h.bytesPerLine) * 8 < int64_t(h.width) * bpp) throw ui::Error(kError);
    return h;
}

// Expands the picture data into `out`, plane lines one after the other. A
// file that ends early leaves the rest of the picture black.
void ExpandData(const uint8_t* d, size_t end, bool encoded, std::vector<uint8_t>& out)
{
    size_t in = kHeaderSize, o = 0;
    while (o < out.size() && in < end) {
        uint8_t value = d[in++];
        size_t run = 1;
        if (encoded && (value & 0xC0) == 0xC0) {
            run = value & 0x3F;
            if (in >= end) break;
            value = d[in++];
        }
        run = std::min(run, out.size() - o);
        std::fill_n(out.begin() + ptrdiff_t(o), run, value);
        o += run;
    }
}

// The 16-colour palette of the header, for pictures of up to 4 bits.
uint32_t HeaderColour(const uint8_t* d, unsigned index)
{
    const uint8_t* p = d + 16 + 3 * (index & 15);
    return Argb(p[0], p[1], p[2]);
}

bool HasTrailingPalette(const uint8_t* d, size_t size)
{
    return size >= kHeaderSize + 769 && d[size - 769] == 0x0C;
}

}  // namespace

ui::Raster DecodePcx(const uint8_t* d, size_t size)
{
    const PcxHeader h = ReadHeader(d, size);
    const uint64_t lineBytes = uint64_t(h.bytesPerLine) * uint64_t(h.planes);
    const uint64_t total = lineBytes * uint64_t(h.height);
    const uint64_t describable = h.encoded ? uint64_t(size) * kMaxRunRatio : uint64_t(size);
    if (total > describable) throw ui::Error(kError);
    const bool trailingPalette = h.bitsPerPixel == 8 && h.planes == 1 && HasTrailingPalette(d, size);
    std::vector<uint8_t> data(size_t(total), 0);
    ExpandData(d, trailingPalette ? size - 769 : size, h.encoded, data);

    ui::Raster out(h.width, h.height);
    const uint8_t* palette = trailingPalette ? d + size - 768 : nullptr;
    // One-bit pictures take the first two colours of the header's palette;
    // writers that leave the palette blank mean black and white.
    uint32_t mono[2] = {HeaderColour(d, 0), HeaderColour(d, 1)};
    if (mono[0] == mono[1]) {
        mono[0] = Argb(0, 0, 0);
        mono[1] = Argb(255, 255, 255);
    }
    for (int y = 0; y < h.height; ++y) {
        const uint8_t* line = data.data() + size_t(y) * lineBytes;
        for (int x = 0; x < h.width; ++x) {
            uint32_t& pixel = out.At(x, y);
            if (h.bitsPerPixel == 8 && h.planes >= 3) {
                const size_t bpl = size_t(h.bytesPerLine);
                const uint8_t alpha = h.planes == 4 ? line[3 * bpl + size_t(x)] : 255;
                pixel = Argb(line[size_t(x)], line[bpl + size_t(x)], line[2 * bpl + size_t(x)], alpha);
            } else if (h.bitsPerPixel == 8) {
                const uint8_t v = line[size_t(x)];
                pixel = palette ? Argb(palette[3 * v], palette[3 * v + 1], palette[3 * v + 2]) : Argb(v, v, v);
            } else if (h.planes == 1 && h.bitsPerPixel == 1) {
                const bool set = (line[size_t(x) >> 3] >> (7 - (x & 7))) & 1;
                pixel = set ? mono[1] : mono[0];
            } else if (h.planes == 1) {
                const int bpp = h.bitsPerPixel, perByte = 8 / bpp;
                const uint8_t byte = line[size_t(x / perByte)];
                const int shift = 8 - bpp * (x % perByte + 1);
                pixel = HeaderColour(d, (byte >> shift) & ((1u << bpp) - 1));
            } else {
                unsigned index = 0;
                for (int p = 0; p < h.planes; ++p) {
                    const uint8_t byte = line[size_t(p) * size_t(h.bytesPerLine) + (size_t(x) >> 3)];
                    index |= unsigned((byte >> (7 - (x & 7))) & 1) << p;
                }
                pixel = HeaderColour(d, index);
            }
        }
    }
    return out;
}

}  // namespace velorin
