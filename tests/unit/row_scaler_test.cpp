// The row-by-row scaler against the whole-raster path it replaces
// (FitSize + Resample): the same pixels, exactly, whatever the sizes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/RasterDifference.h"
#include "toolkit/Error.h"
#include "toolkit/RowScaler.h"

namespace ui {
namespace {

using testsupport::RasterDifference;

// Pixels of every value in every channel, alpha included, so that each
// rounding of the two paths is exercised.
Raster Noise(int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    Raster picture(width, height);
    for (uint32_t& p : picture.pixels) p = uint32_t(random());
    return picture;
}

Raster Streamed(ScalingSink scaler, const Raster& picture)
{
    scaler.Begin(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) scaler.Row(picture.Row(y));
    return scaler.Finish();
}

struct SizeCase {
    const char* name;
    int width, height;  // of the picture
    int boxWidth, boxHeight;
};

class FittingTheBox : public testing::TestWithParam<SizeCase> {};

TEST_P(FittingTheBox, GivesTheWholeRasterPixels)
{
    const SizeCase& c = GetParam();
    const Raster picture = Noise(c.width, c.height, uint32_t(c.width * 7919 + c.height));
    const Size fit = FitSize(c.width, c.height, c.boxWidth, c.boxHeight);
    const Raster expected = Resample(picture, fit.width, fit.height);
    const Raster got = Streamed(ScalingSink::FittingBox(c.boxWidth, c.boxHeight), picture);
    ASSERT_EQ(got.width, fit.width);
    ASSERT_EQ(got.height, fit.height);
    EXPECT_EQ(RasterDifference(got, expected), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FittingTheBox,
    testing::Values(SizeCase{"photo_shrunk", 1200, 800, 449, 273}, SizeCase{"tall_shrunk", 300, 1000, 449, 273},
                    SizeCase{"odd_ratio_shrunk", 997, 611, 449, 273}, SizeCase{"barely_shrunk", 450, 274, 449, 273},
                    SizeCase{"exact_fit", 449, 273, 449, 273}, SizeCase{"grid_enlarged", 48, 32, 449, 273},
                    SizeCase{"tall_enlarged", 13, 40, 449, 273}, SizeCase{"barely_enlarged", 448, 200, 449, 273},
                    SizeCase{"one_pixel", 1, 1, 449, 273}, SizeCase{"one_row", 5000, 1, 449, 273},
                    SizeCase{"one_column", 1, 5000, 449, 273}, SizeCase{"thin_wide", 3000, 2, 449, 273},
                    SizeCase{"thin_tall", 3, 2000, 449, 273}, SizeCase{"tooFewrow", 300, 1, 449, 273},
                    SizeCase{"tooFewcolumn", 1, 100, 449, 273}, SizeCase{"small_box", 48, 32, 20, 20},
                    // the longest span there can be: the widest picture into one pixel
                    SizeCase{"widest_into_a_dot", 32768, 2, 1, 1}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Rows as the system's decoders give photos, 24-bit (B, G, R) or grey
// bytes, scale to the pixels of the same picture widened to 32 bits: taken
// as they are when the picture shrinks both ways, widened otherwise.
TEST(ScalingSink, RowsOfBytesGiveThePixelsOfTheWidenedPicture)
{
    const SizeCase sizes[] = {
        {"photo_shrunk", 1200, 800, 449, 273},
        {"odd_ratio_shrunk", 997, 611, 449, 273},
        {"barely_shrunk", 450, 274, 449, 273},
        {"exact_fit", 449, 273, 449, 273},
        {"grid_enlarged", 48, 32, 449, 273},
        {"shrunk_across_enlarged_down", 3000, 2, 449, 273},
        {"one_column", 1, 5000, 449, 273},
        {"widest_into_a_dot", 32768, 2, 1, 1},
        // 260 source rows to a target row: more full-weight rows than 16-bit sums hold
        {"tall_into_a_thin_box", 260, 2600, 1, 100},
    };
    for (const int channels : {3, 1}) {
        for (const SizeCase& c : sizes) {
            SCOPED_TRACE(std::string(c.name) + (channels == 3 ? ", 24-bit" : ", grey"));
            std::mt19937 random(uint32_t(c.width * 31 + c.height + channels));
            std::vector<uint8_t> bytes(size_t(c.width) * size_t(c.height) * size_t(channels));
            for (uint8_t& b : bytes) b = uint8_t(random());
            Raster widened(c.width, c.height);
            for (size_t i = 0; i < widened.pixels.size(); ++i) {
                const uint8_t* p = &bytes[i * size_t(channels)];
                widened.pixels[i] = 0xFF000000u | (channels == 1 ? uint32_t(p[0]) * 0x010101u
                                                                 : p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16);
            }
            ScalingSink scaler = ScalingSink::FittingBox(c.boxWidth, c.boxHeight);
            scaler.Begin(c.width, c.height);
            const size_t stride = size_t(c.width) * size_t(channels);
            for (int y = 0; y < c.height; ++y) scaler.RowBytes(&bytes[size_t(y) * stride], c.width, channels);
            const Raster got = scaler.Finish();
            const Size fit = FitSize(c.width, c.height, c.boxWidth, c.boxHeight);
            ASSERT_EQ(got.width, fit.width);
            ASSERT_EQ(got.height, fit.height);
            EXPECT_EQ(RasterDifference(got, Resample(widened, fit.width, fit.height)), 0);
        }
    }
}

TEST(ScalingSink, ShrunkRowsAreFittedByThePicturesOwnSize)
{
    // A decoder that already shrank a 6001 x 4001 photo to 751 x 501 gives
    // those rows; the shown size is still that of the photo.
    ScalingSink scaler = ScalingSink::FittingBox(449, 273);
    const Raster shrunk = Noise(751, 501, 3);
    scaler.Begin(shrunk.width, shrunk.height, {6001, 4001});
    for (int y = 0; y < shrunk.height; ++y) scaler.Row(shrunk.Row(y));
    const Raster got = scaler.Finish();
    const Size fit = FitSize(6001, 4001, 449, 273);
    ASSERT_EQ(got.width, fit.width);
    ASSERT_EQ(got.height, fit.height);
    EXPECT_EQ(RasterDifference(got, Resample(shrunk, fit.width, fit.height)), 0);
}

TEST(ScalingSink, MissingOrExtraRowsAndOversizedPicturesAreErrors)
{
    const Raster picture = Noise(10, 4, 1);
    ScalingSink tooFew = ScalingSink::FittingBox(449, 273);
    tooFew.Begin(10, 4);
    for (int y = 0; y < 3; ++y) tooFew.Row(picture.Row(y));
    EXPECT_THROW(tooFew.Finish(), Error);

    ScalingSink tooMany = ScalingSink::FittingBox(449, 273);
    tooMany.Begin(10, 4);
    for (int y = 0; y < 4; ++y) tooMany.Row(picture.Row(y));
    EXPECT_THROW(tooMany.Row(picture.Row(0)), Error);

    // One picture's rows come in one layout, of the announced width.
    const std::vector<uint8_t> bytes(3000, 0x80);
    ScalingSink mixed = ScalingSink::FittingBox(449, 273);
    mixed.Begin(1000, 1000);
    mixed.RowBytes(bytes.data(), 1000, 3);
    EXPECT_THROW(mixed.RowBytes(bytes.data(), 1000, 1), Error);
    EXPECT_THROW(mixed.RowBytes(bytes.data(), 999, 3), Error);

    ScalingSink huge = ScalingSink::FittingBox(449, 273);
    try {
        huge.Begin(20000, 20000);
        ADD_FAILURE() << "a 400-megapixel picture was taken";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "The picture is too large to be shown (20000 x 20000 pixels)");
    }
}

}  // namespace
}  // namespace ui
