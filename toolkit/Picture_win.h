// Decoding of pictures through the system (GDI+), into a Raster, and the
// pictures the program carries as bitmaps. GDI+ is started the first time a
// picture needs it, from whichever thread, and shut down with the program.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/Raster.h"
#include "toolkit/RowSink.h"

namespace ui {

using Picture = Raster;

// Decodes JPEG, PNG, GIF, BMP, ICO, TIFF and the other formats the system's
// decoders know, whole, through GDI+; throws ui::Error when the data is not
// such a picture. For small trusted pictures (the program's resources):
// downloaded ones go through DecodeSystemPicture, which bounds their size.
Picture DecodeWithSystem(const void* data, size_t size);

// Renders a metafile (WMF or EMF bytes) at its own size, over white, and
// hands the rows to the sink; a size beyond the bound of PictureLimits.h is
// refused before drawing. Uses GDI+ objects of its own only.
void RenderMetafile(const void* data, size_t size, RowSink& sink);

// A picture stored in the program's resources as a 24-bit bitmap (type
// BITMAP), read straight from the resource's pixels: no decoder runs. Raises
// "Resource %s not found" when there is no such bitmap.
Picture LoadBitmapResource(const char* name);

// A 32-bit top-down DIB section holding the raster's pixels.
HBITMAP ToBitmap(const Raster& raster);

}  // namespace ui
