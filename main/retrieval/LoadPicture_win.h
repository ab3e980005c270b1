// Loading a picture file through the format registry.
#pragma once
#include <string>

#include "toolkit/Raster.h"

namespace velorin {

// Picks the decoder by the file name's extension (an unknown one raises
// "Unknown picture file extension (.%s)" before the file is opened), reads
// the file and decodes it; unreadable data raises the decoder's error.
ui::Raster LoadPictureFile(const std::string& path);

// Decodes bytes as the registered format `extension` names (for tests).
ui::Raster DecodePictureBytes(const std::string& fileName, const std::string& bytes);

}  // namespace velorin
