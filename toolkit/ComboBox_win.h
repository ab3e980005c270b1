// An editable drop-down list whose typed text is completed to the first item
// it begins; text that begins no item selects nothing.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Control_win.h"

namespace ui {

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
    // The edit's text as the control holds it, in UTF-16.
    std::wstring EditText() const;
    void EditChanged();
    int FirstItemBegunBy(const std::wstring& typed, bool whole) const;
    void CompleteTo(int item, size_t typedLength);
    void DeselectKeeping(const std::wstring& typed);

    std::vector<std::wstring> items_;
    int itemIndex_ = -1;
    size_t lastTypedLength_ = 0;
};

}  // namespace ui
