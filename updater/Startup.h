// What Upgrade learns from its command line at start:
//   Upgrade.exe WINDOW PROGRAM [EXTRA ...]
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "handover/HandOverContract.h"

namespace upgrade {

struct StartupArgs {
    // Not empty when the updater must not go on: the message to show before it ends.
    std::string error;
    handover::WindowValue WatchedWindow = 0;
    std::string ProgramFile;
    std::string ProgramBase;
    std::string ExtraArgs;
};

// `arguments` are those after the program name. `fileExists` answers for the
// ".new" file, the one thing looked for on disk at start.
StartupArgs ReadStartupArgs(const std::vector<std::string>& arguments,
                            const std::function<bool(const std::string&)>& fileExists);

}  // namespace upgrade
