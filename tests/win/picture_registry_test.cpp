// Every extension of the picture registry decodes a real sample file, through
// the system's decoders or our own, chosen by the file name's extension.
#include <gtest/gtest.h>
#include <windows.h>

#include "main/retrieval/LoadPicture_win.h"
#include "tests/win/filetools_support.h"
#include "tests/win/picture_support.h"
#include "toolkit/Error.h"

namespace velorin {
namespace {

using pictest::GridDistance;
using pictest::SampleFolder;

// The whole picture at its own size, as the decoder chosen by the extension gives its rows.
ui::Raster DecodeWhole(const std::string& path)
{
    const std::string bytes = testsupport::ReadWholeFile(path);
    ui::RasterSink sink;
    DecodePictureRows(path, bytes.data(), bytes.size(), sink);
    return sink.Take();
}

// The picture step's decoding of the downloaded bytes, into the picture
// box's size and colour, the format named by the file name.
ui::Raster LoadForBox(const std::string& path)
{
    const std::string bytes = testsupport::ReadWholeFile(path);
    return DecodeForDisplay(path, bytes.data(), bytes.size(), 449, 273, 0xFFFFFF);
}

// A metafile of the grid, recorded by the system's GDI: 16 filled blocks.
void DrawGrid(HDC dc)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const uint32_t rgb = pictest::kGrid[row][col];
            HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
            RECT block{col * 12, row * 8, col * 12 + 12, row * 8 + 8};
            FillRect(dc, &block, brush);
            DeleteObject(brush);
        }
}

void RecordEnhancedMetafile(const std::string& path)
{
    HDC screen = GetDC(nullptr);
    // The frame is in 0.01 mm; 48 x 32 pixels of the screen.
    const int mmX = GetDeviceCaps(screen, HORZSIZE) * 100, pxX = GetDeviceCaps(screen, HORZRES);
    const int mmY = GetDeviceCaps(screen, VERTSIZE) * 100, pxY = GetDeviceCaps(screen, VERTRES);
    RECT frame{0, 0, 48 * mmX / pxX, 32 * mmY / pxY};
    HDC dc = CreateEnhMetaFileA(screen, path.c_str(), &frame, nullptr);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(dc, nullptr);
    DrawGrid(dc);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

// A placeable metafile: the 22-byte header that gives its size, then the
// records GDI wrote.
void RecordPlaceableMetafile(const std::string& path)
{
    HDC dc = CreateMetaFileA(nullptr);
    ASSERT_NE(dc, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 48, 32, nullptr);
    DrawGrid(dc);
    HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_NE(metafile, nullptr);
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    std::string records(size, '\0');
    GetMetaFileBitsEx(metafile, size, records.data());
    DeleteMetaFile(metafile);

    std::string header(22, '\0');
    auto put16 = [&](size_t at, uint16_t v) {
        header[at] = char(v & 0xFF);
        header[at + 1] = char(v >> 8);
    };
    put16(0, 0xCDD7);
    put16(2, 0x9AC6);
    put16(10, 48);  // right
    put16(12, 32);  // bottom
    put16(14, 96);  // units per inch: one unit a pixel at 96 DPI
    uint16_t check = 0;
    for (size_t i = 0; i < 20; i += 2) check ^= uint16_t(uint8_t(header[i]) | (uint8_t(header[i + 1]) << 8));
    put16(20, check);
    testsupport::WriteWholeFile(path, header + records);
}

TEST(PictureRegistry, EveryExtensionDecodesARealSample)
{
    fttest::ScratchFolder folder("pictures");
    const std::string samples = SampleFolder();
    RecordEnhancedMetafile(folder / "grid.emf");
    RecordPlaceableMetafile(folder / "grid.wmf");
    CopyFileA((samples + "grid.jpg").c_str(), (folder / "grid.jpeg").c_str(), FALSE);

    const struct {
        std::string path;
        int tolerance;  // per channel at the block centres
    } cases[] = {
        {samples + "grid.jpg", 24},      {folder / "grid.jpeg", 24},       {samples + "grid.png", 0},
        {samples + "grid.mng", 0},       {samples + "grid.gif", 0},        {samples + "grid.bmp", 0},
        {samples + "grid-24bit.pcx", 0}, {samples + "grid-8bit.pcx", 0},   {samples + "grid-4planes.pcx", 0},
        {samples + "grid-rgb.hips", 0},  {samples + "grid-planes.hip", 0}, {samples + "grid-hotspot.cur", 0},
        {samples + "grid.ico", 0},       {folder / "grid.emf", 0},         {folder / "grid.wmf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ui::Raster picture;
        try {
            picture = DecodeWhole(c.path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        // Metafiles are rendered at their frame's size, which may round a pixel off.
        EXPECT_NEAR(picture.width, 48, 2);
        EXPECT_NEAR(picture.height, 32, 2);
        EXPECT_LE(GridDistance(picture), c.tolerance);
    }
}

TEST(PictureRegistry, CaseOfTheExtensionDoesNotMatterAndUnknownOnesAreRefused)
{
    fttest::ScratchFolder folder("case");
    const std::string jpeg = testsupport::ReadWholeFile(SampleFolder() + "grid.jpg");
    testsupport::WriteWholeFile(folder / "imagetemp.JPG", jpeg);
    testsupport::WriteWholeFile(folder / "imagetemp.peg", jpeg);
    EXPECT_LE(GridDistance(DecodeWhole(folder / "imagetemp.JPG")), 24);
    EXPECT_LE(GridDistance(LoadForBox(folder / "imagetemp.JPG")), 24);

    const struct {
        std::string path;
        std::string message;
    } refused[] = {
        {folder / "imagetemp.peg", "Unknown picture file extension (.peg)"},
        // The extension is checked before any byte is read.
        {folder / "missing.TIF", "Unknown picture file extension (.TIF)"},
    };
    for (const auto& r : refused) {
        try {
            LoadForBox(r.path);
            ADD_FAILURE() << r.path;
        } catch (const ui::Error& error) {
            EXPECT_EQ(error.what(), r.message);
        }
    }
}

TEST(PictureRegistry, DataTheDecoderCannotReadRaisesAnError)
{
    fttest::ScratchFolder folder("bad");
    const std::string page = "<html><body>404 Not Found</body></html>";
    for (const char* name :
         {"x.jpg", "x.png", "x.gif", "x.bmp", "x.ico", "x.pcx", "x.hips", "x.cur", "x.mng", "x.wmf", "x.emf"}) {
        SCOPED_TRACE(name);
        testsupport::WriteWholeFile(folder / name, page);
        EXPECT_THROW(LoadForBox(folder / name), std::exception);
    }
    EXPECT_THROW(LoadForBox(folder / "absent.jpg"), std::exception) << "no bytes at all";
}

}  // namespace
}  // namespace velorin
