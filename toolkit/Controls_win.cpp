/*
 * Wraps Win32 child windows, timers and a top-level window in objects that call assignable event
 * handlers. Creating a child builds its window under the parent container, hangs the object on it
 * as a window property and registers it with the form, so the parent's window must exist first.
 * Notifications travel the other way: panels and group boxes pass them to the root window, where
 * the form finds the object by that property and calls its Command or CtlColor. Positions are
 * given in design units and scaled only when handed to Windows.
 */
#include "toolkit/Controls_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "toolkit/Application_win.h"
#include "toolkit/PaintNotice_win.h"

namespace ui {

namespace {

// The property holds a Control pointer, so a reader that wants a derived class with several bases
// must cast to Control first.
const char* const kControlProp = "ui.Control";
const char* const kPanelClass = "UiPanel";
const char* const kImageClass = "UiImage";

// The buffer has one extra byte for the terminator, and the result is cut to what was really
// copied: "abc" gives length 3, a buffer of 4 and a final size of 3. An empty title gives an empty
// string.
std::string WindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(size_t(length) + 1, '\0');
    const int got = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(size_t(std::max(got, 0)));
    return text;
}

// Windows sends these to the direct parent of a control. For a control inside a panel that is the
// panel, not the form that knows how to dispatch them.
bool IsForwarded(UINT msg)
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

}  // namespace

// Goes straight to the root window, so nested panels are skipped in one step. When handled is set
// the caller must return the result unchanged, since for the colour messages it is the brush to
// paint with. The test against hwnd stops a root window from sending to itself without end.
LRESULT ForwardToForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool& handled)
{
    handled = false;
    if (!IsForwarded(msg)) return 0;
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (!root || root == hwnd) return 0;
    handled = true;
    return SendMessageA(root, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Control

std::string Control::Text() const
{
    return WindowText(hwnd_);
}

void Control::SetText(const std::string& text)
{
    // The same text again changes nothing on screen: no repaint for it.
    if (Text() == text) return;
    SetWindowTextA(hwnd_, text.c_str());
}

// The design units are stored unscaled and only the window receives pixels. This needs parent_, so
// the control must have been created.
void Control::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Form& form = parent_->OwnerForm();
    SetWindowPos(hwnd_, nullptr, form.Scale(left), form.Scale(top), form.Scale(width), form.Scale(height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The font handle comes from the form's cache and stays the form's property; the control must not
// delete it. Label also reads font_ later, for measuring and for the text colour.
void Control::SetFont(const Font& font)
{
    font_ = font;
    // A control not on screen yet (all of them while the form is built) is
    // drawn with its font when it first shows: no repaint asked for now.
    SendMessageA(hwnd_, WM_SETFONT, WPARAM(parent_->OwnerForm().FontFor(font)), IsWindowVisible(hwnd_));
}

// A null brush means the control has no colours of its own, and Form::HandleMessage then applies
// its default.
HBRUSH Control::CtlColor(HDC dc)
{
    (void)dc;
    return nullptr;
}

void Control::CreateHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                           DWORD exStyle, int left, int top, int width, int height)
{
    width_ = width;
    height_ = height;
    const Form& form = parent.OwnerForm();
    CreateSizedHandle(parent, id, className, text, style, exStyle, left, top, {form.Scale(width), form.Scale(height)});
}

// Takes the position in design units but the size in pixels, so that a measured text size is not
// scaled a second time. Messages sent while CreateWindowExA runs arrive before the property is
// set, which is why the window procedures test for a missing object.
void Control::CreateSizedHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                                DWORD exStyle, int left, int top, SIZE pixels)
{
    parent_ = &parent;
    id_ = id;
    left_ = left;
    top_ = top;
    Form& form = parent.OwnerForm();
    // For a child window the menu argument carries the control id, which comes back in the low
    // word of WM_COMMAND.
    hwnd_ = CreateWindowExA(exStyle, className, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, form.Scale(left),
                            form.Scale(top), pixels.cx, pixels.cy, parent.Handle(),
                            reinterpret_cast<HMENU>(INT_PTR(id)), Application::Get().Instance(), nullptr);
    SetPropA(hwnd_, kControlProp, this);
    form.Register(*this);
}

// Needs the window to exist already. The object's address travels as reference data, so
// SubclassThunk can find it without the property.
void Control::Subclass()
{
    SetWindowSubclass(hwnd_, &Control::SubclassThunk, 1, DWORD_PTR(this));
}

LRESULT CALLBACK Control::SubclassThunk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self)
{
    // The last message of a window takes the hook off and goes on to the original procedure
    // without touching the object.
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &Control::SubclassThunk, 1);
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return reinterpret_cast<Control*>(self)->SubclassProc(msg, wp, lp);
}

