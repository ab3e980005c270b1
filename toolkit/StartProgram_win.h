// Starting a program as its own process: the updater restarting Velorin,
// Velorin handing over to the updater.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

// How long StartProgram waits for the process it started.
enum class StartWait { None, UntilInputIdle, UntilEnd };

// Starts `commandLine` (program path first, in quotes when it holds blanks)
// in a new console, at normal priority, shown normally or minimised without
// activation. Waits as asked, then returns the process's exit code
// (STILL_ACTIVE while it runs); 0 when it could not be started.
DWORD StartProgram(const std::string& commandLine, StartWait wait, bool minimized);

}  // namespace ui
