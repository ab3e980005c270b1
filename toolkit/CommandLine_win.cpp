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

}  // namespace ui
