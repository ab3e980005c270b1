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

// Expands the picture data one scan line (all its planes) at a time. Runs
// may cross from one line into the next. A file that ends early leaves the
// rest of the picture black.
class RunExpander {
public:
    RunExpander(const uint8_t* d, size_t end, bool encoded) : d_(d), end_(end), encoded_(encoded) {}

    void Fill(std::vector<uint8_t>& line)
    {
        size_t o = 0;
        while (o < line.size()) {
            if (run_ == 0 && !NextRun()) break;
            const size_t n = std::min(run_, line.size() - o);
            std::fill_n(line.begin() + ptrdiff_t(o), n, value_);
            o += n;
            run_ -= n;
        }
        std::fill(line.begin() + ptrdiff_t(o), line.end(), uint8_t(0));
    }

private:
    bool NextRun()
    {
        if (in_ >= end_) return false;
        value_ = d_[in_++];
        run_ = 1;
        if (encoded_ && (value_ & 0xC0) == 0xC0) {
            run_ = value_ & 0x3F;
            if (in_ >= end_) {
                run_ = 0;
                return false;
            }
            value_ = d_[in_++];
        }
        return true;
    }

    const uint8_t* d_;
    size_t end_;
    bool encoded_;
    size_t in_ = kHeaderSize;
    uint8_t value_ = 0;
    size_t run_ = 0;
};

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

void DecodePcx(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    const PcxHeader h = ReadHeader(d, size);
    const uint64_t lineBytes = uint64_t(h.bytesPerLine) * uint64_t(h.planes);
    const uint64_t total = lineBytes * uint64_t(h.height);
    const uint64_t describable = h.encoded ? uint64_t(size) * kMaxRunRatio : uint64_t(size);
    if (total > describable) throw ui::Error(kError);
    const bool trailingPalette = h.bitsPerPixel == 8 && h.planes == 1 && HasTrailingPalette(d, size);
    RunExpander expander(d, trailingPalette ? size - 769 : size, h.encoded);
    const uint8_t* palette = trailingPalette ? d + size - 768 : nullptr;
    // One-bit pictures take the first two colours of the header's palette;
    // writers that leave the palette blank mean black and white.
    uint32_t mono[2] = {HeaderColour(d, 0), HeaderColour(d, 1)};
    if (mono[0] == mono[1]) {
        mono[0] = Argb(0, 0, 0);
        mono[1] = Argb(255, 255, 255);
    }
    sink.Begin(h.width, h.height);
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    std::vector<uint32_t> row(size_t(h.width));
    for (int y = 0; y < h.height; ++y) {
        expander.Fill(line);
        for (int x = 0; x < h.width; ++x) {
            uint32_t& pixel = row[size_t(x)];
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
        sink.Row(row.data());
    }
}

}  // namespace velorin
