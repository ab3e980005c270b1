/*
 * A bordered text field that owns the brush for its background, lends it whenever its colours are
 * asked for, and passes text changes on to onChange.
 */
#include "toolkit/Edit_win.h"

#include "toolkit/Application_win.h"

namespace ui {

void Edit::Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                  const Font& font, bool visible)
{
    CreateHandle(parent, id, "EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP | (visible ? WS_VISIBLE : 0), WS_EX_CLIENTEDGE,
                 left, top, width, height);
    SetFont(font);
    SetColor(clWindow());
}

void Edit::SetColor(COLORREF color)
{
    color_ = color;
    brush_.reset(CreateSolidBrush(color));
    // The repaint makes the control ask for its colours again, which brings in the new brush.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH Edit::CtlColor(HDC dc)
{
    if (!brush_) SetColor(color_);
    SetBkColor(dc, color_);
    SetTextColor(dc, IsWindowEnabled(hwnd_) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    return brush_.get();
}

void Edit::Command(WORD code)
{
    if (code == EN_CHANGE) Application::Get().Fire(onChange);
}

}  // namespace ui
