// The system's progress bar: a share of a whole, or, while the whole is not
// known, a bar that moves on its own (marquee).
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>

#include "toolkit/Control_win.h"

namespace ui {

class ProgressBar : public Control {
public:
    // The bar's whole, as its position counts it.
    static constexpr int kRange = 10000;

    void Create(Container& parent, int id, int left, int top, int width, int height, bool visible = false);
    // `done` of `total`; without a total, the moving bar.
    void Show(std::uint64_t done, std::optional<std::uint64_t> total);

private:
    bool marquee_ = false;
};

}  // namespace ui
