#include "toolkit/PictureHeader.h"

#include <algorithm>
#include <cstring>

#include "toolkit/ByteOrder.h"

namespace ui {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The size the header announces grows to hold `width` x `height`: a file of
// several frames or entries is as large as the largest of them.
void GrowTo(PictureHeader& header, int64_t width, int64_t height)
{
    header.width = std::max(header.width, width);
    header.height = std::max(header.height, height);
}

bool IsPng(const uint8_t* d, size_t size)
{
    return size >= 8 && std::memcmp(d, kPngSignature, 8) == 0;
}

// The IHDR chunk comes first in every PNG stream.
void ReadPng(const uint8_t* d, size_t size, PictureHeader& header)
{
    if (size >= 24 && std::memcmp(d + 12, "IHDR", 4) == 0) GrowTo(header, Be32(d + 16), Be32(d + 20));
}

// The markers before the first frame header; a frame header (SOF0 to SOF15
// but DHT, JPG and DAC, which share the range) gives the height and width.
void ReadJpeg(const uint8_t* d, size_t size, PictureHeader& header)
{
    size_t at = 2;
    while (at + 4 <= size) {
        if (d[at] != 0xFF) return;
        const uint8_t marker = d[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return;
        const size_t length = Be16(d + at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 <= size && length >= 7) GrowTo(header, Be16(d + at + 7), Be16(d + at + 5));
            return;
        }
        if (length < 2) return;
        at += 2 + length;
    }
}

// The logical screen, then the first image descriptor past the extensions.
void ReadGif(const uint8_t* d, size_t size, PictureHeader& header)
{
    if (size < 13) return;
    GrowTo(header, Le16(d + 6), Le16(d + 8));
    size_t at = 13;
    if (d[10] & 0x80) at += size_t(3) << ((d[10] & 7) + 1);
    while (at < size) {
        if (d[at] == 0x2C) {
            if (at + 9 <= size) GrowTo(header, Le16(d + at + 5), Le16(d + at + 7));
            return;
        }
        if (d[at] != 0x21 || at + 2 > size) return;
        at += 2;  // introducer and label, then sub-blocks up to an empty one
        while (at < size && d[at] != 0) at += size_t(d[at]) + 1;
        ++at;
    }
}

// BITMAPCOREHEADER (12 bytes, 16-bit sizes) or a later header (32-bit sizes,
// negative height for rows stored top down).
void ReadDib(const uint8_t* d, size_t size, bool doubledHeight, PictureHeader& header)
{
    if (size < 12) return;
    int64_t width, height;
    if (Le32(d) == 12) {
        width = Le16(d + 4);
        height = Le16(d + 6);
    } else {
        if (size < 16) return;
        width = int32_t(Le32(d + 4));
        height = int32_t(Le32(d + 8));
    }
    if (height < 0) height = -height;
    if (doubledHeight) height /= 2;
    // A negative width is no picture: kept negative so that it is refused.
    header.width = width < 0 ? width : std::max(header.width, width);
    header.height = std::max(header.height, height);
}

// Every image of the directory, by the header of its data (PNG or DIB), or by
// its directory entry when the data lies outside the file.
void ReadIcon(const uint8_t* d, size_t size, PictureHeader& header)
{
    const size_t count = Le16(d + 4);
    for (size_t i = 0; i < count && 6 + (i + 1) * 16 <= size; ++i) {
        const uint8_t* entry = d + 6 + i * 16;
        const size_t length = Le32(entry + 8), offset = Le32(entry + 12);
        if (offset >= size || length > size - offset) {
            GrowTo(header, entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256);
        } else if (IsPng(d + offset, length)) {
            ReadPng(d + offset, length, header);
        } else {
            ReadDib(d + offset, length, true, header);
        }
    }
}

}  // namespace

PictureHeader ReadPictureHeader(const uint8_t* d, size_t size)
{
    PictureHeader header;
    if (IsPng(d, size)) {
        header.kind = PictureKind::Png;
        ReadPng(d, size, header);
    } else if (size >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        header.kind = PictureKind::Jpeg;
        ReadJpeg(d, size, header);
    } else if (size >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) {
        header.kind = PictureKind::Gif;
        ReadGif(d, size, header);
    } else if (size >= 14 && d[0] == 'B' && d[1] == 'M') {
        header.kind = PictureKind::Bmp;
        ReadDib(d + 14, size - 14, false, header);
    } else if (size >= 6 && Le16(d) == 0 && (Le16(d + 2) == 1 || Le16(d + 2) == 2) && Le16(d + 4) > 0) {
        header.kind = PictureKind::Icon;
        ReadIcon(d, size, header);
    }
    return header;
}

}  // namespace ui
