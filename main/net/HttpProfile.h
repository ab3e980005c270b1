// How a transfer speaks and what it accepts: the update server's way and
// the web's. Portable.
#pragma once

namespace velorin {

// How a transfer speaks and what it accepts.
struct HttpProfile {
    const wchar_t* userAgent;
    const wchar_t* requestHeaders;  // further header lines, each ending in CR LF
    // http:// and https:// as the user's browser; otherwise plain http:// only.
    bool webAddresses;
    bool followRedirects;
    // The user's proxy settings; otherwise the machine's default proxy, with
    // no automatic detection to wait for.
    bool userProxy;
    // A body the server compressed (Content-Encoding) arrives decoded, as a
    // browser saves it; otherwise the bytes stay as sent.
    bool decodeContent;
    // A successful answer without a single byte of body counts as a failure.
    bool emptyBodyFails;
};

// The update server's: User-Agent "Mozilla/3.0 (compatible; Indy Library)",
// "Accept: text/html, */*", plain HTTP, no redirect, bytes as sent.
extern const HttpProfile kUpdateServerProfile;
// Photo pages and pictures, fetched as they are now.
extern const HttpProfile kWebProfile;

}  // namespace velorin
