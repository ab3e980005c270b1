// Addresses as a browser sends them. Inside the program an address is the
// text the user typed or the page wrote, UTF-8 like every text: that text
// names the picture's file and is what messages quote. On its way out it
// becomes what a browser would send: the path and query's characters beyond
// ASCII as their UTF-8 bytes percent-encoded, a blank as %20, a host name
// beyond ASCII in its IDNA form; a file: address becomes the path of the file
// it names. Every transfer (the Go's page and picture, a dropped page's
// picture, the update's files) goes through here. Portable: the IDNA
// conversion itself is the system's, handed in.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// A host name beyond ASCII in its IDNA (ASCII) form; nothing when it has none.
using HostToAscii = std::function<std::optional<std::string>(std::string_view host)>;

// The address as it goes on the wire: ASCII only. The scheme, the port and
// every ASCII character stay as written, an existing %XX included, so an
// address that a browser or the page already encoded is not encoded twice;
// the fragment, which never leaves a browser, is dropped. Nothing when the
// host cannot be converted. Control characters are left for the HTTP layer,
// which refuses them.
std::optional<std::string> AddressAsSent(std::string_view address, const HostToAscii& hostToAscii);

// Each byte beyond ASCII (a UTF-8 character's bytes) and each blank as %XX;
// everything else, '%' included, as it stands.
std::string PercentEncoded(std::string_view text);

// Whether the address names a file of this computer (file:, any letter case).
bool IsFileAddress(std::string_view address);

// The path of the file a file: address names, as browsers write those
// addresses: file:///C:/folder/name.png (also C| for C:, and file:/C:/...),
// file://server/share/name.png for a share (file://localhost/C:/... is
// local). Percent-encoded bytes are decoded and, with the characters written
// as they are, read as UTF-8; slashes become backslashes; a query or
// fragment ends the path. Nothing for another address, or one whose decoded
// bytes are not UTF-8 or hold a NUL.
std::optional<std::string> PathOfFileAddress(std::string_view address);

}  // namespace velorin
