// The page that lists a photo's sizes is untrusted: the search for the
// largest must take any bytes, and what it gives is always another address
// of the same host as the markers' picture. The input's first line is the
// markers' address, the rest the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "main/retrieval/PhotoSizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string_view address = input.substr(0, lineEnd);
    const std::string_view page = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    const std::string largest = velorin::LargestSizeAddress(page, address);
    if (largest.empty()) return 0;
    // The scheme and host of the markers' address, up to the path's first "/".
    const size_t hostEnd = address.find('/', address.find("//") + 2);
    if (largest == address || largest.compare(0, hostEnd + 1, address.substr(0, hostEnd + 1)) != 0) __builtin_trap();
    return 0;
}
