#include "handover/HandOverContract.h"

#include "toolkit/Arguments.h"

namespace handover {

std::string ProgramBaseOf(const std::string& programFile)
{
    const size_t nameStart = programFile.find_last_of("\\/:") + 1;  // 0 when there is no folder
    const size_t dot = programFile.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) return programFile;
    // Dots that begin the name are part of it, as ".exe" or "..exe" are names.
    if (programFile.find_first_not_of('.', nameStart) > dot) return programFile;
    return programFile.substr(0, dot);
}

std::string NewProgramFileOf(const std::string& programFile)
{
    return ProgramBaseOf(programFile) + ".new";
}

std::string WaitMarkerOf(const std::string& programFile)
{
    return ProgramBaseOf(programFile) + ".wait";
}

std::string SetAsideFileOf(const std::string& programFile)
{
    return programFile + ".old";
}

std::string UpdaterCommandLine(const std::string& programFolder, WindowValue window, const std::string& programFile,
                               const std::vector<std::string>& arguments)
{
    return "\"" + programFolder + kUpdaterFileName + "\" " + std::to_string(window) + " \"" + programFile + "\"" +
           ui::JoinExtraArgs(arguments, 0);
}

std::string RestartCommandLine(const std::string& programFile, const std::string& extraArguments)
{
    return "\"" + programFile + "\"" + extraArguments;
}

}  // namespace handover
