/*
 * Creates the system's BUTTON windows as push buttons and check boxes, and passes their BN_CLICKED
 * notifications, which arrive through Command, on to onClick; other codes are ignored.
 */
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

void CheckBox::Create(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                      const Font& font)
{
    // With the automatic style the system flips the tick itself before it notifies, so Checked
    // gives the new state inside onClick.
    CreateHandle(parent, id, "BUTTON", text, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, left, top, width, height);
    SetFont(font);
}

bool CheckBox::Checked() const
{
    return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked)
{
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::Command(WORD code)
{
    if (code == BN_CLICKED) Application::Get().Fire(onClick);
}

}  // namespace ui
