// How far apart two rasters are, for the tests that compare a picture as
// shown with a reference. Portable: native and Windows-side tests use it.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "toolkit/Raster.h"

namespace testsupport {

// The largest difference of one channel, or -1 when the sizes differ.
inline int RasterDifference(const ui::Raster& a, const ui::Raster& b)
{
    if (a.width != b.width || a.height != b.height) return -1;
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)));
    return worst;
}

}  // namespace testsupport
