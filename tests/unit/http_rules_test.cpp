// What the update transfers accept: the addresses and how they split, the
// statuses that count as a success, and declared lengths.
#include <gtest/gtest.h>

#include "main/net/HttpRules.h"

namespace velorin {
namespace {

TEST(HttpAddressParse, SplitsHostPortAndTarget)
{
    const struct {
        const char* url;
        const char* host;
        uint16_t port;
        const char* target;
    } cases[] = {
        {"http://velorin.example.com/velorin/version.txt", "velorin.example.com", 80, "/velorin/version.txt"},
        {"http://127.0.0.1:8080/a/b.gz", "127.0.0.1", 8080, "/a/b.gz"},
        {"HTTP://Host.Example:1/", "Host.Example", 1, "/"},
        {"http://host", "host", 80, "/"},
        {"http://host:65535", "host", 65535, "/"},
        {"http://host?x=1&y=2", "host", 80, "/?x=1&y=2"},
        {"http://host/p?q=a/b", "host", 80, "/p?q=a/b"},
        {"http://host/page#part", "host", 80, "/page"},
        {"http://host#part", "host", 80, "/"},
        {"http://my_host-2.example/x", "my_host-2.example", 80, "/x"},
        // Blanks and bytes beyond ASCII are sent percent-encoded, byte for byte.
        {"http://host/a b/\xE9t\xE9.gz", "host", 80, "/a%20b/%E9t%E9.gz"},
        {"http://host/%41~", "host", 80, "/%41~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<HttpAddress> address = ParseHttpAddress(c.url);
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->target, c.target);
    }
}

TEST(HttpAddressParse, RefusesEverythingElse)
{
    const char* const refused[] = {
        "https://host/x",                  // no TLS
        "ftp://host/x",                    // other schemes
        "file:///C:/x",                    //
        "httpx://host/",                   //
        "http:/host/x",                    // malformed scheme
        "//host/x",                        //
        "host/x",                          //
        "",                                //
        "http://",                         // no host
        "http:///x",                       //
        "http://:80/x",                    //
        "http://host:/x",                  // empty port
        "http://host:0/x",                 // port out of range
        "http://host:65536/x",             //
        "http://host:123456/x",            //
        "http://host:8o/x",                //
        "http://host:-1/x",                //
        "http://host:80:81/x",             //
        "http://user@host/x",              // user information
        "http://user:pw@host/x",           //
        "http://[::1]:80/x",               // no address literals of IPv6
        "http://ho st/x",                  // characters no host has
        "http://h\xE9te/x",                //
        "http://host/x\r\nX-Injected: 1",  // would end the request line
        "http://host/x\ty",                //
        "http://host/\x7F",                //
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(ParseHttpAddress(url).has_value());
    }
    // An embedded zero byte ends nothing: the address is refused whole.
    EXPECT_FALSE(ParseHttpAddress(std::string("http://host/a\0b", 15)).has_value());
}

TEST(HttpStatus, OnlyTwoHundredsSucceed)
{
    for (const int status : {200, 201, 204, 206, 299}) EXPECT_TRUE(IsSuccessStatus(status)) << status;
    for (const int status : {0, 100, 199, 300, 301, 302, 304, 307, 400, 404, 500, 503}) {
        EXPECT_FALSE(IsSuccessStatus(status)) << status;
    }
}

TEST(HttpContentLength, DigitsOnly)
{
    const struct {
        const char* text;
        std::optional<uint64_t> value;
    } cases[] = {
        {"0", 0},
        {"1234", 1234},
        {"0012", 12},
        {"9999999999999999999", 9999999999999999999ull},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"12,34", std::nullopt},
        {"18446744073709551616", std::nullopt},  // beyond 64 bits
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseContentLength(c.text), c.value);
    }
}

}  // namespace
}  // namespace velorin
