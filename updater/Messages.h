// Every text that Upgrade shows, in one place, word for word.
#pragma once
#include <cstdint>
#include <string>

#include "handover/HandOverContract.h"

namespace upgrade {

// The fourteen trailing blanks belong to the message.
inline const std::string kNotStartedByVelorin =
    "ERROR! This update program can be executed only by \" Velorin \"!              ";
inline const std::string kNotAnInteger = "'%s' is not a valid integer value";

inline std::string NewFileMissing(const std::string& programFile)
{
    return "Program " + handover::NewProgramFileOf(programFile) + " does not exist";
}
inline std::string WaitingForEnd(const std::string& programBase)
{
    return "Waiting for " + programBase + " to end";
}
// The plural stays for one second as well.
inline std::string Terminated(const std::string& programBase, int seconds)
{
    return programBase + " terminated. Waiting " + std::to_string(seconds) + " seconds";
}
inline const std::string kLoadingPleaseWait = "LOADING...  Please wait";
inline const std::string kLoading = " Loading";
inline std::string WaitingForMarker(const std::string& programFile)
{
    return "Waiting for " + handover::WaitMarkerOf(programFile) + " to disapear";
}
inline const std::string kRenameFailed = "Error renaming the file, Waiting more...";
inline std::string DeleteFailed(std::uint32_t code, const std::string& programFile)
{
    return "Error " + std::to_string(code) + " deleting file " + programFile;
}
inline std::string StartFailed(std::uint32_t code, const std::string& programFile)
{
    return "Error " + std::to_string(code) + " starting " + programFile;
}

}  // namespace upgrade
