// The update's HTTP client: a plain-HTTP GET of a whole body into memory,
// with the settings the update server expects, and a way to run it from the
// window thread while the window keeps answering.
//
// Only WinHTTP is used here: <wininet.h>, which the picture downloads use,
// cannot share a file with <winhttp.h> under MinGW.
#pragma once
#include <cstddef>
#include <string>

#include "toolkit/Handles_win.h"

namespace velorin {

// One transfer at a time on the calling thread. The request carries the
// User-Agent "Mozilla/3.0 (compatible; Indy Library)" and "Accept: text/html,
// */*", goes through the system's default proxy, follows no redirect and
// leaves the body as sent (no decompression).
class HttpTransfer {
public:
    HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // GET of an http:// address, blocking. True with the whole body in
    // `body` only for a 2xx answer whose body is at most `limit` bytes and
    // as long as it declares; otherwise false with `body` empty: another
    // scheme, no connection, a redirect, an error status, a body beyond the
    // limit (reading stops at once), a body cut short, a server silent for
    // longer than the time-outs, or a cancelled transfer.
    bool Get(const std::string& url, size_t limit, std::string& body);

    // Callable from any thread: a Get in progress returns false promptly,
    // and every later Get fails at once.
    void Cancel();

private:
    ui::KernelHandle cancelled_;  // an event, set by Cancel and never reset
};

// For the window thread: the same GET, run on a worker thread while the
// window keeps answering its messages. When the program closes meanwhile,
// the transfer is cancelled, its worker joined, and ui::Abandoned raised.
bool FetchWithMessages(const std::string& url, size_t limit, std::string& body);

}  // namespace velorin
