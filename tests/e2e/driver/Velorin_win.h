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
// waits until its main window is on screen and idle.
RunningVelorin StartVelorin(const TempFolder& folder, const std::string& arguments = "");

}  // namespace e2e
