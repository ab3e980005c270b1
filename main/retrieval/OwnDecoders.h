// Decoders for the registered picture formats that the system cannot read.
// Every input is untrusted: sizes are bounded (ui::CheckPictureSize) and
// checked against the data before anything is allocated, and bad data raises
// ui::Error, never a crash. Each decoder announces the picture's size to the
// sink, then gives it the rows from top to bottom; an error may come after
// some rows have been given.
#pragma once
#include <cstddef>
#include <cstdint>

#include "toolkit/RowSink.h"

namespace velorin {

// PC Paintbrush: 1, 2, 4 or 8 bits per pixel in one plane, 1 bit in up to 4
// planes, and 8 bits in 3 (RGB) or 4 (RGBA) planes; RLE or raw.
void DecodePcx(const uint8_t* data, size_t size, ui::RowSink& sink);
// HIPS: 8-bit pixels, grey (one plane) or colour (RGB and its orders); the first frame.
void DecodeHips(const uint8_t* data, size_t size, ui::RowSink& sink);
// Windows cursor (and icon) resource files: the largest image, DIB or PNG.
void DecodeCursor(const uint8_t* data, size_t size, ui::RowSink& sink);
// MNG: the first image of the stream (a PNG datastream inside it).
void DecodeMng(const uint8_t* data, size_t size, ui::RowSink& sink);
// A PNG datastream (signature included), non-interlaced or Adam7. An
// interlaced picture is assembled whole before its first row is given.
void DecodePng(const uint8_t* data, size_t size, ui::RowSink& sink);

}  // namespace velorin
