// A one-line text field with a background colour of its own; every change
// of its text runs onChange.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "toolkit/Control_win.h"

namespace ui {

class Edit : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                const Font& font, bool visible = true);
    COLORREF Color() const { return color_; }
    void SetColor(COLORREF color);
    HBRUSH CtlColor(HDC dc) override;
    void Command(WORD code) override;
    std::function<void()> onChange;

private:
    COLORREF color_ = kNoColor;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, decltype(&DeleteObject)> brush_{nullptr, &DeleteObject};
};

}  // namespace ui
