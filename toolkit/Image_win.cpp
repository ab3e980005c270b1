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

void Image::ShowFitted(const Raster& fitted)
{
    aside_.reset();
    scaled_.reset(fitted.Empty() ? nullptr : ToBitmap(fitted));
    shown_ = scaled_ ? SIZE{fitted.width, fitted.height} : SIZE{0, 0};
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
    aside_.reset();
    scaled_.reset();
    shown_ = {0, 0};
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Image::SetAside()
{
    if (!scaled_) return;
    aside_ = std::move(scaled_);
    asideSize_ = shown_;
    shown_ = {0, 0};
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Image::PutBack()
{
    if (!aside_) return;
    scaled_ = std::move(aside_);
    shown_ = asideSize_;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Image::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    SetDCBrushColor(dc, parent_->Color());
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (scaled_) {
        const MemoryDc memory(CreateCompatibleDC(dc), &DeleteDC);
        HGDIOBJ old = SelectObject(memory.get(), scaled_.get());
        BitBlt(dc, 0, 0, shown_.cx, shown_.cy, memory.get(), 0, 0, SRCCOPY);
        SelectObject(memory.get(), old);
    }
    EndPaint(hwnd_, &ps);
    if (scaled_) ReportPicturePainted(id_);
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
