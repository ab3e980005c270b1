// A small window toolkit over the Win32 controls: a form owns its controls,
// places them in design units (scaled to the screen's DPI) and runs their
// events through Application::Guard. Texts are Windows-1252 ("A" calls).
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Picture_win.h"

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

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    HWND Handle() const { return hwnd_; }
    int Id() const { return id_; }

    std::string Text() const;
    virtual void SetText(const std::string& text);
    bool Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    void SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    bool Visible() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }
    // Position and size in design units, relative to the parent container.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int HeightDesign() const { return height_; }
    void SetFont(const Font& font);
    const Font& GetFont() const { return font_; }

    std::function<void()> onMouseMove;
    std::function<void()> onDblClick;

    // Called by the form for the control's notifications and colours.
    virtual void Command(WORD code) { (void)code; }
    virtual HBRUSH CtlColor(HDC dc);
    Container* Parent() const { return parent_; }

protected:
    void CreateHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                      DWORD exStyle, int left, int top, int width, int height);
    // Placed in design units like the others, but sized in pixels.
    void CreateSizedHandle(Container& parent, int id, const char* className, const std::string& text, DWORD style,
                           DWORD exStyle, int left, int top, SIZE pixels);
    void Subclass();
    virtual LRESULT SubclassProc(UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK SubclassThunk(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    HWND hwnd_ = nullptr;
    int id_ = 0;
    Container* parent_ = nullptr;
    Font font_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// A text that sizes itself to its caption from a fixed left edge.
class Label : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, const Font& font,
                bool visible = true);
    // A label of fixed size whose text wraps and is centred.
    void CreateFixed(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                     const Font& font);
    void SetText(const std::string& text) override;
    HBRUSH CtlColor(HDC dc) override;
    void Command(WORD code) override;

protected:
    LRESULT SubclassProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void AutoSize();
    bool autoSize_ = true;
};

class Button : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                const Font& font, bool visible = true);
    void Click();
    std::function<void()> onClick;
    void Command(WORD code) override;
};

class Edit : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                const Font& font, bool visible = true);
    // Setting the text it already holds is no change and raises no event.
    void SetText(const std::string& text) override;
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    HBRUSH CtlColor(HDC dc) override;
    void Command(WORD code) override;
    std::function<void()> onChange;

private:
    COLORREF color_ = kNoColor;
    HBRUSH brush_ = nullptr;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, decltype(&DeleteObject)> brushOwner_{nullptr, &DeleteObject};
};

// An editable drop-down list whose typed text is completed to the first item
// it begins; text that begins no item selects nothing.
class ComboBox : public Control {
public:
    void Create(Container& parent, int id, const std::vector<std::string>& items, int left, int top, int width,
                const Font& font);
    int ItemIndex() const { return itemIndex_; }
    // Selecting in code raises no change event.
    void SetItemIndex(int index);
    void Command(WORD code) override;
    std::function<void()> onChange;

private:
    void EditChanged();
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    size_t lastTypedLength_ = 0;
};

// Shows a picture scaled proportionally to fit, from the top-left corner.
// The scaling is done once, when the picture is set, with high-quality filtering.
class Image : public Control {
public:
    void Create(Container& parent, int id, int left, int top, int width, int height, bool visible = true);
    // Fits the picture into the box (proportions kept, from the top-left
    // corner), resamples it and lays it over the parent's colour. A picture
    // that already fills the box one way and fits it the other is not resampled.
    void SetPicture(const Picture& picture);
    // Shows a raster already fitted to the box and laid over the background
    // (see BoxSize and BackgroundRgb), as it is.
    void ShowFitted(const Raster& fitted);
    SIZE BoxSize() const;
    // The parent's colour as 0xRRGGBB, which shows around the picture.
    uint32_t BackgroundRgb() const;
    void Clear();
    bool Empty() const { return !scaled_; }
    SIZE ShownSize() const { return shown_; }

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    void Paint();
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> scaled_{nullptr, &DeleteObject};
    SIZE shown_{0, 0};
};

// A raised panel with a background colour; holds other controls.
class Panel : public Control, public Container {
public:
    using Control::Handle;
    void Create(Container& parent, int id, int left, int top, int width, int height, COLORREF color,
                bool visible = true);
    COLORREF Color() const override { return color_; }

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    COLORREF color_ = kNoColor;
};

// A frame without caption around other controls.
class GroupBox : public Control, public Container {
public:
    using Control::Handle;
    void Create(Container& parent, int id, int left, int top, int width, int height);
    COLORREF Color() const override;

private:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
};

// An etched frame; its inside shows the parent's colour. Create it after the
// controls it frames: later siblings lie beneath earlier ones.
class Bevel : public Control {
public:
    void Create(Container& parent, int id, int left, int top, int width, int height);

protected:
    LRESULT SubclassProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class Timer {
public:
    void Create(Form& owner, UINT_PTR id, UINT interval);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);
    std::function<void()> onTimer;
    UINT_PTR Id() const { return id_; }

private:
    void Apply();
    Form* owner_ = nullptr;
    UINT_PTR id_ = 0;
    UINT interval_ = 1000;
    bool enabled_ = false;
};

struct FormStyle {
    std::string className;
    std::string caption;
    int clientWidth = 0, clientHeight = 0;  // design units
    int designDpi = 96;
    bool fixedDialog = true;  // no resizing, no minimise/maximise
    bool stayOnTop = false;
    bool centred = true;
    int left = 0, top = 0;  // used when not centred
    HICON icon = nullptr;
};

// A top-level window holding controls. Derived classes set the handlers.
class Form : public Container {
public:
    Form() { form_ = this; }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() override;

    void CreateForm(const FormStyle& style);
    COLORREF Color() const override { return clBtnFace(); }
    int DesignDpi() const { return designDpi_; }
    int Scale(int value) const;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void Show();
    // Destroys the window while the object is still whole (its onDestroy handler runs).
    void Destroy()
    {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    // Closes as the user would: the close handler runs, then the program ends.
    void Close();

    // Pointer of the window's client area (nullptr: the default arrow).
    void SetCursor(HCURSOR cursor);
    HCURSOR Cursor() const { return cursor_; }

    void Register(Control& control);
    Control* Find(int id) const
    {
        auto found = controls_.find(id);
        return found == controls_.end() ? nullptr : found->second;
    }
    void Register(Timer& timer) { timers_[timer.Id()] = &timer; }
    HFONT FontFor(const Font& font);
    // Width of the text and height of a line in that font, in pixels.
    SIZE TextSize(const Font& font, const std::string& text);

    std::function<void()> onShow;
    std::function<void()> onClose;
    std::function<void()> onDestroy;
    std::function<void()> onActivate;
    std::function<void()> onMouseMove;
    // Handlers of other window messages, by number.
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messageHandlers;

    static Control* ControlOf(HWND hwnd);

protected:
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    int designDpi_ = 96;
    bool shown_ = false;
    HCURSOR cursor_ = nullptr;
    std::map<int, Control*> controls_;
    std::map<UINT_PTR, Timer*> timers_;
    std::map<std::string, HFONT> fonts_;
    std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> measuring_{nullptr, &DeleteDC};
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, decltype(&DeleteObject)> background_{nullptr, &DeleteObject};
};

// Forwards the notifications a child control sends to its parent up to the
// form, so controls inside panels and group boxes behave like the others.
LRESULT ForwardToForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool& handled);

}  // namespace ui
