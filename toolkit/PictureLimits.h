// The largest picture any decoder of the program may produce, checked on the
// size a picture's header announces, before anything is decoded or allocated.
#pragma once
#include <cstdint>

namespace ui {

// At most 2^26 pixels (a 64-megapixel photo, far beyond what a photo page
// serves) and 32768 pixels a side. The shipped program is a 32-bit process
// with 2 GiB of address space; at this bound a system decoder that keeps the
// whole frame holds 192 MiB (24-bit) or at most 256 MiB (32-bit), and our own
// decoders keep at most one 32-bit frame of 256 MiB (interlaced PNG) and
// otherwise a few rows. With the downloaded bytes and the display raster that
// leaves well over a gigabyte free, in one piece or several, for the rest of
// the program, so a picture at the bound decodes instead of failing with the
// address space worn into fragments.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;
constexpr int kMaxPictureSide = 1 << 15;

// Raises ui::Error "The picture is too large to be shown (W x H pixels)" when
// width x height is beyond the bound. Sizes below 1 are the callers' to refuse.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace ui
