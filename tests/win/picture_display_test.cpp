// Pictures decoded for the picture box, row by row: the same display raster
// as the whole-picture path they replace (decode whole, FitSize, Resample,
// flatten), on the sample files and on large pictures the system encodes;
// and pictures whose header announces too many pixels are refused without
// their frame ever being allocated.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which they need
#include <psapi.h>
#include <wincodec.h>
#include <zlib.h>

#include <cstdio>
#include <thread>

#include "main/retrieval/LoadPicture_win.h"
#include "main/retrieval/PictureRegistry.h"
#include "tests/support/BlackPng.h"
#include "tests/support/RasterDifference.h"
#include "tests/win/picture_encoder.h"
#include "tests/win/picture_support.h"
#include "toolkit/Application_win.h"
#include "toolkit/Error.h"
#include "toolkit/Picture_win.h"
#include "toolkit/SystemDecoder_win.h"

namespace velorin {
namespace {

using testsupport::RasterDifference;

// COM for the test's own calls (the system encoder); the decoders enter it themselves.
class ComEntered {
public:
    ComEntered() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~ComEntered() { CoUninitialize(); }
};

bool HasOwnDecoder(const std::string& name)
{
    switch (FindPictureFormat(name).decoder) {
        case PictureDecoder::Pcx:
        case PictureDecoder::Hips:
        case PictureDecoder::Cursor:
        case PictureDecoder::Mng:
            return true;
        default:
            return false;
    }
}

// The path the picture step took before: the whole picture in memory (GDI+
// for the formats the system reads), fitted, resampled, then flattened.
ui::Raster WholePicturePath(const std::string& name, const std::string& bytes, int boxWidth, int boxHeight,
                            uint32_t background)
{
    ui::Raster whole;
    if (HasOwnDecoder(name)) {
        ui::RasterSink sink;
        DecodePictureRows(name, bytes.data(), bytes.size(), sink);
        whole = sink.Take();
    } else {
        ui::Application::Get();  // starts GDI+
        whole = ui::DecodeWithSystem(bytes.data(), bytes.size());
    }
    const ui::Size fit = ui::FitSize(whole.width, whole.height, boxWidth, boxHeight);
    ui::Raster shown = ui::Resample(whole, fit.width, fit.height);
    ui::FlattenOnto(shown, background);
    return shown;
}

ui::Raster ForDisplay(const std::string& name, const std::string& bytes, int boxWidth, int boxHeight,
                      uint32_t background)
{
    return DecodeForDisplay(name, bytes.data(), bytes.size(), boxWidth, boxHeight, background);
}

struct Box {
    int width, height;
    uint32_t background;
};
// The picture box on its white panel (the samples are enlarged), and a small
// box on another colour (they are shrunk, and see-through pixels show it).
constexpr Box kBoxes[] = {{449, 273, 0xFFFFFF}, {20, 20, 0x336699}};

TEST(PictureDisplay, SamplesLookAsOnTheWholePicturePath)
{
    // JPEG is the only lossy format; WIC and GDI+ decode it with the same
    // library under Wine, and rounding in the decoders may still differ.
    const struct {
        const char* file;
        int allowed;
    } samples[] = {
        {"grid.jpg", 1},
        {"grid.png", 0},
        {"grid-adam7.png", 0},
        {"grid.gif", 0},
        {"grid.bmp", 0},
        {"grid.ico", 0},
        {"grid-24bit.pcx", 0},
        {"grid-8bit.pcx", 0},
        {"grid-1bit.pcx", 0},
        {"grid-4planes.pcx", 0},
        {"grid-2bit-packed.pcx", 0},
        {"grid-grey.hips", 0},
        {"grid-rgb.hips", 0},
        {"grid-planes.hip", 0},
        {"grid.cur", 0},
        {"grid-hotspot.cur", 0},
        {"grid-256-png.cur", 0},
        {"grid.mng", 0},
    };
    for (const auto& sample : samples) {
        const std::string bytes = testsupport::ReadWholeFile(pictest::SampleFolder() + sample.file);
        ASSERT_FALSE(bytes.empty()) << sample.file;
        for (const Box& box : kBoxes) {
            SCOPED_TRACE(std::string(sample.file) + " in " + std::to_string(box.width) + " x " +
                         std::to_string(box.height));
            const ui::Raster shown = ForDisplay(sample.file, bytes, box.width, box.height, box.background);
            const int difference =
                RasterDifference(shown, WholePicturePath(sample.file, bytes, box.width, box.height, box.background));
            std::printf("%-22s %3d x %-3d  largest channel difference %d\n", sample.file, shown.width, shown.height,
                        difference);
            EXPECT_GE(difference, 0) << "the sizes differ";
            EXPECT_LE(difference, sample.allowed);
        }
    }
}

// Whether the system gives this picture's rows already shrunk for the box.
bool ShrinksWhileDecoding(const std::string& bytes, ui::Size box)
{
    struct Recorder final : ui::RowSink {
        using RowSink::Begin;
        void Begin(int width, int, ui::Size picture) override { shrunk = width < picture.width; }
        void Row(const uint32_t*) override {}
        bool shrunk = false;
    } recorder;
    ui::DecodeSystemPicture(bytes.data(), bytes.size(), recorder, box);
    return recorder.shrunk;
}

TEST(PictureDisplay, LargePicturesShrinkAsOnTheWholePicturePath)
{
    ComEntered com;
    const ui::Raster pattern = pictest::Pattern(1203, 797);
    const struct {
        const char* name;
        GUID container;
        int allowed;  // largest channel difference to the whole-picture path
    } cases[] = {
        {"pattern.jpg", GUID_ContainerFormatJpeg, 1},
        {"pattern.png", GUID_ContainerFormatPng, 0},
        {"pattern.bmp", GUID_ContainerFormatBmp, 0},
        {"pattern.gif", GUID_ContainerFormatGif, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool indexed = c.container == GUID_ContainerFormatGif;
        const std::string bytes =
            pictest::EncodeWithSystem(indexed ? pictest::Pattern(1203, 797, true) : pattern, c.container);
        const ui::Raster shown = ForDisplay(c.name, bytes, 449, 273, 0xFFFFFF);
        ASSERT_EQ(shown.width, 412);
        ASSERT_EQ(shown.height, 273);
        // A JPEG that the system shrinks while decoding loses a little more.
        const bool shrunk = ShrinksWhileDecoding(bytes, {449, 273});
        const int difference = RasterDifference(shown, WholePicturePath(c.name, bytes, 449, 273, 0xFFFFFF));
        std::printf("%-12s %zu bytes, %s, largest channel difference %d\n", c.name, bytes.size(),
                    shrunk ? "shrunk while decoding" : "decoded at full size", difference);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, shrunk ? 12 : c.allowed);
        // The grid itself, whatever path: the block centres keep their colours.
        EXPECT_LE(pictest::GridDistance(shown), 12);

        // A worker thread gives the same pixels.
        ui::Raster fromWorker;
        std::thread worker([&] { fromWorker = ForDisplay(c.name, bytes, 449, 273, 0xFFFFFF); });
        worker.join();
        EXPECT_EQ(RasterDifference(fromWorker, shown), 0);
    }
}

// ---- pictures beyond the bound ------------------------------------------

using testsupport::Be32;
std::string Le16(uint32_t v)
{
    return {char(v), char(v >> 8)};
}
std::string Le32(uint32_t v)
{
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A small JPEG the system writes, its frame header made to announce another size.
std::string JpegAnnouncing(uint16_t width, uint16_t height)
{
    ComEntered com;
    std::string jpeg = pictest::EncodeWithSystem(pictest::Pattern(16, 16), GUID_ContainerFormatJpeg);
    const size_t frame = jpeg.find("\xFF\xC0");
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width);
    return jpeg;
}

// Screen and image of width x height, two colours, an image of one clear
// code and the end code.
std::string GifAnnouncing(uint16_t width, uint16_t height)
{
    return "GIF89a" + Le16(width) + Le16(height) + std::string("\x80\x00\x00", 3) +
           std::string("\0\0\0\xFF\xFF\xFF", 6) + "\x2C" + Le32(0) + Le16(width) + Le16(height) +
           std::string("\x00\x02\x01\x2C\x00\x3B", 6);
}

std::string BitmapHeader(int32_t width, int32_t height)
{
    return Le32(40) + Le32(uint32_t(width)) + Le32(uint32_t(height)) + Le16(1) + Le16(24) + std::string(24, '\0');
}

std::string BmpAnnouncing(int32_t width, int32_t height)
{
    return "BM" + Le32(54 + 64) + Le32(0) + Le32(54) + BitmapHeader(width, height) + std::string(64, '\x7F');
}

std::string IconAnnouncing(int32_t width, int32_t height)
{
    const std::string dib = BitmapHeader(width, height * 2) + std::string(64, '\x7F');
    return Le16(0) + Le16(1) + Le16(1) + std::string("\0\0\0\0", 4) + Le16(1) + Le16(24) + Le32(uint32_t(dib.size())) +
           Le32(22) + dib;
}

std::string WithPngSize(std::string bytes, uint32_t width, uint32_t height)
{
    const size_t at = bytes.find("IHDR") + 4;
    bytes.replace(at, 8, Be32(width) + Be32(height));
    return bytes;
}

std::string OwnSampleAnnouncing(const std::string& file, uint16_t width, uint16_t height)
{
    std::string bytes = testsupport::ReadWholeFile(pictest::SampleFolder() + file);
    if (file.ends_with(".pcx")) {
        bytes.replace(8, 4, Le16(width - 1) + Le16(height - 1));
        bytes.replace(66, 2, Le16(width));
    } else if (file.ends_with(".hips")) {
        bytes.replace(bytes.find("\n32\n48\n"), 7, "\n" + std::to_string(height) + "\n" + std::to_string(width) + "\n");
    } else if (file.ends_with(".cur")) {
        const size_t dib = uint8_t(bytes[18]) | size_t(uint8_t(bytes[19])) << 8;
        bytes.replace(dib + 4, 8, Le32(width) + Le32(uint32_t(height) * 2));
    } else {
        bytes = WithPngSize(bytes, width, height);
    }
    return bytes;
}

struct PeakMemory {
    size_t workingSet, commit;
};

PeakMemory Peaks()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return {counters.PeakWorkingSetSize, counters.PeakPagefileUsage};
}

TEST(PictureDisplay, PicturesBeyondTheBoundAreRefusedWithoutTheirFrame)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* size;
    } bombs[] = {
        {"black.png", testsupport::BlackGreyPng(20000, 20000), "20000 x 20000"},
        {"photo.jpg", JpegAnnouncing(30000, 30000), "30000 x 30000"},
        {"anim.gif", GifAnnouncing(30000, 30000), "30000 x 30000"},
        {"scan.bmp", BmpAnnouncing(30000, -30000), "30000 x 30000"},
        {"site.ico", IconAnnouncing(20000, 20000), "20000 x 20000"},
        {"paint.pcx", OwnSampleAnnouncing("grid-24bit.pcx", 20000, 20000), "20000 x 20000"},
        {"frame.hips", OwnSampleAnnouncing("grid-grey.hips", 20000, 20000), "20000 x 20000"},
        {"pointer.cur", OwnSampleAnnouncing("grid.cur", 20000, 20000), "20000 x 20000"},
        {"film.mng", OwnSampleAnnouncing("grid.mng", 20000, 20000), "20000 x 20000"},
    };
    // The largest frame one of them could ask for is 30000 x 30000 x 3 bytes,
    // 2.5 GiB; the smallest, one byte for each of 400 megapixels. Decoding
    // the bytes that describe them needs far less than either.
    constexpr size_t kAllowedGrowth = size_t(32) << 20;
    const PeakMemory start = Peaks();
    std::printf("peak working set %.1f MiB, peak commit %.1f MiB before decoding\n", start.workingSet / 1048576.0,
                start.commit / 1048576.0);
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const PeakMemory before = Peaks();
        try {
            ForDisplay(bomb.name, bomb.bytes, 449, 273, 0xFFFFFF);
            ADD_FAILURE() << "decoded";
        } catch (const ui::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("The picture is too large to be shown (") + bomb.size + " pixels)");
        }
        const PeakMemory after = Peaks();
        std::printf("%-12s %7zu bytes: peak working set +%.1f MiB, peak commit +%.1f MiB\n", bomb.name,
                    bomb.bytes.size(), (after.workingSet - before.workingSet) / 1048576.0,
                    (after.commit - before.commit) / 1048576.0);
        EXPECT_LT(after.workingSet - before.workingSet, kAllowedGrowth);
        EXPECT_LT(after.commit - before.commit, kAllowedGrowth);
    }
    const PeakMemory end = Peaks();
    EXPECT_LT(end.workingSet - start.workingSet, kAllowedGrowth);
    EXPECT_LT(end.commit - start.commit, kAllowedGrowth);
}

}  // namespace
}  // namespace velorin
