/*
 * Drives a program from outside its process: starts and ends it, finds its windows by process and
 * class and its controls by id, and works them with window messages. Texts, ticks and selections
 * are asked for with a time limit, so a hung program cannot hold a test for ever. Clicks and key
 * presses are posted, so the caller goes on before they are handled and has to wait with Sync,
 * WaitUntil or WaitForMessageBox before reading a result. Pixels, icons and screenshots come off
 * the screen itself.
 */
#include "driver/Driver_win.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

// ---- Files ------------------------------------------------------------------

std::string BuildFolder()
{
    return HostPath(VELORIN_BIN_DIR) + "\\";
}

std::string Quote(const std::string& path)
{
    std::string quoted(1, '"');
    quoted.append(path).push_back('"');
    return quoted;
}

// An empty as keeps the program's own name. A file already there is replaced, and a failed copy
// throws.
std::string TempFolder::CopyProgram(const std::string& name, const std::string& as) const
{
    const std::string target = Path() + (as.empty() ? name : as);
    // Velorin.exe is the test build that asks the loopback update server
    // (see UpdateServer_win.h) rather than the publisher's.
    const std::string source =
        name == "Velorin.exe" ? HostPath(VELORIN_TEST_PROGRAMS_DIR) + "\\current\\" + name : BuildFolder() + name;
    if (!CopyFileW(testsupport::Wide(source).c_str(), testsupport::Wide(target).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + name);
    return target;
}

// ---- Processes ----------------------------------------------------------------

Process Process::Start(const std::string& commandLine, const std::string& folder)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line it is given, so it gets a buffer of its own.
    std::wstring line = testsupport::Wide(commandLine);
    const std::wstring in = testsupport::Wide(folder);
    // An empty folder is passed as null: the new process then starts in the caller's current
    // folder.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : in.c_str(), &startup, &info))
        throw std::runtime_error("cannot start " + commandLine);
    CloseHandle(info.hThread);
    Process process;
    process.handle_ = info.hProcess;
    process.id_ = info.dwProcessId;
    return process;
}

// Ownership moves with the handle: left in place, it would make the destructor of other kill the
// process just handed over.
Process::Process(Process&& other) noexcept : handle_(other.handle_), id_(other.id_)
{
    other.handle_ = nullptr;
    other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        Kill();
        if (handle_) CloseHandle(handle_);
        handle_ = other.handle_;
        id_ = other.id_;
        other.handle_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

// Ends a process that is still running, so a test left by an exception does not leave its program
// behind.
Process::~Process()
{
    Kill();
    if (handle_) CloseHandle(handle_);
}

bool Process::Running() const
{
    return handle_ && WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT;
}

// False for an empty object or when the time runs out; code is then left untouched. It may be
// null.
bool Process::WaitExit(DWORD milliseconds, DWORD* code) const
{
    if (!handle_ || WaitForSingleObject(handle_, milliseconds) != WAIT_OBJECT_0) return false;
    if (code) GetExitCodeProcess(handle_, code);
    return true;
}

void Process::Kill()
{
    if (Running()) {
        TerminateProcess(handle_, 1);
        // TerminateProcess returns before the process is gone. The wait gives it up to five
        // seconds to end and let go of its files.
        WaitForSingleObject(handle_, 5000);
    }
}

MemoryFigures MemoryOf(DWORD processId)
{
    MemoryFigures figures;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return figures;
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
        figures.peakCommit = counters.PeakPagefileUsage;
        figures.peakWorkingSet = counters.PeakWorkingSetSize;
    }
    MEMORY_BASIC_INFORMATION region{};
    // Walks the address space from 0, region by region: the base and size in each answer give the
    // next address to ask about. A region at 0x10000 of size 0x5000 leads to 0x15000. The loop
    // also ends when a query fails.
    for (uintptr_t at = 0; VirtualQueryEx(process, reinterpret_cast<void*>(at), &region, sizeof(region));) {
        if (region.State == MEM_FREE)
            figures.largestFreeBlock = std::max<size_t>(figures.largestFreeBlock, region.RegionSize);
        const uintptr_t next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;  // the top of the address space
        at = next;
    }
    CloseHandle(process);
    return figures;
}

// The name is the program file's, without path, and case does not matter. A failed snapshot gives
// an empty list, just as no match does.
std::vector<DWORD> ProcessesNamed(const std::string& exeName)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    const std::wstring wanted = testsupport::Wide(exeName);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, wanted.c_str()) == 0) ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

void KillProcess(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId);
    if (!process) return;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

