// Splitting a command line into its arguments the way the run-time library
// of both programs does, and joining arguments back for a program that is
// started with them. Portable, so the rules are tested natively.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace ui {

// Splits a whole command line into its arguments, the program name first.
// Blanks and control characters separate arguments; a double-quoted stretch
// belongs to the argument it stands in, quotes removed; a backslash is an
// ordinary character; empty quote pairs between arguments give no argument.
std::vector<std::string> SplitArguments(const std::string& commandLine);

// Each argument from `first` on preceded by one blank, joined as they are (no
// quotes added back).
std::string JoinExtraArgs(const std::vector<std::string>& arguments, size_t first);

}  // namespace ui
