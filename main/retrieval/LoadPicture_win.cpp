#include "main/retrieval/LoadPicture_win.h"

#include "main/retrieval/FileBytes_win.h"
#include "main/retrieval/OwnDecoders.h"
#include "main/retrieval/PictureRegistry.h"
#include "toolkit/Picture_win.h"

namespace velorin {

namespace {

ui::Raster Decode(PictureDecoder decoder, const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    switch (decoder) {
        case PictureDecoder::Pcx:
            return DecodePcx(data, bytes.size());
        case PictureDecoder::Hips:
            return DecodeHips(data, bytes.size());
        case PictureDecoder::Cursor:
            return DecodeCursor(data, bytes.size());
        case PictureDecoder::Mng:
            return DecodeMng(data, bytes.size());
        case PictureDecoder::Metafile:
        case PictureDecoder::EnhancedMetafile:
            return ui::RenderMetafile(data, bytes.size());
        case PictureDecoder::Jpeg:
        case PictureDecoder::Png:
        case PictureDecoder::Gif:
        case PictureDecoder::Bmp:
        case PictureDecoder::Icon:
            break;
    }
    return ui::DecodeWithSystem(data, bytes.size());
}

}  // namespace

ui::Raster DecodePictureBytes(const std::string& fileName, const std::string& bytes)
{
    return Decode(FindPictureFormat(fileName).decoder, bytes);
}

ui::Raster LoadPictureFile(const std::string& path)
{
    const PictureFormat& format = FindPictureFormat(path);
    return Decode(format.decoder, ReadFileBytes(path));
}

}  // namespace velorin
