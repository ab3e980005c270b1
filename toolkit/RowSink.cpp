/*
 * Turns rows of grey or B, G, R bytes into opaque 32-bit pixels for sinks that take only those.
 */
#include "toolkit/RowSink.h"

#include <cstddef>

namespace ui {

void RowSink::RowBytes(const uint8_t* bytes, int width, int channels)
{
    widened_.resize(size_t(width > 0 ? width : 0));
    for (size_t x = 0; x < widened_.size(); ++x) {
        const uint8_t* p = bytes + x * size_t(channels);
        // Grey 0x80 is repeated into three channels, giving 0xFF808080.
        widened_[x] = 0xFF000000u | (channels == 1 ? uint32_t(p[0]) * 0x010101u
                                                   : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
    }
    Row(widened_.data());
}

}  // namespace ui
