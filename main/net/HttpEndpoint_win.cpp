/*
 * Turns an address into the host, port and target that a WinHTTP request is opened with. Both
 * entry points first pass it through Sent, which has SystemHostToAscii convert the host, and
 * return nothing when that fails. One then splits the result with ParseHttpAddress, the other with
 * WinHttpCrackUrl, and the whole converted address goes along in the url field.
 */
#include "main/net/HttpEndpoint_win.h"

#include "main/net/HttpRules.h"
#include "main/net/WebAddress.h"
#include "toolkit/WideText_win.h"

namespace velorin {

namespace {

// The system's IDNA form of a host name (bücher.example is
// xn--bcher-kva.example), as a browser sends it.
std::optional<std::string> SystemHostToAscii(std::string_view host)
{
    const std::wstring wide = ui::Widen(host);
    // The first call only measures; the second must fill exactly that many characters. With the
    // input length given, no terminator is counted.
    const int length = IdnToAscii(0, wide.data(), int(wide.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring ascii(size_t(length), L'\0');
    if (IdnToAscii(0, wide.data(), int(wide.size()), ascii.data(), length) != length) return std::nullopt;
    return ui::Narrow(ascii);
}

// What reaches WinHTTP is ASCII only: no conversion here can read an
// address's characters through a code page.
std::optional<std::string> Sent(const std::string& url)
{
    return AddressAsSent(url, SystemHostToAscii);
}

}  // namespace

std::optional<Endpoint> PlainHttpEndpoint(const std::string& url)
{
    const std::optional<std::string> sent = Sent(url);
    if (!sent) return std::nullopt;
    const std::optional<HttpAddress> address = ParseHttpAddress(*sent);
    if (!address) return std::nullopt;
    return Endpoint{ui::Widen(address->host), address->port, ui::Widen(address->target), false, ui::Widen(*sent)};
}

std::optional<Endpoint> WebEndpoint(const std::string& url)
{
    const std::optional<std::string> sent = Sent(url);
    if (!sent || sent->find_first_of("\r\n") != std::string::npos) return std::nullopt;
    Endpoint endpoint;
    endpoint.url = ui::Widen(*sent);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    // A length of -1 beside a null pointer asks for a pointer into the given string, not a copy,
    // so endpoint.url must stay unchanged until the parts are copied out.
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
    if (parts.lpszExtraInfo) endpoint.target.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (endpoint.target.empty() || endpoint.target[0] != L'/') endpoint.target.insert(0, 1, L'/');
    return endpoint;
}

}  // namespace velorin
