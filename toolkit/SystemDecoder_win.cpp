#include "toolkit/SystemDecoder_win.h"

#include <windows.h>
// after windows.h, which it needs
#include <wincodec.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ArrivingStream_win.h"
#include "toolkit/ComRef_win.h"
#include "toolkit/Error.h"
#include "toolkit/PictureHeader.h"
#include "toolkit/PictureLimits.h"
#include "toolkit/Worker_win.h"

// The frame's interface for decoding at a reduced size (scaled JPEG decoding
// on Windows), which MinGW's headers do not declare.
MIDL_INTERFACE("3b16811b-6a43-4ec9-b713-3d5a0c13b940")
IWICBitmapSourceTransform : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height,
                                                 WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                                 UINT stride, UINT bufferSize, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT * width, UINT * height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID * format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL * supported) = 0;
};
__CRT_UUID_DECL(IWICBitmapSourceTransform, 0x3b16811b, 0x6a43, 0x4ec9, 0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40)

namespace ui {

namespace {

constexpr char kError[] = "Invalid picture";
// Rows are copied in bands of about this many bytes, at least one row.
constexpr size_t kBandBytes = size_t(1) << 20;

void Check(HRESULT result)
{
    if (FAILED(result)) throw Error(kError);
}

// COM for the calling thread during one decoding. A thread that is already
// in an apartment of the other kind keeps it, which serves as well.
class ComScope {
public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope()
    {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT result_;
};

const GUID& ContainerOf(PictureKind kind)
{
    switch (kind) {
        case PictureKind::Jpeg:
            return GUID_ContainerFormatJpeg;
        case PictureKind::Png:
            return GUID_ContainerFormatPng;
        case PictureKind::Gif:
            return GUID_ContainerFormatGif;
        case PictureKind::Bmp:
            return GUID_ContainerFormatBmp;
        case PictureKind::Icon:
        case PictureKind::Unknown:
            break;
    }
    return GUID_ContainerFormatIco;
}

// 32-bit pixels without alpha (whatever their fourth byte holds) to opaque 0xAARRGGBB.
void OpaqueRow(const BYTE* in, int width, uint32_t* out)
{
    for (int x = 0; x < width; ++x)
        out[x] = 0xFF000000u | uint32_t(in[4 * x]) | uint32_t(in[4 * x + 1]) << 8 | uint32_t(in[4 * x + 2]) << 16;
}

int BytesPerPixel(const GUID& format)
{
    if (format == GUID_WICPixelFormat32bppBGRA || format == GUID_WICPixelFormat32bppBGR) return 4;
    if (format == GUID_WICPixelFormat24bppBGR) return 3;
    if (format == GUID_WICPixelFormat8bppGray) return 1;
    return 0;
}

int BandRows(int width, int bytesPerPixel)
{
    return int(std::max<size_t>(1, kBandBytes / (size_t(width) * size_t(bytesPerPixel))));
}

// Gives the rows `copy` fills, a band at a time; `copy(rect, stride, bytes, buffer)`.
// Rows of 24-bit and grey pixels, a photo's, go to the sink as they come.
template <typename CopyBand>
void PullRows(int width, int height, const GUID& format, RowSink& sink, CopyBand copy)
{
    const int bytes = BytesPerPixel(format);
    const int band = std::min(height, BandRows(width, bytes));
    const UINT stride = UINT(width) * UINT(bytes);
    std::vector<BYTE> buffer(size_t(stride) * size_t(band));
    std::vector<uint32_t> row(format == GUID_WICPixelFormat32bppBGR ? size_t(width) : 0);
    for (int y = 0; y < height; y += band) {
        const int rows = std::min(band, height - y);
        const WICRect rect{0, y, width, rows};
        Check(copy(rect, stride, UINT(size_t(stride) * size_t(rows)), buffer.data()));
        for (int r = 0; r < rows; ++r) {
            const BYTE* in = buffer.data() + size_t(r) * stride;
            if (format == GUID_WICPixelFormat32bppBGRA) {
                sink.Row(reinterpret_cast<const uint32_t*>(in));
            } else if (format == GUID_WICPixelFormat32bppBGR) {
                OpaqueRow(in, width, row.data());
                sink.Row(row.data());
            } else {
                sink.RowBytes(in, width, bytes);
            }
        }
    }
}

// The decoder shrinks while decoding (scaled JPEG decoding on Windows): the
// rows come at the smallest size it offers that is not below the display
// size. False when it offers nothing useful; then nothing was given.
bool PullShrunkRows(IWICBitmapFrameDecode* frame, int width, int height, Size box, RowSink& sink)
{
    if (box.width <= 0 || box.height <= 0) return false;
    ComRef<IWICBitmapSourceTransform> transform;
    if (FAILED(frame->QueryInterface(IID_PPV_ARGS(transform.Out())))) return false;
    const Size shown = FitSize(width, height, box.width, box.height);
    UINT w = UINT(shown.width), h = UINT(shown.height);
    BOOL plain = FALSE;
    if (FAILED(transform->GetClosestSize(&w, &h)) || w < UINT(shown.width) || h < UINT(shown.height)) return false;
    if (FAILED(transform->DoesSupportTransform(WICBitmapTransformRotate0, &plain)) || !plain) return false;
    if (w >= UINT(width) && h >= UINT(height)) return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    if (FAILED(transform->GetClosestPixelFormat(&format)) || BytesPerPixel(format) == 0) return false;
    sink.Begin(int(w), int(h), {width, height});
    PullRows(int(w), int(h), format, sink, [&](const WICRect& rect, UINT stride, UINT bytes, BYTE* buffer) {
        return transform->CopyPixels(&rect, w, h, &format, WICBitmapTransformRotate0, stride, bytes, buffer);
    });
    return true;
}

// The imaging factory: making one looks the component up and sets up its
// codecs, so the worker threads share one, made once. They may: the factory
// is free-threaded, and a worker thread that decodes stays in the
// multithreaded apartment for its whole life, so the apartment the factory
// was made in outlives every use. Any other thread (the window's, a test's) makes its
// own, for the call. Takes a reference for the caller either way.
HRESULT FactoryForThisThread(ComRef<IWICImagingFactory>& factory)
{
    if (!StayInMultithreadedApartment())
        return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Out()));
    static std::mutex lock;
    static IWICImagingFactory* shared = nullptr;  // kept for the process's life
    std::lock_guard<std::mutex> hold(lock);
    if (!shared) {
        const HRESULT made =
            CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&shared));
        if (FAILED(made)) return made;
    }
    shared->AddRef();
    *factory.Out() = shared;
    return S_OK;
}

}  // namespace

