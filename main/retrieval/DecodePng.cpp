// PNG datastreams, as cursors and MNG streams carry them: chunks, one zlib
// stream across the IDAT chunks, filtered scan lines, optional Adam7.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "main/retrieval/DecodeSupport.h"

namespace velorin {

namespace {

using namespace decode;

// Turns a PNG datastream into rows of ARGB pixels for a sink. The chunks are gathered first, with
// the IDAT bodies joined into one buffer, and the size the header implies is weighed against that
// buffer before the sink is started. Filtered lines are then inflated one by one, unfiltered
// against the line above and converted pixel by pixel. Plain pictures go to the sink row by row,
// while interlaced ones are assembled in a raster first. Lines must be read strictly in stream
// order, because all passes share one inflater. Damaged input ends in a ui::Error.
constexpr char kError[] = "Invalid PNG image";

// The meaning of trns depends on the colour type: one alpha byte per palette entry for type 3, but
// one 16-bit sample per channel, naming the single transparent colour, for types 0 and 2. depth
// counts bits per sample, not per pixel.
struct PngInfo {
    int width = 0, height = 0, depth = 0, colourType = 0, interlace = 0;
    std::vector<uint8_t> palette;  // RGB triples
    std::vector<uint8_t> trns;
    std::vector<uint8_t> idat;
};

int Channels(int colourType)
{
    switch (colourType) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 2;
        case 6:
            return 4;
    }
    throw ui::Error(kError);
}

// The default case stands for types 2, 4 and 6 only because ReadChunks has Channels refuse unknown
// types first.
bool DepthAllowed(int colourType, int depth)
{
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        default:
            return depth == 8 || depth == 16;
    }
}

