// The one conversion between the programs' texts and the system's. Inside
// both programs every name and text is UTF-8 in a std::string; the system's
// wide ("W") calls take UTF-16, so each call converts at the boundary with
// this pair and nowhere else. No code page is ever involved: a folder named
// in any script keeps every character on its way in and out.
#pragma once
#include <string>
#include <string_view>

namespace ui {

// UTF-8 to UTF-16. A byte that is not part of valid UTF-8 becomes U+FFFD,
// so a malformed text can never turn into a separator or any other
// character it did not hold.
std::wstring Widen(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);

}  // namespace ui
