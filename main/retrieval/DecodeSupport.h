// Small helpers shared by the own picture decoders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "main/retrieval/OwnDecoders.h"
#include "toolkit/ByteOrder.h"
#include "toolkit/Error.h"
#include "toolkit/PictureLimits.h"

namespace velorin::decode {

// The eight bytes every PNG stream begins with (also inside cursors and MNG).
inline constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

using ui::Be32;
using ui::Le16;
using ui::Le32;

inline uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Refuses sizes no own decoder produces, before anything is allocated: an
// empty picture is damaged data (`error`), one beyond the bound is too large.
inline void CheckPictureSize(int64_t width, int64_t height, const char* error)
{
    if (width <= 0 || height <= 0) throw ui::Error(error);
    ui::CheckPictureSize(width, height);
}

}  // namespace velorin::decode
