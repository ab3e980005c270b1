// Fitting a picture into the picture box and resampling it.
#include <gtest/gtest.h>

#include "toolkit/Raster.h"

namespace ui {
namespace {

TEST(FitSize, LargestProportionalSizeInTheBox)
{
    const struct {
        int w, h, cw, ch, rw, rh;
    } cases[] = {
        {900, 300, 449, 273, 449, 149},    // wide: full width
        {300, 900, 449, 273, 91, 273},     // tall: full height
        {100, 50, 449, 273, 449, 224},     // small pictures are enlarged
        {449, 273, 449, 273, 449, 273},    // exact fit
        {1000, 1000, 449, 273, 273, 273},  // square
        {6000, 4000, 449, 273, 409, 273},  // 24 MP photo: height limits
        {1, 1, 449, 273, 273, 273},
    };
    for (const auto& c : cases) {
        const Size s = FitSize(c.w, c.h, c.cw, c.ch);
        EXPECT_EQ(s.width, c.rw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.rh) << c.w << "x" << c.h;
        EXPECT_LE(s.width, c.cw);
        EXPECT_LE(s.height, c.ch);
    }
    EXPECT_EQ(FitSize(0, 10, 449, 273).width, 0);
}

TEST(Resample, ShrinkingAveragesEverySourcePixel)
{
    // A fine black-and-white checkerboard shrinks to even grey, not to a
    // pattern of black or white pixels as nearest-neighbour would give.
    Raster board(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) board.At(x, y) = ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    const Raster small = Resample(board, 7, 5);
    ASSERT_EQ(small.width, 7);
    ASSERT_EQ(small.height, 5);
    for (uint32_t p : small.pixels) {
        EXPECT_NEAR(int(p & 0xFF), 128, 20);
        EXPECT_EQ(p >> 24, 0xFFu);
    }
}

TEST(Resample, SolidColourStaysExact)
{
    const Raster red(37, 23, 0xFFFF0000u);
    for (auto [w, h] : {std::pair{10, 6}, std::pair{100, 80}, std::pair{50, 10}, std::pair{1, 1}}) {
        const Raster out = Resample(red, w, h);
        ASSERT_EQ(out.pixels.size(), size_t(w) * size_t(h));
        for (uint32_t p : out.pixels) ASSERT_EQ(p, 0xFFFF0000u);
    }
}

TEST(Resample, EnlargingInterpolates)
{
    Raster two(2, 1);
    two.At(0, 0) = 0xFF000000u;
    two.At(1, 0) = 0xFFFFFFFFu;
    const Raster wide = Resample(two, 8, 1);
    // Monotonic ramp from black to white with values in between.
    int previous = -1, between = 0;
    for (int x = 0; x < 8; ++x) {
        const int v = int(wide.At(x, 0) & 0xFF);
        EXPECT_GE(v, previous);
        previous = v;
        between += v > 0 && v < 255;
    }
    EXPECT_GT(between, 0);
}

TEST(FlattenOnto, BlendsAlphaWithTheBackground)
{
    Raster r(3, 1);
    r.At(0, 0) = 0x00123456u;  // transparent: background
    r.At(1, 0) = 0xFF123456u;  // opaque: itself
    r.At(2, 0) = 0x80000000u;  // half black over white: grey
    FlattenOnto(r, 0xFFFFFF);
    EXPECT_EQ(r.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(r.At(1, 0), 0xFF123456u);
    EXPECT_NEAR(int(r.At(2, 0) & 0xFF), 127, 1);
}

}  // namespace
}  // namespace ui
