// Starting a program as its own process: the updater restarting Velorin,
// Velorin handing over to the updater.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

// How long StartProgram waits for the process it started.
enum class StartWait { None, UntilInputIdle, UntilEnd };

// How a start went.
struct StartOutcome {
    // The system's error code when the program could not be started, 0 when it was.
    DWORD error = 0;
    // The process's exit code once waited for; STILL_ACTIVE while it runs.
    DWORD exitCode = 0;
    bool Started() const { return error == 0; }
};

// Starts `commandLine` (UTF-8, program path first, in quotes when it holds
// blanks) in a new console, at normal priority, shown normally or minimised
// without activation, and waits as asked.
StartOutcome StartProgram(const std::string& commandLine, StartWait wait, bool minimized);

}  // namespace ui
