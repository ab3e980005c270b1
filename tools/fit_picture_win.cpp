// Writes a picture as a picture box of the given size shows it: decoded by
// the system, fitted into the box with its proportions kept and resampled by
// the toolkit's scaler, as a 24-bit BMP of the fitted size. The window
// carries its donation pictures made this way (resources/make_pictures.py
// runs this tool under wine64), so its start decodes and resamples nothing
// and they look as if it had.
//
//   fit_picture PICTURE BOX_WIDTH BOX_HEIGHT OUTPUT.bmp
//
// Exit status 0 when the BMP was written, 1 when it could not be, 2 on misuse.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "toolkit/Files_win.h"
#include "toolkit/Picture_win.h"
#include "toolkit/Raster.h"
#include "tools/ConsoleOutput_win.h"

namespace {

// A bottom-up 24-bit BMP, each row padded to four bytes.
void WriteBmp(const ui::Raster& picture, const std::string& path)
{
    const size_t stride = (size_t(picture.width) * 3 + 3) & ~size_t(3);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = picture.width;
    header.biHeight = picture.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(stride * size_t(picture.height));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::string rows(header.biSizeImage, '\0');
    for (int y = 0; y < picture.height; ++y) {
        char* row = rows.data() + stride * size_t(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            row[3 * x] = char(pixel & 0xFF);
            row[3 * x + 1] = char((pixel >> 8) & 0xFF);
            row[3 * x + 2] = char((pixel >> 16) & 0xFF);
        }
    }
    std::string bmp(reinterpret_cast<const char*>(&file), sizeof(file));
    bmp.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bmp += rows;
    ui::ReplaceFileContents(path, bmp);
}

}  // namespace

// Wide arguments: a path in any script reaches the tool whole.
int wmain(int argc, wchar_t** argv)
{
    const std::vector<std::string> arguments = tools::Arguments(argc, argv);
    if (arguments.size() != 4) {
        tools::Print(stderr, "usage: fit_picture PICTURE BOX_WIDTH BOX_HEIGHT OUTPUT.bmp\n");
        return 2;
    }
    const int boxWidth = std::atoi(arguments[1].c_str()), boxHeight = std::atoi(arguments[2].c_str());
    if (boxWidth <= 0 || boxHeight <= 0) {
        tools::Print(stderr, "the box needs a width and a height above 0\n");
        return 2;
    }
    try {
        const std::string bytes = ui::ReadFileContents(arguments[0]);
        const ui::Raster decoded = ui::DecodeWithSystem(bytes.data(), bytes.size());
        const ui::Size fit = ui::FitSize(decoded.width, decoded.height, boxWidth, boxHeight);
        WriteBmp(ui::Resample(decoded, fit.width, fit.height), arguments[3]);
        tools::Print(stdout, arguments[3] + ": " + std::to_string(fit.width) + "x" + std::to_string(fit.height) + "\n");
        return 0;
    } catch (const std::exception& error) {
        tools::Print(stderr, std::string(error.what()) + "\n");
        return 1;
    }
}
