#include "main/retrieval/PhotoSizes.h"

#include <array>
#include <cstdint>
#include <vector>

#include "main/AsciiText.h"

namespace velorin {

namespace {

constexpr std::array<std::string_view, 19> kLettersLargestFirst = {"o", "6k", "5k", "4k", "3k", "k", "h", "l", "b", "c",
                                                                   "z", "",   "n",  "m",  "w",  "q", "s", "t", "sq"};

// How far around an address its "width" and "height" are looked for: the
// JSON object (or the HTML tag) that holds it, when it opens and closes
// within this many characters. A size's object holds a few short fields.
constexpr size_t kBesideReach = 512;

// The parts of an address that decide which photo and which size it is.
struct AddressParts {
    std::string_view scheme;  // "https:", or empty for a protocol-relative address
    std::string_view host;    // with its port, if any
    std::string_view path;    // from the "/" after the host
};

std::optional<AddressParts> SplitAddress(std::string_view address)
{
    const size_t slashes = address.find("//");
    if (slashes == std::string_view::npos) return std::nullopt;
    const size_t pathStart = address.find('/', slashes + 2);
    if (pathStart == std::string_view::npos || pathStart == slashes + 2) return std::nullopt;
    return AddressParts{address.substr(0, slashes), address.substr(slashes + 2, pathStart - slashes - 2),
                        address.substr(pathStart)};
}

// The last segment of a photo's address: its number, its secret, its size
// letter ("" for the default size) and its extension.
struct PhotoFile {
    std::string_view number;
    std::string_view letter;
    bool wellFormed = false;  // number_secret[_letter].extension, each part letters and digits
};

bool AllDigits(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (!IsAsciiDigit(c)) return false;
    return true;
}

bool AllLettersOrDigits(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (!IsAsciiDigit(c) && !IsAsciiLetter(c)) return false;
    return true;
}

PhotoFile ReadPhotoFile(std::string_view path)
{
    const std::string_view segment = path.substr(path.rfind('/') + 1);
    PhotoFile file;
    const size_t underscore = segment.find('_');
    if (underscore == std::string_view::npos || !AllDigits(segment.substr(0, underscore))) return file;
    file.number = segment.substr(0, underscore);
    const size_t dot = segment.rfind('.');
    if (dot == std::string_view::npos || dot < underscore) return file;
    const std::string_view extension = segment.substr(dot + 1);
    std::string_view rest = segment.substr(underscore + 1, dot - underscore - 1);
    const size_t second = rest.find('_');
    const std::string_view secret = rest.substr(0, second);
    if (second != std::string_view::npos) file.letter = rest.substr(second + 1);
    file.wellFormed = AllLettersOrDigits(secret) && AllLettersOrDigits(extension) && extension.size() <= 4 &&
                      (second == std::string_view::npos || AllLettersOrDigits(file.letter));
    return file;
}

// Characters an address of the picture host is made of; anything else (a
// quote, a blank, a backslash, a bracket, a query) ends it.
bool IsPathCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// The page with JSON's escaped slashes ("\/") read as slashes, so that the
// three ways of writing an address are found by one search.
std::string WithPlainSlashes(std::string_view page)
{
    std::string plain;
    plain.reserve(page.size());
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '/') continue;
        plain += page[i];
    }
    return plain;
}

// The number written after `key` in `region` as JSON ("width":2048,
// "width": "2048") or an HTML attribute (width="2048") writes it; 0 when
// there is none. A key that only ends a longer name (max-width,
// og:image:width) is not this one.
uint64_t NumberAfterKey(std::string_view region, std::string_view key)
{
    for (size_t at = region.find(key); at != std::string_view::npos; at = region.find(key, at + 1)) {
        if (at > 0) {
            const char before = region[at - 1];
            if (before != '"' && before != '\'' && before != ' ' && before != ',' && before != '{' && before != '\t' &&
                before != '\n' && before != '\r')
                continue;
        }
        size_t i = at + key.size();
        auto skip = [&](auto accept) {
            while (i < region.size() && accept(region[i])) ++i;
        };
        auto isQuote = [](char c) { return c == '"' || c == '\''; };
        auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        if (i < region.size() && isQuote(region[i])) ++i;
        skip(isBlank);
        if (i >= region.size() || (region[i] != ':' && region[i] != '=')) continue;
        ++i;
        skip(isBlank);
        if (i < region.size() && isQuote(region[i])) ++i;
        uint64_t value = 0;
        size_t digits = 0;
        // Seven digits are more than any picture's side; more is not a size.
        for (; i < region.size() && IsAsciiDigit(region[i]) && digits < 8; ++i, ++digits)
            value = value * 10 + uint64_t(region[i] - '0');
        if (digits > 0 && digits < 8) return value;
    }
    return 0;
}

