// The size a picture's header announces, read before any decoder runs, and
// the bound every decoder applies to it.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/Error.h"
#include "toolkit/PictureHeader.h"
#include "toolkit/PictureLimits.h"

namespace ui {
namespace {

// High byte first, as PNG and JPEG store numbers: 6000 is 0x1770 and gives 17 70.
std::string Be16(int v)
{
    return {char(v >> 8), char(v & 0xFF)};
}
std::string Le16(int v)
{
    return {char(v & 0xFF), char(v >> 8)};
}
std::string Le32(int64_t v)
{
    // The masks keep the two's complement pattern of a negative value, which a top-down bitmap
    // needs: -768 becomes 00 FD FF FF.
    return Le16(int(v & 0xFFFF)) + Le16(int((v >> 16) & 0xFFFF));
}
std::string Be32(uint32_t v)
{
    return Be16(int(v >> 16)) + Be16(int(v & 0xFFFF));
}

const std::string kPng("\x89PNG\r\n\x1A\n", 8);

std::string Png(uint32_t width, uint32_t height)
{
    // The chunk length 13 is two sides of 4 bytes and the 5 bytes behind them. Those 5 need their
    // explicit count, since a plain literal would end at its first zero. The checksum is left at
    // zero, so the size must be given without verifying it.
    return kPng + Be32(13) + "IHDR" + Be32(width) + Be32(height) + std::string("\x08\x00\x00\x00\x00", 5) + Be32(0);
}

// SOI, an APP0 segment, a table segment, then the frame header.
std::string Jpeg(int width, int height, char frameMarker = char(0xC0))
{
    // Segment lengths include their own two bytes: 16 is 2 + 14, 4 is 2 + 2. The table marker C4
    // lies near the frame markers C0 and C2 but brings no size, and the doubled FF is a fill byte;
    // a reader has to step over both. The frame header holds the height before the width.
    return std::string("\xFF\xD8\xFF\xE0", 4) + Be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
           std::string("\xFF\xC4", 2) + Be16(4) + "ab" + std::string("\xFF\xFF", 2) + frameMarker + Be16(17) + "\x08" +
           Be16(height) + Be16(width) + "\x03";
}

// Header, a global colour table of 4 colours, an extension, the image descriptor.
std::string Gif(int screenWidth, int screenHeight, int imageWidth, int imageHeight)
{
    // In 0x81 the high bit announces the colour table and the low bits its size, 2^(1+1) = 4
    // colours of 3 bytes, hence the 12 zeros a reader must skip.
    return "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\x81\x00\x00", 3) + std::string(12, '\0') +
           std::string("\x21\xF9\x04\x01\x02\x03\x04\x00", 8) + "\x2C" + Le16(0) + Le16(0) + Le16(imageWidth) +
           Le16(imageHeight) + std::string(1, '\0');
}

std::string Bmp(int64_t width, int64_t height)
{
    return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) + Le16(1) + Le16(24) +
           std::string(24, '\0');
}

// An icon file of two images: a 16 x 16 DIB and a PNG of the given size.
std::string Icon(uint32_t pngWidth, uint32_t pngHeight)
{
    // An icon's DIB states its height doubled, colour rows and mask rows together, so 32 means 16
    // rows.
    const std::string dib = Le32(40) + Le32(16) + Le32(32) + Le16(1) + Le16(32) + std::string(24, '\0');
    const std::string png = Png(pngWidth, pngHeight);
    // The header's 6 bytes and two entries of 16 put the DIB at 38; its 40 bytes put the PNG at
    // 78.
    const int dibAt = 6 + 2 * 16, pngAt = dibAt + int(dib.size());
    auto entry = [](int size, int length, int at) {
        // An entry has one byte for each side, where 0 means 256. A side of 20000 does not fit, so
        // it can only come from the PNG's own header.
        return std::string{char(size), char(size), 0, 0} + Le16(1) + Le16(32) + Le32(length) + Le32(at);
    };
    return Le16(0) + Le16(1) + Le16(2) + entry(16, int(dib.size()), dibAt) + entry(0, int(png.size()), pngAt) + dib +
           png;
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    PictureKind kind;
    int64_t width, height;
};

TEST(PictureHeader, KindAndAnnouncedSize)
{
    // The kind is told even where the size cannot be read, which then is 0 x 0. Where a file holds
    // several sizes, as a GIF's screen and image or an icon's pictures, the larger one is
    // expected.
    const HeaderCase cases[] = {
        {"png", Png(6000, 4000), PictureKind::Png, 6000, 4000},
        {"png beyond 31 bits", Png(0xFFFFFFFFu, 1), PictureKind::Png, 0xFFFFFFFFll, 1},
        {"png cut before its size", kPng + Be32(13) + "IHDR", PictureKind::Png, 0, 0},
        {"jpeg baseline", Jpeg(6000, 4000), PictureKind::Jpeg, 6000, 4000},
        {"jpeg progressive", Jpeg(640, 480, char(0xC2)), PictureKind::Jpeg, 640, 480},
        {"jpeg without frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), PictureKind::Jpeg, 0, 0},
        {"gif screen larger", Gif(800, 600, 10, 10), PictureKind::Gif, 800, 600},
        {"gif image larger", Gif(10, 10, 30000, 40000), PictureKind::Gif, 30000, 40000},
        {"bmp bottom up", Bmp(1024, 768), PictureKind::Bmp, 1024, 768},
        {"bmp top down", Bmp(1024, -768), PictureKind::Bmp, 1024, 768},
        {"bmp core header", "BM" + std::string(12, '\0') + Le32(12) + Le16(300) + Le16(200) + Le32(0), PictureKind::Bmp,
         300, 200},
        {"icon with large png", Icon(20000, 20000), PictureKind::Icon, 20000, 20000},
        {"icon", Icon(256, 256), PictureKind::Icon, 256, 256},
        {"html", "<html>404</html>", PictureKind::Unknown, 0, 0},
        {"empty", "", PictureKind::Unknown, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        const PictureHeader header =
            ReadPictureHeader(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(header.kind, c.kind) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
    }
}

TEST(PictureLimits, TheBoundIsInclusiveAndNamesTheSize)
{
    // Two bounds act together: a side of at most 32768, and an area of at most 8192 x 8192 =
    // 67108864, which 32768 x 2048 also reaches exactly. The last case would overflow a signed
    // 64-bit product, so the area alone cannot decide it.
    const struct {
        int64_t width, height;
        bool taken;
    } cases[] = {
        {8192, 8192, true},
        {32768, 2048, true},
        {1, 32768, true},
        {32769, 1, false},
        {1, 32769, false},
        {8193, 8192, false},
        {20000, 20000, false},
        {int64_t(1) << 40, 1, false},
        {0xFFFFFFFFll, 0xFFFFFFFFll, false},
    };
    for (const auto& c : cases) {
        if (c.taken) {
            EXPECT_NO_THROW(CheckPictureSize(c.width, c.height)) << c.width << " x " << c.height;
            continue;
        }
        try {
            CheckPictureSize(c.width, c.height);
            // Without this line a size that is wrongly taken would pass unnoticed, as the message
            // is compared only in the handler.
            ADD_FAILURE() << c.width << " x " << c.height << " was taken";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), "The picture is too large to be shown (" + std::to_string(c.width) +
                                                     " x " + std::to_string(c.height) + " pixels)");
        }
    }
}

}  // namespace
}  // namespace ui
