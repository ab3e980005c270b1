// Stands in for Velorin in the updater's end-to-end tests: notes each start
// (process id, program file, command line, in UTF-8) in standin.log beside
// itself, then shows a titled window until it is closed, as the real window
// would.
#include <windows.h>

#include <string>

namespace {

const wchar_t kClassName[] = L"VelorinStandIn";

std::string Utf8(const std::wstring& wide)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

void NoteStart()
{
    wchar_t module[32768] = {};
    GetModuleFileNameW(nullptr, module, 32768);
    std::wstring path = module;
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"standin.log";
    const std::string line =
        std::to_string(GetCurrentProcessId()) + "\t" + Utf8(module) + "\t" + Utf8(GetCommandLineW()) + "\r\n";
    // Several starts may write in turn: open, append, close at once.
    HANDLE log = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(log, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(log);
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int main()
{
    NoteStart();
    WNDCLASSW wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, kClassName, L"Velorin stand-in", WS_OVERLAPPEDWINDOW, 300, 200, 320, 200, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
