/*
 * Turns picture bytes into the raster the picture box shows. The file name's extension picks a
 * decoder of the program's own or the system's, and that decoder pushes its rows into a scaler
 * fitted to the box. The finished raster is then laid over the background colour.
 */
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

using OwnDecoder = void (*)(const uint8_t* data, size_t size, ui::RowSink& sink);

// A vector picture is drawn whole at its own size, then scaled as any other.
void DrawMetafile(const uint8_t* data, size_t size, ui::RowSink& sink)
{
    ui::RenderMetafile(data, size, sink);
}

// The decoder of this program's own for a format; none for the formats the
// system's imaging component decodes.
OwnDecoder OwnDecoderOf(PictureDecoder decoder)
{
    switch (decoder) {
        case PictureDecoder::Pcx:
            return &DecodePcx;
        case PictureDecoder::Hips:
            return &DecodeHips;
        case PictureDecoder::Cursor:
            return &DecodeCursor;
        case PictureDecoder::Mng:
            return &DecodeMng;
        case PictureDecoder::Metafile:
        case PictureDecoder::EnhancedMetafile:
            return &DrawMetafile;
        case PictureDecoder::Jpeg:
        case PictureDecoder::Png:
        case PictureDecoder::Gif:
        case PictureDecoder::Bmp:
        case PictureDecoder::Icon:
            break;
    }
    return nullptr;
}

}  // namespace

void DecodePictureRows(const std::string& fileName, const void* data, size_t size, ui::RowSink& sink,
                       ui::Size displayBox)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The own decoders are not told the display box: they give their rows at the picture's own
    // size and leave the shrinking to the sink.
    if (const OwnDecoder own = OwnDecoderOf(FindPictureFormat(fileName).decoder)) return own(bytes, size, sink);
    ui::DecodeSystemPicture(bytes, size, sink, displayBox);
}

ui::Raster DecodeForDisplay(const std::string& fileName, const void* data, size_t size, int boxWidth, int boxHeight,
                            uint32_t backgroundRgb)
{
    ui::ScalingSink scaler = ui::ScalingSink::FittingBox(boxWidth, boxHeight);
    DecodePictureRows(fileName, data, size, scaler, {boxWidth, boxHeight});
    ui::Raster shown = scaler.Finish();
    // Flattened after scaling, so the background is mixed in once, on the small raster, and not
    // into each source row.
    ui::FlattenOnto(shown, backgroundRgb);
    return shown;
}

// The format is looked up inside the try block, so even an unknown extension gives false while the
// bytes are incomplete. A system format is decoded from the arriving bytes; one of the own formats
// goes through DecodeForDisplay once Whole() has a value.
bool DecodeArrivingForDisplay(const std::string& fileName, ui::ArrivingBytes& bytes, int boxWidth, int boxHeight,
                              uint32_t backgroundRgb, ui::Raster& shown)
{
    try {
        ui::ScalingSink scaler = ui::ScalingSink::FittingBox(boxWidth, boxHeight);
        if (!OwnDecoderOf(FindPictureFormat(fileName).decoder)) {
            if (!ui::DecodeArrivingPicture(bytes, scaler, {boxWidth, boxHeight})) return false;
            shown = scaler.Finish();
            ui::FlattenOnto(shown, backgroundRgb);
            return true;
        }
        // The own decoders read from memory.
        const std::optional<std::string_view> whole = bytes.Whole();
        if (!whole) return false;
        // DecodeForDisplay makes its own scaler, so the one above takes no rows on this path.
        shown = DecodeForDisplay(fileName, whole->data(), whole->size(), boxWidth, boxHeight, backgroundRgb);
        return true;
    } catch (...) {
        // An extension of no picture format is said only of bytes that came whole.
        if (!bytes.Whole()) return false;
        // Reached only with the bytes whole, so the error concerns the picture itself; a decoder
        // that failed on a download cut short has already given false.
        throw;
    }
}

}  // namespace velorin
