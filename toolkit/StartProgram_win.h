// Starting a program as its own process, the way the updater restarts Velorin.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

// Starts `commandLine` (program path first, in quotes when it holds blanks)
// in a new console, at normal priority, shown normally or minimised without
// activation. Waits for the process to end, or else until it first waits for
// input, then returns its exit code (STILL_ACTIVE while it runs); 0 when it
// could not be started.
DWORD StartProgram(const std::string& commandLine, bool waitForEnd, bool minimized);

}  // namespace ui