LRESULT Control::SubclassProc(UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MOUSEMOVE && onMouseMove) {
        // A copy is run because the handler may assign a new onMouseMove while it is still
        // executing. The other events here do the same.
        auto handler = onMouseMove;
        Application::Get().Guard([&] { handler(); });
    }
    return DefSubclassProc(hwnd_, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Label

void Label::Create(Container& parent, int id, const std::string& text, int left, int top, const Font& font,
                   bool visible)
{
    // Made at the size of its text at once: resizing a window costs more
    // than measuring the text first.
    const SIZE size = parent.OwnerForm().TextSize(font, text);
    // CreateSizedHandle does not set the design size, and for this kind of label the real extent
    // comes from the text in pixels.
    width_ = height_ = 1;
    // SS_NOTIFY makes the static report double clicks and receive mouse moves; without it the
    // mouse would pass through to the parent. SS_NOPREFIX shows an ampersand as it is instead of
    // underlining the next letter.
    CreateSizedHandle(parent, id, "STATIC", text, SS_LEFT | SS_NOTIFY | SS_NOPREFIX | (visible ? WS_VISIBLE : 0), 0,
                      left, top, size);
    Subclass();
    SetFont(font);
}

void Label::CreateFixed(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                        const Font& font)
{
    // With this off, SetText changes the words but AutoSize leaves the given bounds alone.
    autoSize_ = false;
    CreateHandle(parent, id, "STATIC", text, SS_CENTER | SS_NOTIFY | SS_NOPREFIX | WS_VISIBLE, 0, left, top, width,
                 height);
    Subclass();
    SetFont(font);
}

// The text must be set before AutoSize, which reads it back from the window to measure it. The
// repaint is asked for separately because a new text of the same extent causes no resize.
void Label::SetText(const std::string& text)
{
    if (Text() == text) return;
    SetWindowTextA(hwnd_, text.c_str());
    AutoSize();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void Label::AutoSize()
{
    if (!autoSize_) return;
    const SIZE size = parent_->OwnerForm().TextSize(font_, Text());
    RECT now{};
    GetWindowRect(hwnd_, &now);
    // Window coordinates are relative to the screen, so only the differences count: a label from
    // 100 to 160 is 60 wide, and a text measuring 60 by the same height needs no call.
    if (now.right - now.left == size.cx && now.bottom - now.top == size.cy) return;
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// The stock DC brush takes its colour from this device context, so there is no brush to create or
// free for each label. Text background and fill both use the parent's colour, which lets the label
// blend into it.
HBRUSH Label::CtlColor(HDC dc)
{
    SetTextColor(dc, font_.color == kNoColor ? GetSysColor(COLOR_BTNTEXT) : font_.color);
    const COLORREF back = parent_->Color();
    SetBkColor(dc, back);
    SetDCBrushColor(dc, back);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

LRESULT Label::SubclassProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // A text control fills its whole background when it paints: erasing it
    // first would paint every label twice.
    if (msg == WM_ERASEBKGND) return 1;
    return Control::SubclassProc(msg, wp, lp);
}

void Label::Command(WORD code)
{
    if (code == STN_DBLCLK && onDblClick) {
        auto handler = onDblClick;
        Application::Get().Guard([&] { handler(); });
    }
}

// ---------------------------------------------------------------------------
// Button

void Button::Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                    const Font& font, bool visible)
{
    CreateHandle(parent, id, "BUTTON", text, BS_PUSHBUTTON | WS_TABSTOP | (visible ? WS_VISIBLE : 0), 0, left, top,
                 width, height);
    SetFont(font);
}

// Calls the handler directly, so an exception from it reaches the caller, whereas Command goes
// through Guard. No window state is consulted: a disabled button runs its handler here too.
void Button::Click()
{
    if (onClick) {
        auto handler = onClick;
        handler();
    }
}

void Button::Command(WORD code)
{
    if (code == BN_CLICKED && onClick) {
        auto handler = onClick;
        Application::Get().Guard([&] { handler(); });
    }
}

// ---------------------------------------------------------------------------
// Edit

void Edit::Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                  const Font& font, bool visible)
{
    CreateHandle(parent, id, "EDIT", text, ES_AUTOHSCROLL | WS_TABSTOP | (visible ? WS_VISIBLE : 0), WS_EX_CLIENTEDGE,
                 left, top, width, height);
    SetFont(font);
    SetColor(clWindow());
}

void Edit::SetText(const std::string& text)
{
    // A single-line edit reports EN_CHANGE for text set by the program as well, so onChange can
    // run from here. The equality test ends the loop when a handler writes the same text back.
    if (Text() == text) return;
    Control::SetText(text);
}

// brushOwner_ holds the brush and brush_ is a plain copy of its handle, so the two must change
// together or CtlColor would return a stale one.
void Edit::SetColor(COLORREF color)
{
    color_ = color;
    brushOwner_.reset(CreateSolidBrush(color));
    brush_ = brushOwner_.get();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH Edit::CtlColor(HDC dc)
{
    if (!brush_) SetColor(color_);
    SetBkColor(dc, color_);
    // A disabled edit asks for its colours with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT. The
    // form routes both messages here, which is how the grey branch is reached.
    SetTextColor(dc, IsWindowEnabled(hwnd_) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
    return brush_;
}

void Edit::Command(WORD code)
{
    if (code == EN_CHANGE && onChange) {
        auto handler = onChange;
        Application::Get().Guard([&] { handler(); });
    }
}

// ---------------------------------------------------------------------------
// ComboBox

void ComboBox::Create(Container& parent, int id, const std::vector<std::string>& items, int left, int top, int width,
                      const Font& font)
{
    items_ = items;
    // The list is not sorted, so positions in the window equal indexes into items_; adding
    // CBS_SORT would break that link. The height of 200 includes the dropped-down list, not just
    // the edit line.
    CreateHandle(parent, id, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0,
                 left, top, width, 200);
    SetFont(font);
    for (const auto& item : items_) SendMessageA(hwnd_, CB_ADDSTRING, 0, LPARAM(item.c_str()));
}

// Selecting by message raises no CBN_SELCHANGE, so onChange does not run. An index of -1 clears
// the selection and the edit text, which leaves lastTypedLength_ at 0.
void ComboBox::SetItemIndex(int index)
{
    itemIndex_ = index;
    SendMessageA(hwnd_, CB_SETCURSEL, WPARAM(index), 0);
    lastTypedLength_ = Text().size();
}

// Finds the first item that begins with the typed text and completes it. With the items Paris and
// Prague, typing P shows Paris with "aris" selected; typing r then replaces that part, and "Pr"
// finds Prague. lastTypedLength_ keeps the typed length, 1 and then 2, not the length of the
// completed text.
void ComboBox::EditChanged()
{
    const std::string typed = Text();
    const bool deleting = typed.size() < lastTypedLength_;
    auto startsWith = [](const std::string& item, const std::string& prefix) {
        // The size test comes first so the comparison never reads past the end of a shorter item.
        // Case is ignored by the user's locale rules.
        return prefix.size() <= item.size() &&
               CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item.data(), int(prefix.size()), prefix.data(),
                              int(prefix.size())) == CSTR_EQUAL;
    };
    int match = -1;
    // Empty text would count as the beginning of every item, so the loop is skipped for it and
    // match stays -1.
    for (size_t i = 0; i < items_.size() && !typed.empty(); ++i) {
        // While deleting, only an item of exactly the typed length counts. If the last length was
        // 3 and the text is now "Pa", Paris is passed over and no letters are put back.
        const bool whole = typed.size() == items_[i].size();
        if (startsWith(items_[i], typed) && (!deleting || whole)) {
            match = int(i);
            break;
        }
    }
    itemIndex_ = match;
    if (match >= 0 && !deleting) {
        // Complete the typed prefix to the item and select the added part.
        SendMessageA(hwnd_, CB_SETCURSEL, WPARAM(match), 0);
        // The low word is the start and the high word the end, where -1 means the end of the text.
        // After "Pr" the selection runs from 2, so the next key overwrites the suggestion.
        SendMessageA(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), -1));
    } else if (match < 0 && SendMessageA(hwnd_, CB_GETCURSEL, 0, 0) != CB_ERR) {
        // Deselect without losing what the user typed.
        DWORD selection = DWORD(SendMessageA(hwnd_, CB_GETEDITSEL, 0, 0));
        // Clearing the selection also empties the edit field. That is why the caret range is read
        // beforehand, and why the text is restored before the range is set again.
        SendMessageA(hwnd_, CB_SETCURSEL, WPARAM(-1), 0);
        SetWindowTextA(hwnd_, typed.c_str());
        SendMessageA(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
    }
    lastTypedLength_ = typed.size();
}

void ComboBox::Command(WORD code)
{
    if (code == CBN_SELCHANGE) {
        itemIndex_ = int(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0));
        // The edit field still shows the old text when CBN_SELCHANGE arrives, so the length is
        // taken from the chosen item and not from Text().
        lastTypedLength_ = itemIndex_ >= 0 ? items_[size_t(itemIndex_)].size() : 0;
    } else if (code == CBN_EDITCHANGE) {
        EditChanged();
    } else {
        return;
    }
    if (onChange) {
        auto handler = onChange;
        Application::Get().Guard([&] { handler(); });
    }
}

