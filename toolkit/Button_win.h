// A push button whose click runs onClick.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "toolkit/Control_win.h"

namespace ui {

class Button : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                const Font& font, bool visible = true);
    std::function<void()> onClick;
    void Command(WORD code) override;
};

}  // namespace ui
