// Starting a program as its own process (the updater restarting Velorin,
// Velorin handing over to the updater), and handing an address to the
// program the user has for it.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

// Starts `commandLine` (UTF-8, program path first, in quotes when it holds
// blanks) in a new console, at normal priority, shown normally, and returns
// at once: 0 once the process exists, otherwise the system's error code.
// Neither caller waits for the program it starts: each closes its own
// window next, and the started program stands on its own.
DWORD StartProgram(const std::string& commandLine);

// Opens `address` (a web page, UTF-8) in the user's program for it, as the
// shell's "open" does, with `owner` as the window of any box it shows.
void OpenWithShell(HWND owner, const std::string& address);

}  // namespace ui
