// Reading Upgrade's command line: the argument splitting and the integer
// conversion of the run-time library, and the names derived from the
// program path. Portable, so the rules are tested natively.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace upgrade {

// Splits a whole command line into its arguments, the program name first.
// Blanks and control characters separate arguments; a double-quoted stretch
// belongs to the argument it stands in, quotes removed; a backslash is an
// ordinary character; empty quote pairs between arguments give no argument.
std::vector<std::string> SplitArguments(const std::string& commandLine);

// Signed 32-bit decimal, or hexadecimal after "$"; leading blanks and a sign
// allowed, nothing after the digits. Values from "$80000000" to "$FFFFFFFF"
// wrap to negative numbers, as for any 32-bit value written in hexadecimal.
std::optional<std::int32_t> ParseInteger(const std::string& text);

// The extension from the last dot of the last path component, dot included;
// empty when the name has none.
std::string ExtractFileExt(const std::string& path);

// The path without a ".exe" or ".prg" extension (any letter case); any other
// path unchanged. The new program file is this base + ".new".
std::string ProgramBaseOf(const std::string& programFile);

// Each argument preceded by one blank, joined as they are (no quotes added).
std::string JoinExtraArgs(const std::vector<std::string>& arguments, size_t first);

}  // namespace upgrade
