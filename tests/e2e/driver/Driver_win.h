// End-to-end driver: starts the real programs in a fresh program folder and
// works their windows from outside, through window messages, as a user would.
#pragma once
// winsock2.h must come before windows.h (the HTTP server needs it).
#include <winsock2.h>
// after winsock2.h
#include <windows.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/ScratchFolder_win.h"

namespace e2e {

// ---- Files ------------------------------------------------------------------

using testsupport::AnsiCodePageLoses;
using testsupport::FileExists;
using testsupport::HostPath;
using testsupport::MakeFolder;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

// Where the programs under test were built (Windows path, trailing backslash).
std::string BuildFolder();
// The path in double quotes, as a command line needs it when it holds blanks.
std::string Quote(const std::string& path);

// A fresh program folder for one test, removed with everything in it at the
// end; `name` gives it a name of its own (see ScratchFolder).
class TempFolder : public testsupport::ScratchFolder {
public:
    explicit TempFolder(const std::string& name = "") : ScratchFolder("e2e", name) {}
    // Copies a file of the build folder (Velorin.exe, Upgrade.exe, a test program) into this folder.
    std::string CopyProgram(const std::string& name, const std::string& as = "") const;
};

// ---- Processes ----------------------------------------------------------------

// A started process, ended (by process id) when the object goes if still running.
class Process {
public:
    Process() = default;
    // `commandLine` is passed as is; the program runs in `folder`.
    static Process Start(const std::string& commandLine, const std::string& folder);
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    DWORD Id() const { return id_; }
    bool Running() const;
    // True when the process ended within the time; its exit code goes to `code`.
    bool WaitExit(DWORD milliseconds, DWORD* code = nullptr) const;
    void Kill();

private:
    HANDLE handle_ = nullptr;
    DWORD id_ = 0;
};

// What a process's memory looks like from outside: its peak commit charge
// and peak working set (as the system, or Wine, counts them) and the largest
// free block of its address space, which bounds the largest allocation it
// can still make.
struct MemoryFigures {
    size_t peakCommit = 0;
    size_t peakWorkingSet = 0;
    size_t largestFreeBlock = 0;
};
MemoryFigures MemoryOf(DWORD processId);

// Process ids of running processes whose program file name is `exeName`.
std::vector<DWORD> ProcessesNamed(const std::string& exeName);
void KillProcess(DWORD processId);

// ---- Windows and controls -------------------------------------------------------

// How long a test waits, at most, for what a working program does in a
// moment: a window to appear, a box, a Go to end. It only bounds a failure:
// a passing test waits no longer than the program takes, and a busy or
// emulated machine may take many times what an idle one does.
constexpr DWORD kPatience = 60000;

// Polls `condition` every 20 ms until it holds or the time runs out.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);

// A visible top-level window of that process and class.
HWND WaitForWindow(DWORD processId, const std::string& className, DWORD milliseconds = kPatience);
// Any top-level window (visible or not) of that process and class, right now.
HWND FindWindowOf(DWORD processId, const std::string& className, bool visibleOnly);
// Every such window, front to back.
std::vector<HWND> WindowsOf(DWORD processId, const std::string& className, bool visibleOnly);
// A control, at any depth, by its identifier.
HWND Control(HWND topLevel, int id);
// The identifiers of every control inside the window, at any depth, each as
// often as it occurs. The windows a combo box is made of belong to it, not to
// the window.
std::multiset<int> ControlIdsIn(HWND topLevel);
std::string Text(HWND window);
bool Enabled(HWND window);
// Visible on screen: the window and all its parents are visible.
bool Visible(HWND window);
// Sets an edit's text as a paste would (the change notification follows).
void SetText(HWND edit, const std::string& text);
// Clicks an enabled button (posted, so a modal box it opens does not block us).
void Click(HWND button);
// Ticks or unticks a check box as a click on it does (posted).
void Tick(HWND checkBox);
bool Checked(HWND checkBox);
// Selects an item of a combo box as the user would, with the change
// notification; a Sync after it returns once the program has handled it.
void SelectItem(HWND comboBox, int index);
int SelectedItem(HWND comboBox);
// Types text into the edit field of an editable combo box, character by character.
void TypeInto(HWND comboBox, const std::string& text);
// Posts WM_CLOSE to the window, as the close button does.
void Close(HWND topLevel);
// A key pressed and let go while `window` has the focus, as the keyboard
// sends it: the program's message loop sees it as any typed key.
void PressKey(HWND window, UINT virtualKey);
// A key pressed and let go in the window `topLevel`, delivered as the system
// delivers it: to the control that has the keyboard focus, or, while none
// has it (a disabled control loses it), to the window itself as a system key.
void PressKeyIn(HWND topLevel, UINT virtualKey);
// The control that has the keyboard focus on the thread of `topLevel`.
HWND FocusOf(HWND topLevel);
// Colour of a pixel of the window's client area as it is on screen.
COLORREF PixelAt(HWND window, int x, int y);
// The window's whole client area as it is on screen, rows top to bottom,
// each pixel 0x00RRGGBB.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};
ScreenPixels ClientAreaOnScreen(HWND window);
// Waits until the program has handled everything sent so far.
void Sync(HWND window);

// ---- Message boxes -----------------------------------------------------------------

struct MessageBoxInfo {
    HWND window = nullptr;
    std::string title;
    std::string text;
    std::vector<int> buttons;  // IDOK, IDYES, IDNO, ...
    std::string icon;          // "error", "question", "warning", "information" or "" (none)
};

// A message box (dialog) of that process, once it is on screen.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, DWORD milliseconds = kPatience);
// Presses the box's button with that identifier.
void Answer(const MessageBoxInfo& box, int buttonId);

// ---- Screenshots ------------------------------------------------------------------------

// Saves the window's screen area as a 24-bit BMP file.
bool SaveScreenshot(HWND window, const std::string& path);

}  // namespace e2e