namespace {

// Decodes the first frame of `stream`, whose header announced a picture of
// `kind` within the bound, into the sink.
void DecodeStream(IWICImagingFactory* factory, IStream* stream, PictureKind kind, RowSink& sink, Size displayBox)
{
    // Only the decoder of the kind whose header was checked reads the
    // bytes: none is asked whether they are its own.
    ComRef<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoder(ContainerOf(kind), nullptr, decoder.Out()));
    Check(decoder->Initialize(stream, WICDecodeMetadataCacheOnDemand));
    ComRef<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, frame.Out()));
    UINT width = 0, height = 0;
    Check(frame->GetSize(&width, &height));
    if (width == 0 || height == 0) throw Error(kError);
    CheckPictureSize(width, height);

    if (PullShrunkRows(frame.Get(), int(width), int(height), displayBox, sink)) return;
    // Photos come as 24-bit or grey rows: taken as they are, with no
    // converter of the system in between, which would cost more than the
    // decoding itself for a large picture.
    WICPixelFormatGUID native{};
    if (SUCCEEDED(frame->GetPixelFormat(&native)) && BytesPerPixel(native) != 0) {
        sink.Begin(int(width), int(height));
        PullRows(int(width), int(height), native, sink,
                 [&](const WICRect& rect, UINT stride, UINT bytes, BYTE* buffer) {
                     return frame->CopyPixels(&rect, stride, bytes, buffer);
                 });
        return;
    }
    ComRef<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(converter.Out()));
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                WICBitmapPaletteTypeCustom));
    sink.Begin(int(width), int(height));
    PullRows(int(width), int(height), GUID_WICPixelFormat32bppBGRA, sink,
             [&](const WICRect& rect, UINT stride, UINT bytes, BYTE* buffer) {
                 return converter->CopyPixels(&rect, stride, bytes, buffer);
             });
}

