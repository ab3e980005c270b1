// The scale a window's layout is drawn at. A layout is designed in units of
// one pixel at its design DPI; on screen it is drawn at a layout DPI, which
// is the DPI of the monitor the window is on, unless the window would then
// be larger than that monitor's work area: the layout DPI is then the
// largest one at which the window, its frame included, fits, and never less
// than kSmallestLayoutDpi, below which its texts could no longer be read.
// Every length is scaled on its own, rounded to the nearest pixel, so a
// rectangle is the design rectangle times the scale within one pixel.
// Portable: the window's side (FormWindow_win.cpp) asks the system for the
// DPI, the work area and the frame.
#pragma once

namespace ui {

// The 96-DPI layout drawn at three quarters of its size: MS Sans Serif of
// 11 design pixels is then 8 pixels high, the smallest that stays legible.
// A work area too small even for that holds the window at this scale,
// reaching past the work area's right or bottom edge.
constexpr int kSmallestLayoutDpi = 72;

struct LayoutSize {
    int width = 0, height = 0;
    bool operator==(const LayoutSize&) const = default;
};

struct LayoutRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const LayoutRect&) const = default;
};

// A length of the design, in pixels at the layout DPI: value × layoutDpi /
// designDpi, halves rounded away from zero (as the system's MulDiv does).
int ScaleLength(int value, int layoutDpi, int designDpi);
// Each of the four lengths scaled on its own.
LayoutRect ScaleRect(const LayoutRect& design, int layoutDpi, int designDpi);
// A font's height in pixels at the layout DPI: rounded down, so that a text
// never grows past the room the design gives it. A text is not as wide as
// its height makes it, proportionally: rounding a font up by a fraction of
// a pixel can widen a text by several, enough to run into its neighbour
// where the design leaves three pixels between them.
int ScaleFontHeight(int value, int layoutDpi, int designDpi);

// What the layout DPI of a window depends on: its client area in design
// units, the DPI of its monitor, that monitor's work area, and the size its
// frame (borders and caption at the monitor's DPI) adds to the client area.
struct ScreenFit {
    LayoutSize designClient;
    int designDpi = 96;
    int monitorDpi = 96;
    LayoutSize workArea;
    LayoutSize frame;
};

// The monitor's DPI when the window fits the work area at that scale;
// otherwise the largest DPI at which it fits, but never below
// kSmallestLayoutDpi (nor above the monitor's own DPI).
int ChooseLayoutDpi(const ScreenFit& fit);

// Where a window of `window` pixels (frame included) goes in a work area
// whose top-left corner is (workLeft, workTop): centred, or, when larger
// than the work area, against its left and top edges, so that its caption
// can still be reached.
struct LayoutPoint {
    int x = 0, y = 0;
    bool operator==(const LayoutPoint&) const = default;
};
LayoutPoint CentreInWorkArea(LayoutSize window, int workLeft, int workTop, LayoutSize workArea);
// A window placed at `wanted` moved the least that keeps it inside the work
// area, or against its left and top edges when it is larger.
LayoutPoint KeepInWorkArea(LayoutPoint wanted, LayoutSize window, int workLeft, int workTop, LayoutSize workArea);

}  // namespace ui
