// Addresses and declared lengths come from the network: any bytes must give
// an address that a request line can carry, or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "main/net/HttpRules.h"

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
    if (const auto length = velorin::ParseContentLength(text)) {
        if (text.size() > 19 || std::to_string(*length).size() > text.size()) __builtin_trap();
    }
    return 0;
}
