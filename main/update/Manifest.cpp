/*
 * Turns the manifest's bytes into a Manifest and judges the strings it then holds. ReadManifest
 * makes one pass over the lines and stores the values as text, without checking them. Each
 * judgement is made later, by the parsing and matching functions below, which answer malformed
 * text with false or nullopt instead of throwing. Nothing is kept between calls, so they can be
 * used in any order.
 */
#include "main/update/Manifest.h"

#include <algorithm>
#include <iterator>

#include "main/AsciiText.h"
#include "toolkit/Windows1252.h"

namespace velorin {

namespace {

// Calls `visit` with each line of the text, up to its first NUL.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
        // Takes CR LF as one line end; otherwise "a\r\nb" would also yield an empty line between
        // "a" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// The values, in one table so the first occurrence of each is taken in a
// single pass over the lines.
struct Key {
    const char* name;
    // A pointer to member, so that one loop can fill a different field for each key.
    std::string Manifest::*field;
};

constexpr Key kValueKeys[] = {
    {"versionexe", &Manifest::version},     {"gz", &Manifest::archiveAddress},
    {"nomgz", &Manifest::archiveName},      {"TailleFichierGZ", &Manifest::archiveSize},
    {"nomnew", &Manifest::newFileName},     {"TailleFichier", &Manifest::newFileSize},
    {"sha256gz", &Manifest::archiveDigest},
};

// The first line's key has no number: 1 gives "FRraison", 3 gives "FRraison3". The suffix is a
// single character, so number must stay below 10.
std::string ChangeLineKey(bool english, int number)
{
    std::string key = english ? "ENraison" : "FRraison";
    if (number > 1) key += char('0' + number);
    return key;
}

}  // namespace

Manifest ReadManifest(std::string_view body, bool english)
{
    Manifest manifest;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) body.remove_prefix(kByteOrderMark.size());
    if (body.empty()) return manifest;

    // Flags, not a test for an empty field: a first "gz=" with no value still counts, and a later
    // "gz=x" is ignored.
    std::array<bool, std::size(kValueKeys)> valueFound{};
    std::array<bool, 5> lineFound{};
    ForEachLine(body, [&](std::string_view line) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return;
        const std::string_view name = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        for (size_t k = 0; k < std::size(kValueKeys); ++k) {
            if (!valueFound[k] && EqualIgnoringAsciiCase(name, kValueKeys[k].name)) {
                manifest.*kValueKeys[k].field = std::string(value);
                valueFound[k] = true;
            }
        }
        for (int number = 1; number <= 5; ++number) {
            if (!lineFound[number - 1] && EqualIgnoringAsciiCase(name, ChangeLineKey(english, number))) {
                manifest.changeLines[number - 1] = std::string(value);
                lineFound[number - 1] = true;
            }
        }
    });
    // Manifests write the blanks of a change line as underscores, and its
    // letters in Windows-1252.
    for (auto& line : manifest.changeLines) {
        std::replace(line.begin(), line.end(), '_', ' ');
        // Only change lines are converted; the other values keep their bytes as served.
        line = ui::Utf8FromWindows1252(line);
    }
    return manifest;
}

std::optional<VersionNumbers> ParseVersion(std::string_view text)
{
    constexpr size_t kMostDigits = 5;
    constexpr std::uint32_t kLargestPart = 65535;
    VersionNumbers numbers{};
    size_t part = 0;
    size_t start = 0;
    for (;;) {
        if (part == numbers.size()) return std::nullopt;  // a fifth part
        // With no further dot, find gives npos, the largest size_t, so min picks the end of the
        // text.
        const size_t end = std::min(text.find('.', start), text.size());
        const std::string_view digits = text.substr(start, end - start);
        // Also refuses an empty text and a trailing dot: after "1.2." start equals the size and
        // the part is empty. Five digits give at most 99999, so the sum below cannot overflow
        // before its range check.
        if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            numbers[part] = numbers[part] * 10 + std::uint32_t(c - '0');
        }
        if (numbers[part] > kLargestPart) return std::nullopt;
        ++part;
        if (end == text.size()) return numbers;
        start = end + 1;
    }
}

bool UpdateOffered(const std::string& offeredVersion, const std::string& runningVersion)
{
    const std::optional<VersionNumbers> offered = ParseVersion(offeredVersion);
    const std::optional<VersionNumbers> running = ParseVersion(runningVersion);
    // Arrays compare from the first number on, so 1.10 is above 1.9 although its text sorts lower.
    // Equal versions, or one that does not parse, offer nothing.
    return offered && running && *offered > *running;
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = LowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool IsSha256Text(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) { return HexValue(c) >= 0; });
}

bool DigestMatches(const std::string& digest, std::string_view text)
{
    // Must come before the loop: it guarantees 64 characters to index and no -1 from HexValue.
    if (digest.size() != 32 || !IsSha256Text(text)) return false;
    // Two digits make a byte, the high one first: "a7" is 10 * 16 + 7 = 167. The cast matters
    // where char is signed, as that byte would read as -89.
    for (size_t i = 0; i < digest.size(); ++i)
        if (std::uint8_t(digest[i]) != HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1])) return false;
    return true;
}

std::string SizeText(std::int64_t size)
{
    return std::to_string(size);
}

bool SizeMatches(std::int64_t measured, const std::string& expected)
{
    return SizeText(measured) == expected;
}

// More lenient than SizeMatches about leading zeros: "0123" gives 123 here, yet never equals a
// measured size's text.
std::optional<std::uint64_t> ParseSize(std::string_view text)
{
    constexpr size_t kMostDigits = 15;  // far beyond any archive, and no overflow
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    return value;
}

}  // namespace velorin
