#include "toolkit/Picture_win.h"

#include <objbase.h>
#include <shlwapi.h>
// after objbase.h, whose types it needs
#include <gdiplus.h>

#include <cstring>
#include <memory>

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

Picture RenderMetafile(const void* bytes, size_t size)
{
    std::unique_ptr<IStream, ComRelease> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), UINT(size)));
    if (!stream) throw Error("Out of memory");
    Gdiplus::Metafile metafile(stream.get());
    if (metafile.GetLastStatus() != Gdiplus::Ok) throw Error("Invalid metafile");
    const int w = int(metafile.GetWidth()), h = int(metafile.GetHeight());
    if (w <= 0 || h <= 0) throw Error("Invalid metafile");
    CheckPictureSize(w, h);
    Gdiplus::Bitmap canvas(w, h, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&canvas);
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        g.DrawImage(&metafile, 0, 0, w, h);
    }
    return FromGdiplus(canvas);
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
