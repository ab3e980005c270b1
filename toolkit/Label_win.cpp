/*
 * Wraps the system's STATIC control and, unless the size is fixed, keeps it as large as its text.
 * Create measures before the window exists; later changes of text or scale go through AutoSize,
 * which measures again in font_. SS_NOTIFY makes the control report the double click that Command
 * passes on.
 */
#include "toolkit/Label_win.h"

#include "toolkit/Application_win.h"
#include "toolkit/FormWindow_win.h"

namespace ui {

void Label::Create(Container& parent, int id, const std::string& text, int left, int top, const Font& font,
                   bool visible)
{
    // Made at the size of its text at once: resizing a window costs more
    // than measuring the text first.
    const SIZE size = parent.OwnerForm().TextSize(font, text);
    width_ = height_ = 1;
    CreateSizedHandle(parent, id, "STATIC", text, SS_LEFT | SS_NOTIFY | SS_NOPREFIX | (visible ? WS_VISIBLE : 0), 0,
                      left, top, size);
    Subclass();
    SetFont(font);
}

void Label::CreateFixed(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                        const Font& font)
{
    // From here on SetText and Relayout leave the box at its given size.
    autoSize_ = false;
    CreateHandle(parent, id, "STATIC", text, SS_CENTER | SS_NOTIFY | SS_NOPREFIX | WS_VISIBLE, 0, left, top, width,
                 height);
    Subclass();
    SetFont(font);
}

void Label::SetText(const std::string& text)
{
    if (Text() == text) return;
    SetWindowTextOf(hwnd_, text);
    AutoSize();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Label::Relayout()
{
    Control::Relayout();
    // Comes last, so that the measured size is the one that stays.
    AutoSize();
}

void Label::AutoSize()
{
    if (!autoSize_) return;
    const SIZE size = parent_->OwnerForm().TextSize(font_, Text());
    RECT now{};
    GetWindowRect(hwnd_, &now);
    // The rectangle is in screen coordinates, so only its differences count; the position stays
    // untouched through SWP_NOMOVE.
    if (now.right - now.left == size.cx && now.bottom - now.top == size.cy) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

HBRUSH Label::CtlColor(HDC dc)
{
    SetTextColor(dc, font_.color == kNoColor ? GetSysColor(COLOR_BTNTEXT) : font_.color);
    const COLORREF back = parent_->Color();
    SetBkColor(dc, back);
    SetDCBrushColor(dc, back);
    // The stock brush takes its colour from this dc, so nothing is created that would need
    // deleting.
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

LRESULT Label::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // A text control fills its whole background when it paints: erasing it
    // first would paint every label twice.
    if (msg == WM_ERASEBKGND) return 1;
    return Control::OnMessage(msg, wp, lp);
}

void Label::Command(WORD code)
{
    if (code == STN_DBLCLK) Application::Get().Fire(onDblClick);
}

}  // namespace ui
