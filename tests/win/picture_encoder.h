// Pictures made at test time and encoded by the system's WIC encoders into
// memory: large test pictures need not be committed.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <wincodec.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win/picture_support.h"
#include "toolkit/Raster.h"

namespace pictest {

// The grid of make_images.py stretched to width x height. Unless `flat`, the
// low three bits of red and blue follow the column and the row, so that every
// row differs from its neighbours and a row given twice or out of order shows.
inline ui::Raster Pattern(int width, int height, bool flat = false)
{
    ui::Raster picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = kGrid[y * 4 / height][x * 4 / width];
            if (!flat) rgb = (rgb & ~0x070007u) | uint32_t(x & 7) << 16 | uint32_t(y & 7);
            picture.At(x, y) = 0xFF000000u | rgb;
        }
    return picture;
}

namespace detail {

template <typename T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

inline void Ok(HRESULT result, const char* what)
{
    if (FAILED(result)) throw std::runtime_error(std::string("WIC encoding failed at ") + what);
}

// The index in the grid's colours, for the GIF encoder's 8-bit pixels.
inline BYTE GridIndex(uint32_t pixel)
{
    for (int i = 0; i < 16; ++i)
        if (kGrid[i / 4][i % 4] == (pixel & 0xFFFFFF)) return BYTE(i);
    return 0;
}

}  // namespace detail

// The picture's file bytes in the container format (JPEG, PNG, BMP, or GIF
// for pictures of the grid's colours). Call with COM entered.
inline std::string EncodeWithSystem(const ui::Raster& picture, const GUID& container)
{
    using detail::Ok;
    detail::Released<IWICImagingFactory> factory;
    Ok(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory.p)), "factory");
    detail::Released<IStream> stream;
    Ok(CreateStreamOnHGlobal(nullptr, TRUE, &stream.p), "stream");
    detail::Released<IWICBitmapEncoder> encoder;
    Ok(factory->CreateEncoder(container, nullptr, &encoder.p), "encoder");
    Ok(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "initialise");
    detail::Released<IWICBitmapFrameEncode> frame;
    detail::Released<IPropertyBag2> options;
    Ok(encoder->CreateNewFrame(&frame.p, &options.p), "frame");
    Ok(frame->Initialize(options.p), "frame options");
    Ok(frame->SetSize(UINT(picture.width), UINT(picture.height)), "size");
    const bool indexed = container == GUID_ContainerFormatGif;
    WICPixelFormatGUID format = indexed ? GUID_WICPixelFormat8bppIndexed : GUID_WICPixelFormat24bppBGR;
    Ok(frame->SetPixelFormat(&format), "pixel format");
    if (indexed) {
        detail::Released<IWICPalette> palette;
        Ok(factory->CreatePalette(&palette.p), "palette");
        WICColor colours[16];
        for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | kGrid[i / 4][i % 4];
        Ok(palette->InitializeCustom(colours, 16), "palette colours");
        Ok(frame->SetPalette(palette.p), "set palette");
    }
    const int bytes = indexed ? 1 : 3;
    const UINT stride = UINT((picture.width * bytes + 3) & ~3);
    std::vector<BYTE> row(stride);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.At(x, y);
            if (indexed) {
                row[size_t(x)] = detail::GridIndex(p);
            } else {
                row[size_t(x) * 3] = BYTE(p);
                row[size_t(x) * 3 + 1] = BYTE(p >> 8);
                row[size_t(x) * 3 + 2] = BYTE(p >> 16);
            }
        }
        Ok(frame->WritePixels(1, stride, stride, row.data()), "pixels");
    }
    Ok(frame->Commit(), "commit frame");
    Ok(encoder->Commit(), "commit");
    HGLOBAL memory = nullptr;
    Ok(GetHGlobalFromStream(stream.p, &memory), "memory");
    STATSTG stat{};
    Ok(stream->Stat(&stat, STATFLAG_NONAME), "stat");
    const void* data = GlobalLock(memory);
    std::string out(static_cast<const char*>(data), size_t(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return out;
}

}  // namespace pictest
