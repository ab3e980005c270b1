#include "toolkit/StartProgram_win.h"

#include "toolkit/Handles_win.h"

namespace ui {

DWORD StartProgram(const std::string& commandLine, StartWait wait, bool minimized)
{
    try {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = minimized ? SW_SHOWMINNOACTIVE : SW_SHOW;
        std::string line = commandLine;  // CreateProcessA may write into it
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS | CREATE_NEW_CONSOLE,
                            nullptr, nullptr, &startup, &info))
            return 0;
        const KernelHandle process(info.hProcess);
        const KernelHandle thread(info.hThread);
        if (wait == StartWait::UntilEnd)
            WaitForSingleObject(process.Get(), INFINITE);
        else if (wait == StartWait::UntilInputIdle)
            WaitForInputIdle(process.Get(), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.Get(), &code);
        return code;
    } catch (...) {
        return 0;
    }
}

}  // namespace ui
