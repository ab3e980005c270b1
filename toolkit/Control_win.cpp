/*
 * Ties each child window to its Control object and keeps its layout in step with the form's scale.
 * Creation stores the object's address as a window property, which FromHandle reads back, and
 * registers the control with its form. Messages reach OnMessage by one of two ways, a subclass
 * over a system class or the window procedure of an own class, and DefaultMessage goes back the
 * matching way. A handle must have been created before the other methods are of use, since they
 * work on hwnd_ and parent_.
 */
#include "toolkit/Control_win.h"

#include <commctrl.h>

#include "toolkit/Application_win.h"
#include "toolkit/FormWindow_win.h"
#include "toolkit/WideText_win.h"
#include "toolkit/WindowClass_win.h"

namespace ui {

namespace {

const wchar_t* const kControlProp = L"ui.Control";
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

std::string WindowTextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // One more than the length, as GetWindowTextW also writes a terminating null; the resize below
    // cuts the text to what was really copied.
    std::wstring text(size_t(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    text.resize(size_t(got > 0 ? got : 0));
    return Narrow(text);
}

void SetWindowTextOf(HWND window, const std::string& text)
{
    SetWindowTextW(window, Widen(text).c_str());
}

std::string Control::Text() const
{
    return WindowTextOf(hwnd_);
}

void Control::SetText(const std::string& text)
{
    if (Text() == text) return;
    SetWindowTextOf(hwnd_, text);
}

void Control::SetEnabled(bool enabled)
{
    // A control shown draws itself as its state changes; with its drawing
    // off meanwhile, it is only marked for the next paint. (Turning drawing
    // back on shows a window, so a hidden control is left as it is.)
    if (Enabled() == enabled) return;
    // Asked before drawing is turned off, because WM_SETREDRAW with FALSE takes away WS_VISIBLE,
    // the very style that Visible looks at.
    const bool shown = Visible();
    if (shown) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    if (!shown) return;
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::SetBounds(int left, int top, int width, int height)
{
    // Kept unscaled, so that Relayout starts from the design values each time and rounding does
    // not add up over several changes of scale.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Form& form = parent_->OwnerForm();
    SetWindowPos(hwnd_, nullptr, form.Scale(left), form.Scale(top), form.Scale(width), form.Scale(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
    Form& form = parent_->OwnerForm();
    SetWindowPos(hwnd_, nullptr, 0, 0, form.Scale(width), form.Scale(height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetFont(const Font& font)
{
    // Remembered as a description, not as a handle: Relayout asks the form for a font again, to
    // match the new scale.
    font_ = font;
    hasFont_ = true;
    // A control not on screen yet (all of them while the form is built) is
    // drawn with its font when it first shows: no repaint asked for now.
    SendMessageW(hwnd_, WM_SETFONT, WPARAM(parent_->OwnerForm().FontFor(font)), IsWindowVisible(hwnd_));
}

void Control::Relayout()
{
    Form& form = parent_->OwnerForm();
    SetWindowPos(hwnd_, nullptr, form.Scale(left_), form.Scale(top_), form.Scale(width_), form.Scale(height_),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (hasFont_) SendMessageW(hwnd_, WM_SETFONT, WPARAM(form.FontFor(font_)), IsWindowVisible(hwnd_));
}

HBRUSH Control::CtlColor(HDC dc)
{
    (void)dc;
    return nullptr;
}

Control* Control::FromHandle(HWND hwnd)
{
    return static_cast<Control*>(GetPropW(hwnd, kControlProp));
}

void Control::CreateHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                           DWORD exStyle, int left, int top, int width, int height)
{
    width_ = width;
    height_ = height;
    const Form& form = parent.OwnerForm();
    CreateSizedHandle(parent, id, className, text, style, exStyle, left, top, {form.Scale(width), form.Scale(height)});
}

void Control::CreateSizedHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                                DWORD exStyle, int left, int top, SIZE pixels)
{
    // width_ and height_ are not touched here. CreateHandle has set them before; a control that
    // calls this directly keeps its old values, 0 at first, and the base's Relayout would size it
    // by those.
    parent_ = &parent;
    id_ = id;
    left_ = left;
    top_ = top;
    Form& form = parent.OwnerForm();
    // For a child window the menu parameter carries the control's id, which comes back in its
    // notifications.
    hwnd_ = CreateWindowExW(exStyle, Widen(className).c_str(), Widen(text).c_str(), style | WS_CHILD | WS_CLIPSIBLINGS,
                            form.Scale(left), form.Scale(top), pixels.cx, pixels.cy, parent.Handle(),
                            reinterpret_cast<HMENU>(INT_PTR(id)), Application::Get().Instance(), nullptr);
    SetPropW(hwnd_, kControlProp, this);
    form.Register(*this);
}

void Control::Subclass()
{
    // Set before the procedure is installed, so that DefaultMessage already picks the right way
    // for the first message through it.
    subclassed_ = true;
    // The window holds the bare address of this object, which therefore has to stay alive until
    // WM_NCDESTROY.
    SetWindowSubclass(hwnd_, &Control::SubclassProcedure, kSubclassId, DWORD_PTR(this));
}

LRESULT CALLBACK Control::SubclassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self)
{
    // The last message a window gets: the property and the subclass are taken off here. OnMessage
    // never sees it, so an override cannot do its cleaning up on it.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kControlProp);
        RemoveWindowSubclass(hwnd, &Control::SubclassProcedure, kSubclassId);
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return reinterpret_cast<Control*>(self)->OnMessage(msg, wp, lp);
}

void Control::RegisterOwnClass(const char* className, UINT classStyle, HCURSOR cursor)
{
    RegisterWindowClass({className, &Control::OwnClassProcedure, classStyle, cursor});
}

LRESULT CALLBACK Control::OwnClassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages of the window's creation come before it knows its control.
    Control* self = FromHandle(hwnd);
    if (msg == WM_NCDESTROY) RemovePropW(hwnd, kControlProp);
    // The control is left out at WM_NCDESTROY, as in the subclass procedure.
    if (!self || msg == WM_NCDESTROY) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->OnMessage(msg, wp, lp);
}

LRESULT Control::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // The handler runs before the window itself deals with the move.
    if (msg == WM_MOUSEMOVE) Application::Get().Fire(onMouseMove);
    return DefaultMessage(msg, wp, lp);
}

LRESULT Control::DefaultMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    // A subclassed window must go on to its system class, or a button would no longer act as one;
    // an own class has nothing beneath it but DefWindowProcW.
    return subclassed_ ? DefSubclassProc(hwnd_, msg, wp, lp) : DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace ui
