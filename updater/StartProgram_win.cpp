/*
 * Starts a program in a console of its own, waits for its end or until it is ready for input, and
 * returns its exit code, or 0 when the start fails.
 */
#include "updater/StartProgram_win.h"

namespace upgrade {

namespace {

// Owns the two handles that CreateProcess returns.
class ProcessHandles {
public:
    PROCESS_INFORMATION info{};
    ProcessHandles() = default;
    ProcessHandles(const ProcessHandles&) = delete;
    ProcessHandles& operator=(const ProcessHandles&) = delete;
    // After a failed start both handles are null and nothing is closed; closing them does not end
    // the program.
    ~ProcessHandles()
    {
        if (info.hThread) CloseHandle(info.hThread);
        if (info.hProcess) CloseHandle(info.hProcess);
    }
};

}  // namespace

DWORD StartProgram(const std::string& commandLine, bool waitForEnd, bool minimized)
{
    try {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = minimized ? SW_SHOWMINNOACTIVE : SW_SHOW;
        std::string line = commandLine;  // CreateProcessA may write into it
        ProcessHandles process;
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &process.info))
            return 0;
        if (waitForEnd)
            WaitForSingleObject(process.info.hProcess, INFINITE);
        else
            WaitForInputIdle(process.info.hProcess, INFINITE);
        // When only input idle was awaited, the program is usually still running, and the code is
        // then STILL_ACTIVE (259) rather than a real exit code.
        DWORD code = 0;
        GetExitCodeProcess(process.info.hProcess, &code);
        return code;
    } catch (...) {
        return 0;
    }
}

}  // namespace upgrade
