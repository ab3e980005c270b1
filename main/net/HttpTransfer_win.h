// The programs' HTTP client: a GET of a whole body into memory, cancellable
// from any thread, in the profile given (HttpProfile.h). FetchWorker_win.h
// runs it on a worker thread while the window keeps answering.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "main/net/HttpProfile.h"
#include "toolkit/ArrivingBytes.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Progress.h"

namespace velorin {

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
    // `progress`, when given, learns the declared length and the count of
    // what came so far as the body arrives; `arriving`, when given, the
    // bytes themselves, for a reader on another thread, and how the
    // transfer ended (the body's bytes stay where they are for the reader
    // until the caller lets go of `body`).
    bool Get(const std::string& url, size_t limit, std::string& body, std::uint32_t timeLimit = 0,
             ui::WorkProgress* progress = nullptr, ui::ArrivingBytes* arriving = nullptr);

    // Callable from any thread: a Get in progress returns false promptly,
    // and every later Get fails at once.
    void Cancel();

private:
    const HttpProfile& profile_;
    ui::KernelHandle cancelled_;  // an event, set by Cancel and never reset
};

}  // namespace velorin
