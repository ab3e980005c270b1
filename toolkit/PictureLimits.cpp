/*
 * Throws when a picture's announced size passes the bounds.
 */
#include "toolkit/PictureLimits.h"

#include <string>

#include "toolkit/Error.h"
#include "toolkit/Format.h"

namespace ui {

void CheckPictureSize(int64_t width, int64_t height)
{
    // Sides first, so oversized ones never reach the product: 32768 x 2048 passes, 32768 x 2049
    // throws.
    if (width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels) return;
    throw Error(FormatText("The picture is too large to be shown (%s x %s pixels)",
                           {std::to_string(width), std::to_string(height)}));
}

}  // namespace ui