// ---------------------------------------------------------------------------
// Image

void Image::Create(Container& parent, int id, int left, int top, int width, int height, bool visible)
{
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        // Without this style Windows sends no WM_LBUTTONDBLCLK to the class, and onDblClick would
        // not run.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &Image::WndProc;
        wc.hInstance = Application::Get().Instance();
        wc.hCursor = nullptr;
        wc.lpszClassName = kImageClass;
        return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    CreateHandle(parent, id, kImageClass, "", visible ? WS_VISIBLE : 0, 0, left, top, width, height);
}

// Works in the pixels of the current client area, so the result is not adapted when the control is
// resized later; the picture has to be set again.
void Image::SetPicture(const Picture& picture)
{
    const SIZE box = BoxSize();
    // A picture made for the box fills it one way and fits it the other: it
    // is shown as it is, with no resampling.
    const bool madeForBox =
        (picture.width == box.cx && picture.height <= box.cy) || (picture.height == box.cy && picture.width <= box.cx);
    // In a box of 200 by 100, a picture of 200 by 80 keeps its size. One of 400 by 100 matches the
    // height but is too wide, and one of 150 by 80 touches neither side, so both go through
    // FitSize.
    const Size fit =
        madeForBox ? Size{picture.width, picture.height} : FitSize(picture.width, picture.height, box.cx, box.cy);
    Raster scaled = Resample(picture, fit.width, fit.height);
    // The parent's colour is mixed in at this point because Paint copies pixels with SRCCOPY,
    // which takes no account of transparency.
    FlattenOnto(scaled, BackgroundRgb());
    ShowFitted(scaled);
}

