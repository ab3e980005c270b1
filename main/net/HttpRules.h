// The rules of the update transfers that need no system: which addresses
// are fetched and how they split, which answers count as a success, and how
// a declared length is read. Portable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace velorin {

// What a plain-HTTP request needs of an address.
struct HttpAddress {
    std::string host;
    uint16_t port = 80;
    // Path and query as sent in the request line: at least "/", the fragment
    // dropped, blanks and bytes above 0x7E percent-encoded.
    std::string target;
};

// Splits an address of the form http://host[:port][/path][?query][#fragment]
// (the scheme in any letter case). Anything else gives nothing: another
// scheme (https, ftp), an empty or unusual host, user information, a port
// outside 1-65535, and control characters, which could end the request line.
std::optional<HttpAddress> ParseHttpAddress(const std::string& url);

// Only a 2xx answer carries the wanted body: redirects are not followed and
// error statuses are failures.
bool IsSuccessStatus(int status);

// The value of a Content-Length header: decimal digits only, no sign, no
// blank, and small enough for 64 bits; nothing otherwise.
std::optional<uint64_t> ParseContentLength(const std::string& text);

}  // namespace velorin
