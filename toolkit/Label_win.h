// A text on the form: by default it sizes itself to its caption from a fixed
// left edge; a fixed one wraps its text, centred, in its box.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/Control_win.h"

namespace ui {

class Label : public Control {
public:
    void Create(Container& parent, int id, const std::string& text, int left, int top, const Font& font,
                bool visible = true);
    // A label of fixed size whose text wraps and is centred.
    void CreateFixed(Container& parent, int id, const std::string& text, int left, int top, int width, int height,
                     const Font& font);
    void SetText(const std::string& text) override;
    // A label sized by its text takes the size of its text in the new font.
    void Relayout() override;
    HBRUSH CtlColor(HDC dc) override;
    void Command(WORD code) override;

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void AutoSize();
    bool autoSize_ = true;
};

}  // namespace ui
