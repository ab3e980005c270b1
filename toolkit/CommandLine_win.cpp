#include "toolkit/CommandLine_win.h"

#include <windows.h>

#include "toolkit/Arguments.h"
#include "toolkit/WideText_win.h"

namespace ui {

std::vector<std::string> ProgramArguments()
{
    std::vector<std::string> arguments = SplitArguments(Narrow(GetCommandLineW()));
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

std::string RunningProgramFile()
{
    // A path longer than the buffer comes back cut to its size: the buffer
    // grows until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace ui
