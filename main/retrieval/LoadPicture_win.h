// Pictures decoded for the picture box: the decoder is chosen by the file
// name's extension through the format registry, and the picture is scaled to
// the box while its rows arrive, so only the display raster and a few rows
// are ever in memory (an interlaced PNG and a metafile are made whole first).
// Nothing here touches a window: it may run on a worker thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "toolkit/ArrivingBytes.h"
#include "toolkit/RowSink.h"

namespace velorin {

// Decodes `data` as the registered format of the file name's extension into
// the sink. An unknown extension raises "Unknown picture file extension (.%s)";
// unreadable data raises the decoder's error, and a picture beyond the bound
// of ui::CheckPictureSize is refused before it is decoded. `displayBox` lets a
// decoder that can shrink while decoding stop at the size the box shows.
void DecodePictureRows(const std::string& fileName, const void* data, size_t size, ui::RowSink& sink,
                       ui::Size displayBox = {});

// The picture as the picture box shows it: fitted to the box with its
// proportions kept (ui::FitSize), resampled as ui::Resample does, and laid
// over the background colour (0xRRGGBB). Errors as DecodePictureRows.
ui::Raster DecodeForDisplay(const std::string& fileName, const void* data, size_t size, int boxWidth, int boxHeight,
                            uint32_t backgroundRgb);

// The same for bytes still arriving (a download), into `shown`: a picture
// the system decodes may be decoded as its bytes come (ui::DecodeArrivingPicture),
// any other once all of it has come. False, with nothing raised, when the
// bytes never came whole; errors as DecodeForDisplay only for bytes that did.
bool DecodeArrivingForDisplay(const std::string& fileName, ui::ArrivingBytes& bytes, int boxWidth, int boxHeight,
                              uint32_t backgroundRgb, ui::Raster& shown);

}  // namespace velorin
