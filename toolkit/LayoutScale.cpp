#include "toolkit/LayoutScale.h"

#include <algorithm>
#include <cstdint>

namespace ui {

int ScaleLength(int value, int layoutDpi, int designDpi)
{
    if (designDpi <= 0) return value;
    const int64_t product = int64_t(value) * layoutDpi;
    const int64_t half = designDpi / 2;
    const int64_t rounded = product >= 0 ? (product + half) / designDpi : -((-product + half) / designDpi);
    return int(rounded);
}

LayoutRect ScaleRect(const LayoutRect& design, int layoutDpi, int designDpi)
{
    return {ScaleLength(design.left, layoutDpi, designDpi), ScaleLength(design.top, layoutDpi, designDpi),
            ScaleLength(design.width, layoutDpi, designDpi), ScaleLength(design.height, layoutDpi, designDpi)};
}

int ScaleFontHeight(int value, int layoutDpi, int designDpi)
{
    if (designDpi <= 0 || value <= 0 || layoutDpi <= 0) return value;
    // Never below one pixel: a font of height 0 is the system's default size.
    return std::max(1, int(int64_t(value) * layoutDpi / designDpi));
}

namespace {

// The largest DPI at which `design` units scale to at most `room` pixels.
// Scaling rounds to the nearest pixel, halves up: a length fits while its
// exact product stays below room + 1/2, that is while
// 2 × design × dpi < (2 × room + 1) × designDpi.
int LargestDpiWithin(int design, int room, int designDpi)
{
    if (design <= 0) return INT32_MAX;
    if (room < 0) return 0;
    return int(((2 * int64_t(room) + 1) * designDpi - 1) / (2 * int64_t(design)));
}

}  // namespace

int ChooseLayoutDpi(const ScreenFit& fit)
{
    const int monitorDpi = fit.monitorDpi > 0 ? fit.monitorDpi : 96;
    const int across = LargestDpiWithin(fit.designClient.width, fit.workArea.width - fit.frame.width, fit.designDpi);
    const int down = LargestDpiWithin(fit.designClient.height, fit.workArea.height - fit.frame.height, fit.designDpi);
    const int fitting = std::min({monitorDpi, across, down});
    // A monitor whose own DPI is below the floor keeps its own.
    return std::max(fitting, std::min(monitorDpi, kSmallestLayoutDpi));
}

LayoutPoint CentreInWorkArea(LayoutSize window, int workLeft, int workTop, LayoutSize workArea)
{
    return {workLeft + std::max(0, (workArea.width - window.width) / 2),
            workTop + std::max(0, (workArea.height - window.height) / 2)};
}

LayoutPoint KeepInWorkArea(LayoutPoint wanted, LayoutSize window, int workLeft, int workTop, LayoutSize workArea)
{
    const int x = std::max(workLeft, std::min(wanted.x, workLeft + workArea.width - window.width));
    const int y = std::max(workTop, std::min(wanted.y, workTop + workArea.height - window.height));
    return {x, y};
}

}  // namespace ui
