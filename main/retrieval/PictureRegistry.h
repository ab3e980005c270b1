// The registry of picture file formats: which decoder reads a file, chosen
// by the extension of its name without regard to letter case.
#pragma once
#include <string>
#include <vector>

namespace velorin {

enum class PictureDecoder {
    Jpeg,
    Png,
    Mng,
    Gif,
    Bmp,
    Pcx,
    Hips,
    Cursor,
    Icon,
    Metafile,
    EnhancedMetafile,
};

struct PictureFormat {
    const char* extension;  // lower case, without the dot
    const char* description;
    PictureDecoder decoder;
};

const std::vector<PictureFormat>& PictureFormats();

// The text behind the last dot of the file name (of its last path part);
// empty when the name has no dot.
std::string PictureExtensionOf(const std::string& fileName);

// The format registered for the file name's extension; raises ui::Error
// "Unknown picture file extension (.%s)", the extension as the name spells it.
const PictureFormat& FindPictureFormat(const std::string& fileName);

}  // namespace velorin