// ---- Windows and controls -------------------------------------------------------

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        // Asked before the clock is read, so the condition is tried once even with 0 milliseconds,
        // and again after the last sleep.
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
}

namespace {

struct WindowSearch {
    DWORD processId;
    std::string className;
    bool visibleOnly;
    std::vector<HWND> found;
};

// Collects the windows that pass the filters in WindowSearch. It returns TRUE even after a match,
// as FALSE would end the enumeration before later ones.
BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != search->processId) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    if (search->className == testsupport::Utf8(name)) search->found.push_back(hwnd);
    return TRUE;
}

struct ControlSearch {
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<ControlSearch*>(param);
    if (GetDlgCtrlID(hwnd) == search->id) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Leaves out the inner windows of a combo box, such as its edit field, which Windows makes itself.
// An id used twice is counted twice.
BOOL CALLBACK CollectChildId(HWND hwnd, LPARAM param)
{
    wchar_t parentClass[64] = {};
    GetClassNameW(GetParent(hwnd), parentClass, 64);
    if (lstrcmpiW(parentClass, L"ComboBox") != 0)
        reinterpret_cast<std::multiset<int>*>(param)->insert(GetDlgCtrlID(hwnd));
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD processId, const std::string& className, bool visibleOnly)
{
    WindowSearch search{processId, className, visibleOnly, {}};
    EnumWindows(&FindTopLevel, LPARAM(&search));
    return search.found;
}

HWND FindWindowOf(DWORD processId, const std::string& className, bool visibleOnly)
{
    const std::vector<HWND> found = WindowsOf(processId, className, visibleOnly);
    return found.empty() ? nullptr : found.front();
}

HWND WaitForWindow(DWORD processId, const std::string& className, DWORD milliseconds)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindWindowOf(processId, className, true)) != nullptr; }, milliseconds);
    return found;
}

// EnumChildWindows goes down through all levels, so a control inside a panel is found from the
// top-level window too. Null means that none has the id.
HWND Control(HWND topLevel, int id)
{
    ControlSearch search{id, nullptr};
    EnumChildWindows(topLevel, &FindChild, LPARAM(&search));
    return search.found;
}

std::multiset<int> ControlIdsIn(HWND topLevel)
{
    std::multiset<int> ids;
    EnumChildWindows(topLevel, &CollectChildId, LPARAM(&ids));
    return ids;
}

// Sends WM_GETTEXT because GetWindowTextW does not read a control's text in another process. A
// window that does not answer gives an empty string.
std::string Text(HWND window)
{
    // The program may change the text between the two questions: a text that
    // filled the buffer is read again with room for a longer one, so a
    // longer new text is never read cut to the old one's length.
    for (DWORD_PTR room = 0;;) {
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
        // A length of 10 gives room for 74 characters, closing null included. If 73 come back the
        // buffer was full, and the next round has room for at least 138.
        room = std::max(room, length) + 64;
        std::wstring text(room, L'\0');
        DWORD_PTR got = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()), SMTO_ABORTIFHUNG, 5000, &got);
        if (got + 1 < room) {
            text.resize(got);
            return testsupport::Utf8(text);
        }
    }
}

bool Enabled(HWND window)
{
    return IsWindowEnabled(window) != FALSE;
}

bool Visible(HWND window)
{
    return IsWindowVisible(window) != FALSE;
}

void SetText(HWND edit, const std::string& text)
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, LPARAM(testsupport::Wide(text).c_str()), SMTO_ABORTIFHUNG, 10000,
                        &ignored);
}

// Posts to the parent what a pressed button would tell it. As nothing waits for the handler, one
// that opens a modal box does not hold up the caller.
void Click(HWND button)
{
    if (!IsWindowEnabled(button)) throw std::runtime_error("clicked a disabled button");
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), LPARAM(button));
}

void Tick(HWND checkBox)
{
    if (!IsWindowEnabled(checkBox)) throw std::runtime_error("ticked a disabled check box");
    // The box's own click: it changes its state, then tells its parent.
    PostMessageW(checkBox, BM_CLICK, 0, 0);
}

