// Where a transfer goes: an address split into what WinHTTP asks for, by
// the portable rules for the update server or by the system's own parser
// for the web.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <winhttp.h>

#include <optional>
#include <string>

namespace velorin {

struct Endpoint {
    std::wstring host;
    INTERNET_PORT port = 80;
    std::wstring target;  // path and query
    bool secure = false;
    std::wstring url;  // the whole address, for a proxy script to decide on
};

// A plain http:// address as the update server's rules accept it.
std::optional<Endpoint> PlainHttpEndpoint(const std::string& url);

// http:// and https:// addresses as the system's parser reads them.
// Both take the address as the user or the page wrote it, UTF-8, and split
// it as a browser sends it (WebAddress.h).
std::optional<Endpoint> WebEndpoint(const std::string& url);

}  // namespace velorin
