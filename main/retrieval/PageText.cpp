/*
 * Turns a page's raw bytes into search text in one forward pass, copying all but line breaks
 * unchanged.
 */
#include "main/retrieval/PageText.h"

namespace velorin {

std::string PageTextFromBytes(std::string_view bytes)
{
    const size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 32);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            text += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise add a second break.
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace velorin
