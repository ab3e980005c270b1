// Texts that come from outside in the Windows Western code page (1252): the
// update manifest's change lines, as the release tool writes them, and the
// names stored in gzip headers. Inside the programs every text is UTF-8.
// Portable, so the table is tested natively.
#pragma once
#include <string>
#include <string_view>

namespace ui {

// Each byte as the character code page 1252 gives it, in UTF-8. The five
// bytes the code page leaves unassigned (81, 8D, 8F, 90, 9D) become the
// control characters of the same number, as the system's own conversion
// makes them.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace ui
