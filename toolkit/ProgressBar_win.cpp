/*
 * Drives the system's progress control, switching it between a moving bar and a measured one as
 * the total becomes unknown or known.
 */
#include "toolkit/ProgressBar_win.h"

#include <commctrl.h>

namespace ui {

void ProgressBar::Create(Container& parent, int id, int left, int top, int width, int height, bool visible)
{
    CreateHandle(parent, id, "msctls_progress32", "", PBS_SMOOTH | (visible ? WS_VISIBLE : 0), 0, left, top, width,
                 height);
    SendMessageW(hwnd_, PBM_SETRANGE32, 0, kRange);
}

void ProgressBar::Show(std::uint64_t done, std::optional<std::uint64_t> total)
{
    const bool marquee = !total;
    // Touched only on a change, so repeated calls do not set the animation up again.
    if (marquee != marquee_) {
        marquee_ = marquee;
        const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
        SetWindowLongPtrW(hwnd_, GWL_STYLE, marquee ? (style | PBS_MARQUEE) : (style & ~LONG_PTR(PBS_MARQUEE)));
        SendMessageW(hwnd_, PBM_SETMARQUEE, marquee ? TRUE : FALSE, 30);
    }
    if (marquee) return;
    // A zero total counts as 1 to avoid dividing by zero, and done is capped: 1 of 3 gives
    // position 3333, 5 of 3 gives 10000.
    const std::uint64_t whole = *total ? *total : 1;
    const std::uint64_t part = done < whole ? done : whole;
    SendMessageW(hwnd_, PBM_SETPOS, WPARAM(int(part * kRange / whole)), 0);
}

}  // namespace ui
