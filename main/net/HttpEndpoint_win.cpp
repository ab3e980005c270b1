#include "main/net/HttpEndpoint_win.h"

#include "main/net/HttpRules.h"

namespace velorin {

namespace {

// The parsed address holds printable ASCII only.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// An address typed or found in a page, in the ANSI code page like every text of the program.
std::wstring FromAnsi(const std::string& text)
{
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

}  // namespace

std::optional<Endpoint> PlainHttpEndpoint(const std::string& url)
{
    const std::optional<HttpAddress> address = ParseHttpAddress(url);
    if (!address) return std::nullopt;
    return Endpoint{Widen(address->host), address->port, Widen(address->target), false, FromAnsi(url)};
}

std::optional<Endpoint> WebEndpoint(const std::string& url)
{
    Endpoint endpoint;
    endpoint.url = FromAnsi(url);
    if (endpoint.url.find_first_of(L"\r\n") != std::wstring::npos) return std::nullopt;
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = DWORD(-1);
    parts.dwUrlPathLength = DWORD(-1);
    parts.dwExtraInfoLength = DWORD(-1);
    if (!WinHttpCrackUrl(endpoint.url.c_str(), DWORD(endpoint.url.size()), 0, &parts)) return std::nullopt;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
    if (parts.dwHostNameLength == 0) return std::nullopt;
    endpoint.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    endpoint.port = parts.nPort;
    endpoint.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    endpoint.target.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The fragment never leaves the browser.
    std::wstring extra(parts.lpszExtraInfo ? parts.lpszExtraInfo : L"", parts.dwExtraInfoLength);
    extra = extra.substr(0, extra.find(L'#'));
    endpoint.target += extra;
    if (endpoint.target.empty() || endpoint.target[0] != L'/') endpoint.target.insert(0, 1, L'/');
    return endpoint;
}

}  // namespace velorin