PngInfo ReadChunks(const uint8_t* d, size_t size)
{
    if (size < 8 || std::memcmp(d, kPngSignature, 8) != 0) throw ui::Error(kError);
    PngInfo info;
    bool header = false;
    size_t at = 8;
    // The 12 bytes are a chunk's length, type and CRC fields. This condition also keeps the
    // subtraction in the length check below from wrapping around.
    while (at + 12 <= size) {
        const uint32_t length = Be32(d + at);
        if (length > size - at - 12) throw ui::Error(kError);
        const uint8_t* type = d + at + 4;
        const uint8_t* body = d + at + 8;
        // Only the first IHDR of sufficient length counts; a later one matches no branch and is
        // skipped, so the size cannot change once it has been checked.
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13 && !header) {
            header = true;
            const uint32_t w = Be32(body), h = Be32(body + 4);
            CheckPictureSize(w, h, kError);
            info.width = int(w);
            info.height = int(h);
            info.depth = body[8];
            info.colourType = body[9];
            info.interlace = body[12];
            // Called only for its throw: without it, colour type 5 at depth 8 would pass
            // DepthAllowed.
            Channels(info.colourType);
            if (!DepthAllowed(info.colourType, info.depth) || body[10] != 0 || body[11] != 0 || info.interlace > 1)
                throw ui::Error(kError);
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // 768 bytes are 256 RGB triples, as many as an 8-bit index can reach.
            info.palette.assign(body, body + std::min<uint32_t>(length, 768));
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            info.trns.assign(body, body + std::min<uint32_t>(length, 256));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // Chunk borders may fall anywhere in the zlib stream, even inside a line, so the
            // bodies are joined before inflating.
            info.idat.insert(info.idat.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += size_t(length) + 12;
    }
    if (!header || info.idat.empty()) throw ui::Error(kError);
    return info;
}

// The zlib stream across the IDAT chunks, read one filtered line at a time.
// A stream that ends before the last line is a damaged picture.
class LineInflater {
public:
    explicit LineInflater(const std::vector<uint8_t>& compressed)
    {
        if (inflateInit(&z_) != Z_OK) throw ui::Error(kError);
        // zlib keeps this pointer between calls, so the vector must outlive the inflater and stay
        // unchanged.
        z_.next_in = const_cast<Bytef*>(compressed.data());
        z_.avail_in = uInt(compressed.size());
    }
    ~LineInflater() { inflateEnd(&z_); }
    // A copy would share zlib's internal state, and both destructors would then release it.
    LineInflater(const LineInflater&) = delete;
    LineInflater& operator=(const LineInflater&) = delete;

    // Each call continues where the last one stopped. The stream's end is accepted if it comes
    // exactly with the last byte wanted; any byte still missing is an error.
    void Read(uint8_t* out, size_t size)
    {
        z_.next_out = out;
        z_.avail_out = uInt(size);
        int result = Z_OK;
        while (z_.avail_out > 0 && result == Z_OK) result = inflate(&z_, Z_NO_FLUSH);
        if (z_.avail_out > 0) throw ui::Error(kError);
    }

private:
    // Zeroed because inflateInit reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream z_{};
};

// Picks the neighbour (a left, b above, c above left) closest to a + b - c, ties going to a, then
// b. For a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0, and c wins. The
// estimate can run from -255 to 510, hence int.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the filter of one line in place: `line` begins with the filter type,
// `previous` is the line above without it (null for a pass's first line), and
// `bpp` is bytes per pixel (at least 1).
void Unfilter(uint8_t* line, const uint8_t* previous, size_t lineBytes, size_t bpp)
{
    const uint8_t filter = line[0];
    uint8_t* px = line + 1;
    for (size_t i = 0; i < lineBytes; ++i) {
        // px[i - bpp] is already restored at this point, which the filters rely on, so the bytes
        // must be handled from left to right.
        const int a = i >= bpp ? px[i - bpp] : 0;
        const int b = previous ? previous[i] : 0;
        const int c = previous && i >= bpp ? previous[i - bpp] : 0;
        switch (filter) {
            case 0:
                break;
            case 1:
                px[i] = uint8_t(px[i] + a);
                break;
            case 2:
                px[i] = uint8_t(px[i] + b);
                break;
            case 3:
                // The sum is taken in int, so it keeps its ninth bit; only the final result wraps
                // modulo 256.
                px[i] = uint8_t(px[i] + ((a + b) >> 1));
                break;
            case 4:
                px[i] = uint8_t(px[i] + Paeth(a, b, c));
                break;
            default:
                throw ui::Error(kError);
        }
    }
}

// Samples below 8 bits are packed from the high bits down. At depth 2, index 5 lies in byte 1 with
// shift 8 - 2 * 2 = 4, so bits 5 and 4.
unsigned Sample(const uint8_t* line, int index, int depth)
{
    if (depth == 8) return line[index];
    if (depth == 16) return unsigned(line[2 * index] << 8) | line[2 * index + 1];
    const int perByte = 8 / depth;
    const int shift = 8 - depth * (index % perByte + 1);
    return (line[index / perByte] >> shift) & ((1u << depth) - 1);
}

uint32_t ToPixel(const PngInfo& info, const uint8_t* line, int x)
{
    const int n = Channels(info.colourType), depth = info.depth;
    auto s = [&](int c) { return Sample(line, x * n + c, depth); };
    // Spreads small depths over the full range: at depth 4, 7 becomes 7 * 255 / 15 = 119 and 15
    // becomes 255.
    auto to8 = [depth](unsigned v) { return depth == 16 ? v >> 8 : depth == 8 ? v : v * 255 / ((1u << depth) - 1); };
    auto trns16 = [&](int i) { return unsigned(info.trns[size_t(2 * i)] << 8) | info.trns[size_t(2 * i + 1)]; };
    switch (info.colourType) {
        case 0: {
            const unsigned v = s(0);
            // Compared before scaling to 8 bits; otherwise 16-bit values that differ only in their
            // low byte would turn transparent together.
            const bool clear = info.trns.size() >= 2 && v == trns16(0);
            return Argb(to8(v), to8(v), to8(v), clear ? 0 : 255);
        }
        case 2: {
            const unsigned r = s(0), g = s(1), b = s(2);
            const bool clear = info.trns.size() >= 6 && r == trns16(0) && g == trns16(1) && b == trns16(2);
            return Argb(to8(r), to8(g), to8(b), clear ? 0 : 255);
        }
        case 3: {
            const unsigned i = s(0);
            // An index beyond the palette, or a missing palette, gives opaque black instead of an
            // error.
            if (size_t(3 * i + 2) >= info.palette.size()) return Argb(0, 0, 0);
            const unsigned alpha = i < info.trns.size() ? info.trns[i] : 255;
            return Argb(info.palette[3 * i], info.palette[3 * i + 1], info.palette[3 * i + 2], alpha);
        }
        case 4:
            return Argb(to8(s(0)), to8(s(0)), to8(s(0)), to8(s(1)));
        default:
            return Argb(to8(s(0)), to8(s(1)), to8(s(2)), to8(s(3)));
    }
}

struct Pass {
    int x0, y0, dx, dy;
};
constexpr Pass kWhole[] = {{0, 0, 1, 1}};
// Listed in the order the passes follow one another in the stream.
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

struct PassSize {
    int cols, rows;
    size_t lineBytes;
};

// Reads the lines of one pass, each unfiltered against the one above it, and
// hands each to `use` with its index in the pass.
template <typename UseLine>
void ReadPass(LineInflater& inflater, const PassSize& pass, size_t bpp, UseLine use)
{
    // Two buffers take turns, so the restored line above survives while the next is read. Each
    // begins with the filter byte, which the + 1 below steps over.
    std::vector<uint8_t> lines[2];
    for (auto& line : lines) line.assign(pass.lineBytes + 1, 0);
    for (int r = 0; r < pass.rows; ++r) {
        std::vector<uint8_t>& line = lines[r & 1];
        inflater.Read(line.data(), line.size());
        Unfilter(line.data(), r > 0 ? lines[(r + 1) & 1].data() + 1 : nullptr, pass.lineBytes, bpp);
        use(r, line.data() + 1);
    }
}

}  // namespace

