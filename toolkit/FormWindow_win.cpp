#include "toolkit/FormWindow_win.h"

#include <algorithm>
#include <iterator>

#include "toolkit/Application_win.h"
#include "toolkit/ComboBox_win.h"
#include "toolkit/Dpi_win.h"
#include "toolkit/LayoutScale.h"
#include "toolkit/WideText_win.h"
#include "toolkit/WindowClass_win.h"

namespace ui {

namespace {

// The control that answers a child window's colour question: the child's
// own, or the combo box whose edit asks.
Control* ColouredControl(HWND child)
{
    if (Control* control = Control::FromHandle(child)) return control;
    HWND parent = GetParent(child);
    return parent ? dynamic_cast<ComboBox*>(Control::FromHandle(parent)) : nullptr;
}

}  // namespace

Form::~Form()
{
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    for (auto& entry : fonts_) DeleteObject(entry.second);
}

int Form::Scale(int value) const
{
    return ScaleLength(value, layoutDpi_, designDpi_);
}

namespace {

LayoutSize SizeOf(const RECT& r)
{
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

Form::Placement Form::PlaceFor(int monitorDpi, HMONITOR monitor, const RECT* suggested) const
{
    const RECT work = WorkAreaOf(monitor);
    const LayoutSize workSize = SizeOf(work);
    const LayoutSize frame = SizeOf(WindowRectForClient({0, 0, 0, 0}, windowStyle_, windowExStyle_, monitorDpi));
    const int layoutDpi =
        ChooseLayoutDpi({{style_.clientWidth, style_.clientHeight}, designDpi_, monitorDpi, workSize, frame});
    const RECT client{0, 0, ScaleLength(style_.clientWidth, layoutDpi, designDpi_),
                      ScaleLength(style_.clientHeight, layoutDpi, designDpi_)};
    const LayoutSize size = SizeOf(WindowRectForClient(client, windowStyle_, windowExStyle_, monitorDpi));
    LayoutPoint at;
    bool centred = false;
    if (suggested && layoutDpi == monitorDpi) {
        // Where Windows puts a window that moves onto another monitor: it
        // keeps the pointer on the same spot of the caption while dragged.
        at = {suggested->left, suggested->top};
    } else if (style_.centred) {
        at = CentreInWorkArea(size, work.left, work.top, workSize);
        centred = true;
    } else {
        const LayoutPoint wanted = suggested ? LayoutPoint{suggested->left, suggested->top}
                                             : LayoutPoint{ScaleLength(style_.left, layoutDpi, designDpi_),
                                                           ScaleLength(style_.top, layoutDpi, designDpi_)};
        at = KeepInWorkArea(wanted, size, work.left, work.top, workSize);
    }
    return {layoutDpi, {at.x, at.y, at.x + size.width, at.y + size.height}, centred, work};
}

void Form::FitFrameToClientArea(const Placement& placement)
{
    // The frame is taken to be the one of the monitor's DPI; where the
    // window's own differs (a frame the system draws at another DPI), the
    // client area would come out larger or smaller than the layout: the
    // window is sized again around the layout's client area.
    RECT window{}, client{};
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    const LayoutSize wanted{Scale(style_.clientWidth), Scale(style_.clientHeight)};
    if (client.right == wanted.width && client.bottom == wanted.height) return;
    const LayoutSize size{wanted.width + SizeOf(window).width - client.right,
                          wanted.height + SizeOf(window).height - client.bottom};
    const RECT& work = placement.workArea;
    const LayoutPoint at = placement.centred ? CentreInWorkArea(size, work.left, work.top, SizeOf(work))
                                             : LayoutPoint{int(placement.window.left), int(placement.window.top)};
    SetWindowPos(hwnd_, nullptr, at.x, at.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CreateForm(const FormStyle& style)
{
    style_ = style;
    designDpi_ = style.designDpi;
    RegisterWindowClass(
        {style.className.c_str(), &Form::WndProc, CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), style.icon});

    DWORD ws = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD ex = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    if (style.fixedDialog)
        ex |= WS_EX_DLGMODALFRAME;
    else
        ws |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (style.stayOnTop) ex |= WS_EX_TOPMOST;
    windowStyle_ = ws;
    windowExStyle_ = ex;

    // Laid out for the monitor it opens on, taken to have the system's DPI
    // (asking a monitor its own would load a library at every start): the
    // primary one for a centred window, else the one holding its place.
    monitorDpi_ = SystemDpi();
    const POINT anchor = style.centred ? POINT{0, 0}
                                       : POINT{ScaleLength(style.left, monitorDpi_, designDpi_),
                                               ScaleLength(style.top, monitorDpi_, designDpi_)};
    const Placement placement = PlaceFor(monitorDpi_, MonitorFromPoint(anchor, MONITOR_DEFAULTTOPRIMARY), nullptr);
    layoutDpi_ = placement.layoutDpi;
    const RECT& r = placement.window;
    hwnd_ = CreateWindowExW(ex, Widen(style.className).c_str(), Widen(style.caption).c_str(), ws, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, nullptr, nullptr, Application::Get().Instance(), this);
    // Its monitor's own DPI, which differs from the system's when the
    // user's scale of that monitor changed since the session began: the
    // window, still without controls, takes its size for it.
    if (!hwnd_) return;
    const int dpi = DpiOfWindow(hwnd_);
    if (dpi != monitorDpi_)
        ApplyMonitorDpi(dpi);
    else
        FitFrameToClientArea(placement);
}

void Form::ApplyMonitorDpi(int dpi, const RECT* suggested)
{
    HMONITOR monitor = suggested ? MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST)
                                 : MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
    const Placement placement = PlaceFor(dpi, monitor, suggested);
    monitorDpi_ = dpi;
    const bool rescaled = placement.layoutDpi != layoutDpi_;
    layoutDpi_ = placement.layoutDpi;
    if (rescaled) RelayoutControls();
    const RECT& r = placement.window;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitFrameToClientArea(placement);
    if (rescaled) Application::Get().Fire(onLayoutChange);
}

void Form::OnGetMinMaxInfo(MINMAXINFO& limits) const
{
    // The system keeps a window within the size of the screen and its
    // borders; on a screen too small for the layout even at its smallest
    // scale, the window keeps its whole size and reaches past the screen's
    // edge, where the user can bring any part into view by moving it.
    if (!hwnd_ || style_.clientWidth <= 0) return;
    const RECT client{0, 0, Scale(style_.clientWidth), Scale(style_.clientHeight)};
    const LayoutSize size = SizeOf(WindowRectForClient(client, windowStyle_, windowExStyle_, monitorDpi_));
    limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, size.width);
    limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, size.height);
}

void Form::RelayoutControls()
{
    // The fonts of the old scale stay selected into the controls until each
    // has taken its new one.
    std::map<std::string, HFONT> old;
    old.swap(fonts_);
    for (auto& entry : controls_) entry.second->Relayout();
    for (auto& entry : old) DeleteObject(entry.second);
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form::SetCaption(const std::string& caption)
{
    SetWindowTextOf(hwnd_, caption);
}

void Form::Show(bool activate)
{
    ShowWindow(hwnd_, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
}

void Form::Close()
{
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Form::SetDefaultButton(Button& button)
{
    defaultButtonId_ = button.Id();
    SendMessageW(button.Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void Form::SetCursor(HCURSOR cursor)
{
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (Application::Get().ScreenCursor()) return;
    // The pointer changes at once when it is over the window, not at its next move.
    POINT p;
    GetCursorPos(&p);
    HWND under = WindowFromPoint(p);
    if (under && GetAncestor(under, GA_ROOT) == hwnd_) ::SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
}

SIZE Form::TextSize(const Font& font, const std::string& text)
{
    // Measured on a memory context of the screen's kind, kept for the form's
    // life: the same metrics as a control's own context, without asking the
    // system for a window's context each time.
    if (!measuring_) measuring_.reset(CreateCompatibleDC(nullptr));
    HDC dc = measuring_.get();
    HGDIOBJ old = SelectObject(dc, FontFor(font));
    SIZE extent{0, 0};
    const std::wstring wide = Widen(text);
    if (!wide.empty()) GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return {extent.cx, metrics.tmHeight};
}

HFONT Form::FontFor(const Font& font)
{
    const std::string key =
        font.face + "|" + std::to_string(font.height) + "|" + (font.bold ? "b" : "") + (font.underline ? "u" : "");
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    HFONT handle =
        CreateFontW(-ScaleFontHeight(font.height, layoutDpi_, designDpi_), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                    FALSE, font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(font.face).c_str());
    fonts_[key] = handle;
    return handle;
}

LRESULT CALLBACK Form::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Form* self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(self));
        self->hwnd_ = hwnd;
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->HandleMessage(msg, wp, lp);
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // The window's own handle: the last message leaves hwnd_ empty.
    const HWND window = hwnd_;
    auto custom = messageHandlers.find(msg);
    if (custom != messageHandlers.end()) return Application::Get().Fire(custom->second, wp, lp);
    switch (msg) {
        case WM_COMMAND:
            OnCommand(LOWORD(wp), HIWORD(wp), HWND(lp));
            return 0;
        // Asked by the dialog keys (Application::DispatchOne) when Enter is
        // pressed: they then click this button, unless it is disabled.
        case DM_GETDEFID:
            if (defaultButtonId_) return MAKELRESULT(defaultButtonId_, DC_HASDEFID);
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            return OnControlColour(msg, wp, lp);
        case WM_ERASEBKGND:
            OnEraseBackground(HDC(wp));
            return 1;
        case WM_TIMER:
            OnTimer(wp);
            return 0;
        case kDpiChangedMessage:
            ApplyMonitorDpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
            return 0;
        case WM_GETMINMAXINFO:
            OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lp));
            break;
        case WM_SHOWWINDOW:
            OnShowWindow(wp != 0);
            break;
        case WM_ACTIVATE:
            if (OnActivate(LOWORD(wp), HIWORD(wp) != 0)) return 0;
            break;
        case WM_MOUSEMOVE:
            Application::Get().Fire(onMouseMove);
            return 0;
        case WM_SETCURSOR:
            if (OnSetCursor(HWND(wp), LOWORD(lp))) return TRUE;
            break;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_NCDESTROY:
            OnNcDestroy();
            break;
    }
    return DefWindowProcW(window, msg, wp, lp);
}

void Form::OnCommand(WORD id, WORD code, HWND from)
{
    // The dialog keys send Esc as IDCANCEL with the window's own IDCANCEL
    // control, which they look for among its direct children only: the
    // command comes without a control when that one sits in a panel.
    if (!from && id == IDCANCEL) {
        Application::Get().Fire(onCancel);
        return;
    }
    // Menus and accelerators (no window) have no control to tell.
    if (Control* control = from ? Control::FromHandle(from) : nullptr) control->Command(code);
}

LRESULT Form::OnControlColour(UINT msg, WPARAM wp, LPARAM lp)
{
    const HDC dc = HDC(wp);
    if (Control* control = ColouredControl(HWND(lp))) {
        if (HBRUSH brush = control->CtlColor(dc)) return LRESULT(brush);
    }
    if (msg == WM_CTLCOLOREDIT) return DefWindowProcW(hwnd_, msg, wp, lp);
    // Texts and buttons with no colour of their own show the form's.
    SetBkColor(dc, clBtnFace());
    return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
}

void Form::OnEraseBackground(HDC dc)
{
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}

void Form::OnTimer(UINT_PTR id)
{
    auto found = timers_.find(id);
    if (found != timers_.end()) Application::Get().Fire(found->second->onTimer);
}

void Form::OnShowWindow(bool showing)
{
    // onShow runs once, at the first showing.
    if (!showing || shown_) return;
    shown_ = true;
    Application::Get().Fire(onShow);
}

bool Form::OnActivate(WORD state, bool minimized)
{
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        lastFocus_ = focus && IsChild(hwnd_, focus) ? focus : nullptr;
        return false;
    }
    Application::Get().Fire(onActivate);
    if (minimized || !hwnd_) return false;
    HWND target = lastFocus_;
    if (!target || !IsChild(hwnd_, target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (!target) return false;
    SetFocus(target);
    return true;
}

void Form::RefocusIfLost(Control& control)
{
    if (GetActiveWindow() != hwnd_) return;
    HWND focus = GetFocus();
    if (focus && focus != hwnd_) return;
    if (IsWindowEnabled(control.Handle()) && IsWindowVisible(control.Handle())) SetFocus(control.Handle());
}

bool Form::OnSetCursor(HWND under, WORD hitTest)
{
    if (hitTest != HTCLIENT) return false;
    if (HCURSOR busy = Application::Get().ScreenCursor()) {
        ::SetCursor(busy);
        return true;
    }
    // The window's pointer shows over the window and the controls that have
    // no pointer of their own; text fields keep their text cursor.
    if (!cursor_) return false;
    wchar_t className[16] = {};
    GetClassNameW(under, className, int(std::size(className)));
    if (lstrcmpiW(className, L"Edit") == 0) return false;
    ::SetCursor(cursor_);
    return true;
}

void Form::OnClose()
{
    Application& app = Application::Get();
    app.Fire(onClose);
    if (app.MainWindow() == hwnd_) {
        // The window goes when the message loop has ended, so a handler
        // that is waiting inside a nested loop never finds it destroyed.
        ShowWindow(hwnd_, SW_HIDE);
        app.Terminate();
    } else {
        DestroyWindow(hwnd_);
    }
}

void Form::OnDestroy()
{
    Application::Get().Fire(onDestroy);
    for (auto& timer : timers_) KillTimer(hwnd_, timer.first);
}

void Form::OnNcDestroy()
{
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
}

}  // namespace ui
