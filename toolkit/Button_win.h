// Push buttons and check boxes, whose clicks run onClick.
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

// A check box that the user ticks and unticks (a click, or Space while it
// has the focus); onClick runs after each change the user makes.
class CheckBox : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                const Font& font);
    bool Checked() const;
    // Setting it in code runs no onClick.
    void SetChecked(bool checked);
    std::function<void()> onClick;
    void Command(WORD code) override;
};

}  // namespace ui
