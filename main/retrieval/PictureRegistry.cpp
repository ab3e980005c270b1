/*
 * Picks a decoder from a file's name alone, without opening the file: the extension is cut off,
 * then compared with a fixed table, and a name that matches no entry raises an error.
 */
#include "main/retrieval/PictureRegistry.h"

#include "main/AsciiText.h"
#include "toolkit/Error.h"
#include "toolkit/Format.h"

namespace velorin {

const std::vector<PictureFormat>& PictureFormats()
{
    // Built on the first call and kept until the program ends, so the references FindPictureFormat
    // returns stay valid.
    static const std::vector<PictureFormat> formats = {
        {"jpg", "JPEG Image File", PictureDecoder::Jpeg},
        {"jpeg", "JPEG Image File", PictureDecoder::Jpeg},
        {"png", "Portable Network Graphics", PictureDecoder::Png},
        {"mng", "Multiple-image Network Graphics", PictureDecoder::Mng},
        {"gif", "GIF Image", PictureDecoder::Gif},
        {"bmp", "Windows bitmap", PictureDecoder::Bmp},
        {"pcx", "Zsoft Paintbrush", PictureDecoder::Pcx},
        {"hip", "HIPS image", PictureDecoder::Hips},
        {"hips", "HIPS image", PictureDecoder::Hips},
        {"cur", "Windows cursors", PictureDecoder::Cursor},
        {"ico", "Icons", PictureDecoder::Icon},
        {"wmf", "Metafiles", PictureDecoder::Metafile},
        {"emf", "Enhanced Metafiles", PictureDecoder::EnhancedMetafile},
    };
    return formats;
}

std::string PictureExtensionOf(const std::string& fileName)
{
    // The last separator decides: "dir.x/file" stops at the slash and gives nothing, "a.tar.png"
    // gives "png".
    const size_t cut = fileName.find_last_of(".\\/:");
    if (cut == std::string::npos || fileName[cut] != '.') return {};
    return fileName.substr(cut + 1);
}

const PictureFormat& FindPictureFormat(const std::string& fileName)
{
    const std::string extension = PictureExtensionOf(fileName);
    for (const PictureFormat& format : PictureFormats())
        if (EqualIgnoringAsciiCase(extension, format.extension)) return format;
    // Names without a dot, or ending in one, also land here, since no entry is empty.
    throw ui::Error(ui::FormatText("Unknown picture file extension (.%s)", {extension}));
}

}  // namespace velorin
