#include "toolkit/Panel_win.h"

#include "toolkit/FormWindow_win.h"

namespace ui {

namespace {

const char* const kPanelClass = "UiPanel";
const char* const kGroupBoxClass = "UiGroupBox";

// What a child control sends its parent about itself: its notifications and
// its colour and drawing questions, which the form answers.
bool IsChildNotice(UINT msg)
{
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_DRAWITEM:
            return true;
        default:
            return false;
    }
}

LRESULT ForwardToForm(HWND container, UINT msg, WPARAM wp, LPARAM lp)
{
    return SendMessageW(GetAncestor(container, GA_ROOT), msg, wp, lp);
}

}  // namespace

void Panel::Create(Container& parent, int id, int left, int top, int width, int height, COLORREF color, bool visible)
{
    RegisterOwnClass(kPanelClass, 0, LoadCursor(nullptr, IDC_ARROW));
    color_ = color;
    Container::form_ = &parent.OwnerForm();
    CreateHandle(parent, id, kPanelClass, "", WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), WS_EX_CONTROLPARENT, left,
                 top, width, height);
    Container::hwnd_ = Control::hwnd_;
}

LRESULT Panel::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    if (IsChildNotice(msg)) return ForwardToForm(Control::hwnd_, msg, wp, lp);
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(Control::hwnd_, &r);
        HDC dc = HDC(wp);
        SetDCBrushColor(dc, color_);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        return 1;
    }
    return Control::OnMessage(msg, wp, lp);
}

void GroupBox::Create(Container& parent, int id, int left, int top, int width, int height)
{
    // The container itself is a borderless window of the parent's colour.
    RegisterOwnClass(kGroupBoxClass, 0, LoadCursor(nullptr, IDC_ARROW));
    Container::form_ = &parent.OwnerForm();
    CreateHandle(parent, id, kGroupBoxClass, "", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                 height);
    Container::hwnd_ = Control::hwnd_;
}

COLORREF GroupBox::Color() const
{
    return clBtnFace();
}

LRESULT GroupBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    if (IsChildNotice(msg)) return ForwardToForm(Control::hwnd_, msg, wp, lp);
    if (msg == WM_ERASEBKGND) {
        // An etched frame, as a group box without caption draws it.
        RECT r;
        GetClientRect(Control::hwnd_, &r);
        FillRect(HDC(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        // The frame's top runs through the middle of where a caption would be.
        r.top += Container::form_->Scale(6);
        DrawEdge(HDC(wp), &r, EDGE_ETCHED, BF_RECT);
        return 1;
    }
    return Control::OnMessage(msg, wp, lp);
}

void Bevel::Create(Container& parent, int id, int left, int top, int width, int height)
{
    CreateHandle(parent, id, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 0, left, top, width, height);
    Subclass();
}

LRESULT Bevel::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // A frame static paints only its edge, and the parent clips its children
    // out of its own painting: without this the inside would stay unpainted.
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd_, &r);
        HDC dc = HDC(wp);
        SetDCBrushColor(dc, parent_->Color());
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return 1;
    }
    return Control::OnMessage(msg, wp, lp);
}

}  // namespace ui