// Takes a raster that already has its final pixel size; nothing is scaled here. An empty raster
// leaves no bitmap and a shown size of zero, so Paint fills only the background.
void Image::ShowFitted(const Raster& fitted)
{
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

// COLORREF keeps red in the lowest byte, while the raster code takes red in the highest of three.
// Orange as 0x0080FF becomes 0xFF8000.
uint32_t Image::BackgroundRgb() const
{
    const COLORREF back = parent_->Color();
    return (uint32_t(GetRValue(back)) << 16) | (uint32_t(GetGValue(back)) << 8) | GetBValue(back);
}

void Image::Clear()
{
    scaled_.reset();
    shown_ = {0, 0};
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Fills the whole client area first, because WM_ERASEBKGND is answered without drawing. The
// picture goes to the top left corner at its own size.
void Image::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    SetDCBrushColor(dc, parent_->Color());
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    if (scaled_) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, scaled_.get());
        BitBlt(dc, 0, 0, shown_.cx, shown_.cy, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory context before that is deleted; a bitmap still
        // selected could not be freed by a later SetPicture or Clear.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(hwnd_, &ps);
    if (scaled_) ReportPicturePainted(id_);
}

LRESULT CALLBACK Image::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = static_cast<Image*>(GetPropA(hwnd, kControlProp));
    if (self) {
        switch (msg) {
            case WM_PAINT:
                self->Paint();
                return 0;
            case WM_ERASEBKGND:
                return 1;
            case WM_LBUTTONDBLCLK:
                if (self->onDblClick) {
                    auto handler = self->onDblClick;
                    Application::Get().Guard([&] { handler(); });
                }
                return 0;
            case WM_MOUSEMOVE:
                if (self->onMouseMove) {
                    auto handler = self->onMouseMove;
                    Application::Get().Guard([&] { handler(); });
                }
                return 0;
            case WM_NCDESTROY:
                // Once the property is gone, later messages to this window find no object and take
                // the default path.
                RemovePropA(hwnd, kControlProp);
                break;
        }
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Panel

void Panel::Create(Container& parent, int id, int left, int top, int width, int height, COLORREF color, bool visible)
{
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &Panel::WndProc;
        wc.hInstance = Application::Get().Instance();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPanelClass;
        return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    color_ = color;
    Container::form_ = &parent.OwnerForm();
    // WS_CLIPCHILDREN keeps the background fill off the controls inside. WS_EX_CONTROLPARENT lets
    // Tab navigation enter the panel and reach them.
    CreateHandle(parent, id, kPanelClass, "", WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0), WS_EX_CONTROLPARENT, left,
                 top, width, height);
    // The Control and Container bases each have their own hwnd_. This one must be filled before
    // the first child is created, as the child takes its parent window from the container.
    Container::hwnd_ = Control::hwnd_;
}

LRESULT CALLBACK Panel::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    bool handled = false;
    LRESULT result = ForwardToForm(hwnd, msg, wp, lp, handled);
    if (handled) return result;
    // The property was stored as a Control pointer, and Panel has a second base. Casting straight
    // from void to Panel could give a wrong address, so the cast goes through Control.
    auto* self = static_cast<Panel*>(static_cast<Control*>(GetPropA(hwnd, kControlProp)));
    if (self && msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        HDC dc = HDC(wp);
        SetDCBrushColor(dc, self->color_);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        return 1;
    }
    if (self && msg == WM_MOUSEMOVE && self->onMouseMove) {
        auto handler = self->onMouseMove;
        Application::Get().Guard([&] { handler(); });
        return 0;
    }
    if (msg == WM_NCDESTROY) RemovePropA(hwnd, kControlProp);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// GroupBox: a container that draws an etched frame.

void GroupBox::Create(Container& parent, int id, int left, int top, int width, int height)
{
    // The container itself is a borderless panel of the parent's colour.
    Container::form_ = &parent.OwnerForm();
    static const bool registered = [] {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &GroupBox::WndProc;
        wc.hInstance = Application::Get().Instance();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "UiGroupBox";
        return RegisterClassExA(&wc) != 0;
    }();
    (void)registered;
    CreateHandle(parent, id, "UiGroupBox", "", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                 height);
    Container::hwnd_ = Control::hwnd_;
}

// Labels, images and bevels inside ask for this colour, so it has to agree with the COLOR_BTNFACE
// fill in WndProc.
COLORREF GroupBox::Color() const
{
    return clBtnFace();
}

LRESULT CALLBACK GroupBox::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    bool handled = false;
    LRESULT result = ForwardToForm(hwnd, msg, wp, lp, handled);
    if (handled) return result;
    if (msg == WM_ERASEBKGND) {
        // An etched frame, as a group box without caption draws it.
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(HDC(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        // The fill covers everything before the top moves down. In a box 100 pixels high the frame
        // runs from 6 to 100, with a plain strip above it.
        r.top += 6;
        DrawEdge(HDC(wp), &r, EDGE_ETCHED, BF_RECT);
        return 1;
    }
    if (msg == WM_NCDESTROY) RemovePropA(hwnd, kControlProp);
    return DefWindowProcA(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Bevel

void Bevel::Create(Container& parent, int id, int left, int top, int width, int height)
{
    CreateHandle(parent, id, "STATIC", "", SS_ETCHEDFRAME | WS_VISIBLE, 0, left, top, width, height);
    Subclass();
}

LRESULT Bevel::SubclassProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // A frame static paints only its edge, and the parent clips its children
    // out of its own painting: without this the inside would stay unpainted.
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd_, &r);
        HBRUSH brush = CreateSolidBrush(parent_->Color());
        FillRect(HDC(wp), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    return Control::SubclassProc(msg, wp, lp);
}

// ---------------------------------------------------------------------------
// Timer

void Timer::Create(Form& owner, UINT_PTR id, UINT interval)
{
    owner_ = &owner;
    id_ = id;
    interval_ = interval;
    owner.Register(*this);
}

// Stops the timer before starting it again, so a change of interval begins a full new period. An
// interval of 0 keeps it stopped even while enabled_ is true.
void Timer::Apply()
{
    KillTimer(owner_->Handle(), id_);
    if (enabled_ && interval_ > 0) SetTimer(owner_->Handle(), id_, interval_, nullptr);
}

void Timer::SetEnabled(bool enabled)
{
    // Enabling a running timer again leaves its current period undisturbed.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Apply();
}

void Timer::SetInterval(UINT interval)
{
    if (interval == interval_) return;
    interval_ = interval;
    Apply();
}

// ---------------------------------------------------------------------------
// Form

Form::~Form()
{
    // The window goes first, while the fonts its controls use still exist and the members read by
    // the WM_DESTROY handling are still there.
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    for (auto& entry : fonts_) DeleteObject(entry.second);
}

int Form::Scale(int value) const
{
    return Application::Get().Scale(value, designDpi_);
}

void Form::CreateForm(const FormStyle& style)
{
    // Must come before any call to Scale, which converts from this DPI.
    designDpi_ = style.designDpi;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Form::WndProc;
    wc.hInstance = Application::Get().Instance();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
    wc.hIcon = style.icon;
    wc.hIconSm = style.icon;
    wc.lpszClassName = style.className.c_str();
    // For a second form with the same class name this call fails and the first registration stays
    // in force, so the window below is still created, with the first form's class icon.
    RegisterClassExA(&wc);

    DWORD ws = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD ex = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    if (style.fixedDialog)
        ex |= WS_EX_DLGMODALFRAME;
    else
        ws |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (style.stayOnTop) ex |= WS_EX_TOPMOST;

    RECT r{0, 0, Scale(style.clientWidth), Scale(style.clientHeight)};
    // Grows the client rectangle by the frame, which makes left and top negative. If it becomes
    // -8, -31, 408, 308, the window is 416 by 339.
    AdjustWindowRectEx(&r, ws, FALSE, ex);
    const int w = r.right - r.left, h = r.bottom - r.top;
    int x = Scale(style.left), y = Scale(style.top);
    if (style.centred) {
        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        // In a work area 1920 wide, a window of 800 starts at 560. One of 2000 would start at -40,
        // so the offset is held at 0 and the top left corner stays in view.
        x = work.left + std::max(0L, (work.right - work.left - w) / 2);
        y = work.top + std::max(0L, (work.bottom - work.top - h) / 2);
    }
    hwnd_ = CreateWindowExA(ex, style.className.c_str(), style.caption.c_str(), ws, x, y, w, h, nullptr, nullptr,
                            Application::Get().Instance(), this);
}

std::string Form::Caption() const
{
    return WindowText(hwnd_);
}

void Form::SetCaption(const std::string& caption)
{
    SetWindowTextA(hwnd_, caption.c_str());
}

void Form::Show()
{
    ShowWindow(hwnd_, SW_SHOW);
}

// Takes the same path as the caption's close button, and returns only after onClose has run and
// the window was hidden or destroyed.
void Form::Close()
{
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

// Windows asks for a pointer only when the mouse moves, so a change is applied at once if the
// mouse is over this form or one of its children. A busy pointer of the application takes
// precedence.
void Form::SetCursor(HCURSOR cursor)
{
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (!Application::Get().ScreenCursor()) {
        POINT p;
        GetCursorPos(&p);
        HWND under = WindowFromPoint(p);
        if (under && GetAncestor(under, GA_ROOT) == hwnd_)
            ::SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
    }
}

// Stores the address only, so the control must stay alive as long as messages can reach it. A
// second control with the same id replaces the first in this map.
void Form::Register(Control& control)
{
    controls_[control.Id()] = &control;
}

// The height comes from the font and not from the text, so an empty text measures 0 wide but one
// line high.
SIZE Form::TextSize(const Font& font, const std::string& text)
{
    // Measured on a memory context of the screen's kind, kept for the form's
    // life: the same metrics as a control's own context, without asking the
    // system for a window's context each time.
    if (!measuring_) measuring_.reset(CreateCompatibleDC(nullptr));
    HDC dc = measuring_.get();
    HGDIOBJ old = SelectObject(dc, FontFor(font));
    SIZE extent{0, 0};
    if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // Puts the former font back, because a font still selected in a context cannot be deleted when
    // the form goes.
    SelectObject(dc, old);
    return {extent.cx, metrics.tmHeight};
}

// The key joins face, height and style, as in "Arial|11|b" for bold. Colour is left out because it
// is applied when painting. Handles live until the form is destroyed, so callers must not free
// them.
HFONT Form::FontFor(const Font& font)
{
    const std::string key =
        font.face + "|" + std::to_string(font.height) + "|" + (font.bold ? "b" : "") + (font.underline ? "u" : "");
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // A negative height asks for the character height without the internal leading; a positive one
    // would mean the whole cell and give smaller letters.
    HFONT handle = CreateFontA(-Scale(font.height), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                               font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.face.c_str());
    fonts_[key] = handle;
    return handle;
}

Control* Form::ControlOf(HWND hwnd)
{
    return static_cast<Control*>(GetPropA(hwnd, kControlProp));
}

LRESULT CALLBACK Form::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Form* self = reinterpret_cast<Form*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE) {
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(self));
        // Set here because HandleMessage already uses hwnd_ for the messages that arrive before
        // CreateWindowExA returns. Anything earlier than WM_NCCREATE finds no object and gets
        // default handling.
        self->hwnd_ = hwnd;
    }
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    return self->HandleMessage(msg, wp, lp);
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    Application& app = Application::Get();
    auto run = [&app](const std::function<void()>& handler) {
        if (handler) {
            auto copy = handler;
            app.Guard([&] { copy(); });
        }
    };
    auto custom = messageHandlers.find(msg);
    // A custom handler replaces the built-in handling completely: one for WM_DESTROY, for example,
    // would also have to stop the timers.
    if (custom != messageHandlers.end()) {
        LRESULT result = 0;
        auto handler = custom->second;
        app.Guard([&] { result = handler(wp, lp); });
        return result;
    }
    switch (msg) {
        case WM_COMMAND: {
            HWND from = HWND(lp);
            Control* control = from ? ControlOf(from) : nullptr;
            if (!control) {
                // Notifications of a combo box's own edit come through the combo box.
                auto found = controls_.find(LOWORD(wp));
                // The id alone is not enough, since menu commands and foreign windows can carry
                // the same number; the handle has to match as well.
                if (found != controls_.end() && found->second->Handle() == from) control = found->second;
            }
            if (control) control->Command(HIWORD(wp));
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            HWND from = HWND(lp);
            Control* control = ControlOf(from);
            if (!control) {
                HWND parent = GetParent(from);
                control = parent ? ControlOf(parent) : nullptr;  // the edit inside a combo box
                // Other unknown windows must not take on the colours of the panel they happen to
                // sit in.
                if (control && !dynamic_cast<ComboBox*>(control)) control = nullptr;
            }
            if (control) {
                if (HBRUSH brush = control->CtlColor(HDC(wp))) return LRESULT(brush);
            }
            if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
                SetBkColor(HDC(wp), clBtnFace());
                return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
            }
            return DefWindowProcA(hwnd_, msg, wp, lp);
        }
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(HDC(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        case WM_TIMER: {
            auto found = timers_.find(wp);
            if (found != timers_.end()) run(found->second->onTimer);
            return 0;
        }
        case WM_SHOWWINDOW:
            if (wp && !shown_) {
                // Set before the handler runs, so hiding and showing the form inside onShow does
                // not run it twice.
                shown_ = true;
                run(onShow);
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE) run(onActivate);
            break;
        case WM_MOUSEMOVE:
            run(onMouseMove);
            return 0;
        case WM_SETCURSOR:
            // Child windows pass this message up before acting on it, so TRUE here overrules their
            // own pointer. Outside the client area the default stays, which keeps the resize
            // arrows on the borders.
            if (LOWORD(lp) == HTCLIENT) {
                if (HCURSOR busy = app.ScreenCursor()) {
                    ::SetCursor(busy);
                    return TRUE;
                }
                // The window's pointer shows over the window and the controls that have
                // no pointer of their own; text fields keep their text cursor.
                char className[16] = {};
                GetClassNameA(HWND(wp), className, sizeof(className));
                if (cursor_ && lstrcmpiA(className, "Edit") != 0) {
                    ::SetCursor(cursor_);
                    return TRUE;
                }
            }
            break;
        case WM_CLOSE:
            run(onClose);
            if (app.MainWindow() == hwnd_) {
                // The window goes when the message loop has ended, so a handler
                // that is waiting inside a nested loop never finds it destroyed.
                ShowWindow(hwnd_, SW_HIDE);
                app.Terminate();
            } else {
                DestroyWindow(hwnd_);
            }
            return 0;
        case WM_DESTROY:
            // The timers are stopped after the handler, so one that onDestroy switches on is
            // stopped too.
            run(onDestroy);
            for (auto& timer : timers_) KillTimer(hwnd_, timer.first);
            return 0;
        case WM_NCDESTROY:
            // From here on WndProc no longer reaches the object, and the null hwnd_ tells the
            // destructor that no window is left to destroy.
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
            hwnd_ = nullptr;
            break;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace ui