void DecodePng(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    const PngInfo info = ReadChunks(d, size);
    const uint64_t bitsPerPixel = uint64_t(Channels(info.colourType)) * uint64_t(info.depth);
    // Filters work on whole bytes: 16-bit RGB gives 6, and pixels smaller than a byte count as 1.
    const size_t bpp = size_t(std::max<uint64_t>(1, bitsPerPixel / 8));
    const Pass* passes = info.interlace ? kAdam7 : kWhole;
    const int passCount = info.interlace ? 7 : 1;

    std::vector<PassSize> sizes;
    uint64_t expected = 0;
    for (int p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        // Rounds up: at width 10, pass 0 has (10 + 7) / 8 = 2 columns, at x = 0 and 8.
        const int cols = info.width > pass.x0 ? (info.width - pass.x0 + pass.dx - 1) / pass.dx : 0;
        const int rows = info.height > pass.y0 ? (info.height - pass.y0 + pass.dy - 1) / pass.dy : 0;
        const size_t lineBytes = size_t((uint64_t(cols) * bitsPerPixel + 7) / 8);
        // A pass without columns has no lines in the stream, not even filter bytes, so its rows
        // are set to 0. At width 3 this happens to pass 1, which starts at x = 4.
        sizes.push_back({cols, cols > 0 ? rows : 0, lineBytes});
        if (cols > 0 && rows > 0) expected += uint64_t(rows) * (lineBytes + 1);
    }
    // Deflate cannot expand data more than about 1032 times, so a header that
    // asks for more than that is refused before any work is done.
    if (expected > uint64_t(info.idat.size()) * 1032 + 1024) throw ui::Error(kError);
    // Inflating starts only after this, so a damaged stream can still throw once the sink has
    // begun.
    sink.Begin(info.width, info.height);
    LineInflater inflater(info.idat);
    std::vector<uint32_t> row(size_t(info.width));
    if (!info.interlace) {
        ReadPass(inflater, sizes[0], bpp, [&](int, const uint8_t* line) {
            for (int x = 0; x < info.width; ++x) row[size_t(x)] = ToPixel(info, line, x);
            sink.Row(row.data());
        });
        return;
    }
    // The passes of an interlaced picture each cover the whole height, so
    // the picture is put together whole before its rows are given.
    ui::Raster frame(info.width, info.height);
    // Together the passes set each pixel exactly once: (5, 3), for example, comes from the last
    // pass, at r = 1 and c = 5.
    for (int p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        const PassSize& s = sizes[size_t(p)];
        ReadPass(inflater, s, bpp, [&](int r, const uint8_t* line) {
            const int y = pass.y0 + r * pass.dy;
            for (int c = 0; c < s.cols; ++c) frame.At(pass.x0 + c * pass.dx, y) = ToPixel(info, line, c);
        });
    }
    for (int y = 0; y < info.height; ++y) sink.Row(&frame.At(0, y));
}

}  // namespace velorin
