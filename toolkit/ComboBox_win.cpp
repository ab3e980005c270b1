#include "toolkit/ComboBox_win.h"

#include "toolkit/Application_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

void ComboBox::Create(Container& parent, int id, const std::vector<std::string>& items, int left, int top, int width,
                      const Font& font)
{
    // Kept as the control holds them: the edit's selection counts UTF-16
    // units, and the typed text is compared in the user's locale.
    items_.clear();
    for (const auto& item : items) items_.push_back(Widen(item));
    CreateHandle(parent, id, "COMBOBOX", "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0,
                 left, top, width, 200);
    SetFont(font);
    for (const auto& item : items_) SendMessageW(hwnd_, CB_ADDSTRING, 0, LPARAM(item.c_str()));
}

std::wstring ComboBox::EditText() const
{
    return Widen(Text());
}

void ComboBox::SetItemIndex(int index)
{
    itemIndex_ = index;
    SendMessageW(hwnd_, CB_SETCURSEL, WPARAM(index), 0);
    lastTypedLength_ = EditText().size();
}

int ComboBox::FirstItemBegunBy(const std::wstring& typed, bool whole) const
{
    if (typed.empty()) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::wstring& item = items_[i];
        if (typed.size() > item.size() || (whole && typed.size() != item.size())) continue;
        if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, item.data(), int(typed.size()), typed.data(),
                           int(typed.size())) == CSTR_EQUAL)
            return int(i);
    }
    return -1;
}

void ComboBox::CompleteTo(int item, size_t typedLength)
{
    // The item's text replaces the typed prefix, its added part selected, so
    // typing on overwrites it.
    SendMessageW(hwnd_, CB_SETCURSEL, WPARAM(item), 0);
    SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(typedLength, -1));
}

void ComboBox::DeselectKeeping(const std::wstring& typed)
{
    // Taking the selection away empties the edit: what the user typed and
    // where the caret was are put back.
    const DWORD selection = DWORD(SendMessageW(hwnd_, CB_GETEDITSEL, 0, 0));
    SendMessageW(hwnd_, CB_SETCURSEL, WPARAM(-1), 0);
    SetWindowTextW(hwnd_, typed.c_str());
    SendMessageW(hwnd_, CB_SETEDITSEL, 0, MAKELPARAM(LOWORD(selection), HIWORD(selection)));
}

void ComboBox::EditChanged()
{
    const std::wstring typed = EditText();
    // While the user deletes, nothing is completed (that would bring back
    // what was just deleted), and only an item typed out whole is chosen.
    const bool deleting = typed.size() < lastTypedLength_;
    itemIndex_ = FirstItemBegunBy(typed, deleting);
    if (itemIndex_ >= 0 && !deleting)
        CompleteTo(itemIndex_, typed.size());
    else if (itemIndex_ < 0 && SendMessageW(hwnd_, CB_GETCURSEL, 0, 0) != CB_ERR)
        DeselectKeeping(typed);
    lastTypedLength_ = typed.size();
}

void ComboBox::Command(WORD code)
{
    if (code == CBN_SELCHANGE) {
        itemIndex_ = int(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        lastTypedLength_ = itemIndex_ >= 0 ? items_[size_t(itemIndex_)].size() : 0;
    } else if (code == CBN_EDITCHANGE) {
        EditChanged();
    } else {
        return;
    }
    Application::Get().Fire(onChange);
}

}  // namespace ui
