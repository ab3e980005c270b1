#include "main/retrieval/LoadPicture_win.h"

#include "main/retrieval/OwnDecoders.h"
#include "main/retrieval/PictureRegistry.h"
#include "toolkit/Picture_win.h"
#include "toolkit/RowScaler.h"
#include "toolkit/SystemDecoder_win.h"

namespace velorin {

void DecodePictureRows(const std::string& fileName, const void* data, size_t size, ui::RowSink& sink,
                       ui::Size displayBox)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    switch (FindPictureFormat(fileName).decoder) {
        case PictureDecoder::Pcx:
            return DecodePcx(bytes, size, sink);
        case PictureDecoder::Hips:
            return DecodeHips(bytes, size, sink);
        case PictureDecoder::Cursor:
            return DecodeCursor(bytes, size, sink);
        case PictureDecoder::Mng:
            return DecodeMng(bytes, size, sink);
        case PictureDecoder::Metafile:
        case PictureDecoder::EnhancedMetafile:
            // A vector picture is drawn whole at its own size, then scaled as any other.
            return ui::RenderMetafile(bytes, size, sink);
        case PictureDecoder::Jpeg:
        case PictureDecoder::Png:
        case PictureDecoder::Gif:
        case PictureDecoder::Bmp:
        case PictureDecoder::Icon:
            break;
    }
    ui::DecodeSystemPicture(bytes, size, sink, displayBox);
}

ui::Raster DecodeForDisplay(const std::string& fileName, const void* data, size_t size, int boxWidth, int boxHeight,
                            uint32_t backgroundRgb)
{
    ui::ScalingSink scaler = ui::ScalingSink::FittingBox(boxWidth, boxHeight);
    DecodePictureRows(fileName, data, size, scaler, {boxWidth, boxHeight});
    ui::Raster shown = scaler.Finish();
    ui::FlattenOnto(shown, backgroundRgb);
    return shown;
}

}  // namespace velorin
