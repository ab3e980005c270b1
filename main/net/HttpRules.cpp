#include "main/net/HttpRules.h"

#include "main/AsciiText.h"
#include "main/net/WebAddress.h"

namespace velorin {

namespace {

constexpr char kScheme[] = "http://";
// sizeof counts the closing null too, so one less gives the 7 characters of the scheme.
constexpr size_t kSchemeLength = sizeof(kScheme) - 1;

bool HasHttpScheme(const std::string& url)
{
    return StartsWithIgnoringAsciiCase(url, kScheme);
}

bool IsHostCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_';
}

std::optional<uint16_t> ParsePort(const std::string& text)
{
    // Five digits reach at most 99999, so the sum below cannot overflow; "00080" passes as 80, a
    // sixth digit is refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return uint16_t(value);
}

// Host and port from the part between the scheme and the path.
bool ParseAuthority(const std::string& authority, HttpAddress& address)
{
    const size_t colon = authority.find(':');
    address.host = authority.substr(0, colon);
    if (address.host.empty()) return false;
    for (const char c : address.host)
        if (!IsHostCharacter(c)) return false;
    if (colon == std::string::npos) return true;
    // The host ended at the first ':', so in "a:1:2" the port text is "1:2" and fails on its
    // colon; "a:" fails as empty.
    const std::optional<uint16_t> port = ParsePort(authority.substr(colon + 1));
    if (!port) return false;
    address.port = *port;
    return true;
}

// The request target, or false when it holds a control character.
bool BuildTarget(const std::string& rest, std::string& target)
{
    const std::string_view path = std::string_view(rest).substr(0, rest.find('#'));
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    target.clear();
    // A query straight after the host still needs a path: "?q=1" is sent as "/?q=1".
    if (path.empty() || path[0] != '/') target += '/';
    target += PercentEncoded(path);
    return true;
}

}  // namespace

std::optional<HttpAddress> ParseHttpAddress(const std::string& url)
{
    if (!HasHttpScheme(url)) return std::nullopt;
    const std::string afterScheme = url.substr(kSchemeLength);
    const size_t authorityEnd = afterScheme.find_first_of("/?#");
    HttpAddress address;
    if (!ParseAuthority(afterScheme.substr(0, authorityEnd), address)) return std::nullopt;
    const std::string rest = authorityEnd == std::string::npos ? std::string() : afterScheme.substr(authorityEnd);
    if (!BuildTarget(rest, address.target)) return std::nullopt;
    return address;
}

bool IsSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

std::optional<uint64_t> ParseContentLength(const std::string& text)
{
    if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits always fit in 64 bits
    uint64_t value = 0;
    for (const char c : text) {
        if (!IsAsciiDigit(c)) return std::nullopt;
        value = value * 10 + uint64_t(c - '0');
    }
    return value;
}

}  // namespace velorin
