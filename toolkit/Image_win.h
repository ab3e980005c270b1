// A picture box: shows a picture scaled proportionally to fit, from the
// top-left corner, over its parent's colour. The scaling is done once, when
// the picture is set, with high-quality filtering, and again from what it
// shows when the box changes size with the window's scale.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <type_traits>

#include "toolkit/Control_win.h"
#include "toolkit/Picture_win.h"

namespace ui {

class Image : public Control {
public:
    void Create(Container& parent, int id, int left, int top, int width, int height, bool visible = true);
    // Fits the picture into the box (proportions kept, from the top-left
    // corner), resamples it and lays it over the parent's colour. A picture
    // that already fills the box one way and fits it the other is not resampled.
    void SetPicture(const Picture& picture);
    // Shows a raster already fitted to the box and laid over the background
    // (see BoxSize and BackgroundRgb), as it is; one fitted to the box
    // before it changed size (a download that began at another scale) is
    // fitted again.
    void ShowFitted(const Raster& fitted);
    // The box at the form's new scale, its picture fitted again to it.
    void Relayout() override;
    SIZE BoxSize() const;
    // The parent's colour as 0xRRGGBB, which shows around the picture.
    uint32_t BackgroundRgb() const;
    void Clear();
    // Empties the box and hands over what it showed, fitted to the box as it
    // is now (empty when it showed nothing), for ShowFitted to show again.
    Raster TakePicture();
    bool Empty() const { return !scaled_.bitmap; }
    SIZE ShownSize() const { return {scaled_.pixels.width, scaled_.pixels.height}; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void Paint();
    using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)>;
    // A picture as the box holds it: its pixels, kept to fit it again to a
    // box of another size, and the bitmap it paints.
    struct Shown {
        Raster pixels;
        Bitmap bitmap{nullptr, &DeleteObject};
    };
    static Shown MakeShown(Raster pixels);
    Shown scaled_;
};

}  // namespace ui
