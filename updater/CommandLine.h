// Reading Upgrade's command line: the integer conversion of the run-time
// library (the splitting into arguments is shared with Velorin, in
// toolkit/Arguments.h; the names derived from the program path are the
// hand-over contract's, handover/HandOverContract.h). Portable, so the rules
// are tested natively.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace upgrade {

// Signed 32-bit decimal, or hexadecimal after "$"; leading blanks and a sign
// allowed, nothing after the digits. Values from "$80000000" to "$FFFFFFFF"
// wrap to negative numbers, as for any 32-bit value written in hexadecimal.
std::optional<std::int32_t> ParseInteger(const std::string& text);

}  // namespace upgrade
