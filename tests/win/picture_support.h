// Shared pieces of the picture tests on the Windows side: the sample grid of
// tests/data/images and whole-file reads.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/Files.h"
#include "toolkit/Raster.h"

namespace pictest {

using testsupport::HostPath;

inline std::string SourceFolder()
{
    return HostPath(VELORIN_SOURCE_DIR) + "\\";
}

inline std::string SampleFolder()
{
    return SourceFolder() + "tests\\data\\images\\";
}

// The grid of make_images.py: 4 x 4 blocks of 12 x 8 pixels.
constexpr uint32_t kGrid[4][4] = {
    {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00},
    {0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF},
    {0x800000, 0x008000, 0x000080, 0x808000},
    {0x008080, 0x800080, 0xC0C0C0, 0x808080},
};

// Largest difference of one colour channel between the block centres of the
// picture and the grid (lossy formats come close, lossless ones exactly).
// A picture rendered a little larger or smaller is looked at proportionally.
inline int GridDistance(const ui::Raster& picture)
{
    int worst = 0;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const int x = (col * 12 + 6) * picture.width / 48, y = (row * 8 + 4) * picture.height / 32;
            const uint32_t got = picture.At(x, y), want = kGrid[row][col];
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF));
                worst = d > worst ? d : worst;
            }
            if ((got >> 24) != 0xFF) worst = 999;
        }
    return worst;
}

}  // namespace pictest
