/*
 * Converts addresses between the form people write and the form a request or the file system
 * takes. AddressAsSent drops the fragment, passes a host beyond ASCII to the caller's hostToAscii
 * and percent-encodes what else needs it. PathOfFileAddress goes the other way: it decodes a file:
 * address into a Windows path and refuses bytes that are not UTF-8. Both give nothing rather than
 * a partly converted result.
 */
#include "main/net/WebAddress.h"

#include <cstdint>

#include "main/AsciiText.h"

namespace velorin {

namespace {

bool IsBeyondAscii(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

bool HasBeyondAscii(std::string_view text)
{
    for (char c : text)
        if (IsBeyondAscii(c)) return true;
    return false;
}

}  // namespace

// Leaves '%' alone, so text already encoded is not encoded twice: "a%20b" stays as it is, while
// the two bytes C3 A9 become "%C3%A9". Control characters pass through as well, so a caller that
// must keep them out has to check for itself.
std::string PercentEncoded(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte >= 0x80) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

namespace {

// The length of a scheme at the start of `address` ("http" in
// "http://..."), 0 when it has none: a letter, then letters, digits, '+',
// '-' or '.', then ':'.
size_t SchemeLength(std::string_view address)
{
    if (address.empty() || !IsAsciiLetter(address[0])) return 0;
    for (size_t i = 1; i < address.size(); ++i) {
        const char c = address[i];
        if (c == ':') return i;
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

// The host of "user@host:port" as it is sent; nothing when its IDNA form
// cannot be had.
std::optional<std::string> AuthorityAsSent(std::string_view authority, const HostToAscii& hostToAscii)
{
    // The last '@' is the divider, so an earlier one stays in the user part.
    const size_t at = authority.rfind('@');
    std::string sent;
    if (at != std::string_view::npos) {
        sent = PercentEncoded(authority.substr(0, at + 1));
        authority.remove_prefix(at + 1);
    }
    // The port follows the last ':' unless that lies inside a bracketed
    // IPv6 address, which is ASCII and passes as it is.
    const size_t colon = authority.rfind(':');
    const size_t bracket = authority.rfind(']');
    // In "[::1]:8080" the last ':' comes after the ']' and ends the host; in "[::1]" it comes
    // before, so the whole text is the host.
    const size_t hostEnd = colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)
                               ? colon
                               : authority.size();
    const std::string_view host = authority.substr(0, hostEnd);
    if (HasBeyondAscii(host)) {
        const std::optional<std::string> ascii = hostToAscii(host);
        // The converter's answer is checked too, so a host that still holds bytes beyond ASCII is
        // never sent.
        if (!ascii || HasBeyondAscii(*ascii)) return std::nullopt;
        sent += *ascii;
    } else {
        sent += host;
    }
    sent += PercentEncoded(authority.substr(hostEnd));
    return sent;
}

// Gives -1 for anything but a hex digit, since 0 is a valid value.
int HexValue(char c)
{
    if (IsAsciiDigit(c)) return c - '0';
    const char lower = LowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// %XX as the byte it names; a '%' without two hex digits stays as it is.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: a trailing "%4" is copied as it stands. The result
        // is not decoded again, so "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            // Leads C0 and C1 could only begin overlong two-byte forms and are refused with the
            // stray continuation bytes.
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below reads the following bytes, so a sequence cut off at the
        // end is refused.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The lead alone does not rule out longer overlong forms: E0 80 AF adds up to 0x2F, below
        // 0x800, and is refused.
        const uint32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Accepts '|' as well, an old way of writing the drive's colon in file addresses;
// PathOfFileAddress turns it into ':'.
bool StartsWithDrive(std::string_view path)
{
    return path.size() >= 2 && IsAsciiLetter(path[0]) && (path[1] == ':' || path[1] == '|');
}

}  // namespace

std::optional<std::string> AddressAsSent(std::string_view address, const HostToAscii& hostToAscii)
{
    address = address.substr(0, address.find('#'));
    const size_t scheme = SchemeLength(address);
    // Without "//" there is no host to convert, so "host:80/a b" is only encoded, to
    // "host:80/a%20b".
    if (scheme == 0 || address.substr(scheme + 1, 2) != "//") return PercentEncoded(address);
    const size_t authorityStart = scheme + 3;
    size_t authorityEnd = address.find_first_of("/?", authorityStart);
    if (authorityEnd == std::string_view::npos) authorityEnd = address.size();
    const std::optional<std::string> authority =
        AuthorityAsSent(address.substr(authorityStart, authorityEnd - authorityStart), hostToAscii);
    if (!authority) return std::nullopt;
    return std::string(address.substr(0, authorityStart)) + *authority + PercentEncoded(address.substr(authorityEnd));
}

bool IsFileAddress(std::string_view address)
{
    return StartsWithIgnoringAsciiCase(address, "file:");
}

std::optional<std::string> PathOfFileAddress(std::string_view address)
{
    if (!IsFileAddress(address)) return std::nullopt;
    std::string_view rest = address.substr(5);
    // Cut before decoding, so an encoded mark stays part of the name: "a%23b.txt" gives "a#b.txt".
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t hostEnd = rest.find('/');
        const std::string_view host = rest.substr(0, hostEnd);
        rest = hostEnd == std::string_view::npos ? std::string_view() : rest.substr(hostEnd);
        // A share of another computer: \\server\share\...
        if (!host.empty() && !EqualIgnoringAsciiCase(host, "localhost")) path = "//" + std::string(host);
    }
    if (path.empty() && rest.size() >= 3 && rest[0] == '/' && StartsWithDrive(rest.substr(1))) rest.remove_prefix(1);
    path += PercentDecoded(rest);
    // Checked after decoding, because "%00" only then becomes a null, which would cut the path
    // short wherever it is read as a C string.
    if (path.empty() || path.find('\0') != std::string::npos || !IsUtf8(path)) return std::nullopt;
    if (StartsWithDrive(path)) path[1] = ':';
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace velorin
