// Cuts comma-separated lists one item at a time, byte for byte.
#pragma once
#include <string>

namespace velorin {

// Token becomes what precedes the first `separator` in `text` (all of it when
// there is none) and `text` loses the token and that separator. An empty text
// gives an empty token. Nothing is trimmed: blanks stay part of the items.
void NextToken(std::string& text, char separator, std::string& token);

}  // namespace velorin
