// The base of the toolkit's controls: a child window placed in design units
// (scaled to the form's layout, FormWindow_win.h) inside a container, the fonts and colours it
// is drawn with, and the hook through which a control sees its own window's
// messages. Texts are UTF-8, converted at each system call (WideText_win.h).
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace ui {

class Form;

// "No colour of its own": the control takes its default or its parent's.
constexpr COLORREF kNoColor = 0xFF000000;

struct Font {
    std::string face = "MS Sans Serif";
    int height = 11;  // character height in design pixels
    bool bold = false;
    bool underline = false;
    COLORREF color = kNoColor;
};

inline COLORREF clWindow()
{
    return GetSysColor(COLOR_WINDOW);
}
inline COLORREF clBtnFace()
{
    return GetSysColor(COLOR_BTNFACE);
}
constexpr COLORREF clSilver = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF clWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF clBlue = RGB(0x00, 0x00, 0xFF);

// Something that holds controls: a form, a panel or a group box.
class Container {
public:
    virtual ~Container() = default;
    HWND Handle() const { return hwnd_; }
    Form& OwnerForm() { return *form_; }
    virtual COLORREF Color() const = 0;

protected:
    HWND hwnd_ = nullptr;
    Form* form_ = nullptr;
};

// A window's text, and setting it, in UTF-8.
std::string WindowTextOf(HWND window);
void SetWindowTextOf(HWND window, const std::string& text);

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    HWND Handle() const { return hwnd_; }
    int Id() const { return id_; }

    std::string Text() const;
    // Setting the text it already holds is no change: no repaint and no
    // change event.
    virtual void SetText(const std::string& text);
    bool Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    // The control is drawn anew with the next paint of the window, with
    // whatever else changed meanwhile, not at once: a handler that enables
    // or disables several controls then costs one round of drawing, not one
    // for each.
    void SetEnabled(bool enabled);
    bool Visible() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    // Showing a control already shown is no change: the system would still
    // move it in place and repaint it.
    void SetVisible(bool visible)
    {
        if (Visible() != visible) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    }
    // Position and size in design units, relative to the parent container.
    void SetBounds(int left, int top, int width, int height);
    // The size alone, in design units; the place stays.
    void SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetFont(const Font& font);
    // Placed again, with its font, at the form's current scale; the form
    // calls it for every control when its scale changes.
    virtual void Relayout();

    std::function<void()> onMouseMove;
    std::function<void()> onDblClick;

    // Called by the form for the control's notifications and colours.
    virtual void Command(WORD code) { (void)code; }
    virtual HBRUSH CtlColor(HDC dc);

    // The control a window belongs to; nullptr for a window that is none.
    static Control* FromHandle(HWND hwnd);

protected:
    void CreateHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                      DWORD exStyle, int left, int top, int width, int height);
    // Placed in design units like the others, but sized in pixels.
    void CreateSizedHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                           DWORD exStyle, int left, int top, SIZE pixels);

    // A control of a system class sees its messages in OnMessage once
    // subclassed; one of a window class of the toolkit's own, through the
    // procedure its class is registered with here.
    void Subclass();
    static void RegisterOwnClass(const char* className, UINT classStyle, HCURSOR cursor);
    // The base raises onMouseMove, then lets the window do what it would
    // have done.
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT DefaultMessage(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    int id_ = 0;
    Container* parent_ = nullptr;
    Font font_;
    bool hasFont_ = false;
    // The place and size it was last given, in design units.
    int left_ = 0, top_ = 0;
    int width_ = 0, height_ = 0;

private:
    static LRESULT CALLBACK OwnClassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK SubclassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self);
    bool subclassed_ = false;
};

}  // namespace ui
