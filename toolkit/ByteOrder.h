// Numbers stored in file formats, read from their bytes in either order,
// whatever the order of the machine. Portable: bytes in, numbers out.
#pragma once
#include <cstdint>

namespace ui {

// Least significant byte first (Windows bitmaps, icons, GIF, PCX, gzip).
inline uint16_t Le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Most significant byte first (PNG, JPEG).
inline uint16_t Be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}
inline uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace ui
