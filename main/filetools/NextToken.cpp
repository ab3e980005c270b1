/*
 * Cuts in place: "a,,b" gives "a" and leaves ",b".
 */
#include "main/filetools/NextToken.h"

namespace velorin {

void NextToken(std::string& text, char separator, std::string& token)
{
    const size_t cut = text.find(separator);
    if (cut == std::string::npos) {
        token = std::move(text);
        // A moved-from string holds unspecified content, so it is emptied explicitly.
        text.clear();
        return;
    }
    token = text.substr(0, cut);
    text.erase(0, cut + 1);
}

}  // namespace velorin