// Pictures whose first bytes tell their whole size, so that they can be
// refused for it before the rest has come: a JPEG's frame header, which may
// follow metadata of some length, a PNG's image header.
bool SizeComesFirst(PictureKind kind)
{
    return kind == PictureKind::Jpeg || kind == PictureKind::Png;
}

// How far the frame header of a JPEG is looked for while the bytes come.
constexpr size_t kHeadLimit = size_t(1) << 20;

}  // namespace

void DecodeSystemPicture(const void* data, size_t size, RowSink& sink, Size displayBox)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    const PictureHeader header = ReadPictureHeader(bytes, size);
    if (header.kind == PictureKind::Unknown || header.width <= 0 || header.height <= 0 || size > MAXDWORD)
        throw Error(kError);
    CheckPictureSize(header.width, header.height);

    ComScope com;
    ComRef<IWICImagingFactory> factory;
    Check(FactoryForThisThread(factory));
    ComRef<IWICStream> stream;
    Check(factory->CreateStream(stream.Out()));
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), DWORD(size)));
    DecodeStream(factory.Get(), stream.Get(), header.kind, sink, displayBox);
}

bool DecodeArrivingPicture(ArrivingBytes& bytes, RowSink& sink, Size displayBox)
{
    try {
        // Bytes that have all come already are decoded from memory.
        if (!bytes.Length()) return false;
        if (const std::optional<std::string_view> whole = bytes.WholeNow()) {
            DecodeSystemPicture(whole->data(), whole->size(), sink, displayBox);
            return true;
        }
        // The first bytes, more of them until they tell the kind and size.
        std::string head;
        PictureHeader header;
        bool streamed = false;
        for (;;) {
            const std::optional<size_t> length = bytes.Length();
            if (!length) return false;
            const size_t want = std::min(*length, head.empty() ? size_t(4096) : head.size() * 2);
            const size_t had = head.size();
            head.resize(want);
            const std::optional<size_t> read = bytes.Read(had, head.data(), want - had);
            if (!read || *read != want - had) return false;
            header = ReadPictureHeader(reinterpret_cast<const uint8_t*>(head.data()), head.size());
            if (SizeComesFirst(header.kind) && header.width > 0 && header.height > 0) {
                streamed = true;
                break;
            }
            if (!SizeComesFirst(header.kind) || head.size() >= *length || head.size() >= kHeadLimit) break;
        }
        if (!streamed) {
            // Decoded once all of it has come, as any picture in memory.
            const std::optional<std::string_view> whole = bytes.Whole();
            if (!whole) return false;
            DecodeSystemPicture(whole->data(), whole->size(), sink, displayBox);
            return true;
        }
        CheckPictureSize(header.width, header.height);
        ComScope com;
        ComRef<IWICImagingFactory> factory;
        Check(FactoryForThisThread(factory));
        const ComRef<IStream> stream = MakeArrivingStream(bytes);
        DecodeStream(factory.Get(), stream.Get(), header.kind, sink, displayBox);
        return true;
    } catch (...) {
        // A transfer that did not end whole leaves nothing to say about its
        // bytes; a picture that came whole and cannot be shown raises.
        if (!bytes.Whole()) return false;
        throw;
    }
}

}  // namespace ui
