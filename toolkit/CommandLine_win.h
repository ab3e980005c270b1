// The running program's own command line and file, read in one place for
// both programs.
#pragma once
#include <string>
#include <vector>

namespace ui {

// The arguments the program was started with, after its own name, split as
// the run-time library splits them (Arguments.h), in UTF-8.
std::vector<std::string> ProgramArguments();

// The full path of the running program file.
std::string RunningProgramFile();

}  // namespace ui
