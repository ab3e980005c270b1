// Decoders for the registered picture formats that the system cannot read.
// Every input is untrusted: sizes are bounded and checked against the data
// before anything is allocated, and bad data raises ui::Error, never a crash.
#pragma once
#include <cstddef>
#include <cstdint>

#include "toolkit/Raster.h"

namespace velorin {

// Largest picture an own decoder produces (pixels and either side).
constexpr int64_t kMaxDecodedPixels = int64_t(1) << 26;
constexpr int kMaxDecodedSide = 1 << 15;

// PC Paintbrush: 1, 2, 4 or 8 bits per pixel in one plane, 1 bit in up to 4
// planes, and 8 bits in 3 (RGB) or 4 (RGBA) planes; RLE or raw.
ui::Raster DecodePcx(const uint8_t* data, size_t size);
// HIPS: 8-bit pixels, grey (one plane) or colour (RGB and its orders); the first frame.
ui::Raster DecodeHips(const uint8_t* data, size_t size);
// Windows cursor (and icon) resource files: the largest image, DIB or PNG.
ui::Raster DecodeCursor(const uint8_t* data, size_t size);
// MNG: the first image of the stream (a PNG datastream inside it).
ui::Raster DecodeMng(const uint8_t* data, size_t size);
// A PNG datastream (signature included), non-interlaced or Adam7.
ui::Raster DecodePng(const uint8_t* data, size_t size);

}  // namespace velorin
