// Addresses as a browser sends them, whoever wrote them: the user, a page,
// the update's manifest; and the files that file: addresses name.
#include <gtest/gtest.h>

#include <map>

#include "main/net/WebAddress.h"

namespace velorin {
namespace {

// The system's IDNA conversion, for the hosts these cases use; a host it
// cannot convert (an empty label) has no form.
std::optional<std::string> FakeHostToAscii(std::string_view host)
{
    static const std::map<std::string, std::string, std::less<>> known = {
        {"bücher.example", "xn--bcher-kva.example"},
        {"фото.рф", "xn--n1aalg.xn--p1ai"},
    };
    const auto found = known.find(host);
    // ASCII hosts such as h.example are not in the table either, yet their cases expect an
    // address. So a missing conversion may fail the whole address only when the host goes beyond
    // ASCII, as "b..ü" does.
    if (found == known.end()) return std::nullopt;
    return found->second;
}

// Outside the host, each UTF-8 byte beyond ASCII becomes one percent escape: é is C3 A9, so "café"
// goes out as "caf%C3%A9". A percent sign already there is not escaped again, which would give
// "%25C3". User information is escaped like the path, while the host alone goes through the
// converter.
TEST(WebAddress, AnAddressGoesOutAsABrowserSendsIt)
{
    const struct {
        const char* what;
        // The raw letters must be compiled as UTF-8, since the expected escapes spell out their
        // UTF-8 bytes.
        std::string written;
        std::optional<std::string> sent;
    } cases[] = {
        {"typed, path beyond ASCII with a blank", "http://127.0.0.1:8080/фото café.html",
         "http://127.0.0.1:8080/%D1%84%D0%BE%D1%82%D0%BE%20caf%C3%A9.html"},
        {"in a page, a picture's name beyond ASCII", "http://pics.example/img/εικόνα_b.jpg",
         "http://pics.example/img/%CE%B5%CE%B9%CE%BA%CF%8C%CE%BD%CE%B1_b.jpg"},
        {"already encoded, as a browser copies it", "http://pics.example/caf%C3%A9.html",
         "http://pics.example/caf%C3%A9.html"},
        {"mixed: encoded and raw", "http://pics.example/caf%C3%A9/été.png",
         "http://pics.example/caf%C3%A9/%C3%A9t%C3%A9.png"},
        {"ASCII stays as it is", "https://www.flickr.com/photos/someone/6038/?ref=x~y",
         "https://www.flickr.com/photos/someone/6038/?ref=x~y"},
        {"host beyond ASCII, with its port", "http://bücher.example:8080/a.html",
         "http://xn--bcher-kva.example:8080/a.html"},
        {"host beyond ASCII in every label", "https://фото.рф/", "https://xn--n1aalg.xn--p1ai/"},
        {"a host the system cannot convert", "http://b..ü/a", std::nullopt},
        {"query beyond ASCII and a blank", "http://h.example/s?q=café&t=a b", "http://h.example/s?q=caf%C3%A9&t=a%20b"},
        {"query straight after the host", "http://h.example?é", "http://h.example?%C3%A9"},
        {"the fragment never leaves", "http://h.example/p.html#à la une", "http://h.example/p.html"},
        {"user information beyond ASCII", "http://üser@h.example/", "http://%C3%BCser@h.example/"},
        {"an IPv6 host with its port", "http://[::1]:8080/é", "http://[::1]:8080/%C3%A9"},
        {"no scheme: all of it is a path", "фото.html", "%D1%84%D0%BE%D1%82%D0%BE.html"},
        // Left for the HTTP layer, which refuses them.
        {"control characters stay", "http://h.example/a\r\nHost: x", "http://h.example/a\r\nHost:%20x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddressAsSent(c.written, FakeHostToAscii), c.sent);
    }
}

// The path ends at the first ? or #, escapes are decoded once, and slashes become backslashes.
// "100%25.png" therefore gives "100%.png", while "50%.png" keeps its sign because ".p" is not a
// hex pair. An empty host or localhost leads to a drive path; another host becomes the start of a
// \\server\share path.
TEST(WebAddress, AFileAddressNamesItsFileWhicheverWayItIsWritten)
{
    const struct {
        const char* what;
        std::string address;
        // No value means that the address names no usable file. The byte FF never occurs in valid
        // UTF-8, and a NUL would end the path early in calls that take C strings.
        std::optional<std::string> path;
    } cases[] = {
        {"percent-encoded UTF-8, as browsers write it", "file:///C:/caf%C3%A9/w.png", "C:\\café\\w.png"},
        {"the same written raw", "file:///C:/café/w.png", "C:\\café\\w.png"},
        {"other scripts, raw and encoded", "file:///D:/写真/%D0%A4%D0%BE%D1%82%D0%BE.jpg", "D:\\写真\\Фото.jpg"},
        {"a blank encoded", "file:///C:/My%20Pictures/a.png", "C:\\My Pictures\\a.png"},
        {"the old drive form", "file:///C|/x/y.png", "C:\\x\\y.png"},
        {"one slash", "file:/C:/x.png", "C:\\x.png"},
        {"scheme in capitals", "FILE:///c:/x.png", "c:\\x.png"},
        {"localhost is this computer", "file://localhost/C:/x.png", "C:\\x.png"},
        {"a share of another computer", "file://server/share/a%20b.png", "\\\\server\\share\\a b.png"},
        {"query and fragment end the path", "file:///C:/x.png?v=1#top", "C:\\x.png"},
        {"an encoded percent sign", "file:///C:/100%25.png", "C:\\100%.png"},
        {"a percent sign without hex digits stays", "file:///C:/50%.png", "C:\\50%.png"},
        {"bytes that are not UTF-8", "file:///C:/bad%FF.png", std::nullopt},
        {"a NUL", "file:///C:/nul%00.png", std::nullopt},
        {"nothing after the scheme", "file://", std::nullopt},
        {"not a file address", "http://h.example/x.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing optionals also checks presence: a path returned where nullopt is expected
        // fails, and so does the reverse.
        EXPECT_EQ(PathOfFileAddress(c.address), c.path);
    }
}

}  // namespace
}  // namespace velorin
