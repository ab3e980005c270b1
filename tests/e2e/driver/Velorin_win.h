// Starting Velorin in a program folder of its own and waiting for its window.
#pragma once
#include "driver/Driver_win.h"

namespace e2e {

struct RunningVelorin {
    Process process;
    HWND window = nullptr;
    HWND operator[](int controlId) const { return Control(window, controlId); }
};

// Copies Velorin.exe into `folder` (unless already there), starts it and
// waits until its main window is on screen and idle. Unless told otherwise
// it also waits for the update check that every start runs: the update
// server of the test process (started when missing) tells whichever release
// it publishes, "up to date" unless a test published another one.
// `programName` is the name the program file has in the folder.
RunningVelorin StartVelorin(const TempFolder& folder, const std::string& arguments = "", bool waitForUpdateCheck = true,
                            const std::string& programName = "Velorin.exe");

}  // namespace e2e
