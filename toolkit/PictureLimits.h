// The largest picture any decoder of the program may produce, checked on the
// size a picture's header announces, before anything is decoded or allocated.
#pragma once
#include <cstdint>

namespace ui {

// At most 2^26 pixels (a 64-megapixel photo, far beyond what a photo page
// serves) and 32768 pixels a side. The shipped program is a 32-bit process
// with 2 GiB of address space. At this bound a system decoder that keeps the
// whole frame holds 192 MiB (24-bit) or 256 MiB (32-bit); our own decoders
// keep a few rows, or one 32-bit frame of 256 MiB for an interlaced PNG; a
// metafile is drawn on one 32-bit canvas of 256 MiB. The display raster is
// under half a megabyte. So the largest picture takes an eighth of the
// address space in one block, which even a space already cut up by the
// program's modules, heaps and the downloaded bytes still has room for, and
// a picture beyond it never gets as far as asking for its frame.
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;
constexpr int kMaxPictureSide = 1 << 15;

// Raises ui::Error "The picture is too large to be shown (W x H pixels)" when
// width x height is beyond the bound. Sizes below 1 are the callers' to refuse.
void CheckPictureSize(int64_t width, int64_t height);

}  // namespace ui
