#include "toolkit/Image_win.h"

#include "toolkit/Application_win.h"
#include "toolkit/PaintNotice_win.h"

namespace ui {

namespace {

const char* const kImageClass = "UiImage";

using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)>;

}  // namespace

void Image::Create(Container& parent, int id, int left, int top, int width, int height, bool visible)
{
    // No pointer of its own: the form's shows over it.
    RegisterOwnClass(kImageClass, CS_DBLCLKS, nullptr);
    CreateHandle(parent, id, kImageClass, "", visible ? WS_VISIBLE : 0, 0, left, top, width, height);
}

void Image::SetPicture(const Picture& picture)
{
    const SIZE box = BoxSize();
    // A picture made for the box fills it one way and fits it the other: it
    // is shown as it is, with no resampling.
    const bool madeForBox =
        (picture.width == box.cx && picture.height <= box.cy) || (picture.height == box.cy && picture.width <= box.cx);
    const Size fit =
        madeForBox ? Size{picture.width, picture.height} : FitSize(picture.width, picture.height, box.cx, box.cy);
    Raster scaled = Resample(picture, fit.width, fit.height);
    FlattenOnto(scaled, BackgroundRgb());
    ShowFitted(scaled);
}

namespace {

// The raster fitted to the box: as it is when it already fills the box one
// way and fits it the other, else resampled from what it shows.
Raster FitToBox(Raster pixels, SIZE box)
{
    if (pixels.Empty()) return pixels;
    const bool fitting =
        (pixels.width == box.cx && pixels.height <= box.cy) || (pixels.height == box.cy && pixels.width <= box.cx);
    if (fitting || box.cx <= 0 || box.cy <= 0) return pixels;
    const Size fit = FitSize(pixels.width, pixels.height, box.cx, box.cy);
    return Resample(pixels, fit.width, fit.height);
}

}  // namespace

Image::Shown Image::MakeShown(Raster pixels)
{
    Shown shown;
    if (pixels.Empty()) return shown;
    shown.bitmap.reset(ToBitmap(pixels));
    shown.pixels = std::move(pixels);
    return shown;
}

void Image::ShowFitted(const Raster& fitted)
{
    scaled_ = MakeShown(FitToBox(fitted, BoxSize()));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Image::Relayout()
{
    Control::Relayout();
    const SIZE box = BoxSize();
    if (scaled_.bitmap) scaled_ = MakeShown(FitToBox(std::move(scaled_.pixels), box));
    InvalidateRect(hwnd_, nullptr, TRUE);
}

SIZE Image::BoxSize() const
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    return {client.right, client.bottom};
}

uint32_t Image::BackgroundRgb() const
{
    const COLORREF back = parent_->Color();
    return (uint32_t(GetRValue(back)) << 16) | (uint32_t(GetGValue(back)) << 8) | GetBValue(back);
}

void Image::Clear()
{
    scaled_ = {};
    InvalidateRect(hwnd_, nullptr, TRUE);
}

Raster Image::TakePicture()
{
    Raster pixels = std::move(scaled_.pixels);
    Clear();
    return pixels;
}

void Image::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    SetDCBrushColor(dc, parent_->Color());
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (scaled_.bitmap) {
        const MemoryDc memory(CreateCompatibleDC(dc), &DeleteDC);
        HGDIOBJ old = SelectObject(memory.get(), scaled_.bitmap.get());
        BitBlt(dc, 0, 0, scaled_.pixels.width, scaled_.pixels.height, memory.get(), 0, 0, SRCCOPY);
        SelectObject(memory.get(), old);
    }
    EndPaint(hwnd_, &ps);
    if (scaled_.bitmap) ReportPicturePainted(id_);
}

LRESULT Image::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Paint fills the whole box itself.
            return 1;
        case WM_LBUTTONDBLCLK:
            Application::Get().Fire(onDblClick);
            return 0;
        default:
            return Control::OnMessage(msg, wp, lp);
    }
}

}  // namespace ui
