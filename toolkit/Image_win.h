// A picture box: shows a picture scaled proportionally to fit, from the
// top-left corner, over its parent's colour. The scaling is done once, when
// the picture is set, with high-quality filtering.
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
    // (see BoxSize and BackgroundRgb), as it is.
    void ShowFitted(const Raster& fitted);
    SIZE BoxSize() const;
    // The parent's colour as 0xRRGGBB, which shows around the picture.
    uint32_t BackgroundRgb() const;
    // Empties the box, forgetting any picture set aside too.
    void Clear();
    // Empties the box but keeps its picture aside (one picture: a box
    // already empty keeps what was set aside before) for PutBack; a new
    // picture or Clear forgets it, and so does ForgetSetAside.
    void SetAside();
    void PutBack();
    void ForgetSetAside() { aside_.reset(); }
    bool Empty() const { return !scaled_; }
    SIZE ShownSize() const { return shown_; }

protected:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void Paint();
    using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)>;
    Bitmap scaled_{nullptr, &DeleteObject};
    SIZE shown_{0, 0};
    Bitmap aside_{nullptr, &DeleteObject};
    SIZE asideSize_{0, 0};
};

}  // namespace ui
