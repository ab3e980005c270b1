// Any bytes give a header reading without a read outside the data; a size
// is only announced for a recognised kind of picture.
#include <cstddef>
#include <cstdint>

#include "toolkit/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ui::PictureHeader header = ui::ReadPictureHeader(data, size);
    if (header.kind == ui::PictureKind::Unknown && (header.width != 0 || header.height != 0)) __builtin_trap();
    return 0;
}
