// The page text that the address search works on, made from a page file's bytes.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// Takes the bytes up to (not including) the first NUL and writes every line
// break (CR LF, a lone CR or a lone LF) as CR LF. The search windows count
// characters of this text, so a page saved with LF breaks counts two per break.
std::string PageTextFromBytes(std::string_view bytes);

}  // namespace velorin
