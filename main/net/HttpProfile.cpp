#include "main/net/HttpProfile.h"

namespace velorin {

const HttpProfile kUpdateServerProfile{
    .userAgent = L"Mozilla/3.0 (compatible; Indy Library)",
    .requestHeaders = L"Accept: text/html, */*\r\n",
    .webAddresses = false,
    .followRedirects = false,
    .userProxy = false,
    .decodeContent = false,
    .emptyBodyFails = false,
};

// A browser's agent and headers: photo sites may serve a reduced page to
// agents they do not know. "no-cache" asks proxies for the page as it is
// now, as a browser's reload does (the library itself keeps no cache).
const HttpProfile kWebProfile{
    .userAgent = L"Mozilla/5.0 (Windows NT 10.0; Win64; x64)",
    .requestHeaders = L"Accept: */*\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n",
    .webAddresses = true,
    .followRedirects = true,
    .userProxy = true,
    .decodeContent = true,
    .emptyBodyFails = true,
};

}  // namespace velorin
