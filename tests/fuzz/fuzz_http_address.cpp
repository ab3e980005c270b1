// Addresses and declared lengths come from the network: any bytes must give
// an address that a request line can carry, or nothing; what goes on the
// wire is ASCII without a blank; a file: address gives a path or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "main/net/HttpRules.h"
#include "main/net/WebAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto address = velorin::ParseHttpAddress(text)) {
        if (address->host.empty() || address->port == 0 || address->target.empty() || address->target[0] != '/')
            __builtin_trap();
        for (const char c : address->host + address->target) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte <= 0x20 || byte >= 0x7F) __builtin_trap();  // a blank or a control would break the line
        }
        if (address->target.size() > 3 * text.size() + 1) __builtin_trap();
    }
    const auto sent = velorin::AddressAsSent(text, [](std::string_view) { return std::string("xn--host"); });
    if (!sent) __builtin_trap();  // the fake host converter always answers
    for (const char c : *sent)
        if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    // No blank from the path on; a host with one is the HTTP layer's to refuse.
    const size_t slashes = sent->find("//");
    const size_t path = slashes == std::string::npos ? 0 : sent->find_first_of("/?", slashes + 2);
    if (path != std::string::npos && sent->find(' ', path) != std::string::npos) __builtin_trap();
    if (const auto path = velorin::PathOfFileAddress(text)) {
        if (path->empty() || path->find('/') != std::string::npos || path->find('\0') != std::string::npos)
            __builtin_trap();
    }
    if (const auto length = velorin::ParseContentLength(text)) {
        if (text.size() > 19 || std::to_string(*length).size() > text.size()) __builtin_trap();
    }
    return 0;
}
