// A valid grey PNG of any size, all black, compressed as far as deflate goes
// (20000 x 20000 takes a few hundred KB): a picture whose file is small and
// whose frame is huge, for the tests of the bound on decoded pixels.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline std::string Be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

inline std::string PngChunk(const char* type, const std::string& body)
{
    std::string chunk = std::string(type, 4) + body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
    return Be32(uint32_t(body.size())) + chunk + Be32(uint32_t(crc));
}

inline std::string BlackGreyPng(uint32_t width, uint32_t height)
{
    z_stream z{};
    deflateInit(&z, 9);
    std::string idat;
    std::vector<uint8_t> rows(size_t(width + 1) * 64, 0);  // filter byte 0 and black pixels
    std::vector<uint8_t> out(1 << 16);
    for (uint32_t y = 0; y < height; y += 64) {
        const uint32_t count = std::min<uint32_t>(64, height - y);
        z.next_in = rows.data();
        z.avail_in = uInt(size_t(width + 1) * count);
        const int flush = y + count >= height ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    const std::string header = Be32(width) + Be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", idat) +
           PngChunk("IEND", "");
}

}  // namespace testsupport
