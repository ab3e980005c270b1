#include "main/retrieval/LoadPicture_win.h"

#include <optional>
#include <string_view>

#include "main/retrieval/OwnDecoders.h"
#include "main/retrieval/PictureRegistry.h"
#include "toolkit/Picture_win.h"
#include "toolkit/RowScaler.h"
#include "toolkit/SystemDecoder_win.h"

namespace velorin {

namespace {

bool IsSystemDecoded(PictureDecoder decoder)
{
    switch (decoder) {
        case PictureDecoder::Jpeg:
        case PictureDecoder::Png:
        case PictureDecoder::Gif:
        case PictureDecoder::Bmp:
        case PictureDecoder::Icon:
            return true;
        default:
            return false;
    }
}

}  // namespace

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

bool DecodeArrivingForDisplay(const std::string& fileName, ui::ArrivingBytes& bytes, int boxWidth, int boxHeight,
                              uint32_t backgroundRgb, ui::Raster& shown)
{
    try {
        ui::ScalingSink scaler = ui::ScalingSink::FittingBox(boxWidth, boxHeight);
        if (IsSystemDecoded(FindPictureFormat(fileName).decoder)) {
            if (!ui::DecodeArrivingPicture(bytes, scaler, {boxWidth, boxHeight})) return false;
            shown = scaler.Finish();
            ui::FlattenOnto(shown, backgroundRgb);
            return true;
        }
        // The own decoders read from memory.
        const std::optional<std::string_view> whole = bytes.Whole();
        if (!whole) return false;
        shown = DecodeForDisplay(fileName, whole->data(), whole->size(), boxWidth, boxHeight, backgroundRgb);
        return true;
    } catch (...) {
        // An extension of no picture format is said only of bytes that came whole.
        if (!bytes.Whole()) return false;
        throw;
    }
}

}  // namespace velorin