bool Checked(HWND checkBox)
{
    DWORD_PTR state = 0;
    SendMessageTimeoutW(checkBox, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    return state == BST_CHECKED;
}

void SelectItem(HWND comboBox, int index)
{
    DWORD_PTR ignored = 0;
    // CB_SETCURSEL changes the selection without telling the parent, so the notification has to
    // follow separately.
    SendMessageTimeoutW(comboBox, CB_SETCURSEL, WPARAM(index), 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    // Sent, as the box itself sends it, without waiting for its handling: a
    // later Sync is handled after it, whereas a posted notification could
    // still be in the queue when the program answers the Sync's message.
    SendNotifyMessageW(GetParent(comboBox), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(comboBox), CBN_SELCHANGE),
                       LPARAM(comboBox));
}

int SelectedItem(HWND comboBox)
{
    DWORD_PTR index = 0;
    SendMessageTimeoutW(comboBox, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &index);
    // No selection is CB_ERR, and the cast to the signed LRESULT brings it out as -1.
    return int(LRESULT(index));
}

void TypeInto(HWND comboBox, const std::string& text)
{
    HWND edit = FindWindowExW(comboBox, nullptr, L"Edit", nullptr);
    if (!edit) throw std::runtime_error("combo box has no edit field");
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, LPARAM(L""), SMTO_ABORTIFHUNG, 5000, &ignored);
    // Each character arrives as a typed one would, so the edit field reacts to every step and not
    // just to the finished text.
    for (wchar_t c : testsupport::Wide(text)) {
        SendMessageTimeoutW(edit, WM_CHAR, WPARAM(c), 1, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
}

void PressKey(HWND window, UINT virtualKey)
{
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The lParam is laid out as for a real key: repeat count 1 in the low bits, the scan code from
    // bit 16. The release adds bit 30 (was down) and bit 31 (goes up).
    PostMessageW(window, WM_KEYDOWN, virtualKey, LPARAM(1 | (scan << 16)));
    PostMessageW(window, WM_KEYUP, virtualKey, LPARAM(1 | (scan << 16) | (1u << 30) | (1u << 31)));
}

void PressKeyIn(HWND topLevel, UINT virtualKey)
{
    if (const HWND focus = FocusOf(topLevel)) {
        PressKey(focus, virtualKey);
        return;
    }
    // With no focus in the thread, Windows gives keys to the active window as system key messages;
    // this does the same.
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    PostMessageW(topLevel, WM_SYSKEYDOWN, virtualKey, LPARAM(1 | (scan << 16)));
    PostMessageW(topLevel, WM_SYSKEYUP, virtualKey, LPARAM(1 | (scan << 16) | (1u << 30) | (1u << 31)));
}

// GetFocus knows only the calling thread's focus, so the thread that owns the window is asked
// about. Null also stands for a failed query.
HWND FocusOf(HWND topLevel)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(topLevel, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

void Close(HWND topLevel)
{
    PostMessageW(topLevel, WM_CLOSE, 0, 0);
}

// Takes client coordinates but reads the screen, so a window lying on top gives its own colour
// instead.
COLORREF PixelAt(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    HDC screen = GetDC(nullptr);
    const COLORREF color = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return color;
}

// WM_NULL does nothing in the program. Its answer shows that the window's thread is handling
// messages again and has dealt with those this thread sent before; posted ones may still be
// waiting.
void Sync(HWND window)
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

// ---- Message boxes -----------------------------------------------------------------

namespace {

struct BoxParts {
    std::string text;
    std::vector<int> buttons;
    HWND iconControl = nullptr;
};

// Sorts the children by class and id: visible buttons by their ids, the static with id 0xFFFF as
// the message, another visible static of icon style as the icon.
BOOL CALLBACK CollectBoxParts(HWND child, LPARAM param)
{
    auto* parts = reinterpret_cast<BoxParts*>(param);
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    const int id = GetDlgCtrlID(child);
    if (lstrcmpiW(name, L"Button") == 0) {
        if (IsWindowVisible(child)) parts->buttons.push_back(id);
    } else if (lstrcmpiW(name, L"Static") == 0) {
        if (id == 0xFFFF) {
            parts->text = Text(child);
        } else if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) {
            // A box without icon may still hold an empty icon control.
            DWORD_PTR icon = 0;
            SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
            if (icon) parts->iconControl = child;
        }
    }
    return TRUE;
}

// Pixels of a screen area, as 32-bit values.
std::vector<DWORD> Grab(HDC source, int x, int y, int w, int h)
{
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows run from the top down, so pixel (x, y) is at y * w + x.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
    // GDI may still hold the copy in its batch, and the bits are read directly, so it must be
    // carried out first.
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + size_t(w) * h);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

// Icon handles are not shared between processes here, so the box's icon is
// recognised by its look: the system icon whose drawing matches the screen.
std::string IconName(HWND iconControl)
{
    if (!iconControl) return "";
    RECT r;
    GetWindowRect(iconControl, &r);
    const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    HDC screen = GetDC(nullptr);
    const std::vector<DWORD> shown = Grab(screen, r.left, r.top, w, h);
    // The corner pixel is taken as the box's background. Each known icon is drawn on that colour,
    // so its transparent parts match the screen too.
    const COLORREF background = GetPixel(screen, r.left, r.top);
    ReleaseDC(nullptr, screen);

    const struct {
        LPCWSTR id;
        const char* name;
    } known[] = {
        {IDI_HAND, "error"}, {IDI_QUESTION, "question"}, {IDI_EXCLAMATION, "warning"}, {IDI_ASTERISK, "information"}};
    std::string best = "other";
    size_t bestMatches = 0;
    for (const auto& k : known) {
        HDC dc = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = SelectObject(memory, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, LoadIconW(nullptr, k.id), w, h, 0, nullptr, DI_NORMAL);
        const std::vector<DWORD> drawn = Grab(memory, 0, 0, w, h);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, dc);
        size_t matches = 0;
        // The top byte carries no colour and may differ, so it is masked off.
        for (size_t i = 0; i < shown.size(); ++i) matches += (shown[i] & 0xFFFFFF) == (drawn[i] & 0xFFFFFF);
        // Nine tenths of the pixels must match, and more than for an earlier icon: of 32 x 32 =
        // 1024 pixels, 922 are enough, 921 are not.
        if (matches > bestMatches && matches * 10 >= shown.size() * 9) {
            bestMatches = matches;
            best = k.name;
        }
    }
    return best;
}

}  // namespace

// Returns nothing if no box shows in time. Once one has, reading it takes up to five seconds more,
// and the last reading is returned even if it never settled.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, DWORD milliseconds)
{
    HWND box = WaitForWindow(processId, "#32770", milliseconds);
    if (!box) return std::nullopt;
    // Let the box finish laying out its controls, take its caption and paint
    // its icon (which is told by its pixels): on a slow machine the window
    // shows a while before all of that is done.
    // What is read is taken once it has stayed the same for a moment: a box
    // read half-made (its icon not yet set) must not pass for a box without
    // icon on a busy machine.
    MessageBoxInfo info;
    info.window = box;
    DWORD unchangedSince = GetTickCount();
    WaitUntil(
        [&] {
            if (!Control(box, 0xFFFF)) return false;
            BoxParts parts;
            EnumChildWindows(box, &CollectBoxParts, LPARAM(&parts));
            const MessageBoxInfo read{box, Text(box), parts.text, parts.buttons, IconName(parts.iconControl)};
            // A difference in any part stores the new reading and starts the 300 milliseconds
            // again: an icon first seen after 100 gives a result after 400 at the soonest.
            if (read.title != info.title || read.text != info.text || read.buttons != info.buttons ||
                read.icon != info.icon) {
                info = read;
                unchangedSince = GetTickCount();
                return false;
            }
            // An empty title or an icon that matches no known one is taken for a box still being
            // made, so the reading goes on.
            return !info.title.empty() && info.icon != "other" && GetTickCount() - unchangedSince >= 300;
        },
        5000);
    return info;
}

// Waits up to five seconds for the box to go or hide, so that a WaitForMessageBox called next does
// not find the same box again.
void Answer(const MessageBoxInfo& box, int buttonId)
{
    HWND button = Control(box.window, buttonId);
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), LPARAM(button));
    WaitUntil([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); }, 5000);
}

// ---- Screenshots ------------------------------------------------------------------------

ScreenPixels ClientAreaOnScreen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    ScreenPixels area;
    area.width = client.right;
    area.height = client.bottom;
    HDC screen = GetDC(nullptr);
    area.pixels = Grab(screen, origin.x, origin.y, area.width, area.height);
    ReleaseDC(nullptr, screen);
    return area;
}

// Copies the window, frame included, as the screen shows it, with whatever covers it. A window
// without area gives false and no file.
bool SaveScreenshot(HWND window, const std::string& path)
{
    RECT r;
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    // GetDIBits needs the bitmap not to be selected into a device context.
    SelectObject(memory, old);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Rows in a bitmap file are padded to a multiple of four bytes: 481 pixels take 1443 bytes, so
    // the stride is 1444.
    const int stride = ((w * 3 + 3) / 4) * 4;
    std::string pixels(size_t(stride) * size_t(h), '\0');
    GetDIBits(memory, bitmap, 0, UINT(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes, as 24-bit pixels need no
    // colour table.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = DWORD(file.bfOffBits + pixels.size());
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes += pixels;
    WriteWholeFile(path, bytes);
    return true;
}

}  // namespace e2e
