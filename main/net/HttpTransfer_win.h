// The programs' HTTP client: a GET of a whole body into memory, cancellable
// from any thread, in two profiles: the update server's (plain HTTP, the
// settings that server expects) and the web's (what a browser reaches: http
// and https, redirects, the user's proxy, nothing from a cache). A way to
// run it from the window thread keeps the window answering meanwhile.
//
// Only WinHTTP is used: under MinGW <wininet.h> cannot share a file with
// <winhttp.h>, and WinHTTP's asynchronous mode is the one whose transfers a
// cancel ends at once under Wine too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/Handles_win.h"
#include "toolkit/Worker_win.h"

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

// One transfer at a time on the calling thread.
class HttpTransfer {
public:
    explicit HttpTransfer(const HttpProfile& profile = kUpdateServerProfile);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // GET of an http:// address, blocking. True with the whole body in
    // `body` only for a 2xx answer whose body is at most `limit` bytes and
    // as long as it declares; otherwise false with `body` empty: another
    // scheme, no connection, a redirect, an error status, a body beyond the
    // limit (reading stops at once), a body cut short, a server silent for
    // longer than the time-outs or slower than the slowest pace
    // (TransferPace.h), a transfer longer than `timeLimit` ms when that is
    // not 0, or a cancelled transfer.
    bool Get(const std::string& url, size_t limit, std::string& body, std::uint32_t timeLimit = 0);

    // Callable from any thread: a Get in progress returns false promptly,
    // and every later Get fails at once.
    void Cancel();

private:
    const HttpProfile& profile_;
    ui::KernelHandle cancelled_;  // an event, set by Cancel and never reset
};

// One transfer on a worker thread of its own; a stop request cancels it.
// `afterwards`, when given, runs on the worker thread with the body of a
// successful transfer: work too slow for the window thread (a picture's
// decoding) follows the transfer there. Made as ui::Joined<FetchWorker>.
class FetchWorker : public ui::Worker {
public:
    using Afterwards = std::function<void(const std::string& body)>;

    bool Succeeded() const { return succeeded_; }
    std::string& Body() { return body_; }

protected:
    FetchWorker(const std::string& url, size_t limit, const HttpProfile& profile, Afterwards afterwards = nullptr,
                std::uint32_t timeLimit = 0);

    // The transfer itself. A worker for addresses that need no HTTP (a
    // file: address) fetches those otherwise, with the same bounds.
    virtual bool Fetch(const std::string& url, size_t limit, std::string& body);
    void Execute() override;
    void OnStopRequested() override { transfer_.Cancel(); }

private:
    const std::string url_;
    const size_t limit_;
    const std::uint32_t timeLimit_;
    const Afterwards afterwards_;
    HttpTransfer transfer_;
    std::string body_;
    bool succeeded_ = false;
};

// For the window thread: the same GET, run on a worker thread while the
// window keeps answering its messages. When the program closes meanwhile,
// the transfer is cancelled, its worker joined, and ui::Abandoned raised.
bool FetchWithMessages(const std::string& url, size_t limit, std::string& body,
                       const HttpProfile& profile = kUpdateServerProfile, std::uint32_t timeLimit = 0);

}  // namespace velorin
