/*
 * Turns picture bytes into 32-bit pixels along three paths: GDI+ decodes a picture whole, a
 * metafile is drawn on a canvas and handed to a sink in bands, and an embedded 24-bit bitmap is
 * unpacked by hand. The two GDI+ paths share one session, which has to be running before their
 * first GDI+ object is made. These paths report failure by throwing Error, while the conversion to
 * a Windows bitmap returns null.
 */
#include "toolkit/Picture_win.h"

#include <objbase.h>
#include <shlwapi.h>
// after objbase.h, whose types it needs
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/ComRef_win.h"
#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/PictureLimits.h"
#include "toolkit/Resource_win.h"

namespace ui {

namespace {

class GdiplusSession {
public:
    GdiplusSession()
    {
        const Gdiplus::GdiplusStartupInput input;
        started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        // Only a start that succeeded gave a token to shut down with.
        if (started_) Gdiplus::GdiplusShutdown(token_);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    bool Started() const { return started_; }

private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

void NeedGdiplus()
{
    // The first caller starts GDI+ and threads arriving meanwhile wait for it, since a local
    // static is initialised once. A failed start is kept too: later calls throw without trying
    // again.
    static const GdiplusSession session;
    if (!session.Started()) throw Error("GDI+ could not be started");
}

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
    // With UserInputBuf, LockBits converts the pixels to 32-bit ARGB and writes them through Scan0
    // straight into the raster's memory, so the stride of w * 4 has to match its unpadded rows.
    if (bitmap.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                        &data) != Gdiplus::Ok)
        throw Error("Invalid picture");
    bitmap.UnlockBits(&data);
    return out;
}

}  // namespace

Picture DecodeWithSystem(const void* bytes, size_t size)
{
    NeedGdiplus();
    const ComRef<IStream> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), UINT(size)));
    if (!stream) throw Error("Out of memory");
    // Declared after the stream and so destroyed before it: GDI+ may read from the stream as long
    // as the bitmap lives.
    Gdiplus::Bitmap bitmap(stream.Get(), FALSE);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) throw Error("Invalid picture");
    return FromGdiplus(bitmap);
}

void RenderMetafile(const void* bytes, size_t size, RowSink& sink)
{
    NeedGdiplus();
    const ComRef<IStream> stream(SHCreateMemStream(static_cast<const BYTE*>(bytes), UINT(size)));
    if (!stream) throw Error("Out of memory");
    Gdiplus::Metafile metafile(stream.Get());
    if (metafile.GetLastStatus() != Gdiplus::Ok) throw Error("Invalid metafile");
    const int w = int(metafile.GetWidth()), h = int(metafile.GetHeight());
    if (w <= 0 || h <= 0) throw Error("Invalid metafile");
    CheckPictureSize(w, h);
    Gdiplus::Bitmap canvas(w, h, PixelFormat32bppARGB);
    if (canvas.GetLastStatus() != Gdiplus::Ok) throw Error("Out of memory");
    {
        // The inner block ends the Graphics before the canvas is locked, so the drawing is
        // finished when rows are read.
        Gdiplus::Graphics g(&canvas);
        // Whatever the metafile leaves undrawn comes out opaque white instead of transparent.
        g.Clear(Gdiplus::Color(255, 255, 255, 255));
        g.DrawImage(&metafile, 0, 0, w, h);
    }
    // The drawn canvas is read out a band of rows at a time: no second whole copy.
    const int band = std::max(1, (1 << 20) / (w * 4));
    // A band is about 1 MiB: at 1000 pixels wide, 1048576 / 4000 gives 262 rows, so a height of
    // 600 goes out as 262, 262 and 76.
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
        // Each lock overwrites the buffer, so the sink cannot keep a row's pointer beyond its
        // band. A failure here throws after the sink has begun and may already have taken rows.
        if (canvas.LockBits(&rect, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                            PixelFormat32bppARGB, &data) != Gdiplus::Ok)
            throw Error("Invalid metafile");
        canvas.UnlockBits(&data);
        for (int r = 0; r < count; ++r) sink.Row(rows.data() + size_t(r) * size_t(w));
    }
}

Picture LoadBitmapResource(const char* name)
{
    const std::string_view resource = ResourceBytes(name, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    const auto* bytes = reinterpret_cast<const BYTE*>(resource.data());
    const size_t size = resource.size();
    // A bitmap this cannot read is, for the caller, no bitmap of that name.
    const Error missing(FormatText("Resource %s not found", {name}));
    if (size < sizeof(BITMAPINFOHEADER)) throw missing;
    // A bitmap resource is a packed DIB: the header, then the rows, bottom
    // row first, each padded to four bytes.
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    const int width = header.biWidth, height = header.biHeight;
    // The loop below reads uncompressed 24-bit rows stored bottom up; a negative height would mean
    // top down.
    if (header.biBitCount != 24 || header.biCompression != BI_RGB || width <= 0 || height <= 0) throw missing;
    // Rounded up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 is 16.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    if (size < header.biSize + stride * size_t(height)) throw missing;
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        const BYTE* row = bytes + header.biSize + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x)
            picture.At(x, y) =
                0xFF000000u | uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
    }
    return picture;
}

// The caller owns the bitmap and frees it with DeleteObject; it is null when the section could not
// be created.
HBITMAP ToBitmap(const Raster& raster)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = raster.width;
    // Negative height puts the top row first, as in the raster; 32-bit rows have no padding, so
    // one memcpy moves them all.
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
