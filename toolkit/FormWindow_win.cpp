#include "toolkit/FormWindow_win.h"

#include <algorithm>
#include <iterator>

#include "toolkit/Application_win.h"
#include "toolkit/ComboBox_win.h"
#include "toolkit/WideText_win.h"
#include "toolkit/WindowClass_win.h"

namespace ui {

namespace {

// The outer position of a window whose client area has the given size.
POINT PlaceWindow(const FormStyle& style, int width, int height, const Form& form)
{
    if (!style.centred) return {form.Scale(style.left), form.Scale(style.top)};
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work.left + std::max(0L, (work.right - work.left - width) / 2),
            work.top + std::max(0L, (work.bottom - work.top - height) / 2)};
}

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
    return Application::Get().Scale(value, designDpi_);
}

void Form::CreateForm(const FormStyle& style)
{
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

    RECT r{0, 0, Scale(style.clientWidth), Scale(style.clientHeight)};
    AdjustWindowRectEx(&r, ws, FALSE, ex);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const POINT at = PlaceWindow(style, w, h, *this);
    hwnd_ = CreateWindowExW(ex, Widen(style.className).c_str(), Widen(style.caption).c_str(), ws, at.x, at.y, w, h,
                            nullptr, nullptr, Application::Get().Instance(), this);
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
        CreateFontW(-Scale(font.height), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline ? TRUE : FALSE,
                    FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, Widen(font.face).c_str());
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