// Width x height stated in the JSON object or HTML tag around [start, end)
// of the page; 0 when none is.
uint64_t StatedArea(std::string_view page, size_t start, size_t end)
{
    const size_t reachBack = start > kBesideReach ? start - kBesideReach : 0;
    size_t open = start;
    char close = 0;
    while (open > reachBack) {
        const char c = page[--open];
        if (c == '{' || c == '<') {
            close = c == '{' ? '}' : '>';
            break;
        }
        if (c == '}' || c == '>') return 0;
    }
    if (!close) return 0;
    const size_t reachForward = std::min(page.size(), end + kBesideReach);
    for (size_t i = end; i < reachForward; ++i) {
        if (page[i] == close) {
            const std::string_view region = page.substr(open, i + 1 - open);
            return NumberAfterKey(region, "width") * NumberAfterKey(region, "height");
        }
        if (page[i] == '{' || page[i] == '<') return 0;
    }
    return 0;
}

// One size of the photo, as the page lists it.
struct Size {
    std::string path;
    std::optional<int> rank;  // empty: a letter outside the list
    uint64_t area = 0;        // 0: no width and height stated beside it
};

// Whether `a` is larger than `b`, by area when both state one, else by rank.
bool Larger(const Size& a, const Size& b, bool byArea)
{
    if (byArea && a.area != b.area) return a.area > b.area;
    if (!a.rank) return false;
    return !b.rank || *a.rank < *b.rank;
}

}  // namespace

std::optional<int> SizeLetterRank(std::string_view letter)
{
    for (size_t i = 0; i < kLettersLargestFirst.size(); ++i)
        if (kLettersLargestFirst[i] == letter) return int(i);
    return std::nullopt;
}

std::string LargestSizeAddress(std::string_view pageText, std::string_view address)
{
    const std::optional<AddressParts> shown = SplitAddress(address);
    if (!shown) return {};
    const PhotoFile shownFile = ReadPhotoFile(shown->path);
    if (shownFile.number.empty()) return {};

    // The markers' own size comes first, so that a size no larger than it
    // never replaces it.
    std::vector<Size> sizes{{std::string(shown->path), SizeLetterRank(shownFile.letter), 0}};
    const std::string page = WithPlainSlashes(pageText);
    const std::string needle = "//" + std::string(shown->host) + "/";
    for (size_t at = page.find(needle); at != std::string::npos; at = page.find(needle, at + 1)) {
        const size_t pathStart = at + needle.size() - 1;
        size_t pathEnd = pathStart;
        while (pathEnd < page.size() && IsPathCharacter(page[pathEnd])) ++pathEnd;
        const std::string_view path = std::string_view(page).substr(pathStart, pathEnd - pathStart);
        const PhotoFile file = ReadPhotoFile(path);
        if (!file.wellFormed || file.number != shownFile.number) continue;
        const uint64_t area = StatedArea(page, at, pathEnd);
        Size* known = nullptr;
        for (Size& size : sizes)
            if (size.path == path) known = &size;
        if (!known) known = &sizes.emplace_back(Size{std::string(path), SizeLetterRank(file.letter), 0});
        if (!known->area) known->area = area;
    }

    bool byArea = true;
    for (const Size& size : sizes) byArea = byArea && size.area != 0;
    const Size* largest = &sizes.front();
    for (const Size& size : sizes)
        if (Larger(size, *largest, byArea)) largest = &size;
    if (largest == &sizes.front()) return {};
    return std::string(shown->scheme) + "//" + std::string(shown->host) + largest->path;
}

}  // namespace velorin
