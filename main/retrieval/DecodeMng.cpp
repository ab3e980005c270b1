// MNG streams: the picture shown is the stream's first image, the PNG
// datastream (IHDR to IEND) embedded in it. Animation, delta images and JNG
// are not read; a stream that holds no PNG image is refused.
#include <cstring>
#include <vector>

#include "main/retrieval/DecodeSupport.h"

namespace velorin {

namespace {

using namespace decode;

constexpr char kError[] = "Invalid MNG image";
constexpr uint8_t kMngSignature[8] = {0x8A, 'M', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

void AppendChunk(std::vector<uint8_t>& out, const uint8_t* chunk, size_t totalLength)
{
    out.insert(out.end(), chunk, chunk + totalLength);
}

}  // namespace

void DecodeMng(const uint8_t* d, size_t size, ui::RowSink& sink)
{
    if (size < 8 + 12 + 28 || std::memcmp(d, kMngSignature, 8) != 0 || std::memcmp(d + 12, "MHDR", 4) != 0)
        throw ui::Error(kError);
    std::vector<uint8_t> png(kPngSignature, kPngSignature + 8);
    const uint8_t* globalPalette = nullptr;
    size_t globalPaletteChunk = 0;
    bool inImage = false, complete = false;
    size_t at = 8;
    while (at + 12 <= size && !complete) {
        const uint32_t length = Be32(d + at);
        if (length > size - at - 12) throw ui::Error(kError);
        const uint8_t* chunk = d + at;
        const uint8_t* type = chunk + 4;
        const size_t total = size_t(length) + 12;
        if (!inImage) {
            if (std::memcmp(type, "IHDR", 4) == 0) {
                inImage = true;
                AppendChunk(png, chunk, total);
            } else if (std::memcmp(type, "PLTE", 4) == 0) {
                globalPalette = chunk;
                globalPaletteChunk = total;
            } else if (std::memcmp(type, "MEND", 4) == 0) {
                break;
            }
        } else if (std::memcmp(type, "PLTE", 4) == 0 && length == 0 && globalPalette) {
            // An empty palette in the image stands for the stream's global one.
            AppendChunk(png, globalPalette, globalPaletteChunk);
        } else {
            AppendChunk(png, chunk, total);
            complete = std::memcmp(type, "IEND", 4) == 0;
        }
        at += total;
    }
    if (!inImage) throw ui::Error(kError);
    DecodePng(png.data(), png.size(), sink);
}

}  // namespace velorin
