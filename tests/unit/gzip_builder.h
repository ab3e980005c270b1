// Builds gzip files byte by byte for tests: any header flags, any trailer,
// the body deflated by zlib. Shared by the native and the Windows-side tests.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace gztest {

inline std::string RawDeflate(const std::string& data, int level = 6)
{
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    out.resize(zs.total_out);
    return out;
}

inline uint32_t Crc32(const std::string& data)
{
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline void PutLE(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct Member {
    std::string data;
    std::optional<std::string> extra;    // FEXTRA with these bytes
    std::optional<std::string> name;     // FNAME
    std::optional<std::string> comment;  // FCOMMENT
    bool headerCrc = false;              // FHCRC
    uint8_t otherFlags = 0;              // FTEXT and reserved bits, which readers ignore
    std::optional<uint32_t> crc;         // trailer CRC32 instead of the right one
    std::optional<uint32_t> isize;       // trailer ISIZE instead of the right one
    int level = 6;

    uint8_t Flags() const
    {
        return static_cast<uint8_t>(otherFlags | (headerCrc ? 0x02 : 0) | (extra ? 0x04 : 0) | (name ? 0x08 : 0) |
                                    (comment ? 0x10 : 0));
    }

    std::string Header() const
    {
        std::string out = {'\x1f', '\x8b', '\x08', static_cast<char>(Flags())};
        PutLE(out, 1700000000, 4);  // MTIME: never used for the output's time
        out += {'\x00', '\x0b'};
        if (extra) {
            PutLE(out, static_cast<uint32_t>(extra->size()), 2);
            out += *extra;
        }
        if (name) out += *name + '\0';
        if (comment) out += *comment + '\0';
        if (headerCrc) out += "\xDE\xAD";  // deliberately not the header's CRC: it is not verified
        return out;
    }

    std::string Bytes() const
    {
        std::string out = Header() + RawDeflate(data, level);
        PutLE(out, crc.value_or(Crc32(data)), 4);
        PutLE(out, isize.value_or(static_cast<uint32_t>(data.size())), 4);
        return out;
    }
};

// Text that compresses well but is not trivially repetitive.
inline std::string SampleData(size_t size, uint32_t seed = 1)
{
    std::string out;
    out.reserve(size);
    uint32_t state = seed;
    while (out.size() < size) {
        state = state * 1103515245u + 12345u;
        out += "line " + std::to_string(state % 1000) + ": the quick brown fox\r\n";
    }
    out.resize(size);
    return out;
}

// Bytes that do not compress: exercises stored blocks and the input pieces.
inline std::string NoiseData(size_t size, uint32_t seed = 7)
{
    std::string out(size, '\0');
    uint32_t state = seed;
    for (char& c : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state & 0xFF);
    }
    return out;
}

}  // namespace gztest
