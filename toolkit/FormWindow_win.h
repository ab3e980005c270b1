// A top-level window holding the toolkit's controls. It places them in
// design units scaled to the monitor it is on (LayoutScale.h: the monitor's
// DPI, or less where the window would not fit the work area), lays them out
// again when Windows moves it to a monitor of another DPI, hands each
// child's notifications and colour questions to the control they come from,
// and runs its own events under the application's guard. Derived classes
// set the handlers.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "toolkit/Button_win.h"
#include "toolkit/Control_win.h"
#include "toolkit/Timer_win.h"

namespace ui {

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

class Form : public Container {
public:
    Form() { form_ = this; }
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() override;

    void CreateForm(const FormStyle& style);
    COLORREF Color() const override { return clBtnFace(); }
    // A design length in pixels at the layout's scale.
    int Scale(int value) const;
    // The DPI the layout is drawn at: the monitor's, or less on a work area
    // too small for the window at the monitor's DPI.
    int LayoutDpi() const { return layoutDpi_; }
    // The DPI of the monitor the window is on, as last told.
    int MonitorDpi() const { return monitorDpi_; }
    // Lays the window out for a monitor of `dpi`: the scale chosen for that
    // DPI and the monitor's work area, fonts and controls at that scale, the
    // window at `suggested` when Windows suggests a place (kDpiChangedMessage)
    // and the window fits there at the monitor's DPI, else centred in the
    // work area (a form placed at a fixed point keeps it, within the work area).
    void ApplyMonitorDpi(int dpi, const RECT* suggested = nullptr);
    void SetCaption(const std::string& caption);
    // Shows the window; without `activate` it does not take the foreground.
    void Show(bool activate = true);
    // Destroys the window while the object is still whole (its onDestroy handler runs).
    void Destroy()
    {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    // Closes as the user would: the close handler runs, then the program ends.
    void Close();

    // Pointer of the window's client area (nullptr: the default arrow).
    void SetCursor(HCURSOR cursor);
    // The button that Enter presses, wherever the focus is (but on another
    // push button), while it is enabled; drawn with the default frame.
    void SetDefaultButton(Button& button);
    // Gives `control` the keyboard focus when the active window has lost it,
    // as it does when the control that held it is disabled.
    void RefocusIfLost(Control& control);

    void Register(Control& control) { controls_[control.Id()] = &control; }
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
    // After the controls have been laid out at a new scale.
    std::function<void()> onLayoutChange;
    std::function<void()> onClose;
    std::function<void()> onDestroy;
    std::function<void()> onActivate;
    std::function<void()> onMouseMove;
    // Esc: the dialog keys' Cancel command (IDCANCEL from no control), also
    // when no control has the keyboard focus (Application::DispatchOne).
    std::function<void()> onCancel;
    // Handlers of other window messages, by number.
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messageHandlers;

private:
    int defaultButtonId_ = 0;
    HWND lastFocus_ = nullptr;

    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    void OnCommand(WORD id, WORD code, HWND from);
    LRESULT OnControlColour(UINT msg, WPARAM wp, LPARAM lp);
    void OnEraseBackground(HDC dc);
    void OnTimer(UINT_PTR id);
    void OnShowWindow(bool showing);
    void OnGetMinMaxInfo(MINMAXINFO& limits) const;
    // True when the focus was set here, as a dialog does: back to the control
    // that had it when the window was left, else to the first one Tab reaches.
    bool OnActivate(WORD state, bool minimized);
    bool OnSetCursor(HWND under, WORD hitTest);
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();

    struct Placement {
        int layoutDpi;
        RECT window;
        bool centred;  // in the work area
        RECT workArea;
    };
    // The layout DPI and the window's rectangle on a monitor of that DPI.
    Placement PlaceFor(int monitorDpi, HMONITOR monitor, const RECT* suggested) const;
    void FitFrameToClientArea(const Placement& placement);
    // Relays out every control and gives them their fonts at the current scale.
    void RelayoutControls();

    FormStyle style_;
    DWORD windowStyle_ = 0, windowExStyle_ = 0;
    int designDpi_ = 96;
    int layoutDpi_ = 96;
    int monitorDpi_ = 96;
    bool shown_ = false;
    HCURSOR cursor_ = nullptr;
    std::map<int, Control*> controls_;
    std::map<UINT_PTR, Timer*> timers_;
    std::map<std::string, HFONT> fonts_;
    std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> measuring_{nullptr, &DeleteDC};
};

}  // namespace ui
