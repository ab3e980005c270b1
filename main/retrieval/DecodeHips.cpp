// HIPS pictures: a text header of one value per line, then the frames' pixel
// data. Both header versions are read (the original one, and version 2 that
// begins with a "HIPS" line and gives explicit sizes); the pixels must be
// bytes: grey, colour as three byte frames, or interleaved RGB/BGR with or
// without a fourth byte. The first frame is the picture.
#include <charconv>
#include <string_view>
#include <vector>

#include "main/retrieval/DecodeSupport.h"

namespace velorin {

namespace {

using namespace decode;

constexpr char kError[] = "Invalid HIPS image";
constexpr size_t kMaxLine = 4096;

enum PixelFormat { PFBYTE = 0, PFRGB = 35, PFRGBZ = 36, PFZRGB = 37, PFBGR = 41, PFBGRZ = 42, PFZBGR = 43 };

class HeaderReader {
public:
    HeaderReader(const uint8_t* d, size_t size) : d_(d), size_(size) {}

    std::string_view Line()
    {
        const size_t start = at_;
        while (at_ < size_ && d_[at_] != '\n') {
            if (at_ - start > kMaxLine) throw ui::Error(kError);
            ++at_;
        }
        if (at_ >= size_) throw ui::Error(kError);
        std::string_view line(reinterpret_cast<const char*>(d_ + start), at_ - start);
        ++at_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    int64_t Number()
    {
        std::string_view line = Line();
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || end != line.data() + line.size()) throw ui::Error(kError);
        return value;
    }

    void Skip(int64_t bytes)
    {
        if (bytes < 0 || uint64_t(bytes) > size_ - at_) throw ui::Error(kError);
        at_ += size_t(bytes);
    }

    size_t Offset() const { return at_; }

private:
    const uint8_t* d_;
    size_t size_;
    size_t at_ = 0;
};

struct HipsHeader {
    int64_t frames = 0, rows = 0, cols = 0, format = 0, colours = 1;
    size_t dataAt = 0;
};

HipsHeader ReadVersion2(HeaderReader& in)
{
    HipsHeader h;
    in.Line();  // originator
    in.Line();  // sequence name
    h.frames = in.Number();
    in.Line();    // date
    in.Number();  // original rows
    in.Number();  // original columns
    h.rows = in.Number();
    h.cols = in.Number();
    in.Number();  // first row of the region of interest
    in.Number();  // first column
    h.format = in.Number();
    h.colours = in.Number();
    in.Skip(in.Number());  // history
    in.Skip(in.Number());  // description
    const int64_t parameters = in.Number();
    if (parameters < 0 || parameters > 10000) throw ui::Error(kError);
    for (int64_t i = 0; i < parameters; ++i) in.Line();
    in.Skip(in.Number());  // binary parameter area
    h.dataAt = in.Offset();
    return h;
}

HipsHeader ReadVersion1(HeaderReader& in)
{
    HipsHeader h;
    in.Line();  // originator
    in.Line();  // sequence name
    h.frames = in.Number();
    in.Line();  // date
    h.rows = in.Number();
    h.cols = in.Number();
    in.Number();  // significant bits per pixel
    in.Number();  // bit packing
    h.format = in.Number();
    // The history runs on while its lines end in "|\"; the description ends
    // at a line holding a single full stop.
    for (std::string_view line = in.Line(); line.size() >= 2 && line.substr(line.size() - 2) == "|\\";)
        line = in.Line();
    while (in.Line() != ".") {
    }
    h.dataAt = in.Offset();
    return h;
}

int BytesPerPixel(int64_t format)
{
    switch (format) {
        case PFBYTE:
            return 1;
        case PFRGB:
        case PFBGR:
            return 3;
        case PFRGBZ:
        case PFZRGB:
        case PFBGRZ:
        case PFZBGR:
            return 4;
    }
    throw ui::Error(kError);
}

uint32_t ColourPixel(int64_t format, const uint8_t* p)
{
    switch (format) {
        case PFRGB:
        case PFRGBZ:
            return Argb(p[0], p[1], p[2]);
        case PFZRGB:
            return Argb(p[1], p[2], p[3]);
        case PFBGR:
        case PFBGRZ:
            return Argb(p[2], p[1], p[0]);
        default:
            return Argb(p[3], p[2], p[1]);  // PFZBGR
    }
}

}  // namespace

void DecodeHips(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    HeaderReader in(d, size);
    const bool version2 = size >= 5 && std::string_view(reinterpret_cast<const char*>(d), 5) == "HIPS\n";
    if (version2) in.Line();
    const HipsHeader h = version2 ? ReadVersion2(in) : ReadVersion1(in);
    CheckPictureSize(h.cols, h.rows, kError);
    const int bytes = BytesPerPixel(h.format);
    // Colour in byte pictures comes as a red, a green and a blue frame.
    const bool planes = h.format == PFBYTE && h.colours == 3 && h.frames >= 3;
    if (h.frames < 1) throw ui::Error(kError);
    const uint64_t frameBytes = uint64_t(h.rows) * uint64_t(h.cols) * uint64_t(bytes);
    if (frameBytes * (planes ? 3 : 1) > size - h.dataAt) throw ui::Error(kError);

    sink.Begin(int(h.cols), int(h.rows));
    const uint8_t* data = d + h.dataAt;
    const size_t cols = size_t(h.cols), pixels = size_t(h.rows) * cols;
    std::vector<uint32_t> row(cols);
    for (size_t y = 0; y < size_t(h.rows); ++y) {
        for (size_t x = 0; x < cols; ++x) {
            const size_t i = y * cols + x;
            if (planes)
                row[x] = Argb(data[i], data[pixels + i], data[2 * pixels + i]);
            else if (bytes == 1)
                row[x] = Argb(data[i], data[i], data[i]);
            else
                row[x] = ColourPixel(h.format, data + i * size_t(bytes));
        }
        sink.Row(row.data());
    }
}

}  // namespace velorin
