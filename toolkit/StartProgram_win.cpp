#include "toolkit/StartProgram_win.h"

#include "toolkit/Handles_win.h"
#include "toolkit/WideText_win.h"

namespace ui {

StartOutcome StartProgram(const std::string& commandLine, StartWait wait, bool minimized)
{
    StartOutcome outcome;
    try {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = minimized ? SW_SHOWMINNOACTIVE : SW_SHOW;
        std::wstring line = Widen(commandLine);  // CreateProcessW may write into it
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &info)) {
            outcome.error = GetLastError();
            // An empty line fails without a code on some systems.
            if (outcome.error == 0) outcome.error = ERROR_INVALID_PARAMETER;
            return outcome;
        }
        const KernelHandle process(info.hProcess);
        const KernelHandle thread(info.hThread);
        if (wait == StartWait::UntilEnd)
            WaitForSingleObject(process.Get(), INFINITE);
        else if (wait == StartWait::UntilInputIdle)
            WaitForInputIdle(process.Get(), INFINITE);
        GetExitCodeProcess(process.Get(), &outcome.exitCode);
        return outcome;
    } catch (const std::exception&) {
        outcome.error = ERROR_NOT_ENOUGH_MEMORY;
        return outcome;
    }
}

}  // namespace ui
