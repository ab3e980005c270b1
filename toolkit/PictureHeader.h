// What kind of picture some bytes hold and the size their header announces,
// read from the first bytes only, so that a picture can be refused for its
// size before any decoder allocates its frame. Portable: bytes in, numbers out.
#pragma once
#include <cstddef>
#include <cstdint>

namespace ui {

enum class PictureKind { Unknown, Jpeg, Png, Gif, Bmp, Icon };

struct PictureHeader {
    PictureKind kind = PictureKind::Unknown;
    // The largest size any part of the picture announces (the screen and the
    // first image of a GIF, every image of an icon file); 0 when the header is
    // cut off before it.
    int64_t width = 0;
    int64_t height = 0;
};

PictureHeader ReadPictureHeader(const uint8_t* data, size_t size);

}  // namespace ui
