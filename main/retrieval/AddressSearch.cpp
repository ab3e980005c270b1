#include "main/retrieval/AddressSearch.h"

#include <climits>

namespace velorin {

namespace {

constexpr char kSpaceball[] = "class=\"spaceball\"";
constexpr char kDivEnd[] = "</div>";
constexpr char kImgSrc[] = "img src=\"";
constexpr char kTagEnd[] = "\">";
constexpr char kOgImage[] = "property=\"og:image\"";
constexpr char kContent[] = "content=\"";
constexpr char kMetaEnd[] = "\" />";

int LengthOf(const char* marker)
{
    return int(std::char_traits<char>::length(marker));
}

// The characters between the first start marker and the first end marker of
// the window, both searched from the window's beginning. An end marker that
// is missing or lies before the address gives a negative count, so an empty
// address; a missing start marker leaves the address as it was.
void TakeAddress(const std::string& window, const char* startMarker, const char* endMarker, std::string& address)
{
    const int s = PosOf(startMarker, window);
    if (s == 0) return;
    const int e = PosOf(endMarker, window);
    const int from = s + LengthOf(startMarker);
    address = CopyOf(window, from, e - from);
}

void SearchLayoutA(const std::string& page, int spaceball, AddressSearchState& state)
{
    state.firstWindow = CopyOf(page, spaceball, kSearchWindow);
    const int divEnd = PosOf(kDivEnd, state.firstWindow);
    if (divEnd != 0) state.secondWindow = CopyOf(state.firstWindow, divEnd, kSearchWindow);
    TakeAddress(state.secondWindow, kImgSrc, kTagEnd, state.address);
}

void SearchLayoutB(const std::string& page, AddressSearchState& state)
{
    const int ogImage = PosOf(kOgImage, page);
    if (ogImage != 0) {
        state.firstWindow = CopyOf(page, ogImage, kSearchWindow);
        const int content = PosOf(kContent, state.firstWindow);
        if (content != 0) state.secondWindow = CopyOf(state.firstWindow, content, kSearchWindow);
    }
    TakeAddress(state.secondWindow, kContent, kMetaEnd, state.address);
}

}  // namespace

int PosOf(const std::string& needle, const std::string& text)
{
    if (needle.empty()) return 0;
    const size_t at = text.find(needle);
    // Page texts are far below INT_MAX characters (files are read whole into
    // memory); positions beyond it would not be representable anyway.
    return at == std::string::npos || at >= size_t(INT_MAX) ? 0 : int(at) + 1;
}

std::string CopyOf(const std::string& text, int start, int count)
{
    if (start < 1) start = 1;
    if (count <= 0 || size_t(start) > text.size()) return {};
    return text.substr(size_t(start) - 1, size_t(count));
}

void SearchPictureAddress(const std::string& pageText, AddressSearchState& state)
{
    const int spaceball = PosOf(kSpaceball, pageText);
    if (spaceball != 0)
        SearchLayoutA(pageText, spaceball, state);
    else
        SearchLayoutB(pageText, state);
}

}  // namespace velorin
