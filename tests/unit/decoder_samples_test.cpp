// The own picture decoders on sample files written by real tools (see
// tests/data/images/make_images.py) and on a real PC Paintbrush file: every
// block of the sample grid must come out in its colour.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <sstream>

#include "main/retrieval/OwnDecoders.h"
#include "tests/support/Files.h"
#include "toolkit/Error.h"

namespace velorin {
namespace {

using Decoder = std::function<void(const uint8_t*, size_t, ui::RowSink&)>;

using testsupport::ReadWholeFile;

// Takes a bare file name and finds it under the source tree, so the tests do not depend on the
// folder they run in. A missing sample comes back as an empty string, not as an error.
std::string Sample(const std::string& name)
{
    return ReadWholeFile(std::string(VELORIN_SOURCE_DIR) + "/tests/data/images/" + name);
}

// The whole picture, collected from the rows the decoder gives.
void PutLe16(std::string& bytes, size_t at, uint32_t value)
{
    // Overwrites two bytes in place and keeps only the low 16 bits: 7999 (0x1F3F) becomes 3F 1F.
    // Both positions must already exist, because indexing does not lengthen the string.
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

void PutLe32(std::string& bytes, size_t at, uint32_t value)
{
    // The low half goes first: 40000 (0x9C40) is stored as 40 9C 00 00.
    PutLe16(bytes, at, value & 0xFFFF);
    PutLe16(bytes, at + 2, value >> 16);
}

// The PNG header inside the bytes made to announce another size.
std::string WithPngSize(std::string bytes, uint32_t width, uint32_t height)
{
    // Width and height follow the chunk's type letters, high byte first, so 20000 becomes 00 00 4E
    // 20. Searching for the letters lets the same function patch a PNG held inside a cursor or an
    // MNG. The chunk's checksum keeps its old value, so a decoder has to report the size before it
    // would complain of the checksum.
    const size_t at = bytes.find("IHDR") + 4;
    for (int i = 0; i < 4; ++i) {
        bytes[at + size_t(i)] = char(width >> (24 - 8 * i));
        bytes[at + 4 + size_t(i)] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

// The decoder pushes its rows into the sink, which then hands over the finished raster. An error
// raised by the decoder passes through to the caller, and no raster is returned.
ui::Raster DecodeBytes(const Decoder& decode, const std::string& bytes)
{
    ui::RasterSink sink;
    decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sink);
    return sink.Take();
}

// The grid of make_images.py: 4 x 4 blocks of 12 x 8 pixels.
constexpr uint32_t kGrid[4][4] = {
    {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00},
    {0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF},
    {0x800000, 0x008000, 0x000080, 0x808000},
    {0x008080, 0x800080, 0xC0C0C0, 0x808080},
};

// The colour a block has in the one-bit sample, from the sum of its channels (0 to 765). Pure red
// gives 255 and turns black, yellow gives 510 and turns white; the grey 0x808080 gives exactly 384
// and so counts as white.
uint32_t Mono(uint32_t rgb)
{
    const int sum = int(rgb >> 16) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
    return sum >= 384 ? 0xFFFFFF : 0x000000;
}
// The two-bit sample has four colours: red and blue stay as they are, and the rest fall to black
// or white as in Mono.
uint32_t Four(uint32_t rgb)
{
    return rgb == 0xFF0000 || rgb == 0x0000FF ? rgb : Mono(rgb);
}
// Weighted grey with the fraction dropped: pure red is 255 * 30 / 100 = 76, so 0x4C4C4C is
// expected. The weights add up to 100, which keeps white at 255.
uint32_t Grey(uint32_t rgb)
{
    const uint32_t v = ((rgb >> 16) * 30 + ((rgb >> 8) & 0xFF) * 59 + (rgb & 0xFF) * 11) / 100;
    return (v << 16) | (v << 8) | v;
}
uint32_t Same(uint32_t rgb)
{
    return rgb;
}

// `expected` turns a colour of the grid into the one this sample can hold, so a single grid serves
// every colour depth.
struct SampleCase {
    const char* file;
    Decoder decode;
    uint32_t (*expected)(uint32_t);
};

TEST(OwnDecoders, SampleGridsDecodeToTheirColours)
{
    const SampleCase cases[] = {
        {"grid-24bit.pcx", DecodePcx, Same},
        {"grid-8bit.pcx", DecodePcx, Same},
        {"grid-4planes.pcx", DecodePcx, Same},
        {"grid-4bit-packed.pcx", DecodePcx, Same},
        {"grid-2bit-packed.pcx", DecodePcx, Four},
        {"grid-1bit.pcx", DecodePcx, Mono},
        {"grid-grey.hips", DecodeHips, Grey},
        {"grid-grey-v2.hip", DecodeHips, Grey},
        {"grid-rgb.hips", DecodeHips, Same},
        {"grid-planes.hip", DecodeHips, Same},
        {"grid.cur", DecodeCursor, Same},
        {"grid-hotspot.cur", DecodeCursor, Same},
        {"grid.mng", DecodeMng, Same},
        {"grid.png", DecodePng, Same},
        {"grid-adam7.png", DecodePng, Same},
    };
    // A decoder that raises is reported and the loop goes on to the next sample, while a missing
    // file or a wrong size ends the test, since the pixel checks below rely on 48 x 32.
    for (const SampleCase& c : cases) {
        const std::string bytes = Sample(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        ui::Raster picture;
        try {
            picture = DecodeBytes(c.decode, bytes);
        } catch (const ui::Error& error) {
            ADD_FAILURE() << c.file << ": " << error.what();
            continue;
        }
        ASSERT_EQ(picture.width, 48) << c.file;
        ASSERT_EQ(picture.height, 32) << c.file;
        // Each block is probed at its first pixel, near its middle and at its last pixel. The
        // corners catch a picture shifted by one column or row; the last probe of the last block
        // is (47, 31), the picture's final pixel.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                for (const auto& [dx, dy] : std::array<std::pair<int, int>, 3>{{{0, 0}, {6, 4}, {11, 7}}}) {
                    const uint32_t pixel = picture.At(col * 12 + dx, row * 8 + dy);
                    // Raster pixels carry full opacity in their top byte, which the grid's colours
                    // leave out.
                    EXPECT_EQ(pixel, 0xFF000000u | c.expected(kGrid[row][col]))
                        << c.file << " block " << row << "," << col << " +" << dx << "," << dy;
                }
    }
}

TEST(OwnDecoders, CursorWithPngImageAndLargestEntry)
{
    // A cursor directory has one byte for each side, where 0 means 256. Blocks are 64 pixels wide
    // here, so x = 74 lies in the second, white one.
    const ui::Raster picture = DecodeBytes(DecodeCursor, Sample("grid-256-png.cur"));
    ASSERT_EQ(picture.width, 256);
    ASSERT_EQ(picture.height, 256);
    EXPECT_EQ(picture.At(10, 10), 0xFF000000u);
    EXPECT_EQ(picture.At(255, 255), 0xFF808080u);
    EXPECT_EQ(picture.At(64 + 10, 10), 0xFFFFFFFFu);
}

TEST(OwnDecoders, RealCgaPaintbrushFile)
{
    // Text and a dithered ellipse on black, 640 x 200, in the colours of the
    // header palette (red on black); two other readers (ImageMagick and
    // Netpbm) find the same 9135 foreground pixels.
    const ui::Raster picture =
        DecodeBytes(DecodePcx, ReadWholeFile(std::string(VELORIN_FIXTURES_DIR) + "/images/CGA_BW.PCX"));
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 200);
    // Counting stray colours as well means that whatever is not foreground must be exactly black.
    int foreground = 0, other = 0;
    for (uint32_t p : picture.pixels) {
        if (p == 0xFFFF0000u)
            ++foreground;
        else if (p != 0xFF000000u)
            ++other;
    }
    EXPECT_EQ(foreground, 9135);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(picture.At(0, 0), 0xFF000000u);
}

TEST(OwnDecoders, DamagedAndOversizedDataIsRefused)
{
    std::string pcx = Sample("grid-24bit.pcx");
    // 8000 x 8000 (within the bound), far more than the data can describe.
    std::string hugePcx = pcx;
    // The PCX header stores the last column and row, hence 7999 for a side of 8000; offset 66
    // holds the bytes per line of one plane and has to agree with the new width.
    PutLe16(hugePcx, 8, 7999);
    PutLe16(hugePcx, 10, 7999);
    PutLe16(hugePcx, 66, 8000);
    std::string badPlanes = pcx;
    badPlanes[65] = 7;
    std::string hips = Sample("grid-rgb.hips");
    std::string png = Sample("grid.png");
    std::string mng = Sample("grid.mng");
    std::string cur = Sample("grid.cur");
    std::string curBadOffset = cur;
    // The first directory entry starts after the 6-byte header and keeps its image offset in its
    // bytes 12 to 15, low byte first. Setting the lowest and highest makes it at least 0x7F0000FF,
    // far past the end, yet still positive as a signed number.
    curBadOffset[6 + 12] = char(0xFF);
    curBadOffset[6 + 15] = char(0x7F);

    // The 100-byte PCX is shorter than its 128-byte header. The MNG keeps its 8-byte signature and
    // the 40-byte header chunk, so it starts correctly but holds no picture.
    const struct {
        const char* name;
        Decoder decode;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"pcx too short", DecodePcx, pcx.substr(0, 100), "Invalid PCX image"},
        {"pcx not pcx", DecodePcx, std::string(200, 'x'), "Invalid PCX image"},
        {"pcx larger than its data", DecodePcx, hugePcx, "Invalid PCX image"},
        {"pcx planes", DecodePcx, badPlanes, "Invalid PCX image"},
        {"hips cut in its pixels", DecodeHips, hips.substr(0, hips.size() - 10), "Invalid HIPS image"},
        {"hips cut in its header", DecodeHips, hips.substr(0, 20), "Invalid HIPS image"},
        {"hips text", DecodeHips, "<html>not found</html>\n", "Invalid HIPS image"},
        {"png cut", DecodePng, png.substr(0, png.size() / 2), "Invalid PNG image"},
        {"mng without image", DecodeMng, mng.substr(0, 8 + 40), "Invalid MNG image"},
        {"mng is png", DecodeMng, png, "Invalid MNG image"},
        {"cursor entry outside the file", DecodeCursor, curBadOffset, "Invalid cursor file"},
        {"cursor empty", DecodeCursor, std::string(), "Invalid cursor file"},
    };
    for (const auto& c : cases) {
        try {
            DecodeBytes(c.decode, c.bytes);
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const ui::Error& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

// Records whether the decoder got as far as announcing the picture.
class BeginRecorder final : public ui::RowSink {
public:
    using RowSink::Begin;
    // Overriding one Begin would hide the inherited overloads, hence the using declaration above.
    // Rows are dropped, so the recorder needs no memory for a picture.
    void Begin(int, int, ui::Size) override { begun = true; }
    void Row(const uint32_t*) override {}
    bool begun = false;
};

TEST(OwnDecoders, PicturesBeyondTheBoundAreRefusedBeforeDecoding)
{
    // Every header announces 20000 x 20000 pixels, 400 megapixels, over the bound.
    std::string pcx = Sample("grid-24bit.pcx");
    PutLe16(pcx, 8, 19999);
    PutLe16(pcx, 10, 19999);
    PutLe16(pcx, 66, 20000);
    std::string hips = Sample("grid-grey.hips");
    // The HIPS header is text with rows before columns, here 32 and 48. Should the sample no
    // longer contain these lines, replace raises and the test fails instead of running on an
    // unchanged header.
    hips.replace(hips.find("\n32\n48\n"), 7, "\n20000\n20000\n");
    std::string dibCursor = Sample("grid.cur");
    // The low 16 bits of the first entry's image offset. The casts to uint8_t keep a byte above
    // 0x7F from turning negative and spoiling the sum.
    const size_t dibAt = size_t(uint8_t(dibCursor[18])) | size_t(uint8_t(dibCursor[19])) << 8;
    PutLe32(dibCursor, dibAt + 4, 20000);
    PutLe32(dibCursor, dibAt + 8, 40000);  // colours and mask: twice the height

    const struct {
        const char* name;
        Decoder decode;
        std::string bytes;
    } cases[] = {
        {"pcx", DecodePcx, pcx},
        {"hips", DecodeHips, hips},
        {"cursor with a DIB", DecodeCursor, dibCursor},
        {"cursor with a PNG", DecodeCursor, WithPngSize(Sample("grid-256-png.cur"), 20000, 20000)},
        {"png", DecodePng, WithPngSize(Sample("grid.png"), 20000, 20000)},
        {"mng", DecodeMng, WithPngSize(Sample("grid.mng"), 20000, 20000)},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that `begun` cannot carry over from the one before.
        BeginRecorder sink;
        try {
            c.decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), sink);
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const ui::Error& error) {
            EXPECT_STREQ(error.what(), "The picture is too large to be shown (20000 x 20000 pixels)") << c.name;
        }
        // The message alone would not show when the refusal came; this checks that the sink was
        // never told to prepare for a picture.
        EXPECT_FALSE(sink.begun) << c.name;
    }
}

TEST(OwnDecoders, TruncatedRleDataLeavesTheRestBlack)
{
    // A PC Paintbrush file cut inside its picture data still shows its top.
    const std::string pcx = Sample("grid-24bit.pcx");
    // Keeps the 128-byte header and 200 bytes of packed data. The last pixel is grey in the
    // complete sample, so black there shows that it was filled in, not decoded.
    const ui::Raster picture = DecodeBytes(DecodePcx, pcx.substr(0, 128 + 200));
    ASSERT_EQ(picture.width, 48);
    EXPECT_EQ(picture.At(12, 0), 0xFFFFFFFFu);
    EXPECT_EQ(picture.At(47, 31), 0xFF000000u);
}

TEST(OwnDecoders, OneBitPcxWithBlankPaletteIsBlackAndWhite)
{
    std::string pcx = Sample("grid-1bit.pcx");
    // Clears the first two palette entries, three bytes each. Taken literally, both would be black
    // and the picture would vanish, so the white block below proves that the decoder falls back to
    // black and white.
    std::fill(pcx.begin() + 16, pcx.begin() + 22, '\0');
    const ui::Raster picture = DecodeBytes(DecodePcx, pcx);
    ASSERT_EQ(picture.width, 48);
    EXPECT_EQ(picture.At(0, 0), 0xFF000000u);   // black block
    EXPECT_EQ(picture.At(12, 0), 0xFFFFFFFFu);  // white block
}

}  // namespace
}  // namespace velorin
