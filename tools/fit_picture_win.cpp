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
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/Picture_win.h"
#include "toolkit/Raster.h"

namespace {

std::string ReadWhole(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A bottom-up 24-bit BMP, each row padded to four bytes.
void WriteBmp(const ui::Raster& picture, const char* path)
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(rows.data(), std::streamsize(rows.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fit_picture PICTURE BOX_WIDTH BOX_HEIGHT OUTPUT.bmp\n");
        return 2;
    }
    const int boxWidth = std::atoi(argv[2]), boxHeight = std::atoi(argv[3]);
    if (boxWidth <= 0 || boxHeight <= 0) {
        std::fprintf(stderr, "the box needs a width and a height above 0\n");
        return 2;
    }
    try {
        const std::string bytes = ReadWhole(argv[1]);
        const ui::Raster decoded = ui::DecodeWithSystem(bytes.data(), bytes.size());
        const ui::Size fit = ui::FitSize(decoded.width, decoded.height, boxWidth, boxHeight);
        WriteBmp(ui::Resample(decoded, fit.width, fit.height), argv[4]);
        std::printf("%s: %dx%d\n", argv[4], fit.width, fit.height);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
