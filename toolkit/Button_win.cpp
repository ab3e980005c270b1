#include "toolkit/Button_win.h"

#include "toolkit/Application_win.h"

namespace ui {

void Button::Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                    const Font& font, bool visible)
{
    CreateHandle(parent, id, "BUTTON", text, BS_PUSHBUTTON | WS_TABSTOP | (visible ? WS_VISIBLE : 0), 0, left, top,
                 width, height);
    SetFont(font);
}

void Button::Command(WORD code)
{
    if (code == BN_CLICKED) Application::Get().Fire(onClick);
}

}  // namespace ui
