// What WinHTTP is given for an address written beyond ASCII: the system's
// IDNA form of the host and the path and query percent-encoded as UTF-8,
// for the web's addresses and for the update server's alike.
#include <gtest/gtest.h>

#include "main/net/HttpEndpoint_win.h"

namespace velorin {
namespace {

TEST(Endpoint, AnAddressBeyondAsciiReachesWinHttpAsABrowserSendsIt)
{
    const struct {
        const char* what;
        std::string url;
        std::wstring host;
        INTERNET_PORT port;
        std::wstring target;
    } cases[] = {
        {"host, path, query and fragment", "http://bücher.example:8080/фото café.html?q=é#à la une",
         L"xn--bcher-kva.example", 8080, L"/%D1%84%D0%BE%D1%82%D0%BE%20caf%C3%A9.html?q=%C3%A9"},
        {"already encoded, and ASCII", "http://127.0.0.1:47000/caf%C3%A9/été.png", L"127.0.0.1", 47000,
         L"/caf%C3%A9/%C3%A9t%C3%A9.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [kind, endpoint] :
             {std::pair{"web", WebEndpoint(c.url)}, {"plain", PlainHttpEndpoint(c.url)}}) {
            SCOPED_TRACE(kind);
            ASSERT_TRUE(endpoint);
            EXPECT_EQ(endpoint->host, c.host);
            EXPECT_EQ(endpoint->port, c.port);
            EXPECT_EQ(endpoint->target, c.target);
            for (wchar_t w : endpoint->url) EXPECT_LT(unsigned(w), 0x80u) << "beyond ASCII in " << c.url;
        }
    }
}

}  // namespace
}  // namespace velorin
