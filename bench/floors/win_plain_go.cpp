// The floor of a Go: the least work that turns a photo page's address into
// its picture on screen with system calls alone. The page and the picture
// are fetched into memory with WinINet, the picture's address is found with
// one plain search for the og:image marker, WIC decodes the picture from
// memory and scales it to the picture box, and the window paints it. No
// file is written and nothing is checked beyond what the calls need.
//
// Usage: win_plain_go.exe PAGE_URL NOTIFY_WINDOW
// The button (control id kGoButton) runs one Go. Each time the picture box
// has painted a picture it posts NOTIFY_WINDOW the message Velorin's picture
// box posts (toolkit/PaintNotice_win.h), with kPictureBox as wParam; a Go
// that fails posts it with wParam 0.
#include <wincodec.h>
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "toolkit/PaintNotice_win.h"

namespace {

constexpr int kGoButton = 1;
constexpr int kPictureBox = 2;
constexpr int kBoxWidth = 449, kBoxHeight = 273;

// One reference to a COM object, released when it goes.
template <typename T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (p_) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    T** Out() { return &p_; }

private:
    T* p_ = nullptr;
};

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle()
    {
        if (handle_) InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET Get() const { return handle_; }

private:
    HINTERNET handle_;
};

struct State {
    std::string pageUrl;
    HWND notify = nullptr;
    HINTERNET session = nullptr;
    IWICImagingFactory* factory = nullptr;
    HBITMAP picture = nullptr;
    SIZE shown{0, 0};
} g_state;

// The whole body into a buffer sized from the declared length.
bool Fetch(const std::string& url, std::string& body)
{
    // The loopback addresses of the benchmark are ASCII.
    const std::wstring wide(url.begin(), url.end());
    const InternetHandle request(InternetOpenUrlW(g_state.session, wide.c_str(), nullptr, 0,
                                                  INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
    if (!request.Get()) return false;
    DWORD length = 0, size = sizeof(length);
    if (!HttpQueryInfoW(request.Get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr))
        return false;
    body.assign(length, '\0');
    DWORD done = 0;
    while (done < length) {
        DWORD got = 0;
        if (!InternetReadFile(request.Get(), body.data() + done, length - done, &got) || got == 0) return false;
        done += got;
    }
    return true;
}

std::string PictureAddress(const std::string& page)
{
    const size_t tag = page.find("property=\"og:image\"");
    if (tag == std::string::npos) return {};
    const size_t content = page.find("content=\"", tag);
    if (content == std::string::npos) return {};
    const size_t start = content + 9;
    const size_t end = page.find("\" />", start);
    return end == std::string::npos ? std::string() : page.substr(start, end - start);
}

// The largest size with the picture's proportions that fits the box.
SIZE FitInBox(UINT width, UINT height)
{
    const double scale = std::min(double(kBoxWidth) / width, double(kBoxHeight) / height);
    return {std::max(1L, LONG(width * scale)), std::max(1L, LONG(height * scale))};
}

HBITMAP DecodeFitted(const std::string& bytes, SIZE& shown)
{
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapScaler> scaler;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(g_state.factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            DWORD(bytes.size()))) ||
        FAILED(g_state.factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                        decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&width, &height)) || !width || !height)
        return nullptr;
    shown = FitInBox(width, height);
    if (FAILED(g_state.factory->CreateBitmapScaler(scaler.Out())) ||
        FAILED(scaler->Initialize(frame.Get(), UINT(shown.cx), UINT(shown.cy), WICBitmapInterpolationModeFant)) ||
        FAILED(g_state.factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(scaler.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = shown.cx;
    info.bmiHeader.biHeight = -shown.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    // A row at a time: asked for the whole picture at once, the scaler holds
    // every source row it needs for it at once, a second decoded picture.
    const UINT stride = UINT(shown.cx) * 4;
    for (INT y = 0; y < shown.cy; ++y) {
        const WICRect row{0, y, shown.cx, 1};
        if (FAILED(converter->CopyPixels(&row, stride, stride, static_cast<BYTE*>(bits) + size_t(y) * stride))) {
            DeleteObject(bitmap);
            return nullptr;
        }
    }
    return bitmap;
}

bool RunGo(HWND box)
{
    std::string page, picture;
    if (!Fetch(g_state.pageUrl, page)) return false;
    const std::string address = PictureAddress(page);
    if (address.empty() || !Fetch(address, picture)) return false;
    SIZE shown{};
    HBITMAP bitmap = DecodeFitted(picture, shown);
    if (!bitmap) return false;
    if (g_state.picture) DeleteObject(g_state.picture);
    g_state.picture = bitmap;
    g_state.shown = shown;
    InvalidateRect(box, nullptr, FALSE);
    return true;
}

LRESULT CALLBACK PictureBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (g_state.picture) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, g_state.picture);
        BitBlt(dc, 0, 0, g_state.shown.cx, g_state.shown.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
    if (g_state.picture) PostMessageW(g_state.notify, ui::kPicturePaintedMessage, kPictureBox, 0);
    return 0;
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kGoButton && HIWORD(wParam) == BN_CLICKED) {
        if (!RunGo(GetDlgItem(window, kPictureBox))) PostMessageW(g_state.notify, ui::kPicturePaintedMessage, 0, 0);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateWindows(HINSTANCE instance)
{
    WNDCLASSW main{};
    main.lpfnWndProc = &MainProcedure;
    main.hInstance = instance;
    main.hCursor = LoadCursor(nullptr, IDC_ARROW);
    main.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    main.lpszClassName = L"PlainGoWindow";
    RegisterClassW(&main);
    WNDCLASSW box{};
    box.lpfnWndProc = &PictureBoxProcedure;
    box.hInstance = instance;
    box.lpszClassName = L"PlainGoPicture";
    RegisterClassW(&box);

    const DWORD style = WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 481, 692};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window =
        CreateWindowExW(0, main.lpszClassName, L"Plain Go", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, box.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 16, 112, kBoxWidth, kBoxHeight, window,
                    reinterpret_cast<HMENU>(INT_PTR(kPictureBox)), instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 384, 392, 81, 28, window,
                    reinterpret_cast<HMENU>(INT_PTR(kGoButton)), instance, nullptr);
    return window;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    if (__argc < 3) return 2;
    const std::wstring pageUrl = __wargv[1];
    g_state.pageUrl.assign(pageUrl.begin(), pageUrl.end());
    g_state.notify = reinterpret_cast<HWND>(std::wcstoull(__wargv[2], nullptr, 10));
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    if (FAILED(
            CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&g_state.factory))))
        return 1;
    g_state.session = InternetOpenW(L"plain-go", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!g_state.session) return 1;

    ShowWindow(CreateWindows(instance), SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (g_state.picture) DeleteObject(g_state.picture);
    InternetCloseHandle(g_state.session);
    g_state.factory->Release();
    CoUninitialize();
    return 0;
}
