#include "toolkit/StartProgram_win.h"

// after windows.h, which it needs
#include <shellapi.h>

#include "toolkit/Handles_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

DWORD StartProgram(const std::string& commandLine)
{
    try {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOW;
        std::wstring line = Widen(commandLine);  // CreateProcessW may write into it
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &info)) {
            const DWORD error = GetLastError();
            // An empty line fails without a code on some systems.
            return error != 0 ? error : DWORD(ERROR_INVALID_PARAMETER);
        }
        // Held only to be closed: nothing here follows the started process.
        const KernelHandle process(info.hProcess);
        const KernelHandle thread(info.hThread);
        return 0;
    } catch (const std::exception&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

void OpenWithShell(HWND owner, const std::string& address)
{
    ShellExecuteW(owner, nullptr, Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace ui
