#include "toolkit/Picture_win.h"

#include <objbase.h>
#include <shlwapi.h>
// after objbase.h, whose types it needs
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "toolkit/Error.h"
#include "toolkit/PictureLimits.h"

namespace ui {

namespace {

struct ComRelease {
    void operator()(IUnknown* p) const
    {
        if (p) p->Release();
    }
};

Picture FromGdiplus(Gdiplus::Bitmap& bitmap)
{
    const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
    if (w <= 0 || h <= 0) throw Error("Invalid picture");
    Picture out(w, h);
    Gdiplus::BitmapData data{};
    data.Width = UINT(w);
    data.Height = UINT(h);
    data.Stride = w * 4;
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = out.pixels.data();
    Gdiplus::Rect rect(0, 0, w, h);
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                        &data) != Gdiplus::Ok)
        throw Error("Invalid picture");
    bitmap.UnlockBits(&data);
    return out;
}

}  // namespace

Picture DecodeWithSystem(const void* bytes, size_t size)
{
    std::unique_ptr<IStream, ComRelease> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), UINT(size)));
    if (!stream) throw Error("Out of memory");
    Gdiplus::Bitmap bitmap(stream.get(), FALSE);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) throw Error("Invalid picture");
    return FromGdiplus(bitmap);
}

void RenderMetafile(const void* bytes, size_t size, RowSink& sink)
{
    std::unique_ptr<IStream, ComRelease> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), UINT(size)));
    if (!stream) throw Error("Out of memory");
    Gdiplus::Metafile metafile(stream.get());
    if (metafile.GetLastStatus() != Gdiplus::Ok) throw Error("Invalid metafile");
    const int w = int(metafile.GetWidth()), h = int(metafile.GetHeight());
    if (w <= 0 || h <= 0) throw Error("Invalid metafile");
    CheckPictureSize(w, h);
    Gdiplus::Bitmap canvas(w, h, PixelFormat32bppARGB);
    if (canvas.GetLastStatus() != Gdiplus::Ok) throw Error("Out of memory");
    {
        Gdiplus::Graphics g(&canvas);
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        g.DrawImage(&metafile, 0, 0, w, h);
    }
    // The drawn canvas is read out a band of rows at a time: no second whole copy.
    const int band = std::max(1, (1 << 20) / (w * 4));
    std::vector<uint32_t> rows(size_t(w) * size_t(std::min(band, h)));
    sink.Begin(w, h);
    for (int y = 0; y < h; y += band) {
        const int count = std::min(band, h - y);
        Gdiplus::BitmapData data{};
        data.Width = UINT(w);
        data.Height = UINT(count);
        data.Stride = w * 4;
        data.PixelFormat = PixelFormat32bppARGB;
        data.Scan0 = rows.data();
        Gdiplus::Rect rect(0, y, w, count);
        if (canvas.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                            PixelFormat32bppARGB, &data) != Gdiplus::Ok)
            throw Error("Invalid metafile");
        canvas.UnlockBits(&data);
        for (int r = 0; r < count; ++r) sink.Row(rows.data() + size_t(r) * size_t(w));
    }
}

Picture LoadResourcePicture(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!info) throw Error(std::string("Resource ") + name + " not found");
    HGLOBAL data = LoadResource(module, info);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) throw Error(std::string("Resource ") + name + " not found");
    return DecodeWithSystem(bytes, SizeofResource(module, info));
}

HBITMAP ToBitmap(const Raster& raster)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = raster.width;
    info.bmiHeader.biHeight = -raster.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) std::memcpy(bits, raster.pixels.data(), raster.pixels.size() * sizeof(uint32_t));
    return bitmap;
}

}  // namespace ui
