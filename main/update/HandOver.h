// The hand-over to the updater: which file the updater installs, the command
// line it is started with, and the wait until the new program file is ready.
// Portable; the system calls go through UpdateHost.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "main/update/UpdateCheck.h"

namespace velorin {

inline constexpr char kUpdaterFileName[] = "Upgrade.exe";

// How long the hand-over waits for the new program file to be complete
// before it gives up, and how often the settling file is measured again.
constexpr std::uint32_t kReadinessBound = 60000;     // ms
constexpr std::uint32_t kSizeRecheckInterval = 100;  // ms

// The new program file beside the running program: its path with the last
// four characters (the ".exe") replaced by ".new"; a path of four characters
// or fewer stays as it is.
std::string NewProgramFileOf(const std::string& programFile);

// "FOLDER\Upgrade.exe" WINDOW "PROGRAM" followed by each of the program's own
// arguments after one blank, as received (no quotes added back).
std::string UpdaterCommandLine(const std::string& programFolder, std::uint64_t window, const std::string& programFile,
                               const std::vector<std::string>& arguments);

// Shows the restart status line, waits until the new program file is ready,
// starts the updater and asks the window to close. False, with nothing
// started, when the file is still not ready after kReadinessBound.
bool HandOverToUpdater(UpdateHost& host);

}  // namespace velorin
