// Any bytes given to the decoder end in a picture or in ui::Error: no crash,
// no read outside the data, no unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "main/retrieval/OwnDecoders.h"
#include "toolkit/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const ui::Raster picture = velorin::DecodeMng(data, size);
        if (picture.pixels.size() != size_t(picture.width) * size_t(picture.height)) __builtin_trap();
    } catch (const ui::Error&) {
    }
    return 0;
}
