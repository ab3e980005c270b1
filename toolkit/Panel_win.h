// The containers and frames: a raised panel with a colour of its own, a
// group box (an etched frame that holds controls) and a bevel (an etched
// frame only). Controls inside a container behave like those on the form:
// the container hands their notifications on to the form.
#pragma once
#include <windows.h>

#include "toolkit/Control_win.h"

namespace ui {

class Panel : public Control, public Container {
public:
    using Control::Handle;
    void Create(Container& parent, int id, int left, int top, int width, int height, COLORREF color,
                bool visible = true);
    COLORREF Color() const override { return color_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    COLORREF color_ = kNoColor;
};

// A frame without caption around other controls.
class GroupBox : public Control, public Container {
public:
    using Control::Handle;
    void Create(Container& parent, int id, int left, int top, int width, int height);
    COLORREF Color() const override;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// An etched frame; its inside shows the parent's colour. Create it after the
// controls it frames: later siblings lie beneath earlier ones.
class Bevel : public Control {
public:
    void Create(Container& parent, int id, int left, int top, int width, int height);

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace ui
