// Reading Upgrade's command line: the integer conversion of the run-time
// library and the names derived from the program path (the splitting into
// arguments is shared with Velorin, in toolkit/Arguments.h). Portable, so the
// rules are tested natively.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace upgrade {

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

}  // namespace upgrade
