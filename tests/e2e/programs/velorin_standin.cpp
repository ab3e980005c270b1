// Stands in for Velorin in the updater's end-to-end tests: notes each start
// (process id, program file, command line) in standin.log beside itself,
// then shows a titled window until it is closed, as the real window would.
#include <windows.h>

#include <string>

namespace {

const char kClassName[] = "VelorinStandIn";

void NoteStart()
{
    char module[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module));
    std::string path = module;
    path = path.substr(0, path.find_last_of('\\') + 1) + "standin.log";
    const std::string line = std::to_string(GetCurrentProcessId()) + "\t" + module + "\t" + GetCommandLineA() + "\r\n";
    // Several starts may write in turn: open, append, close at once.
    HANDLE log = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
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
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int main()
{
    NoteStart();
    WNDCLASSA wc{};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, kClassName, "Velorin stand-in", WS_OVERLAPPEDWINDOW, 300, 200, 320, 200, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
