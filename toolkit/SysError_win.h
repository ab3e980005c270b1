// The system's description of an error code, as error messages quote it.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

// Without the trailing line break and full stop that the system adds.
std::string SysErrorMessage(DWORD code);

}  // namespace ui
